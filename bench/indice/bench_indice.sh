#!/usr/bin/env bash
# Benchmark of IndiceLinhas::Constroi, the line index of the text preview, on
# a 1,000,000-line file of 290-byte lines (CR LF), read from the page cache:
# prints the seconds of every run and their median, and the peak resident
# memory of one process indexing the file once. Needs GNU time (installed
# from Debian when missing). Usage:
#   bench/indice/bench_indice.sh [lines] [work folder]
set -euo pipefail
if [ ! -x /usr/bin/time ]; then
  apt-get update > /dev/null && apt-get install -y time > /dev/null
fi
raiz="$(cd "$(dirname "$0")/../.." && pwd)"
n="${1:-1000000}"
trabalho="${2:-/tmp/trelmo-bench-indice}"
build="$trabalho/build-release"
mkdir -p "$trabalho"
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRELMO_BUILD_GUI=OFF -DTRELMO_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" -j2 --target trelmo_core > /dev/null
g++ -std=c++20 -O2 -I"$raiz/src/core" -I"$build/src/core/generated" "$raiz/bench/indice/bench_indice.cpp" \
  "$build/src/core/libtrelmo_core.a" -lexpat -lz -o "$trabalho/bench_indice"
arquivo="$trabalho/linhas_$n.txt"
if [ ! -f "$arquivo" ] || [ "$raiz/bench/indice/gera_linhas.awk" -nt "$arquivo" ]; then
  awk -v N="$n" -v ARQUIVO="$arquivo" -f "$raiz/bench/indice/gera_linhas.awk"
fi
echo "Arquivo: $n linhas, $(stat -c %s "$arquivo") bytes"
cat "$arquivo" > /dev/null  # in the page cache
"$trabalho/bench_indice" "$arquivo" 7
/usr/bin/time -f "%M" -o "$trabalho/memoria" "$trabalho/bench_indice" "$arquivo" 1 > /dev/null
awk '{ printf "pico de memoria (uma vez): %.1f MiB\n", $1 / 1024 }' "$trabalho/memoria"
