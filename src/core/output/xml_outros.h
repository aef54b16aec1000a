#pragma once
// XML documents from the user's template "template_xml_outros.txt": one
// document per valid declaration, the template's text with its 40 bracketed
// placeholders replaced by the declaration's values.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/registro_convertido.h"
#include "shell/relogio.h"

namespace trelmo {

inline constexpr std::string_view kNomeTemplateXml = "template_xml_outros.txt";

// "2" -> "99", "4" -> "97", anything else -> "95".
std::string ConverteTipoDoc(std::string_view tipoDoc);
// "52" RCTAC, "54" RCTRC, "56" RCAC, "95" RCTAMB, "96" TRAMB, anything else empty.
std::string ConverteRamo(std::string_view ramo);

// & < > " ' written as the XML entities; other bytes unchanged. A value put
// into the template without this would break the document ("A&B").
std::string EscapaXml(std::string_view valor);

// The template file as text: its lines (ending at CR LF, LF or CR), each
// followed by CR LF. Throws std::runtime_error when it cannot be read.
std::string LeTemplateXml(const std::filesystem::path& arquivo);

// The document of the record: the 40 replacements applied one after another
// in their fixed order, each to every occurrence, values escaped for XML.
std::string MontaXmlOutros(std::string texto, const RegistroConvertido& registro);

// The sequence number after `sequencia`: 1 to 998, then 1 again.
int ProximaSequenciaXml(int sequencia);

// "Trelmo_ddmmyy_hhnnss_NNN.XML".
std::string NomeArquivoXml(std::string_view nomeLog, const Momento& momento, int sequencia);

// Writes `texto` as bytes into a new file; throws std::runtime_error when it
// cannot be written.
void GravaArquivoTexto(const std::filesystem::path& arquivo, std::string_view texto);

}  // namespace trelmo
