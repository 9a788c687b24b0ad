/*
 * Chooses a font family for a run of text from its script and language, and remembers what
 * fontconfig answers. `familyFor` takes the script of the first real letter, `cjkLanguage` and
 * `runLanguage` settle the language, and `familyList` tries the named families before falling back
 * to a fixed table by script. The lookups in fontconfig wait for the warm-up first and keep their
 * results, negative ones too, in maps that last as long as the process, so a font installed later
 * is not noticed for a name already asked about. Nothing here locks.
 */
#include "runtime/text/fonts.hpp"

#include <fontconfig/fontconfig.h>

#include <map>
#include <tuple>
#include <vector>

#include "runtime/core/log.hpp"
#include "runtime/text/engine.hpp"
#include "runtime/text/html.hpp"
#include "runtime/text/rich_text.hpp"

namespace rt::text {
namespace {

// Holds a normalised tag and is never empty: `setLanguage` puts "en" in place of an empty one.
std::string g_language = "en";
// Made before `main`, so they outlive the warm-up's thread, which the exit joins first.
std::map<std::string, bool> g_installed;
// Keyed by lower-case family and normalised language, so "pt_BR" and "pt-br" share one entry.
std::map<std::pair<std::string, std::string>, bool> g_covers;
// `familyList` hands out references to these values. They stay valid because entries are never
// erased and a map does not move its nodes on insertion.
std::map<std::tuple<int, std::string, std::string>, std::string> g_families;

// BCP 47 "pt-BR" / "zh_Hant" to fontconfig's and Pango's "pt-br" / "zh-hant".
std::string normalizeTag(std::string_view tag) {
  std::string out = detail::lowerAscii(tag);
  for (char& c : out)
    if (c == '_') c = '-';
  return out;
}

// Expects a normalised tag, since only "-" separates: "pt-br" gives "pt", and "ja", which has
// none, comes back whole.
std::string primarySubtag(const std::string& tag) { return tag.substr(0, tag.find('-')); }

// Lists the installed faces of a family; unlike a fontconfig match, a list substitutes nothing, so
// a missing family gives no faces. The caller owns the set, must destroy it and must allow for
// null. `object` names one more property to fetch; null simply ends the argument list early.
FcFontSet* listFamily(std::string_view family, const char* object) {
  std::string name(family);
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, object, nullptr);
  FcFontSet* fs = FcFontList(nullptr, pat, os);
  FcObjectSetDestroy(os);
  FcPatternDestroy(pat);
  return fs;
}

bool scriptIsCjk(PangoScript s) {
  return s == PANGO_SCRIPT_HAN || s == PANGO_SCRIPT_HIRAGANA || s == PANGO_SCRIPT_KATAKANA ||
         s == PANGO_SCRIPT_HANGUL || s == PANGO_SCRIPT_BOPOMOFO;
}

// `lang` is compared whole, so it must be a bare "ja" or "ko", or a Chinese tag with its region.
// Any other language gets the SC face for CJK scripts.
const char* scriptFamily(PangoScript s, const std::string& lang) {
  switch (s) {
    // The UI variants have line boxes like the Latin face's; the plain Arabic face's is twice
    // as tall, so fitted Arabic texts came out at half the size.
    case PANGO_SCRIPT_ARABIC:
      return "Noto Sans Arabic UI";
    case PANGO_SCRIPT_HEBREW:
      return "Noto Sans Hebrew";
    // The looped face is the one children learn to read from.
    case PANGO_SCRIPT_THAI:
      return "Noto Looped Thai UI";
    case PANGO_SCRIPT_DEVANAGARI:
      return "Noto Sans Devanagari UI";
    default:
      break;
  }
  if (scriptIsCjk(s)) {
    if (lang == "ja") return "Noto Sans CJK JP";
    if (lang == "ko") return "Noto Sans CJK KR";
    if (lang == "zh-tw") return "Noto Sans CJK TC";
    if (lang == "zh-hk") return "Noto Sans CJK HK";
    return "Noto Sans CJK SC";
  }
  return kFallbackFamily;
}

}  // namespace

