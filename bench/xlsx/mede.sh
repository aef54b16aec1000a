#!/bin/sh
# Whole-process time and peak memory of reading a 100,000 x 51 .xlsx:
# `trelmo-cli planilha` (Release build) against openpyxl (read-only, every
# cell) and the npm package xlsx. Prints one line per reader.
# Needs /usr/bin/time, python3-openpyxl, node and npm (the xlsx package is
# installed into a scratch folder).
set -eu
raiz=$(cd "$(dirname "$0")/../.." && pwd)
trabalho=${TRELMO_BENCH_DIR:-/tmp/trelmo-bench-xlsx}
mkdir -p "$trabalho"
arquivo="$trabalho/grande.xlsx"

if [ ! -f "$arquivo" ]; then
  echo "gerando $arquivo com openpyxl..." >&2
  /usr/bin/python3 "$raiz/bench/xlsx/gera_grande.py" "$arquivo"
fi
if [ ! -d "$trabalho/npm/node_modules/xlsx" ]; then
  mkdir -p "$trabalho/npm"
  (cd "$trabalho/npm" && echo '{"private":true}' > package.json && npm install --silent xlsx@0.18.5)
fi
cmake -S "$raiz" -B "$trabalho/build" -DCMAKE_BUILD_TYPE=Release -DTRELMO_BUILD_GUI=OFF -DTRELMO_BUILD_TESTS=OFF >/dev/null
cmake --build "$trabalho/build" -j2 --target trelmo-cli >/dev/null

mede() {
  nome=$1
  shift
  /usr/bin/time -v "$@" >/dev/null 2>"$trabalho/tempo.txt"
  segundos=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$trabalho/tempo.txt")
  kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$trabalho/tempo.txt")
  printf '%-22s tempo %10s   pico de memória %8d MiB\n' "$nome" "$segundos" $((kb / 1024))
}

echo "arquivo: $(du -h "$arquivo" | cut -f1), 100.000 linhas x 51 colunas"
mede "trelmo-cli planilha" "$trabalho/build/src/cli/trelmo-cli" planilha "$arquivo"
mede "openpyxl read-only" /usr/bin/python3 "$raiz/bench/xlsx/le_openpyxl.py" "$arquivo"
NODE_PATH="$trabalho/npm/node_modules" mede "npm xlsx" node --max-old-space-size=8192 "$raiz/bench/xlsx/le_npm_xlsx.js" "$arquivo"
