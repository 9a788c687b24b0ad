// Goals: fitting a 250-character sentence into a 900 x 150 box with at most 3 lines from
// size 48 at least 100 times faster than the literal algorithm, with the same result; a
// change of language that redraws 40 placed fields in under 20 ms.
//
// "Warm" means fonts loaded and the same text fitted again. The text engine keeps the
// metrics of the last few thousand layouts; the literal algorithm makes more distinct layouts
// than that for one fit, so it gains nothing from it, while the fast fitting would. The
// Rotating variants fit a different sentence every time, so neither gains from it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../tests/localization/literal_fit.hpp"
#include "localization/localization_gametitle.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/utf8.hpp"
#include "runtime/device/store.hpp"
#include "runtime/text/fonts.hpp"
#include "runtime/text/text_field.hpp"

namespace {

using L = sf::LocalizationGAMETITLE;

const std::string kSentence =
    "Pour the milk into the big bowl, add two spoons of sugar and one egg, then hold your "
    "finger on the mixer until the cream is smooth and fluffy. When the oven is hot, bake "
    "the dessert, let it cool, decorate it with red berries and share it with friends";

std::vector<std::string> rotatedSentences(int count) {
  std::vector<std::string> words;
  for (std::size_t b = 0, e; b < kSentence.size(); b = e + 1) {
    e = kSentence.find(' ', b);
    if (e == std::string::npos) e = kSentence.size();
    words.push_back(kSentence.substr(b, e - b));
  }
  std::mt19937 rng(7);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    std::shuffle(words.begin(), words.end(), rng);
    std::string s;
    for (const auto& w : words) s += (s.empty() ? "" : " ") + w;
    out.push_back(s);
  }
  return out;
}

std::shared_ptr<rt::TextField> banner() {
  auto f = std::make_shared<rt::TextField>();
  f->setBoxSize(900, 150);
  rt::TextFormat fmt;
  fmt.size = 48;
  fmt.align = rt::TextAlign::Center;
  f->setDefaultTextFormat(fmt);
  f->setText("Text");
  f->y = 300;
  return f;
}

// A table on the shipped files with a store in a temporary folder.
struct Table {
  std::filesystem::path dir;
  std::unique_ptr<rt::StoreRegistry> stores;
  std::unique_ptr<L> table;
  std::function<void(const sf::LocLanguage&)> choose;

  Table() {
    rt::log::setQuiet(true);
    if (kSentence.size() != 250) throw std::logic_error("the sentence must be 250 characters");
    std::string pattern = (std::filesystem::temp_directory_path() / "sf-bench-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    stores = std::make_unique<rt::StoreRegistry>(dir);
    sf::TableServices s;
    s.langDir = std::filesystem::path(SF_SOURCE_DIR) / "assets" / "lang";
    s.store = stores->open("localization");
    s.deviceLanguage = [] { return std::string("en"); };
    s.makePicker = [this](int, const std::string&, std::function<void(const sf::LocLanguage&)> c) {
      choose = std::move(c);
      return std::unique_ptr<sf::LanguagePicker>(new NoPicker);
    };
    table = std::make_unique<L>(s);
  }
  ~Table() {
    table.reset();
    stores.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  struct NoPicker : sf::LanguagePicker {
    void addLanguageButton(const sf::LocLanguage&) override {}
    void showChosen(const sf::LocLanguage&) override {}
  };
};

Table& table() {
  static Table t;
  return t;
}

void BM_FitLiteral(benchmark::State& state) {
  table();
  long layouts = 0;
  int size = 0;
  for (auto _ : state) {
    auto f = banner();
    sf::oracle::LiteralFit r = sf::oracle::writeInArea(*f, kSentence, 3, 48, true, 0);
    layouts = r.layouts;
    size = r.size;
  }
  state.counters["layouts"] = static_cast<double>(layouts);
  state.counters["size"] = size;
}
BENCHMARK(BM_FitLiteral)->Unit(benchmark::kMillisecond);

void BM_FitFast(benchmark::State& state) {
  Table& t = table();
  // The same result as the literal algorithm, checked once.
  auto check = banner(), lit = banner();
  t.table->writeInArea(*check, kSentence, 3, 48, true, false, true);
  sf::oracle::writeInArea(*lit, kSentence, 3, 48, true, 0);
  if (check->text() != lit->text() || check->getTextFormat().size != lit->getTextFormat().size ||
      check->y != lit->y)
    state.SkipWithError("fast and literal fitting differ");
  for (auto _ : state) {
    auto f = banner();
    t.table->writeInArea(*f, kSentence, 3, 48, true, false, true);
    benchmark::DoNotOptimize(f->text());
  }
  state.counters["size"] = *check->getTextFormat().size;
}
BENCHMARK(BM_FitFast)->Unit(benchmark::kMicrosecond);

void BM_FitLiteralRotating(benchmark::State& state) {
  table();
  static const auto sentences = rotatedSentences(400);
  std::size_t i = 0;
  for (auto _ : state) {
    auto f = banner();
    sf::oracle::writeInArea(*f, sentences[i++ % sentences.size()], 3, 48, true, 0);
  }
}
BENCHMARK(BM_FitLiteralRotating)->Unit(benchmark::kMillisecond);

void BM_FitFastRotating(benchmark::State& state) {
  Table& t = table();
  static const auto sentences = rotatedSentences(400);
  std::size_t i = 0;
  for (auto _ : state) {
    auto f = banner();
    t.table->writeInArea(*f, sentences[i++ % sentences.size()], 3, 48, true, false, true);
    benchmark::DoNotOptimize(f->text());
  }
}
BENCHMARK(BM_FitFastRotating)->Unit(benchmark::kMicrosecond);

// 40 placed fields of the game's shapes; each iteration changes the language once.
void languageChange(benchmark::State& state, std::vector<std::size_t> rows) {
  Table t;
  const auto& keys = L::shownKeys();
  const struct {
    double w, h, size;
    int lines;
  } shapes[] = {{420, 56, 34, 1}, {300, 70, 32, 1}, {520, 140, 30, 3}, {240, 120, 28, 2}};
  std::vector<std::shared_ptr<rt::TextField>> fields;
  for (int i = 0; i < 40; ++i) {
    const auto& s = shapes[i % 4];
    auto f = std::make_shared<rt::TextField>();
    f->setBoxSize(s.w, s.h);
    rt::TextFormat fmt;
    fmt.size = s.size;
    f->setDefaultTextFormat(fmt);
    f->setText("Text");
    f->y = 20.0 * i;
    t.table->locText(*f, keys[i % keys.size()], s.lines, true, i % 3 ? L::CASE_UP : L::CASE_NO);
    fields.push_back(f);
  }
  std::size_t i = 0;
  for (auto _ : state) t.choose(t.table->languages()[rows[i++ % rows.size()]]);
  state.counters["fields"] = static_cast<double>(t.table->placedCount());
}

void BM_LanguageChange40FieldsTwoLanguages(benchmark::State& state) {
  languageChange(state, {10, 3});  // German and French, back and forth
}
BENCHMARK(BM_LanguageChange40FieldsTwoLanguages)->Unit(benchmark::kMillisecond);

void BM_LanguageChange40FieldsEveryLanguage(benchmark::State& state) {
  std::vector<std::size_t> rows(27);
  for (std::size_t r = 0; r < rows.size(); ++r) rows[r] = r;
  languageChange(state, rows);
}
BENCHMARK(BM_LanguageChange40FieldsEveryLanguage)->Unit(benchmark::kMillisecond);

}  // namespace
