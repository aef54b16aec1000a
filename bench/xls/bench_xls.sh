#!/usr/bin/env bash
# Speed and peak memory of reading a 65,536 x 51 BIFF8 workbook: trelmo-cli
# planilha (Release build) against python3-xlrd and the npm package xlsx, each
# reading every cell, each measured as a whole process with /usr/bin/time -v.
# Needs python3-xlwt, python3-xlrd, node and npm (the package "xlsx" is
# installed into a folder under /tmp), and the time package.
# Usage: bench/xls/bench_xls.sh [work folder]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/../.." && pwd)"
trabalho="${1:-/tmp/trelmo-bench-xls}"
mkdir -p "$trabalho"

build="$trabalho/build-release"
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRELMO_BUILD_GUI=OFF -DTRELMO_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" -j2 --target trelmo-cli > /dev/null
cli="$build/bin/trelmo-cli"

if [ ! -d "$trabalho/npm/node_modules/xlsx" ]; then
  mkdir -p "$trabalho/npm"
  (cd "$trabalho/npm" && { [ -f package.json ] || echo '{"name":"bench","version":"1.0.0","private":true}' > package.json; } &&
    npm install --silent xlsx > /dev/null)
fi

planilha="$trabalho/grande.xls"
if [ ! -f "$planilha" ]; then
  echo "gerando $planilha com python3-xlwt..."
  /usr/bin/python3 "$raiz/bench/xls/gera_grande.py" "$planilha"
fi
tamanho=$(stat -c %s "$planilha")

mede() {  # nome, comando...
  local nome="$1"; shift
  local relatorio="$trabalho/time-$nome.txt"
  /usr/bin/time -v "$@" > "$trabalho/saida-$nome.txt" 2> "$relatorio"
  local tempo rss
  tempo=$(grep "Elapsed (wall clock)" "$relatorio" | awk '{print $NF}')
  rss=$(grep "Maximum resident set size" "$relatorio" | awk '{print $NF}')
  awk -v n="$nome" -v t="$tempo" -v r="$rss" -v f="$tamanho" \
    'BEGIN { printf "%-10s tempo %10s   pico de memoria %8.1f MB   (%.2fx o arquivo)\n", n, t, r / 1024, r * 1024 / f }'
}

awk -v a="$planilha" -v f="$tamanho" 'BEGIN { printf "arquivo: %s, %.1f MB\n", a, f / 1048576 }'
mede trelmo "$cli" planilha "$planilha"
mede xlrd /usr/bin/python3 "$raiz/bench/xls/le_xlrd.py" "$planilha"
NODE_PATH="$trabalho/npm/node_modules" mede sheetjs node --max-old-space-size=8192 "$raiz/bench/xls/le_sheetjs.js" "$planilha"
echo "linhas impressas por trelmo-cli: $(wc -l < "$trabalho/saida-trelmo.txt")"
