#!/usr/bin/python3
# Makes the small seeds of fuzz_xls from the fixtures in tests/fixtures/xls:
# bare workbook streams taken out of their compound files, and cut or
# damaged copies. Needs python3-xlrd (for its compound-file reader).
import os
import struct

from xlrd import compdoc

aqui = os.path.dirname(os.path.abspath(__file__))
fixtures = os.path.join(aqui, "..", "..", "..", "fixtures", "xls")


def le(nome):
    with open(os.path.join(fixtures, nome), "rb") as f:
        return f.read()


def grava(nome, dados):
    with open(os.path.join(aqui, nome), "wb") as f:
        f.write(dados)


def fluxo(nome, fluxo_nome):
    return compdoc.CompDoc(le(nome)).get_named_stream(fluxo_nome)


grava("biff8_solto.bin", fluxo("sheetjs_biff8.xls", "Workbook"))
grava("biff5_solto.bin", fluxo("sheetjs_biff5.xls", "Book"))
grava("lo97_cortado.bin", le("lo97_amostra.xls")[:3000])
grava("biff2_cortado.bin", le("sheetjs_biff2.xls")[:150])
danificado = bytearray(le("sheetjs_biff8.xls"))
struct.pack_into("<I", danificado, 48, 0xFFFFFFF0)  # directory outside the file
grava("diretorio_fora.bin", bytes(danificado))
