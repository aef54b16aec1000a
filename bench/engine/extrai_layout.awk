# For comparison only: the benchmark's extraction done in awk. Reads the
# fixed-width (default) or delimited (-v DELIM=1) input of gera_entrada.awk
# and writes the 569-character standard-layout lines the benchmark's
# parametrization gives: all 51 fields cut and trimmed, texts upper-cased and
# special characters removed where the mapping says so, the three conditions
# and the ramo rule, dates as DDMMYY, the time as HHNN, amounts in cents with
# implied decimals, numbers zero-filled, texts blank-filled. It checks no
# list, type or date, which the converter does. LARGURAS holds the fields'
# widths, as cria_parametrizacao prints them.
function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
function txt(s, n) { s = substr(s, 1, n); return s substr(brancos, 1, n - length(s)) }
function digitos(s) { gsub(/[^0-9]/, "", s); return s }
function num(s, n) { s = digitos(s); return s == "" ? substr(zeros, 1, n) : sprintf("%0" n ".0f", s) }
function simples(s) { gsub(/[^A-Za-z0-9]/, "", s); return s }
# A decimal with a comma ("12,5") or with `implicitas` implied decimals, as
# cents zero-filled to n digits.
function centavos(s, n, implicitas,   p, inteiro, fracao) {
  s = trim(s)
  if (s == "") return substr(zeros, 1, n)
  if (implicitas) { inteiro = substr(s, 1, length(s) - 2); fracao = substr(s, length(s) - 1) }
  else if ((p = index(s, ",")) > 0) { inteiro = substr(s, 1, p - 1); fracao = substr(substr(s, p + 1) "00", 1, 2) }
  else { inteiro = s; fracao = "00" }
  return sprintf("%0" n ".0f", inteiro * 100 + fracao)
}
function campo(k) { return DELIM ? $k : substr($0, p[k], w[k]) }
BEGIN {
  if (DELIM) FS = ";"
  if (split(LARGURAS, w, " ") != 51) { print "LARGURAS: the 51 widths" > "/dev/stderr"; exit 2 }
  p[1] = 1
  for (k = 2; k <= 51; k++) p[k] = p[k - 1] + w[k - 1]
  brancos = sprintf("%100s", ""); zeros = "000000000000000000000000"
}
{
  sub(/\r$/, "")
  ramo = trim(campo(4))
  cpf = num(campo(25), 11)
  rg = toupper(trim(campo(26))); if (rg == "" && trim(campo(25)) == "") rg = "1"
  mov = trim(campo(13)); mov = mov == "P" ? 1 : mov == "C" ? 2 : mov
  urbano = trim(campo(17)); urbano = urbano == "1" ? "S" : urbano == "0" ? "N" : urbano
  merc_nova = ramo == "54" ? "S" : toupper(trim(campo(45)))
  emissao = trim(campo(6)); emissao = substr(emissao, 7, 2) substr(emissao, 5, 2) substr(emissao, 3, 2)
  embarque = trim(campo(15)); embarque = substr(embarque, 1, 2) substr(embarque, 4, 2) substr(embarque, 9, 2)
  ddr = digitos(campo(44)); sub(/^0+/, "", ddr)
  line = "033" txt(simples(trim(campo(2))), 3) substr(brancos, 1, 8) num(campo(3), 9) substr(brancos, 1, 32) \
    txt(toupper(trim(campo(7))), 2) substr(brancos, 1, 35) txt(toupper(trim(campo(8))), 2) urbano num(campo(10), 1) \
    substr(brancos, 1, 7) centavos(campo(9), 15, 1) substr(brancos, 1, 7) txt(toupper(simples(trim(campo(11)))), 7) \
    substr(brancos, 1, 32) txt(toupper(trim(campo(27))), 15) cpf num(campo(1), 15) \
    toupper(trim(campo(35))) toupper(trim(campo(36))) toupper(trim(campo(37))) toupper(trim(campo(28))) \
    substr(brancos, 1, 79) emissao num(campo(5), 1) num(campo(12), 1) mov substr(brancos, 1, 4) \
    toupper(trim(campo(29))) num(campo(31), 1) txt(toupper(trim(campo(32))), 2) txt(toupper(trim(campo(33))), 2) \
    txt(rg, 11) num(ramo, 2) txt(toupper(trim(campo(14))), 5) toupper(trim(campo(38))) toupper(trim(campo(39))) \
    txt(toupper(trim(campo(46))), 80) centavos(campo(18), 14) centavos(campo(19), 14, 1) toupper(trim(campo(40))) \
    embarque centavos(campo(22), 14, 1) centavos(campo(23), 14) centavos(campo(20), 14) centavos(campo(21), 14) \
    txt(toupper(trim(campo(41))), 5) txt(trim(campo(16)), 4) num(campo(42), 8) num(campo(43), 8) txt(ddr, 15) \
    merc_nova txt(trim(campo(34)), 1) centavos(campo(24), 14, 1) txt(trim(campo(47)), 7) txt(trim(campo(48)), 7) \
    toupper(trim(campo(30)))
  printf "%s\r\n", line
}
