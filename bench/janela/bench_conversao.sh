#!/usr/bin/env bash
# "&Converter" in the window (offscreen) against `trelmo-cli converter` on the
# 1,000,000-record fixed-width file of bench/engine, every field mapped: the
# seconds of each (three runs), whether both wrote the same bytes, and how
# soon "Interromper" stops a run. Usage:
#   bench/janela/bench_conversao.sh [records] [work folder]
set -euo pipefail
if ! command -v mawk > /dev/null; then apt-get update > /dev/null && apt-get install -y mawk > /dev/null; fi
raiz="$(cd "$(dirname "$0")/../.." && pwd)"
n="${1:-1000000}"
trabalho="${2:-/tmp/trelmo-bench-conversao}"
programa="$trabalho/programa"
mkdir -p "$trabalho"
cmake -S "$raiz/bench/janela" -B "$trabalho/build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$trabalho/build" -j2 --target bench_conversao > /dev/null
cmake -S "$raiz" -B "$trabalho/build-cli" -DCMAKE_BUILD_TYPE=Release -DTRELMO_BUILD_GUI=OFF -DTRELMO_BUILD_TESTS=OFF > /dev/null
cmake --build "$trabalho/build-cli" -j2 --target trelmo-cli trelmo_core > /dev/null
g++ -std=c++20 -O2 -I"$raiz/src/core" -I"$trabalho/build-cli/src/core/generated" "$raiz/bench/engine/cria_parametrizacao.cpp" \
  "$trabalho/build-cli/src/core/libtrelmo_core.a" -lexpat -lz -o "$trabalho/cria_parametrizacao"
rm -rf "$programa" && mkdir -p "$programa"
larguras="$("$trabalho/cria_parametrizacao" "$programa")"
arquivo="$trabalho/fixo_$n.txt"
if [ ! -f "$arquivo" ]; then
  mawk -v N="$n" -v LARGURAS="$larguras" -v FIXO="$arquivo" -v DELIM="$trabalho/delim_$n.txt" \
    -f "$raiz/bench/engine/gera_entrada.awk"
fi
cat "$arquivo" > /dev/null
export TRELMO_PASTA="$programa" XDG_CONFIG_HOME="$trabalho/config"
for vez in 1 2 3; do
  rm -f "$programa"/cnv/*
  sync
  inicio=$(date +%s.%N)
  "$trabalho/build-cli/bin/trelmo-cli" converter --tipo simples --parametrizacao Bench --arquivo "$arquivo" > /dev/null 2>&1 || true
  fim=$(date +%s.%N)
  awk -v a="$inicio" -v b="$fim" -v v="$vez" 'BEGIN { printf "trelmo-cli converter %d: %.3f s\n", v, b - a }'
  mv "$programa"/cnv/*.txt "$trabalho/saida_cli.txt"
  sync
  echo "janela $vez:"
  "$trabalho/build/bench_conversao" "$arquivo" 2> /dev/null | grep -v "mensagem: Convers"
  if cmp -s "$programa"/cnv/*.txt "$trabalho/saida_cli.txt"; then echo "  saída idêntica à do trelmo-cli"; else echo "  saída DIFERENTE"; fi
done
for ms in 300 1500; do
  rm -f "$programa"/cnv/*
  echo "janela, Interromper após $ms ms:"
  "$trabalho/build/bench_conversao" "$arquivo" "$ms" 2> /dev/null | grep -v "mensagem: Convers"
done
rm -f "$programa"/cnv/* "$trabalho/saida_cli.txt"
