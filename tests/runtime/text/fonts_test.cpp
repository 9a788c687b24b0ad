// Every script gets its named face, and every shipped language shapes without missing glyphs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "layout_probe.hpp"
#include "runtime/text/fonts.hpp"
#include "runtime/text/rich_text.hpp"
#include "runtime/text/text_field.hpp"

namespace rt {
namespace {

using test::runFaces;
using test::unknownGlyphs;
using text::kUiFamily;

constexpr const char* kArabic = "Noto Sans Arabic UI";
constexpr const char* kThai = "Noto Looped Thai UI";
constexpr const char* kDeva = "Noto Sans Devanagari UI";

// An empty lang leaves the field to follow the global text language, which
// GlobalLanguagePicksTheHanFace relies on.
std::shared_ptr<TextField> field(const std::string& text, const std::string& lang,
                                 bool bold = false, double size = 24) {
  auto f = std::make_shared<TextField>();
  f->setBoxSize(2000, 200);
  TextFormat fmt;
  fmt.size = size;
  fmt.bold = bold;
  f->setDefaultTextFormat(fmt);
  f->setLanguage(lang);
  f->setText(text);
  return f;
}

// The rows show the order of decision. A script with its own face wins over the language, so
// Arabic text under "en" still gets the Arabic face. Han characters are shared between languages,
// so the tag picks the region, unless kana in the text points to Japanese. Digits belong to no
// script, so "123" follows the language alone.
TEST(FontChoice, FamilyForScriptAndLanguage) {
  struct Case {
    const char* text;
    const char* lang;
    const char* requested;
    const char* family;
  } cases[] = {
      {"Hello", "en", "", kUiFamily},
      {"Zażółć gęślą jaźń", "pl", "", kUiFamily},
      {"Привет", "ru", "", text::kFallbackFamily},
      {"Γειά", "el", "", text::kFallbackFamily},
      {"مرحبا", "en", "", kArabic},
      {"مرحبا", "ar", "", kArabic},
      {"שלום", "en", "", "Noto Sans Hebrew"},
      {"ไทย", "en", "", kThai},
      {"हिन्दी", "en", "", kDeva},
      {"漢字", "ja", "", "Noto Sans CJK JP"},
      {"漢字", "zh-CN", "", "Noto Sans CJK SC"},
      {"漢字", "zh-TW", "", "Noto Sans CJK TC"},
      {"漢字", "zh_Hant", "", "Noto Sans CJK TC"},
      {"漢字", "en", "", "Noto Sans CJK SC"},
      {"漢字かな", "en", "", "Noto Sans CJK JP"},
      {"한국어", "en", "", "Noto Sans CJK KR"},
      {"123", "ar", "", kArabic},
      {"123", "en", "", kUiFamily},
      // A named family is used where it covers the language, and only there.
      {"Hello", "en", "Noto Sans", "Noto Sans"},
      {"Hello", "en", "No Such Family 123", kUiFamily},
      {"مرحبا", "ar", "Comfortaa", kArabic},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text::familyFor(c.text, c.lang, c.requested), c.family)
        << c.text << " in " << c.lang << " asking " << c.requested;
}

// What fontconfig alone picks for Arabic is not the Arabic face; the field's runs are.
TEST(FontChoice, LaidOutRunsUseTheChosenFaces) {
  struct Case {
    const char* text;
    const char* lang;
    // Expected runs in the order the layout yields them. In the mixed case the space stays with
    // the Latin word before it.
    std::vector<std::pair<std::string, std::string>> runs;  // text, family
  } cases[] = {
      {"اخلط الدقيق والسكر", "ar", {{"اخلط الدقيق والسكر", kArabic}}},
      {"Play مرحبا", "en", {{"Play ", kUiFamily}, {"مرحبا", kArabic}}},
      {"ผสมแป้ง", "th", {{"ผสมแป้ง", kThai}}},
      {"मिलाएँ", "hi", {{"मिलाएँ", kDeva}}},
      {"ケーキ", "ja", {{"ケーキ", "Noto Sans CJK JP"}}},
  };
  for (const auto& c : cases) {
    for (bool bold : {false, true}) {
      auto f = field(c.text, c.lang, bold);
      auto faces = runFaces(*f);
      // Stops here on a mismatch, since the loop below indexes c.runs by the number of runs laid
      // out.
      ASSERT_EQ(faces.size(), c.runs.size()) << c.text;
      for (std::size_t i = 0; i < faces.size(); ++i) {
        EXPECT_EQ(faces[i].text, c.runs[i].first);
        EXPECT_EQ(faces[i].family, c.runs[i].second) << faces[i].text;
        // Compares two booleans, so it fails both when bold is missing and when regular text comes
        // out bold.
        EXPECT_EQ(faces[i].weight >= PANGO_WEIGHT_BOLD, bold) << faces[i].text;
      }
    }
  }
}

// One sentence per language of the game, with the letters that set it apart.
struct Language {
  // Not a language code: AR is Argentine Spanish and ARA is Arabic, while UK is British English.
  // Use tag wherever a language is needed.
  const char* file;  // language file suffix
  const char* tag;
  const char* family;  // the face every run of the sentence must use
  const char* sample;
};

// Both language tests below walk this table, and each expects 27 entries, so a new language needs
// a row here, a string file and both counts raised.
const Language kLanguages[] = {
    {"EN", "en-US", kUiFamily,
     "Mix the flour, sugar and eggs, then bake the cake until it's golden!"},
    {"UK", "en-GB", kUiFamily,
     "Put the colourful sweets on the biscuits: \"lovely\" — 100% tasty."},
    {"RU", "ru", text::kFallbackFamily,
     "Смешай муку, сахар и яйца, а потом испеки вкусный торт! Ёлка, щука."},
    {"FR", "fr", kUiFamily,
     "Mélange la farine et les œufs, puis fais cuire le gâteau. « Très bien ! »"},
    {"AR", "es-AR", kUiFamily,
     "¡Mezclá la harina, el azúcar y los huevos! ¿Querés decorar la torta?"},
    {"MX", "es-MX", kUiFamily, "¡Mezcla la harina con el azúcar y hornea el pastel! ¿Listo, niño?"},
    {"BR", "pt-BR", kUiFamily,
     "Misture a farinha, o açúcar e os ovos, depois asse o bolo. Você consegue!"},
    {"PT", "pt-PT", kUiFamily,
     "Mistura a farinha, o açúcar e os ovos; depois coze o bolo até ficar dourado."},
    {"NL", "nl", kUiFamily,
     "Meng het meel, de suiker en de eieren en bak de taart goudbruin. Geïnteresseerd?"},
    {"ZH", "zh-CN", "Noto Sans CJK SC", "把面粉、糖和鸡蛋混合在一起，然后把蛋糕烤成金黄色！"},
    {"DE", "de", kUiFamily,
     "Rühre Mehl, Zucker und Eier zusammen und backe den Kuchen. Größer, süßer, schöner!"},
    {"ES", "es", kUiFamily,
     "¡Mezcla la harina, el azúcar y los huevos, y hornea el pastel hasta que esté dorado!"},
    {"IT", "it", kUiFamily,
     "Mescola la farina, lo zucchero e le uova, poi cuoci la torta finché è dorata. Perché?"},
    {"JA", "ja", "Noto Sans CJK JP",
     "小麦粉と砂糖と卵を混ぜて、ケーキをきつね色になるまで焼きましょう！"},
    {"PL", "pl", kUiFamily,
     "Zażółć gęślą jaźń: wymieszaj mąkę, cukier i jajka, a potem upiecz ciasto!"},
    {"SV", "sv", kUiFamily,
     "Blanda mjöl, socker och ägg och grädda kakan tills den är gyllenbrun. Så gott!"},
    {"TR", "tr", kUiFamily,
     "Unu, şekeri ve yumurtaları karıştır, sonra pastayı pişir. İyi iş çıkardın, Ağabey!"},
    {"KO", "ko", "Noto Sans CJK KR",
     "밀가루와 설탕과 달걀을 섞은 다음 케이크를 노릇노릇하게 구워요!"},
    {"ARA", "ar", kArabic,
     "اخلط الدقيق والسكر والبيض، ثم اخبز الكعكة حتى تصبح ذهبية! هل أنت مستعد؟ ١٢٣"},
    {"MS", "ms", kUiFamily,
     "Campurkan tepung, gula dan telur, kemudian bakar kek sehingga keemasan."},
    {"TH", "th", kThai, "ผสมแป้ง น้ำตาล และไข่เข้าด้วยกัน แล้วอบเค้กจนเป็นสีเหลืองทอง เก่งมาก!"},
    {"DA", "da", kUiFamily,
     "Bland mel, sukker og æg, og bag kagen gylden. Blåbærsyltetøj på toppen!"},
    {"FI", "fi", kUiFamily,
     "Sekoita jauhot, sokeri ja munat, ja paista kakku kullanruskeaksi. Hyvää työtä!"},
    {"HU", "hu", kUiFamily,
     "Keverd össze a lisztet és a tojást, majd süsd aranybarnára. Árvíztűrő tükörfúrógép!"},
    {"NB", "nb", kUiFamily,
     "Bland mel, sukker og egg, og stek kaken gyllen. Blåbærsyltetøy og rømme på toppen!"},
    {"HI", "hi", kDeva, "आटा, चीनी और अंडे मिलाएँ, फिर केक को सुनहरा होने तक पकाएँ। शाबाश! क्षत्रिय"},
    {"CS", "cs", kUiFamily, "Příliš žluťoučký kůň úpěl ďábelské ódy. Smíchej mouku, cukr a vejce!"},
};

// True when the text holds no letter or digit. That includes an empty string, spaces alone and a
// run made only of combining marks.
bool isPunctuation(const std::string& utf8) {
  for (char32_t c : rt::decodeUtf8(utf8))
    if (g_unichar_isalnum(c)) return false;
  return true;
}

TEST(FontChoice, EveryLanguageShapesInItsFaceWithoutMissingGlyphs) {
  // Guards the table itself, as a row lost by accident would otherwise just mean less testing.
  ASSERT_EQ(std::size(kLanguages), 27u);
  for (const auto& l : kLanguages) {
    for (bool bold : {false, true}) {
      auto f = field(l.sample, l.tag, bold);
      EXPECT_EQ(unknownGlyphs(*f), 0) << l.file;
      for (const auto& run : runFaces(*f)) {
        // Punctuation a script's face lacks (Thai has no "!") comes from the fallback face.
        if (run.family != l.family && isPunctuation(run.text)) {
          // Only the fallback family may stand in, and only for runs without letters or digits.
          // Such a run skips the weight check below.
          EXPECT_EQ(run.family, text::kFallbackFamily) << l.file << ": \"" << run.text << "\"";
          continue;
        }
        EXPECT_EQ(run.family, l.family) << l.file << ": \"" << run.text << "\"";
        EXPECT_EQ(run.weight >= PANGO_WEIGHT_BOLD, bold) << l.file << ": \"" << run.text << "\"";
      }
    }
  }
}

TEST(FontChoice, GlobalLanguagePicksTheHanFace) {
  // The same field is laid out under both languages, so a change of the global language must also
  // reach a field that already has a layout.
  auto f = field("中文", "");
  text::setLanguage("ja");
  EXPECT_EQ(runFaces(*f).at(0).family, "Noto Sans CJK JP");
  text::setLanguage("zh-CN");
  EXPECT_EQ(runFaces(*f).at(0).family, "Noto Sans CJK SC");
  // The language is shared by the whole process. Leaving it at zh-CN would change the Han face for
  // later tests whose fields have no language of their own.
  text::setLanguage("en");
}

// The family a run must use, by the run's first letter.
std::string expectedFamily(const std::string& runText, const std::string& fileTag) {
  // Asks for the family of this run alone, not the table's family, because one value may mix
  // scripts. The second argument is the language tag, such as "ar", not the file suffix. As the
  // answer comes from familyFor itself, this checks that the layout agrees with the chooser; the
  // rules of the chooser are checked by FamilyForScriptAndLanguage.
  return text::familyFor(runText, fileTag);
}

// The shipped string tables: every value lays out without missing glyphs, each script in its
// face (tables fall back to English words, drawn in the UI face).
TEST(FontChoice, ShippedLanguageFilesShapeWithoutMissingGlyphs) {
  // The environment variable takes precedence over the source path compiled into the test.
  const char* root = std::getenv("SF_SOURCE_DIR");
  if (!root) root = SF_TEXT_TEST_SOURCE_DIR;
  int files = 0;
  for (const auto& l : kLanguages) {
    std::ifstream in(std::string(root) + "/assets/lang/LocalizationGAMETITLE_" + l.file + ".txt",
                     std::ios::binary);
    // A missing file is skipped here so the others still get checked; the count after the loop
    // then fails the test.
    if (!in) continue;
    ++files;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string all = ss.str();
    std::istringstream lines(all);
    std::string line;
    int values = 0;
    while (std::getline(lines, line)) {
      // The file is opened in binary, so Windows line endings leave a carriage return that would
      // otherwise be shaped as part of the text.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      auto eq = line.find('=');
      // Passes over blank lines, lines that begin with a slash or a space, and lines without an
      // equals sign. The test for empty comes first because line[0] is read next.
      if (line.empty() || line[0] == '/' || line[0] == ' ' || eq == std::string::npos) continue;
      // Splits at the first equals sign only, so "k=a=b" gives the value "a=b".
      std::string value = line.substr(eq + 1);
      // A backslash in the tables stands for a line break, so "one\two" is laid out as two lines.
      for (char& c : value)
        if (c == '\\') c = '\n';
      if (value.empty()) continue;
      ++values;
      for (bool bold : {false, true}) {
        auto f = field(value, l.tag, bold);
        EXPECT_EQ(unknownGlyphs(*f), 0) << l.file << ": " << line;
        for (const auto& run : runFaces(*f)) {
          // Punctuation may come from the fallback face. In another face it must still match what
          // familyFor gives for it.
          if (isPunctuation(run.text) && run.family == text::kFallbackFamily) continue;
          EXPECT_EQ(run.family, expectedFamily(run.text, l.tag)) << l.file << ": " << run.text;
        }
      }
    }
    // Without this, a file in which no line could be split would pass with nothing checked.
    EXPECT_GT(values, 0) << l.file;
  }
  EXPECT_EQ(files, 27) << "language files missing under assets/lang";
}

}  // namespace
}  // namespace rt
