/*
 * Decides whether an address may leave the program, then records it and passes it to the platform
 * function. The constructor reduces the configured schemes to a lower-case list, and open() asks
 * allowed() to check an address against that list before anything else happens. Logged addresses
 * are masked first.
 */
#include "runtime/device/url_opener.hpp"

#include <algorithm>
#include <cctype>

#include "runtime/core/log.hpp"
#include "runtime/device/secrets.hpp"

namespace rt {
namespace {
constexpr const char* kTag = "[url] ";

// The cast matters: std::tolower is undefined for negative char values.
std::string lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

UrlOpener::UrlOpener(std::vector<std::string> allowedSchemes) {
  for (auto& s : allowedSchemes) {
    if (isDangerousScheme(s)) {
      log::write(kTag, "the scheme " + lower(s) + " is never opened, although it is configured");
      continue;
    }
    allowed_.push_back(lower(s));
  }
}

bool UrlOpener::isDangerousScheme(std::string_view scheme) {
  const std::string s = lower(scheme);
  for (const char* bad : {"javascript", "vbscript", "data", "file", "blob", "filesystem"})
    if (s == bad) return true;
  return false;
}

std::optional<std::string> UrlOpener::schemeOf(std::string_view url) {
  // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return std::nullopt;
  for (std::size_t i = 1; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
  }
  return lower(url.substr(0, colon));
}

bool UrlOpener::allowed(std::string_view url) const {
  if (url.size() > kMaxUrlBytes) return false;
  // Control characters and spaces could make the opener see another address than we checked.
  for (char c : url) {
    // Unsigned, so bytes from 0x80 up do not count as negative and fail the test below.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  auto scheme = schemeOf(url);
  if (!scheme || isDangerousScheme(*scheme) ||
      std::find(allowed_.begin(), allowed_.end(), *scheme) == allowed_.end())
    return false;
  // Lower-casing keeps the length, so the scheme's size plus one for the colon is the right offset
  // into the original text.
  const std::string_view rest = url.substr(scheme->size() + 1);
  if (*scheme == "http" || *scheme == "https")  // "//" and a host
    return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/' && rest[2] != '?' &&
           rest[2] != '#';
  return !rest.empty();
}

bool UrlOpener::open(const std::string& url) {
  if (!allowed(url)) {
    // An oversized address is logged by its length only, which keeps the log line short.
    if (url.size() > kMaxUrlBytes)
      log::write(kTag, "refused to open an address of " + std::to_string(url.size()) + " bytes");
    else
      log::write(kTag, "refused to open " + secrets::mask(url));
    return false;
  }
  // Recorded before the platform is called, so opened() also lists addresses the platform then
  // failed to open.
  opened_.push_back(url);
  if (!platform_) return true;
  if (!platform_(url)) {
    log::write(kTag, "the platform could not open " + secrets::mask(url));
    return false;
  }
  return true;
}

}  // namespace rt
