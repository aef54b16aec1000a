#!/usr/bin/env bash
# Where `trelmo-cli converter` spends its work: runs it under callgrind on the
# first records of the benchmark's fixed-width or delimited file and prints
# the instructions per record of the functions that cost most, inclusive and
# self, in the Release build with debugging symbols. Needs valgrind
# (apt-get install valgrind) and a run of bench_converter.sh first (it makes
# the program folder and the inputs).
# Usage: bench/engine/perfil_converter.sh [fixo|delim] [records] [work folder]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/../.." && pwd)"
tipo="${1:-fixo}"
n="${2:-20000}"
trabalho="${3:-/tmp/trelmo-bench-converter}"
build="$trabalho/build-perfil"
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-g -DTRELMO_BUILD_GUI=OFF -DTRELMO_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" -j2 --target trelmo-cli > /dev/null
fonte="$(ls "$trabalho"/${tipo}_*.txt | head -1)"
entrada="$trabalho/perfil_${tipo}_$n.txt"
head -n "$n" "$fonte" > "$entrada"
programa="$trabalho/programa-perfil"
rm -rf "$programa" && cp -r "$trabalho/programa" "$programa" && rm -f "$programa"/cnv/*
if [ "$tipo" = fixo ]; then opcoes=(--tipo simples); else opcoes=(--tipo separador --separador ";"); fi
TRELMO_PASTA="$programa" valgrind --tool=callgrind --callgrind-out-file="$trabalho/callgrind.$tipo" \
  "$build/bin/trelmo-cli" converter "${opcoes[@]}" --parametrizacao Bench --arquivo "$entrada" > /dev/null 2> "$trabalho/callgrind.log"
grep "refs" "$trabalho/callgrind.log" | awk -v n="$n" '{ gsub(",", "", $4); printf "Instruções por registro: %.0f\n", $4 / n }'
for modo in yes no; do
  if [ "$modo" = yes ]; then echo "-- inclusivas"; else echo "-- próprias"; fi
  callgrind_annotate --inclusive=$modo "$trabalho/callgrind.$tipo" 2> /dev/null | grep -E "^ *[0-9,]+ \(" | sed -n 2,26p |
    awk -v n="$n" '{ x = $1; gsub(",", "", x); $1 = ""; $2 = ""; printf "%8.0f  %s\n", x / n, substr($0, 3, 110) }'
done
