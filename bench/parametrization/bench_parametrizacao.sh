#!/usr/bin/env bash
# Builds trelmo_core in Release and runs the parametrization-file benchmark
# (Google Benchmark, package libbenchmark-dev). Usage:
#   bench/parametrization/bench_parametrizacao.sh [work folder]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/../.." && pwd)"
trabalho="${1:-/tmp/trelmo-bench-parametrizacao}"
build="$trabalho/build-release"
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRELMO_BUILD_GUI=OFF -DTRELMO_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" -j2 --target trelmo_core > /dev/null
g++ -std=c++20 -O2 -DNDEBUG -I"$raiz/src/core" -I"$build/src/core/generated" \
  "$raiz/bench/parametrization/bench_parametrizacao.cpp" "$build/src/core/libtrelmo_core.a" \
  -lbenchmark -lpthread -lexpat -lz -o "$trabalho/bench_parametrizacao"
"$trabalho/bench_parametrizacao"
