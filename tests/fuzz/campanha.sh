#!/usr/bin/env bash
# A fuzzing campaign by hand (not part of CI): builds the libFuzzer binaries
# with clang, AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/,
# runs every target for N executions from its seed corpus (and its
# dictionary), and prints executions, coverage (cov/ft) and findings per
# target. Usage: bash tests/fuzz/campanha.sh [N]   (default 10000000)
# Working corpora and findings stay in build-fuzz/campanha/<target>/.
set -euo pipefail
cd "$(dirname "$0")/../.."
RAIZ=$PWD
EXECUCOES=${1:-10000000}
PASTA=${TRELMO_PASTA_FUZZ:-build-fuzz}
CXX_CLANG=$(command -v clang++-14 || command -v clang++ || true)
CC_CLANG=$(command -v clang-14 || command -v clang || true)

if [[ -z $CXX_CLANG ]] || ! ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "Instalando clang-14 e libclang-rt-14-dev..."
  SUDO=$([[ $(id -u) -eq 0 ]] && echo "" || echo sudo)
  $SUDO apt-get install -y clang-14 libclang-rt-14-dev
  CXX_CLANG=$(command -v clang++-14)
  CC_CLANG=$(command -v clang-14)
fi

CC=$CC_CLANG CXX=$CXX_CLANG cmake -S . -B "$PASTA" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTRELMO_FUZZ=ON -DTRELMO_SANITIZE=ON -DTRELMO_BUILD_GUI=OFF >/dev/null

# target  dictionary (- for none)  seed corpora...
ALVOS=(
  "pacote_dados_fuzz|tests/fuzz/xml.dict|tests/fuzz/corpus/pacote_dados_fuzz tests/fixtures/parametrization"
  "regras_fuzz|-|tests/fuzz/corpus/regras"
  "fuzz_xls|tests/fuzz/biff.dict|tests/fuzz/corpus/fuzz_xls tests/fixtures/xls"
  "xlsx_arquivo_fuzz|tests/fuzz/xml.dict|tests/fuzz/corpus/xlsx_arquivo"
  "xlsx_planilha_fuzz|tests/fuzz/xml.dict|tests/fuzz/corpus/xlsx_planilha"
  "varredura_fuzz|tests/fuzz/xml.dict|tests/core/xlsx/corpus_varredura tests/fuzz/corpus/xlsx_planilha"
)
if [[ -n ${TRELMO_ALVOS_FUZZ:-} ]]; then
  FILTRADOS=()
  for linha in "${ALVOS[@]}"; do
    [[ " $TRELMO_ALVOS_FUZZ " == *" ${linha%%|*} "* ]] && FILTRADOS+=("$linha")
  done
  ALVOS=("${FILTRADOS[@]}")
fi

NOMES=()
for linha in "${ALVOS[@]}"; do NOMES+=("${linha%%|*}_libfuzzer"); done
cmake --build "$PASTA" -j"$(nproc)" --target "${NOMES[@]}"

RESUMO=()
ACHADOS_TOTAL=0
for linha in "${ALVOS[@]}"; do
  IFS='|' read -r alvo dicionario sementes <<<"$linha"
  binario=$(find "$PASTA/tests" -type f -name "${alvo}_libfuzzer" -perm -u+x | head -n1)
  trabalho=$PASTA/campanha/$alvo
  mkdir -p "$trabalho/corpus" "$trabalho/achados"
  for s in $sementes; do
    [[ -d $RAIZ/$s ]] && find "$RAIZ/$s" -maxdepth 1 -type f ! -name '*.py' -exec cp -n {} "$trabalho/corpus/" \;
  done
  opcoes=(-runs="$EXECUCOES" -print_final_stats=1 -rss_limit_mb=2048 -timeout=25
          -artifact_prefix="$trabalho/achados/")
  [[ $dicionario != - ]] && opcoes+=(-dict="$RAIZ/$dicionario")
  echo "== $alvo: $EXECUCOES execucoes"
  set +e
  "$binario" "${opcoes[@]}" "$trabalho/corpus" >"$trabalho/log.txt" 2>&1
  codigo=$?
  set -e
  execucoes=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$trabalho/log.txt" | tail -n1 | awk '{print $2}')
  cobertura=$(grep -E '^#[0-9]+' "$trabalho/log.txt" | grep -o 'cov: [0-9]* ft: [0-9]*' | tail -n1)
  achados=$(find "$trabalho/achados" -type f | wc -l)
  ACHADOS_TOTAL=$((ACHADOS_TOTAL + achados))
  RESUMO+=("$(printf '%-20s execucoes %-10s %-22s achados %s (saida %d)' "$alvo" "${execucoes:-?}" \
    "${cobertura:-cov: ? ft: ?}" "$achados" "$codigo")")
  if ((achados > 0)); then
    grep -m3 -E 'ERROR|runtime error|SUMMARY' "$trabalho/log.txt" || true
    find "$trabalho/achados" -type f | sed 's/^/  achado: /'
  fi
done

echo
echo "Resumo da campanha ($EXECUCOES execucoes por alvo):"
printf '%s\n' "${RESUMO[@]}"
((ACHADOS_TOTAL == 0))
