// Loading one art file of N small symbols: the cost per symbol should not grow with N.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/art/library.hpp"

namespace {

std::filesystem::path artFolder(int symbols) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "sf-art-bench-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) std::abort();
  std::ofstream out(std::filesystem::path(tmpl) / "many.art");
  out << "{\n";
  for (int i = 0; i < symbols; ++i)
    out << "  S" << i << ": {kind: \"shape\", draw: [{circle: [0, 0, 5], fill: \"#FF0000\"}]},\n";
  out << "}\n";
  return tmpl;
}

void BM_LoadSymbols(benchmark::State& state) {
  const auto dir = artFolder(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    rt::art::Library lib;
    auto errors = lib.load(dir);
    if (!errors.empty()) state.SkipWithError(errors.front().message.c_str());
    benchmark::DoNotOptimize(lib);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadSymbols)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace
