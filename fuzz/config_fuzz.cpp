// Fuzzes the configuration file: any bytes load (through a real file) to settings that keep
// their forms: hosts are http(s) addresses ending in "/", keys are empty or well formed, and
// no scheme that runs script or opens local data is allowed.
#include <cstdint>

#include "fuzz/fuzz_files.hpp"
#include "runtime/device/config.hpp"
#include "runtime/device/secrets.hpp"
#include "runtime/device/url_opener.hpp"

namespace {

bool isHost(const std::string& h) {
  return (h.rfind("http://", 0) == 0 || h.rfind("https://", 0) == 0) && h.back() == '/';
}

bool hexOrEmpty(const std::string& s, std::size_t n) {
  if (s.empty()) return true;
  if (s.size() != n) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Folder folder;
  const auto file = folder.path / "sugarfrost.json";
  fuzz::write(file, data, size);
  rt::secrets::clear();
  const rt::Config c = rt::Config::load(file);
  for (const std::string* h : {&c.lumaroRequestHost, &c.lumaroImageHost, &c.privacyHost})
    if (!isHost(*h)) __builtin_trap();
  if (!hexOrEmpty(c.gameKey, 32) || !hexOrEmpty(c.interstitialNetworkAppId, 24) ||
      !hexOrEmpty(c.interstitialNetworkSignature, 40))
    __builtin_trap();
  for (const auto& s : c.openUrlSchemes)
    if (rt::UrlOpener::isDangerousScheme(s)) __builtin_trap();
  if (c.screenHeightPx <= 0 || !(c.screenDiagonalInches > 0)) __builtin_trap();
  rt::UrlOpener opener(c.openUrlSchemes);
  (void)opener.open(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
