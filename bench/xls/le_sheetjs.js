// Reads every cell of the first sheet with the npm package "xlsx" (SheetJS):
//   NODE_PATH=<folder>/node_modules node le_sheetjs.js ARQUIVO.xls
const XLSX = require("xlsx");
const livro = XLSX.readFile(process.argv[2]);
const folha = livro.Sheets[livro.SheetNames[0]];
const faixa = XLSX.utils.decode_range(folha["!ref"]);
let total = 0;
for (let l = faixa.s.r; l <= faixa.e.r; ++l) {
  for (let c = faixa.s.c; c <= faixa.e.c; ++c) {
    const celula = folha[XLSX.utils.encode_cell({ r: l, c })];
    if (celula) total += String(celula.w !== undefined ? celula.w : celula.v).length;
  }
}
console.log(`sheetjs: ${faixa.e.r + 1} linhas, ${faixa.e.c + 1} colunas, ${total} caracteres`);