void setLanguage(std::string_view tag) {
  std::string t = normalizeTag(tag);
  if (t.empty()) t = "en";
  g_language = t;
}

const std::string& language() { return g_language; }

void warmUp(std::string_view language) { detail::startWarmUp(normalizeTag(language)); }

bool familyInstalled(std::string_view family) {
  detail::waitForWarmUp();
  auto& cache = g_installed;
  std::string key = detail::lowerAscii(family);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  FcFontSet* fs = listFamily(family, nullptr);
  bool found = fs && fs->nfont > 0;
  if (fs) FcFontSetDestroy(fs);
  // The negative answer is cached below, so each missing family is logged once.
  if (!found) log::write("[text] ", "font family not installed, using the script's face: " + key);
  return cache[key] = found;
}

// One covering face is enough for the whole family; an uninstalled family covers nothing.
bool familyCoversLanguage(std::string_view family, std::string_view language) {
  detail::waitForWarmUp();
  auto& cache = g_covers;
  auto key = std::make_pair(detail::lowerAscii(family), normalizeTag(language));
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  bool covers = false;
  if (FcFontSet* fs = listFamily(family, FC_LANG)) {
    for (int i = 0; i < fs->nfont && !covers; ++i) {
      FcLangSet* ls = nullptr;
      // The language set still belongs to the pattern, so it is not freed here and must not be
      // used after the font set is destroyed.
      if (FcPatternGetLangSet(fs->fonts[i], FC_LANG, 0, &ls) != FcResultMatch) continue;
      FcLangResult r = FcLangSetHasLang(ls, reinterpret_cast<const FcChar8*>(key.second.c_str()));
      // A match that differs only in territory counts as covered: a face listing "pt" serves
      // "pt-br".
      covers = r != FcLangDifferentLang;
    }
    FcFontSetDestroy(fs);
  }
  return cache[key] = covers;
}

// Leading digits, spaces and punctuation are skipped, so "12 שלום" is judged as Hebrew. A sample
// without any letter keeps the common script, which `familyList` then resolves through the
// language.
std::string familyFor(std::string_view sample, std::string_view lang, std::string_view requested) {
  detail::waitForWarmUp();
  std::u32string chars = rt::decodeUtf8(sample);
  PangoScript script = PANGO_SCRIPT_COMMON;
  for (char32_t c : chars) {
    auto s = static_cast<PangoScript>(g_unichar_get_script(c));
    if (s != PANGO_SCRIPT_COMMON && s != PANGO_SCRIPT_INHERITED && s != PANGO_SCRIPT_UNKNOWN) {
      script = s;
      break;
    }
  }
  std::string fieldLang = normalizeTag(lang.empty() ? std::string_view(g_language) : lang);
  std::string cjk = detail::cjkLanguage(fieldLang, chars);
  std::string list = detail::familyList(script, detail::runLanguage(script, fieldLang, cjk),
                                        std::string(requested));
  // The list starts with the chosen family; what follows the comma is only its fallback.
  return list.substr(0, list.find(','));
}

}  // namespace rt::text

namespace rt::text::detail {

std::string normalizeLanguage(std::string_view tag) { return normalizeTag(tag); }

// The field's language decides alone when it is Japanese, Korean or Chinese; the text is looked at
// only for other languages.
std::string cjkLanguage(const std::string& fieldLanguage, const std::u32string& text) {
  std::string lang = normalizeTag(fieldLanguage);
  std::string primary = primarySubtag(lang);
  if (primary == "ja" || primary == "ko") return primary;
  if (primary == "zh") {
    if (lang.find("-tw") != std::string::npos || lang.find("-hant") != std::string::npos)
      return "zh-tw";
    if (lang.find("-hk") != std::string::npos || lang.find("-mo") != std::string::npos)
      return "zh-hk";
    return "zh-cn";
  }
  // Kana returns at once while Hangul is only noted, so a text with both is Japanese wherever the
  // kana stands. Han characters alone end as "zh-cn".
  bool hangul = false;
  for (char32_t c : text) {
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
        (c >= 0xFF66 && c <= 0xFF9F))
      return "ja";
    if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) ||
        (c >= 0x3130 && c <= 0x318F))
      hangul = true;
  }
  return hangul ? "ko" : "zh-cn";
}

