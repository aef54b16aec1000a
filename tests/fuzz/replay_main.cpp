// Runs a fuzz target over saved inputs: each argument is a file or a folder
// of files. Lets the seed corpus run as an ordinary test with any compiler.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho);

namespace {

void Executa(const std::filesystem::path& arquivo) {
  std::ifstream entrada(arquivo, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(entrada)), {});
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char* argv[]) {
  int executados = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path caminho(argv[i]);
    if (std::filesystem::is_directory(caminho)) {
      for (const auto& item : std::filesystem::recursive_directory_iterator(caminho)) {
        if (item.is_regular_file()) {
          Executa(item.path());
          ++executados;
        }
      }
    } else {
      Executa(caminho);
      ++executados;
    }
  }
  std::cout << executados << " entradas executadas\n";
  return executados > 0 ? 0 : 1;
}
