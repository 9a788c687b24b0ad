// Cleaning a 512 KB privacy notice (goal: 5 ms), against the same rounds done literally.
#include <benchmark/benchmark.h>

#include <string>

#include "privacy/notice_cleaning.hpp"
#include "tests/privacy/literal_cleaning.hpp"

namespace {

// A notice page as an editor leaves it: tabs, double spaces and doubled breaks throughout.
std::string notice(std::size_t bytes) {
  std::string s = "<html><head><title>Privacy</title></head><body>\n";
  const std::string para =
      "\t<p><b>Section</b><br /><br />\n\t\tWe keep a few small records on the device.  They never "
      "leave it unless this notice says so.<br /><br /></p>\n";
  while (s.size() < bytes) s += para;
  return s + "</body></html>\n";
}

void OnePass(benchmark::State& state) {
  const std::string text = notice(512 * 1024);
  for (auto _ : state) benchmark::DoNotOptimize(sf::privacy::cleanNotice(text));
}
BENCHMARK(OnePass)->Unit(benchmark::kMillisecond);

void Literal(benchmark::State& state) {
  const std::string text = notice(512 * 1024);
  for (auto _ : state)
    benchmark::DoNotOptimize(sf::privacy::test::literalClean(text, sf::privacy::kCleaningRounds));
}
BENCHMARK(Literal)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
