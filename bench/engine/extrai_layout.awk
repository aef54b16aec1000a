# For comparison only: the benchmark's extraction done in awk. Reads the
# fixed-width (default) or delimited (-v DELIM=1) benchmark input and writes
# the same 569-character standard-layout lines: fields cut and trimmed, the
# date rewritten as DDMMYY, the time as HHNN, the amounts with two implied
# decimals, numbers zero-filled, texts blank-filled, flags from defaults.
function trim(s) { gsub(/^[ \t\r]+|[ \t\r]+$/, "", s); return s }
function txt(s, n) { s = substr(s, 1, n); return s sprintf("%" (n - length(s)) "s", "") }
function num(s, n) { return sprintf("%0" n "d", s + 0) }
function dec(s, n,   v) { sub(",", ".", s); v = sprintf("%.0f", (s + 0) * 100); return sprintf("%0" n "s", v) }
BEGIN { if (DELIM) FS = ";"; b35 = sprintf("%35s", ""); b32 = sprintf("%32s", ""); b79 = sprintf("%79s", "") }
{
  sub(/\r$/, "")
  if (DELIM) {
    cnpj = $1; serie = $2; numero = $3; ramo = $4; tdoc = $5; data = $6; o = $7; d = $8
    valor = $9; merc = $10; placa = $11; transp = $12; mov = $13; hora = $14; cpf = $15
    obs = $16; cep = $17; cont = $18
  } else {
    cnpj = substr($0, 1, 14); serie = substr($0, 15, 3); numero = substr($0, 18, 9)
    ramo = substr($0, 27, 2); tdoc = substr($0, 29, 1); data = substr($0, 30, 8)
    o = substr($0, 38, 2); d = substr($0, 40, 2); valor = substr($0, 42, 12)
    merc = substr($0, 54, 1); placa = substr($0, 55, 7); transp = substr($0, 62, 1)
    mov = substr($0, 63, 1); hora = substr($0, 64, 4); cpf = substr($0, 68, 11)
    obs = substr($0, 79, 30); cep = substr($0, 109, 8); cont = substr($0, 117, 4)
  }
  valor = substr(valor, 1, 10) "," substr(valor, 11, 2)
  dt = substr(data, 7, 2) substr(data, 5, 2) substr(data, 3, 2)
  line = "033" txt(trim(serie), 3) "        " num(numero, 9) b32 txt(o, 2) b35 txt(d, 2) "N" merc \
    "       " dec(valor, 15) "       " txt(placa, 7) b32 txt("", 15) num(cpf, 11) num(cnpj, 15) "NNNS" b79 \
    dt tdoc transp mov "    " "N" "0" "  " "  " txt("", 11) ramo txt("0", 5) "NN" txt(toupper(trim(obs)), 80) \
    dec(trim(cont), 14) dec(0, 14) "N" txt("", 6) dec(0, 14) dec(0, 14) dec(0, 14) dec(0, 14) txt("", 5) \
    hora num(cep, 8) num(0, 8) txt("", 15) "S" " " dec(0, 14) txt("", 7) txt("", 7) "S"
  printf "%s\r\n", line
}
