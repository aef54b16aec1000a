#!/bin/sh
# Whole-process time and peak memory of reading a 100,000 x 51 .xlsx:
# `trelmo-cli planilha` (Release build; it prints every cell), the same open
# without printing (as the window's preview reads it), openpyxl (read-only,
# every cell), the npm package xlsx and python3-xlrd (Debian 12 has xlrd 1.2,
# which reads .xlsx; xlrd 2 would not). Prints one line per reader and how
# many times faster each of Trelmo's times is than the fastest of openpyxl and
# npm xlsx, and than the fastest of all three.
# Installs python3-openpyxl, python3-xlrd and GNU time with apt-get when
# missing; needs node and npm (the xlsx package goes into a scratch folder).
# Usage: bench/xlsx/mede.sh [runs of each reader, default 1]
set -eu
raiz=$(cd "$(dirname "$0")/../.." && pwd)
trabalho=${TRELMO_BENCH_DIR:-/tmp/trelmo-bench-xlsx}
vezes=${1:-1}
mkdir -p "$trabalho"
arquivo="$trabalho/grande.xlsx"

if [ ! -x /usr/bin/time ] || ! /usr/bin/python3 -c "import openpyxl, xlrd" 2>/dev/null; then
  apt-get update >/dev/null && apt-get install -y time python3-openpyxl python3-xlrd >/dev/null
fi
if [ ! -f "$arquivo" ]; then
  echo "gerando $arquivo com openpyxl..." >&2
  /usr/bin/python3 "$raiz/bench/xlsx/gera_grande.py" "$arquivo"
fi
if [ ! -d "$trabalho/npm/node_modules/xlsx" ]; then
  mkdir -p "$trabalho/npm"
  (cd "$trabalho/npm" && echo '{"private":true}' > package.json && npm install --silent xlsx@0.18.5)
fi
build="$trabalho/build"
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRELMO_BUILD_GUI=OFF -DTRELMO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target trelmo-cli trelmo_core >/dev/null
g++ -std=c++20 -O2 -I"$raiz/src/core" "$raiz/bench/xlsx/abre_planilha.cpp" "$build/src/core/libtrelmo_core.a" \
  -lexpat -lz -pthread -o "$trabalho/abre_planilha"
cli="$build/bin/trelmo-cli"

# The best of `vezes` runs: "seconds peak-KiB" into $trabalho/$2.txt.
mede() {
  nome=$1
  chave=$2
  shift 2
  melhor=""
  i=0
  while [ "$i" -lt "$vezes" ]; do
    /usr/bin/time -f "%e %M" -o "$trabalho/tempo.txt" "$@" >/dev/null
    if [ -z "$melhor" ] || awk -v a="$(cut -d' ' -f1 "$trabalho/tempo.txt")" -v b="${melhor% *}" 'BEGIN { exit !(a < b) }'; then
      melhor=$(cat "$trabalho/tempo.txt")
    fi
    i=$((i + 1))
  done
  echo "$melhor" > "$trabalho/$chave.txt"
  printf '%-34s tempo %7.2f s   pico de memória %6d MiB\n' "$nome" "${melhor% *}" $((${melhor#* } / 1024))
}

echo "arquivo: $(du -h "$arquivo" | cut -f1), 100.000 linhas x 51 colunas; melhor de $vezes execução(ões)"
mede "trelmo-cli planilha (imprime)" cli "$cli" planilha "$arquivo"
mede "trelmo, só abrir (pré-visualização)" abre "$trabalho/abre_planilha" "$arquivo"
mede "openpyxl read-only" openpyxl /usr/bin/python3 "$raiz/bench/xlsx/le_openpyxl.py" "$arquivo"
NODE_PATH="$trabalho/npm/node_modules" mede "npm xlsx" npm node --max-old-space-size=8192 "$raiz/bench/xlsx/le_npm_xlsx.js" "$arquivo"
mede "python3-xlrd $(/usr/bin/python3 -c 'import xlrd; print(xlrd.__VERSION__)')" xlrd /usr/bin/python3 "$raiz/bench/xlsx/le_xlrd.py" "$arquivo"

awk -v cli="$(cut -d' ' -f1 "$trabalho/cli.txt")" -v abre="$(cut -d' ' -f1 "$trabalho/abre.txt")" \
    -v py="$(cut -d' ' -f1 "$trabalho/openpyxl.txt")" -v js="$(cut -d' ' -f1 "$trabalho/npm.txt")" \
    -v xl="$(cut -d' ' -f1 "$trabalho/xlrd.txt")" 'BEGIN {
  ref = py < js ? py : js
  nome = py < js ? "openpyxl" : "npm xlsx"
  todas = xl < ref ? xl : ref
  printf "mais rápida de openpyxl e npm xlsx: %s, %.2f s\n", nome, ref
  printf "trelmo-cli planilha: %5.1fx essa referência, %5.1fx a mais rápida das três\n", ref / cli, todas / cli
  printf "trelmo, só abrir:    %5.1fx essa referência, %5.1fx a mais rápida das três\n", ref / abre, todas / abre
}'
