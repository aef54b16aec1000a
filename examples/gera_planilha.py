"""Writes planilha.xlsx, the workbook example (run with /usr/bin/python3 and
python3-openpyxl, from this folder): a title row, then one fictional
declaration per row in columns A to N (CNPJ, series, number, ramo, document
type, emission date, origin, destination, cargo value, goods type, plate,
transport type, movement type, remark). Row 4 has an unknown origin "ZZ".
"""
import datetime

import openpyxl

TITULOS = ["CNPJ", "Série", "Número", "Ramo", "Tipo doc", "Emissão", "Origem", "Destino",
           "Valor", "Mercadoria", "Placa", "Transporte", "Movimento", "Observação"]
LINHAS = [
    ["55666777000188", "3", 9001, "54", "2", "25/03/2026", "RS", "SC", "2750,40", "1",
     "NOP1Q23", "1", "1", "Calçados"],
    ["55666777000188", "3", 9002, "54", "2", "25/03/2026", "RS", "PR", "640,00", "1",
     "NOP1Q23", "1", "1", "Vinhos & espumantes"],
    ["55666777000188", "3", 9003, "54", "2", "26/03/2026", "ZZ", "SP", "99,99", "1",
     "RST4U56", "1", "1", "Origem inválida"],
    ["55666777000188", "3", 9004, "54", "2", "26/03/2026", "RS", "RJ", "15000,00", "2",
     "RST4U56", "1", "3", "Cortesia"],
]

livro = openpyxl.Workbook()
# Fixed creation and change times: the file comes out the same on every run.
livro.properties.created = datetime.datetime(2026, 1, 1)
livro.properties.modified = datetime.datetime(2026, 1, 1)
folha = livro.active
folha.title = "Documentos"
folha.append(TITULOS)
for linha in LINHAS:
    folha.append(linha)
livro.save("planilha.xlsx")
