#!/usr/bin/python3
# Reads every cell of the first sheet with python3-xlrd:  le_xlrd.py ARQUIVO.xls
import sys

import xlrd

livro = xlrd.open_workbook(sys.argv[1])
folha = livro.sheet_by_index(0)
total = 0
for l in range(folha.nrows):
    for valor in folha.row_values(l):
        total += len(str(valor))
print("xlrd: %d linhas, %d colunas, %d caracteres" % (folha.nrows, folha.ncols, total))
