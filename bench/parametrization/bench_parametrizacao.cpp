// Speed of the parametrization files: writing and reading the 51-row data
// packet, an upgrade of a saved file and an atomic save (with fsync).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "parametrization/arquivo_parametrizacao.h"
#include "parametrization/atualizacao.h"
#include "parametrization/catalogo.h"
#include "parametrization/escritor_pacote.h"
#include "parametrization/leitor_pacote.h"

namespace {

// Fills every catalogue row with a column position, a size of 10 and a long condition. Row i gets
// column i*10+1, so row 0 is at 1 and row 1 is at 11. The condition is 200 'c's followed by
// &<>"'\, so the writer and reader also have to carry those characters.
trelmo::TabelaParametrizacao Preenchida() {
  trelmo::TabelaParametrizacao tabela = trelmo::TabelaDoCatalogo();
  for (std::size_t i = 0; i < tabela.Tamanho(); ++i) {
    tabela.Altera(i, trelmo::Coluna::Coluna, std::to_string(i * 10 + 1));
    tabela.Altera(i, trelmo::Coluna::Tamanho, "10");
    tabela.Altera(i, trelmo::Coluna::Condicao, std::string(200, 'c') + "&<>\"'\\");
  }
  return tabela;
}

// Creates the folder under the system temp directory if it is absent. Each run and each benchmark
// reuses the same folder, and nothing here removes it.
std::filesystem::path Pasta() {
  const auto pasta = std::filesystem::temp_directory_path() / "trelmo-bench-parametrizacao";
  std::filesystem::create_directories(pasta);
  return pasta;
}

void EscrevePacote(benchmark::State& estado) {
  const auto tabela = Preenchida();
  for (auto _ : estado) benchmark::DoNotOptimize(trelmo::EscrevePacoteDados(tabela));
}
BENCHMARK(EscrevePacote);

// The packet is written once, outside the timed loop, so only the read and its conversion back
// into a table are timed. Bytes processed count the packet's size once per iteration.
void LePacote(benchmark::State& estado) {
  const std::string bytes = trelmo::EscrevePacoteDados(Preenchida());
  for (auto _ : estado) benchmark::DoNotOptimize(trelmo::TabelaDoPacote(trelmo::LePacoteDados(bytes)));
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * bytes.size()));
}
BENCHMARK(LePacote);

// Every iteration saves the same table to the same path, so each save after the first replaces an
// existing file.
void SalvaAtomico(benchmark::State& estado) {
  const auto tabela = Preenchida();
  const auto arquivo = Pasta() / "salva.xml";
  for (auto _ : estado) trelmo::SalvaTabela(tabela, arquivo);
}
BENCHMARK(SalvaAtomico)->Unit(benchmark::kMicrosecond);

// Both files are saved once before the loop: a catalogue-only table as Temp.xml and the filled
// table as salvo.xml. Only ValidaXML of salvo.xml against Temp.xml is timed.
void AtualizaArquivo(benchmark::State& estado) {
  const auto pasta = Pasta();
  trelmo::SalvaTabela(trelmo::TabelaDoCatalogo(), pasta / "Temp.xml");
  trelmo::SalvaTabela(Preenchida(), pasta / "salvo.xml");
  for (auto _ : estado) trelmo::ValidaXML(pasta / "salvo.xml", pasta / "Temp.xml");
}
BENCHMARK(AtualizaArquivo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
