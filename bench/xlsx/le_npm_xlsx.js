// Reads every cell of the first worksheet with the npm package xlsx (SheetJS).
const XLSX = require("xlsx");
const wb = XLSX.readFile(process.argv[2], { sheets: 0 });
const ws = wb.Sheets[wb.SheetNames[0]];
const faixa = XLSX.utils.decode_range(ws["!ref"]);
let celulas = 0;
for (let r = faixa.s.r; r <= faixa.e.r; ++r) {
  for (let c = faixa.s.c; c <= faixa.e.c; ++c) {
    const celula = ws[XLSX.utils.encode_cell({ r, c })];
    if (celula !== undefined && XLSX.utils.format_cell(celula) !== "") ++celulas;
  }
}
console.log(celulas, "células com valor");
