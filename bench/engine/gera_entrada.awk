# Writes the benchmark inputs: N declarations with all 51 fields, as
# fixed-width lines (the widths LARGURAS that cria_parametrizacao prints,
# 280 characters) to FIXO and as ";"-delimited lines to DELIM, CR LF endings.
# Field k of a record is piece k of the delimited line.
# Usage: mawk -v N=1000000 -v LARGURAS="14 3 ..." -v FIXO=f.txt -v DELIM=d.txt -f gera_entrada.awk
function branco(n) { return sprintf("%" n "s", "") }
BEGIN {
  if (split(LARGURAS, w, " ") != 51) { print "LARGURAS: the 51 widths" > "/dev/stderr"; exit 2 }
  split("SP RJ MG PR RS BA SC GO", uf, " ")
  for (i = 1; i <= N; i++) {
    r21 = i % 2
    v[1] = sprintf("%014.0f", 12345678000100 + i % 97)
    v[2] = sprintf("%03d", i % 7)
    v[3] = sprintf("%09d", i)
    v[4] = r21 ? "21" : "54"
    v[5] = 1 + i % 5
    v[6] = sprintf("2021%02d%02d", 1 + i % 12, 1 + i % 28)
    v[7] = uf[1 + i % 8]
    v[8] = uf[1 + (i + 3) % 8]
    v[9] = sprintf("%012d", (i * 37) % 100000000)
    v[10] = 1 + i % 2
    v[11] = sprintf("ABC-%04d", i % 10000)
    v[12] = 1 + i % 5
    v[13] = (i % 3) ? "P" : "C"
    v[14] = sprintf("F%04d", i % 50)
    v[15] = sprintf("%02d/%02d/2021", 1 + i % 28 + i % 2, 1 + i % 12)
    v[16] = sprintf("%02d%02d", i % 24, i % 60)
    v[17] = (i % 4) ? "0" : "1"
    v[18] = sprintf("%4s", (i % 5) "," (i % 10))
    v[19] = sprintf("%010d", (i * 13) % 1000000)
    v[20] = sprintf("%9s", (i % 1000) "," sprintf("%02d", i % 100))
    v[21] = r21 ? sprintf("%9s", (i % 700) "," sprintf("%02d", i % 97)) : branco(9)
    v[22] = sprintf("%08d", (i * 7) % 10000000)
    v[23] = r21 ? sprintf("%7s", (i % 300) ",5") : branco(7)
    v[24] = sprintf("%06d", i % 5000)
    v[25] = (i % 3) ? sprintf("%011.0f", 12345678900 + i % 1000) : branco(11)
    v[26] = (i % 4) ? sprintf("RG%010d", i) : branco(12)
    v[27] = sprintf("lib%012d", i)
    v[28] = r21 ? "S" : "N"
    v[29] = (i % 3) ? "N" : "S"
    v[30] = "S"
    v[31] = 1 + (i + 1) % 5
    v[32] = uf[1 + (i + 5) % 8]
    v[33] = uf[1 + (i + 6) % 8]
    v[34] = 1 + i % 2
    v[35] = (i % 5) ? "N" : "S"
    v[36] = (i % 7) ? "n" : "s"
    v[37] = "N"
    v[38] = r21 ? "S" : "N"
    v[39] = (i % 6) ? "N" : "S"
    v[40] = "N"
    v[41] = sprintf("M%04d", i % 200)
    v[42] = sprintf("%08d", 1000000 + i % 9000000)
    v[43] = sprintf("%08d", 2000000 + (i * 7) % 7000000)
    v[44] = sprintf("%014.0f", 765432000100 + i % 89)
    v[45] = (i % 3) ? "S" : "N"
    v[46] = sprintf("%-30s", "Declaracao " i)
    v[47] = sprintf("%07d", 3500000 + i % 1000)
    v[48] = sprintf("%07d", 3300000 + i % 900)
    v[49] = "PR"
    v[50] = "1058"
    v[51] = sprintf("%04d", 1000 + i % 50)
    fixo = ""; delim = v[1]
    for (k = 1; k <= 51; k++) {
      fixo = fixo sprintf("%-" w[k] "s", v[k])
      if (k > 1) { c = v[k]; gsub(/^ +| +$/, "", c); delim = delim ";" c }
    }
    printf "%s\r\n", fixo > FIXO
    printf "%s\r\n", delim > DELIM
  }
}
