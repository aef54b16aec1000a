#!/usr/bin/python3
# Writes a 65,536-row (the BIFF8 maximum) by 51-column BIFF8 workbook of mixed
# texts, numbers and dates with python3-xlwt:  gera_grande.py DESTINO.xls
import datetime
import sys

import xlwt

LINHAS = 65536
COLUNAS = 51

livro = xlwt.Workbook(encoding="utf-8")
folha = livro.add_sheet("Dados")
data = xlwt.easyxf(num_format_str="dd/mm/yyyy")
cidades = ["São Paulo", "Curitiba", "Belo Horizonte", "Porto Alegre", "Recife", "Manaus", "Goiânia"]
inicio = datetime.date(2020, 1, 1)
for l in range(LINHAS):
    linha = folha.row(l)
    for c in range(COLUNAS):
        tipo = c % 6
        if tipo == 0:
            linha.write(c, "Documento %d-%d" % (l, c))  # unique texts
        elif tipo == 1:
            linha.write(c, cidades[(l + c) % len(cidades)])  # repeated texts
        elif tipo == 2:
            linha.write(c, (l * 51 + c) * 1.25)  # numbers with decimals
        elif tipo == 3:
            linha.write(c, l * 51 + c)  # integers
        elif tipo == 4:
            linha.write(c, inicio + datetime.timedelta(days=(l + c) % 3000), data)
        else:
            linha.write(c, -((l + c) % 1000) / 7.0)
    if l % 1000 == 999:
        folha.flush_row_data()
livro.save(sys.argv[1])