double lineBoxFactor(PangoScript script) {
  if (scriptIsCjk(script)) return 0.83;
  if (script == PANGO_SCRIPT_THAI) return 0.78;
  return 1;
}

// Keeps the field's language when it is written in this script, so a Latin run in a "pt-br" field
// stays "pt-br", while a Hebrew run in the same field becomes "he".
std::string runLanguage(PangoScript script, const std::string& fieldLanguage,
                        const std::string& cjk) {
  if (scriptIsCjk(script)) return cjk;
  PangoLanguage* field = pango_language_from_string(fieldLanguage.c_str());
  if (script == PANGO_SCRIPT_COMMON || script == PANGO_SCRIPT_INHERITED ||
      script == PANGO_SCRIPT_UNKNOWN || pango_language_includes_script(field, script))
    return fieldLanguage;
  switch (script) {
    case PANGO_SCRIPT_LATIN:
      return "en";
    case PANGO_SCRIPT_CYRILLIC:
      return "ru";
    case PANGO_SCRIPT_GREEK:
      return "el";
    case PANGO_SCRIPT_ARABIC:
      return "ar";
    case PANGO_SCRIPT_HEBREW:
      return "he";
    case PANGO_SCRIPT_THAI:
      return "th";
    case PANGO_SCRIPT_DEVANAGARI:
      return "hi";
    default:
      break;
  }
  // Pango has no sample language for some scripts and then returns null; the field's language
  // stands in.
  PangoLanguage* sample = pango_script_get_sample_language(script);
  // Parenthesised: the function, not the macro with its C cast.
  return sample ? (pango_language_to_string)(sample) : fieldLanguage;
}

const std::string& familyList(PangoScript script, const std::string& runLang,
                              const std::string& requested) {
  waitForWarmUp();
  auto& cache = g_families;
  auto key = std::make_tuple(static_cast<int>(script), runLang, requested);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;

  // A run of no particular script (digits, punctuation) is drawn as the language's own letters.
  PangoScript effective = script;
  if (script == PANGO_SCRIPT_COMMON || script == PANGO_SCRIPT_INHERITED ||
      script == PANGO_SCRIPT_UNKNOWN) {
    int n = 0;
    // Pango lists no scripts for a language it does not know, and `n` then stays 0, giving Latin.
    // Digits in an "ar" run become Arabic and so get the Arabic face.
    const PangoScript* scripts =
        pango_language_get_scripts(pango_language_from_string(runLang.c_str()), &n);
    effective = n > 0 ? scripts[0] : PANGO_SCRIPT_LATIN;
  }
  // A named family draws any script it covers; the rounded face only Latin (its Cyrillic
  // draws "т" like "m", which is no help to a child learning to read).
  std::string primary;
  // The order is the preference. A candidate must be both installed and cover the run's language,
  // otherwise the next is tried.
  std::vector<std::string> candidates = {requested};
  if (effective == PANGO_SCRIPT_LATIN) candidates.push_back(kUiFamily);
  for (const std::string& candidate : candidates) {
    if (candidate.empty() || !familyInstalled(candidate)) continue;
    if (familyCoversLanguage(candidate, runLang)) {
      primary = candidate;
      break;
    }
  }
  // `scriptFamily` tells the Chinese regions apart, so those tags stay whole; "ko-kr" is cut to
  // "ko", which it compares exactly.
  std::string langKey = primarySubtag(runLang) == "zh" ? runLang : primarySubtag(runLang);
  if (primary.empty()) primary = scriptFamily(effective, langKey);
  std::string list = primary;
  // The fallback supplies characters the first face lacks, as in "Noto Sans Hebrew,Noto Sans"; it
  // is not repeated when it is already first.
  if (primary != kFallbackFamily) list += std::string(",") + kFallbackFamily;
  return cache[key] = list;
}

}  // namespace rt::text::detail
