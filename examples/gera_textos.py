"""Writes the text examples simples.txt, header_detalhe.txt and separador.csv
(Windows-1252, lines ending in CR LF): fictional shippers, one record with an
error in each file. Run from this folder with /usr/bin/python3."""
def grava(nome, linhas):
    with open(nome, "wb") as f:
        for l in linhas:
            f.write(l.encode("cp1252") + b"\r\n")

def simples(num, data, o, d, valor, merc, placa, mov, obs):
    l = "12345678000199" + "001" + num + "54" + "2" + data + o + d + valor + merc + placa + "1" + mov + obs.ljust(30)
    assert len(l) == 90, len(l)
    return l.rstrip()

grava("simples.txt", [
    simples("000101", "20260302", "SP", "MG", "000000150000", "1", "ABC1D23", "N", "Peças de reposição"),
    simples("000102", "20260302", "SP", "RJ", "000000087550", "1", "ABC1D23", "N", "Eletrônicos"),
    simples("000103", "20260303", "PR", "XX", "000000020000", "1", "BRA2E19", "N", "Destino digitado errado"),
    simples("000104", "20260303", "SC", "RS", "000001234567", "2", "DEF4G56", "C", "Cancelado pelo cliente"),
])

def header(num):
    return "98765432000110" + "002" + num + "54"

def detalhe(data, o, d, valor, merc, placa, mov, obs):
    l = "2" + data + o + d + valor + merc + placa + "1" + mov + obs
    return l

grava("header_detalhe.txt", [
    header("004501"), detalhe("10/03/2026", "RJ", "SP", "000002500,00", "1", "QRS3T45", "1", "Móveis desmontados"),
    header("004502"), detalhe("10/03/2026", "RJ", "ES", "000000320,90", "1", "QRS3T45", "1", "Caixas de papelão"),
    header("      "), detalhe("11/03/2026", "RJ", "MG", "000000100,00", "1", "UVW6X78", "1", "Sem número do documento"),
    header("004504"), detalhe("11/03/2026", "BA", "PE", "000010000,00", "2", "UVW6X78", "1", "Medicamentos"),
    header("004505"), detalhe("12/03/2026", "BA", "PX", "000000450,00", "1", "UVW6X78", "1", "Destino digitado errado"),
])

grava("separador.csv", [
    "CNPJ;Serie;Numero;Ramo;Tipo;Emissao;Origem;Destino;Valor;Merc;Placa;Transporte;Mov;Observacao",
    '11222333000144;1;7001;54;2;20/03/2026;GO;DF;1250,00;1;GHI7J89;RODOVIARIO;1;"Grãos; ensacados"',
    '11222333000144;1;7002;54;2;20/03/2026;GO;TO;480,35;1;GHI7J89;RODOVIARIO;1;"Ração ""premium"""',
    "11222333000144;1;7003;54;2;31/02/2026;GO;MT;75,00;1;KLM0N12;RODOVIARIO;1;Data inexistente",
    "11222333000144;1;7004;54;2;21/03/2026;GO;SP;3900,00;2;KLM0N12;AEREO;1;Peças urgentes",
])
