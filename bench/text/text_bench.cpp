// Cost of laying text out: what the fitting of localized texts pays per textWidth read.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "runtime/text/measure.hpp"
#include "runtime/text/text_field.hpp"

namespace {

// About 250 characters each.
const char* const kLatin =
    "By continuing to browse our website, you consent to use cookies. We use both internal and "
    "third party cookies to improve, analyze and share your informations in order to show ads "
    "and social medias tools. Click on Learn More to know your options.";
const char* const kArabic =
    "\u0628\u0627\u0644\u0627\u0633\u062a\u0645\u0631\u0627\u0631 \u0641\u064a \u062a\u0635\u0641"
    "\u062d \u0645\u0648\u0642\u0639\u0646\u0627\u060c \u0641\u0625\u0646\u0643 \u062a\u0648\u0627"
    "\u0641\u0642 \u0639\u0644\u0649 \u0627\u0633\u062a\u062e\u062f\u0627\u0645 \u0645\u0644\u0641"
    "\u0627\u062a \u062a\u0639\u0631\u064a\u0641 \u0627\u0644\u0627\u0631\u062a\u0628\u0627\u0637. "
    "\u0646\u0633\u062a\u062e\u062f\u0645 \u0645\u0644\u0641\u0627\u062a \u062a\u0639\u0631\u064a"
    "\u0641 \u0627\u0644\u0627\u0631\u062a\u0628\u0627\u0637 \u0627\u0644\u062f\u0627\u062e\u0644"
    "\u064a\u0629 \u0648\u0627\u0644\u062e\u0627\u0631\u062c\u064a\u0629 \u0644\u062a\u062d\u0633"
    "\u064a\u0646 \u0648\u062a\u062d\u0644\u064a\u0644 \u0648\u0645\u0634\u0627\u0631\u0643\u0629 "
    "\u0645\u0639\u0644\u0648\u0645\u0627\u062a\u0643 \u0645\u0646 \u0623\u062c\u0644 \u0639\u0631"
    "\u0636 \u0627\u0644\u0625\u0639\u0644\u0627\u0646\u0627\u062a. \u0627\u0646\u0642\u0631 \u0639"
    "\u0644\u0649 \u0645\u0639\u0631\u0641\u0629 \u0627\u0644\u0645\u0632\u064a\u062f \u0644\u0645"
    "\u0639\u0631\u0641\u0629 \u062e\u064a\u0627\u0631\u0627\u062a\u0643.";

std::shared_ptr<rt::TextField> field() {
  auto f = std::make_shared<rt::TextField>();
  f->setBoxSize(900, 200);
  f->setMultiline(true);
  rt::TextFormat fmt;
  fmt.size = 30;
  fmt.bold = true;
  f->setDefaultTextFormat(fmt);
  return f;
}

// A text never seen before: a full layout per read.
void BM_TextWidthNewText(benchmark::State& state, const char* text) {
  auto f = field();
  std::string base = text;
  static std::uint64_t n = 0;  // across repetitions too: every text is new
  for (auto _ : state) {
    f->setText(base + std::to_string(n++));
    benchmark::DoNotOptimize(f->textWidth());
  }
}
BENCHMARK_CAPTURE(BM_TextWidthNewText, latin, kLatin)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TextWidthNewText, arabic, kArabic)->Unit(benchmark::kMicrosecond);

// The same text set again (a redraw after a change of language): a cache look-up.
void BM_TextWidthKnownText(benchmark::State& state, const char* text) {
  auto f = field();
  f->setText(text);
  f->textWidth();
  for (auto _ : state) {
    f->setText(text);
    benchmark::DoNotOptimize(f->textWidth());
  }
}
BENCHMARK_CAPTURE(BM_TextWidthKnownText, latin, kLatin)->Unit(benchmark::kMicrosecond);

// One pass of a character-by-character line count: set a growing prefix, read its width, for
// every character of the text (what one font size of the fitting costs).
void BM_PrefixPass(benchmark::State& state, const char* text) {
  auto f = field();
  std::string s = text;
  // Cut at character starts only.
  std::vector<std::size_t> cuts;
  for (std::size_t i = 1; i <= s.size(); ++i)
    if (i == s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) cuts.push_back(i);
  static double size = 30;
  for (auto _ : state) {
    rt::TextFormat fmt;
    fmt.size = size;
    size += 0.001;  // a new size each pass, so nothing is cached
    for (std::size_t cut : cuts) {
      f->setText(s.substr(0, cut));
      f->setTextFormat(fmt);
      benchmark::DoNotOptimize(f->textWidth());
    }
  }
  state.counters["reads"] = static_cast<double>(cuts.size());
}
BENCHMARK_CAPTURE(BM_PrefixPass, latin, kLatin)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrefixPass, arabic, kArabic)->Unit(benchmark::kMillisecond);

// The same pass from per-character advances: one shaping, then sums.
void BM_AdvancesPass(benchmark::State& state, const char* text) {
  rt::text::TextStyle st;
  st.bold = true;
  st.size = 30;
  for (auto _ : state) {
    st.size += 0.001;
    auto adv = rt::text::advances(text, st);
    double sum = 0;
    for (double a : adv) sum += a;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK_CAPTURE(BM_AdvancesPass, latin, kLatin)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AdvancesPass, arabic, kArabic)->Unit(benchmark::kMicrosecond);

// Drawing a laid-out field of 250 characters into an image.
void BM_Draw(benchmark::State& state) {
  auto f = field();
  f->setWordWrap(true);
  f->setText(kLatin);
  f->textWidth();
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 900, 200);
  cairo_t* cr = cairo_create(s);
  for (auto _ : state) f->drawContent(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}
BENCHMARK(BM_Draw)->Unit(benchmark::kMicrosecond);

}  // namespace
