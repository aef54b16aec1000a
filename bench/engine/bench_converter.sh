#!/usr/bin/env bash
# Benchmark of `trelmo-cli converter` on 1,000,000-record fixed-width and
# delimited files, every one of the 51 fields mapped, against the same
# extraction in awk (mawk and GNU awk, for comparison only). Prints records
# per second and peak memory of each, and whether the awk output is the
# converter's byte for byte. trelmo-cli runs three times, as writing its
# 571 MB output may wait for the disk; every program writes its output to a
# file in the work folder.
# Needs GNU time, mawk and gawk, installed from Debian when missing. Usage:
#   bench/engine/bench_converter.sh [records] [work folder]
set -euo pipefail
if ! command -v mawk > /dev/null || ! command -v gawk > /dev/null || [ ! -x /usr/bin/time ]; then
  apt-get update > /dev/null && apt-get install -y mawk gawk time > /dev/null
fi
raiz="$(cd "$(dirname "$0")/../.." && pwd)"
n="${1:-1000000}"
trabalho="${2:-/tmp/trelmo-bench-converter}"
build="$trabalho/build-release"
programa="$trabalho/programa"
mkdir -p "$trabalho"
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRELMO_BUILD_GUI=OFF -DTRELMO_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" -j2 --target trelmo-cli trelmo_core > /dev/null
g++ -std=c++20 -O2 -I"$raiz/src/core" -I"$build/src/core/generated" "$raiz/bench/engine/cria_parametrizacao.cpp" \
  "$build/src/core/libtrelmo_core.a" -lexpat -lz -o "$trabalho/cria_parametrizacao"
rm -rf "$programa" && mkdir -p "$programa"
larguras="$("$trabalho/cria_parametrizacao" "$programa")"
if [ ! -f "$trabalho/fixo_$n.txt" ] || [ "$raiz/bench/engine/gera_entrada.awk" -nt "$trabalho/fixo_$n.txt" ] ||
  [ "$raiz/bench/engine/cria_parametrizacao.cpp" -nt "$trabalho/fixo_$n.txt" ]; then
  mawk -v N="$n" -v LARGURAS="$larguras" -v FIXO="$trabalho/fixo_$n.txt" -v DELIM="$trabalho/delim_$n.txt" \
    -f "$raiz/bench/engine/gera_entrada.awk"
fi

# mede NAME OUTPUT COMMAND...: wall seconds and peak resident KiB of one run
# whose standard output goes to OUTPUT. Every run starts with the data the
# runs before it wrote already on disk, so that none pays for another's.
mede() {
  local nome="$1" saida="$2"; shift 2
  sync
  /usr/bin/time -f "%e %M" -o "$trabalho/tempo" "$@" > "$saida" 2> "$trabalho/erros" || true
  read -r segundos kib < "$trabalho/tempo"
  awk -v nome="$nome" -v s="$segundos" -v k="$kib" -v n="$n" \
    'BEGIN { printf "%-34s %8.2f s %12.0f registros/s %8.1f MiB pico\n", nome, s, (s > 0 ? n / s : 0), k / 1024 }'
}

echo "Registros: $n"
for tipo in fixo delim; do
  arquivo="$trabalho/${tipo}_$n.txt"
  for vez in 1 2 3; do
    rm -f "$programa"/cnv/*
    if [ "$tipo" = fixo ]; then
      mede "trelmo-cli converter (simples) $vez" /dev/null env TRELMO_PASTA="$programa" "$build/bin/trelmo-cli" converter \
        --tipo simples --parametrizacao Bench --arquivo "$arquivo"
      delim=0
    else
      mede "trelmo-cli converter (separador) $vez" /dev/null env TRELMO_PASTA="$programa" "$build/bin/trelmo-cli" converter \
        --tipo separador --separador ";" --parametrizacao Bench --arquivo "$arquivo"
      delim=1
    fi
  done
  grep -v "^$" "$trabalho/erros" | head -3 || true
  ls -l "$programa/cnv" | tail -n +2 | awk '{ print "  arquivo gerado: " $5 " bytes" }'
  for awk in mawk gawk; do
    mede "$awk ($tipo)" "$trabalho/saida_awk.txt" $awk -v DELIM=$delim -v LARGURAS="$larguras" -f "$raiz/bench/engine/extrai_layout.awk" "$arquivo"
    if cmp -s "$programa"/cnv/*.txt "$trabalho/saida_awk.txt"; then
      echo "  saída do $awk idêntica à do trelmo-cli"
    else
      echo "  saída do $awk DIFERENTE da do trelmo-cli"
    fi
  done
  rm -f "$programa"/cnv/* "$trabalho/saida_awk.txt"
done
