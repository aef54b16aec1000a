"""Writes the seed corpus of varredura_fuzz (corpus_varredura/): worksheet
parts of the shapes that Excel, LibreOffice, openpyxl and SheetJS write, and a
few that the quick scanner leaves to the XML parser. Run with python3 from any
folder."""
import pathlib

pasta = pathlib.Path(__file__).resolve().parent / "corpus_varredura"
pasta.mkdir(exist_ok=True)
NS = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"

def parte(conteudo, declaracao=True, raiz_extra=""):
    decl = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n' if declaracao else ""
    return (decl + f'<worksheet xmlns="{NS}" xmlns:x14ac="urn:x14ac" xmlns:x="{NS}"{raiz_extra}>'
            '<dimension ref="A1:C3"/><sheetData>' + conteudo + '</sheetData><pageMargins/></worksheet>')

sementes = {
    "excel.xml": parte(
        '<row r="1" spans="1:3" x14ac:dyDescent="0.25"><c r="A1" t="s"><v>0</v></c><c r="B1" s="1"><v>44197</v></c>'
        '<c r="C1" s="2"><v>1.5</v></c></row><row r="3" spans="1:3" ht="30" customHeight="1"><c r="A3" t="s">'
        '<v>1</v></c><c r="C3"><f>A1+1</f><v>2</v></c></row>'),
    "openpyxl.xml": parte(
        '<row r="1"><c r="A1" t="inlineStr"><is><t>DOC0000001</t></is></c><c r="B1" t="n"><v>0.1428571428571428</v>'
        '</c><c r="C1" t="b"><v>1</v></c></row>', declaracao=False),
    "libreoffice.xml": parte(
        '<row r="1" customFormat="false" ht="12.8" hidden="false"><c r="A1" s="0" t="inlineStr"><is><r><rPr><b/>'
        '</rPr><t xml:space="preserve">ol\u00e1 </t></r><r><t>mundo &amp; &lt;x&gt;</t></r></is></c>'
        '<c r="B1" s="0" t="e"><f>1/0</f><v>#DIV/0!</v></c></row>'),
    "prefixos.xml": parte('<x:row r="2"><x:c r="B2" t="str"><x:v>a\r\nb_x000D_</x:v></x:c></x:row>'),
    "incomum.xml": parte('<row><!-- c --><c><v>1</v></c><c t="inlineStr"><is><t><![CDATA[<]]>&#65;</t></is></c></row>'),
    "quebrada.xml": parte('<row><c r="A1"><v>1</v></c></row>')[:-40],
}
for nome, texto in sementes.items():
    (pasta / nome).write_bytes(texto.encode("utf-8") + bytes([len(nome)]))
