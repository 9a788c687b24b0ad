// Loading one art file of N small symbols: the cost per symbol should not grow with N; and the
// game's art read whole or on demand.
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

// The game's own art: read whole, against opened on demand with the title's symbol made (what
// the start pays before its first tick; no background thread here).
const std::filesystem::path kGameArt = std::filesystem::path(SF_SOURCE_DIR) / "assets/art";

void BM_GameArtWhole(benchmark::State& state) {
  for (auto _ : state) {
    rt::art::Library lib;
    auto errors = lib.load(kGameArt);
    if (!errors.empty()) state.SkipWithError(errors.front().message.c_str());
    benchmark::DoNotOptimize(lib);
  }
}
BENCHMARK(BM_GameArtWhole)->Unit(benchmark::kMillisecond);

void BM_GameArtOnDemand(benchmark::State& state) {
  for (auto _ : state) {
    rt::art::Library lib;
    auto errors = lib.open(kGameArt, false);
    if (!errors.empty()) state.SkipWithError(errors.front().message.c_str());
    if (state.range(0)) benchmark::DoNotOptimize(lib.make("Mainclass"));
    benchmark::DoNotOptimize(lib);
  }
}
BENCHMARK(BM_GameArtOnDemand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
