#!/usr/bin/env bash
# The main window's previews on large files, offscreen (Release build):
#   - a fixed-width file of 1,000,000 lines of 290 bytes ("Simples");
#   - a delimited file of 1,000,000 lines;
#   - the 100,000 x 51 .xlsx of bench/xlsx, against `trelmo-cli planilha` on
#     the same file.
# Every file is read once before it is timed, so it comes from the page cache.
# Usage: bench/janela/bench_janela.sh [work folder]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/../.." && pwd)"
trabalho="${1:-/tmp/trelmo-bench-janela}"
mkdir -p "$trabalho"
cmake -S "$raiz/bench/janela" -B "$trabalho/build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$trabalho/build" -j2 --target bench_janela > /dev/null
cmake -S "$raiz" -B "$trabalho/build-cli" -DCMAKE_BUILD_TYPE=Release -DTRELMO_BUILD_GUI=OFF -DTRELMO_BUILD_TESTS=OFF > /dev/null
cmake --build "$trabalho/build-cli" -j2 --target trelmo-cli > /dev/null
bench="$trabalho/build/bench_janela"

simples="$trabalho/simples.txt"
[ -f "$simples" ] || awk -v N=1000000 -v ARQUIVO="$simples" -f "$raiz/bench/indice/gera_linhas.awk"
separador="$trabalho/separador.csv"
[ -f "$separador" ] || awk 'BEGIN { for (i = 1; i <= 1000000; i++)
  printf "%d;CLIENTE %d;\"RUA %d; SALA 2\";SAO PAULO;SP;%d,%02d;01/02/2026\r\n", i, i, i, i, i % 100 }' > "$separador"
planilha="${TRELMO_BENCH_XLSX:-/tmp/trelmo-bench-xlsx/grande.xlsx}"
if [ ! -f "$planilha" ]; then
  dpkg -s python3-openpyxl > /dev/null 2>&1 || { apt-get update > /dev/null && apt-get install -y python3-openpyxl > /dev/null; }
  mkdir -p "$(dirname "$planilha")"
  /usr/bin/python3 "$raiz/bench/xlsx/gera_grande.py" "$planilha"
fi

for arquivo in "$simples" "$separador" "$planilha"; do cat "$arquivo" > /dev/null; done
echo "== Simples: $(stat -c %s "$simples") bytes"
"$bench" 0 "$simples"
echo "== Texto com separador: $(stat -c %s "$separador") bytes"
"$bench" 3 "$separador" ";"
echo "== Planilha Excel (.xlsx): $(stat -c %s "$planilha") bytes"
"$bench" 2 "$planilha"
inicio=$(date +%s.%N)
"$trabalho/build-cli/bin/trelmo-cli" planilha "$planilha" > /dev/null
fim=$(date +%s.%N)
awk -v a="$inicio" -v b="$fim" 'BEGIN { printf "trelmo-cli planilha no mesmo arquivo: %.3f s\n", b - a }'
