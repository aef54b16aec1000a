"""Reads every cell of the first worksheet with openpyxl in read-only mode."""
import sys

import openpyxl

wb = openpyxl.load_workbook(sys.argv[1], read_only=True)
ws = wb.worksheets[0]
celulas = 0
for linha in ws.iter_rows(values_only=True):
    for valor in linha:
        if valor is not None:
            celulas += 1
print(celulas, "células com valor")
