"""Reads every cell of the first worksheet with python3-xlrd. Debian 12's
xlrd is 1.2, which still reads .xlsx (xlrd 2 reads only .xls)."""
import sys

import xlrd

livro = xlrd.open_workbook(sys.argv[1])
folha = livro.sheet_by_index(0)
celulas = 0
for linha in range(folha.nrows):
    for valor in folha.row_values(linha):
        if valor != "":
            celulas += 1
print(celulas, "células com valor")
