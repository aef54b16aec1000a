# Writes the benchmark inputs: N declarations as fixed-width lines (120
# characters) to FIXO and as ";"-delimited lines to DELIM, CR LF endings.
# Usage: awk -v N=1000000 -v FIXO=f.txt -v DELIM=d.txt -f gera_entrada.awk
BEGIN {
  split("SP RJ MG PR RS BA SC GO", uf, " ")
  for (i = 1; i <= N; i++) {
    cnpj = sprintf("%014d", 12345678000100 + (i % 97))
    serie = sprintf("%03d", i % 7)
    numero = sprintf("%09d", i)
    ramo = (i % 2) ? "21" : "54"
    data = sprintf("2021%02d%02d", 1 + i % 12, 1 + i % 28)
    o = uf[1 + i % 8]; d = uf[1 + (i + 3) % 8]
    valor = sprintf("%012d", (i * 37) % 100000000)
    placa = sprintf("ABC%04d", i % 10000)
    hora = sprintf("%02d%02d", i % 24, i % 60)
    cpf = sprintf("%011d", 12345678900 + i % 1000)
    obs = sprintf("%-30s", "Declaracao " i)
    cep = sprintf("%08d", 1000000 + i % 9000000)
    cont = sprintf("%4s", (i % 5) "," (i % 10))
    printf "%s%s%s%s1%s%s%s%s1%s11%s%s%s%s%s\r\n", cnpj, serie, numero, ramo, data, o, d, valor, placa, hora, cpf, obs, cep, cont > FIXO
    printf "%s;%s;%s;%s;1;%s;%s;%s;%s;1;%s;1;1;%s;%s;Declaracao %d;%s;%s\r\n", cnpj, serie, numero, ramo, data, o, d, valor, placa, hora, cpf, i, cep, (i % 5) "," (i % 10) > DELIM
  }
}
