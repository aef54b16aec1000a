"""Writes a 100,000-row by 51-column .xlsx of mixed cells with openpyxl's
write-only mode: texts (shared strings), whole and decimal numbers, dates,
times, booleans and empty cells. Run with /usr/bin/python3."""
import datetime
import sys

import openpyxl
from openpyxl.cell import WriteOnlyCell
from openpyxl.styles import NamedStyle

LINHAS = int(sys.argv[2]) if len(sys.argv) > 2 else 100_000
COLUNAS = 51

wb = openpyxl.Workbook(write_only=True)
ws = wb.create_sheet("Dados")
data = NamedStyle(name="data", number_format="dd/mm/yyyy")
hora = NamedStyle(name="hora", number_format="hh:mm:ss")
base = datetime.datetime(2020, 1, 1)
for i in range(LINHAS):
    linha = []
    for j in range(COLUNAS):
        k = j % 8
        if k == 0:
            linha.append(f"DOC{i:07d}")
        elif k == 1:
            linha.append(f"Cliente {i % 997} Ltda")
        elif k == 2:
            linha.append(i * 31 + j)
        elif k == 3:
            linha.append((i % 100000) / 7.0)
        elif k == 4:
            c = WriteOnlyCell(ws, value=base + datetime.timedelta(days=i % 3000))
            c.style = data
            linha.append(c)
        elif k == 5:
            c = WriteOnlyCell(ws, value=datetime.time(i % 24, j % 60, 0))
            c.style = hora
            linha.append(c)
        elif k == 6:
            linha.append(i % 2 == 0)
        else:
            linha.append(None if i % 5 == 0 else "SP")
    ws.append(linha)
wb.save(sys.argv[1])
