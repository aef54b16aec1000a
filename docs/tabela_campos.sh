#!/usr/bin/env bash
# Reescreve, em guia.md, a tabela dos 51 campos entre as marcas
# <!-- campos:inicio --> e <!-- campos:fim --> a partir de `trelmo-cli campos`.
#   bash docs/tabela_campos.sh [CAMINHO-DO-TRELMO-CLI]   (padrão: build/bin/trelmo-cli)
set -euo pipefail
cd "$(dirname "$0")"
cli="${1:-../build/bin/trelmo-cli}"
tabela="$(mktemp)"
trap 'rm -f "$tabela"' EXIT
"$cli" campos | awk -F'\t' '
  NR == 1 { print "| Ordem | Campo | Descrição | Tipo | Tamanho | Obrigatório | Valores aceitos |";
            print "|---:|---|---|---|---:|---|---|"; next }
  { v = $7; gsub(/\|/, "\\|", v); printf "| %s | `%s` | %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5, $6, v }
' > "$tabela"
awk -v arquivo="$tabela" '
  /<!-- campos:inicio -->/ { print; while ((getline linha < arquivo) > 0) print linha; pulando = 1; next }
  /<!-- campos:fim -->/ { pulando = 0 }
  !pulando { print }
' guia.md > guia.md.novo
mv guia.md.novo guia.md
