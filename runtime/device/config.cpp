/*
 * Turns the JSON configuration into a Config whose fields start at their defaults and are replaced
 * one at a time by values that pass their checks. Config::load reads the file, parses it and hands
 * the root to fromJson, then logs the gathered problems and registers the secrets. fromJson does
 * its lookups through a Reader, which remembers each path asked for. The search for unknown
 * settings compares the file with that memory, so it has to run after the last lookup.
 */
#include "runtime/device/config.hpp"

#include <cstdlib>
#include <functional>
#include <set>

#include "runtime/core/log.hpp"
#include "runtime/device/atomic_file.hpp"
#include "runtime/device/secrets.hpp"
#include "runtime/device/url_opener.hpp"

#ifndef SF_DEFAULT_CONFIG
// A build may define its own path. This fallback is relative, so it is looked up from the
// process's current folder.
#define SF_DEFAULT_CONFIG "config/sugarfrost.json"
#endif

namespace rt {
namespace {

constexpr const char* kTag = "[config] ";

bool isLowerHex(std::string_view s, std::size_t n) {
  if (s.size() != n) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// "<prefix><16 digits>/<10 digits>"; returns the publisher number, or "" if malformed.
std::string adUnitPublisher(std::string_view unit) {
  const std::size_t slash = unit.find('/');
  // With fewer than 16 characters before the slash, slash - 16 would wrap around to a huge
  // unsigned position. In "ab-1234567890123456/1234567890" the slash is at 19, so the publisher
  // number starts at 3 and the prefix is "ab-".
  if (slash == std::string_view::npos || slash < 16) return {};
  const std::string_view pub = unit.substr(slash - 16, 16);
  const std::string_view num = unit.substr(slash + 1);
  const std::string_view prefix = unit.substr(0, slash - 16);
  if (!allDigits(pub) || !allDigits(num) || num.size() != 10) return {};
  // A digit just before the sixteen means the number is longer than 16 digits and only its tail
  // was cut out, so the unit is malformed.
  if (prefix.empty() || allDigits(prefix.substr(prefix.size() - 1))) return {};
  return std::string(pub);
}

bool isHost(std::string_view s) {
  return (s.rfind("http://", 0) == 0 && s.size() > 7) ||
         (s.rfind("https://", 0) == 0 && s.size() > 8);
}

class Reader {
 public:
  Reader(const json& root, std::vector<std::string>& problems) : root_(root), problems_(problems) {}

  // Reads a member of an object path like "lumaro.gameKey"; reports a wrong type.
  const json* at(std::string_view path, json::value_t type) {
    // Noted before the lookup, so a setting that is present with a wrong type is reported for its
    // type and not as unknown too.
    known_.insert(std::string(path));
    const json* v = &root_;
    std::size_t start = 0;
    // Each turn goes one level down. For "lumaro.gameKey" the first turn finds "lumaro" and sets
    // start to 7; the second finds "gameKey", sees no further dot and leaves the loop. An absent
    // member at either level returns null without a problem, since leaving a setting out is
    // allowed.
    while (true) {
      const std::size_t dot = path.find('.', start);
      const std::string_view part =
          path.substr(start, dot == std::string_view::npos ? dot : dot - start);
      v = jsonMember(*v, part);
      if (!v) return nullptr;
      if (dot == std::string_view::npos) break;
      const std::string section(path.substr(0, dot));
      // The section is noted as well, so that reportUnknown goes into it instead of reporting the
      // whole section.
      known_.insert(section);
      if (!v->is_object()) {
        // Every setting inside it keeps its default; say so once.
        if (badSections_.insert(section).second)
          problems_.push_back(section + " has the wrong type (not an object)");
        return nullptr;
      }
      start = dot + 1;
    }
    // The parser stores 768 as an unsigned number, a type of its own, so comparing types alone
    // would refuse it as an integer. A whole number such as 10 is also accepted where a fraction
    // is allowed.
    const bool ok = v->type() == type || (type == json::value_t::number_float && v->is_number()) ||
                    (type == json::value_t::number_integer && v->is_number_integer());
    if (!ok) {
      problems_.push_back(std::string(path) + " has the wrong type");
      return nullptr;
    }
    return v;
  }

  void string(std::string_view path, std::string& out,
              const std::function<bool(const std::string&)>& valid = {}, const char* form = "") {
    if (const json* v = at(path, json::value_t::string)) {
      std::string s = v->get<std::string>();
      // A refused value leaves out untouched, which keeps the default. The message gives the path
      // and the expected form but not the value, which may be secret.
      if (valid && !valid(s))
        problems_.push_back(std::string(path) + " is not " + form);
      else
        out = std::move(s);
    }
  }
  void boolean(std::string_view path, bool& out) {
    if (const json* v = at(path, json::value_t::boolean)) out = v->get<bool>();
  }

  // Settings in the file that nothing reads (likely typing mistakes).
  void reportUnknown(const json& obj, const std::string& prefix) {
    if (!obj.is_object()) return;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      const std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
      if (!known_.count(path))
        problems_.push_back("unknown setting " + path);
      else if (it->is_object() && path != "standIns" && path != "standInPlan")
        reportUnknown(*it, path);
    }
  }

  std::set<std::string> known_;

 private:
  std::set<std::string> badSections_;
  const json& root_;
  std::vector<std::string>& problems_;
};

}  // namespace

bool Config::standIn(std::string_view name) const {
  // A name that is not in the map counts as off.
  auto it = standIns.find(name);
  return it != standIns.end() && it->second;
}

Config Config::fromJson(const json& root, std::vector<std::string>& problems) {
  Config c;
  if (!root.is_object()) {
    problems.push_back("the file is not a JSON object");
    return c;
  }
  Reader r(root, problems);
  // hex(n) returns a checker that holds its own copy of n, so it stays valid after hex has
  // returned.
  auto hex = [](std::size_t n) { return [n](const std::string& s) { return isLowerHex(s, n); }; };
  auto host = [](const std::string& s) { return isHost(s); };
  auto unit = [](const std::string& s) { return !adUnitPublisher(s).empty(); };

  r.string("lumaro.gameKey", c.gameKey, hex(32), "32 lowercase hex digits");
  r.string("lumaro.requestHost", c.lumaroRequestHost, host, "an http(s) address");
  r.string("lumaro.imageHost", c.lumaroImageHost, host, "an http(s) address");
  r.string("privacy.host", c.privacyHost, host, "an http(s) address");
  r.string("ads.bannerUnit", c.bannerAdUnit, unit, "an ad unit (prefix, 16 digits, /, 10 digits)");
  r.string("ads.interstitialUnit", c.interstitialAdUnit, unit,
           "an ad unit (prefix, 16 digits, /, 10 digits)");
  // Checked only when both units are set. A mismatch is reported, yet both values stay in use.
  if (!c.bannerAdUnit.empty() && !c.interstitialAdUnit.empty() &&
      adUnitPublisher(c.bannerAdUnit) != adUnitPublisher(c.interstitialAdUnit))
    problems.push_back("ads.bannerUnit and ads.interstitialUnit have different publisher numbers");
  r.boolean("ads.childDirected", c.childDirected);
  r.boolean("parentalGate", c.parentalGate);
  r.string("interstitialNetwork.appId", c.interstitialNetworkAppId, hex(24),
           "24 lowercase hex digits");
  r.string("interstitialNetwork.signature", c.interstitialNetworkSignature, hex(40),
           "40 lowercase hex digits");
  if (const json* s = r.at("standIns", json::value_t::object)) {
    // Entries are taken one by one: a value that is not a boolean is reported and left out, while
    // the others still apply.
    for (auto it = s->begin(); it != s->end(); ++it) {
      if (it->is_boolean())
        c.standIns[it.key()] = it->get<bool>();
      else
        problems.push_back("standIns." + it.key() + " has the wrong type");
    }
  }
  if (const json* p = r.at("standInPlan", json::value_t::object)) c.standInPlan = *p;
  r.boolean("motionInput", c.motionInput);
  r.boolean("motionAlternatives", c.motionAlternatives);
  r.string("language", c.language);
  r.string(
      "market", c.market,
      [](const std::string& s) {
        return s == "playstore" || s == "appstore" || s == "samsung" || s == "amazon";
      },
      "one of playstore, appstore, samsung, amazon");
  if (const json* list = r.at("openUrlSchemes", json::value_t::array)) {
    std::vector<std::string> schemes;
    for (const auto& v : *list)
      if (!v.is_string())
        problems.push_back("openUrlSchemes holds a value that is not a string");
      else if (UrlOpener::isDangerousScheme(v.get<std::string>()))
        problems.push_back("openUrlSchemes: " + v.get<std::string>() +
                           " refused: such addresses run code or open local data");
      else
        schemes.push_back(v.get<std::string>());
    // The file's list replaces the built-in one and does not add to it, so an array without an
    // accepted entry leaves the list empty.
    c.openUrlSchemes = std::move(schemes);
  }
  r.string("dataDir", c.dataDir);
  r.boolean("documentsWritable", c.documentsWritable);
  r.string("device.manufacturer", c.manufacturer);
  if (const json* v = r.at("device.screenHeightPx", json::value_t::number_integer)) {
    // The range is tested on 64 bits before narrowing to int; otherwise 4294967297 could pass as
    // 1. Both ends are excluded: 0 and 100000 are refused.
    if (v->get<std::int64_t>() > 0 && v->get<std::int64_t>() < 100000)
      c.screenHeightPx = v->get<int>();
    else
      problems.push_back("device.screenHeightPx is out of range");
  }
  if (const json* v = r.at("device.screenDiagonalInches", json::value_t::number_float)) {
    if (v->get<double>() > 0 && v->get<double>() < 1000)
      c.screenDiagonalInches = v->get<double>();
    else
      problems.push_back("device.screenDiagonalInches is out of range");
  }
  // Hosts are prefixes of the service's paths.
  for (std::string* h : {&c.lumaroRequestHost, &c.lumaroImageHost, &c.privacyHost})
    if (!h->empty() && h->back() != '/') h->push_back('/');
  // Must stay behind the last lookup: a setting read after this point would be reported as
  // unknown.
  r.reportUnknown(root, "");
  return c;
}

Config Config::load(const std::filesystem::path& file) {
  // The bound is 1 MiB; a larger file is handled like an unreadable one and leaves the defaults.
  auto read = fileio::readFile(file, 1u << 20);
  Config c;
  if (read.status != fileio::ReadStatus::Ok) {
    log::write(kTag, file.string() + ": " +
                         (read.status == fileio::ReadStatus::Missing ? "missing" : read.error) +
                         "; using built-in defaults");
    return c;
  }
  auto root = parseJson(
      std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
  if (!root) {
    log::write(kTag, file.string() + ": not valid JSON (or nested over " +
                         std::to_string(kMaxJsonDepth) + " deep); using built-in defaults");
    return c;
  }
  std::vector<std::string> problems;
  c = fromJson(*root, problems);
  // Set after the assignment above, which replaces the whole of c. The early returns leave it
  // empty, which marks a configuration made of defaults only.
  c.source = file;
  for (const auto& p : problems) log::write(kTag, file.filename().string() + ": " + p);
  c.registerSecrets();
  return c;
}

std::filesystem::path Config::defaultPath() {
  // A variable that is set but empty counts as not set.
  if (const char* env = std::getenv("SUGARFROST_CONFIG"); env && *env) return env;
  return SF_DEFAULT_CONFIG;
}

// load calls this for a file's values, and DeviceServices calls it again, which also covers a
// Config that did not come from load.
void Config::registerSecrets() const {
  for (const std::string* s : {&gameKey, &bannerAdUnit, &interstitialAdUnit,
                               &interstitialNetworkAppId, &interstitialNetworkSignature})
    secrets::add(*s);
}

}  // namespace rt
