#include "runtime/device/secrets.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace rt::secrets {
namespace {

std::vector<std::string>& registered() {
  static std::vector<std::string> values;
  return values;
}

constexpr std::array<std::string_view, 16> kSecretParams = {
    "key",       "gamekey",       "game_key",     "apikey",  "api_key", "signature",
    "sig",       "app_signature", "appsignature", "app_id",  "appid",   "udid",
    "device_id", "deviceid",      "token",        "password"};

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool isSecretParam(std::string_view name) {
  return std::any_of(kSecretParams.begin(), kSecretParams.end(),
                     [&](std::string_view p) { return equalsNoCase(p, name); });
}

bool endsValue(char c) {
  return c == '&' || c == '#' || c == ' ' || c == '\n' || c == '"' || c == '\'';
}

// Masks name=value pairs after '?' or '&' (and at the start, for form bodies).
void maskParams(std::string& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i != 0 && s[i - 1] != '?' && s[i - 1] != '&') continue;
    std::size_t eq = i;
    while (eq < s.size() && s[eq] != '=' && s[eq] != '?' && !endsValue(s[eq])) ++eq;
    if (eq >= s.size() || s[eq] != '=') continue;
    if (!isSecretParam(std::string_view(s).substr(i, eq - i))) continue;
    std::size_t end = eq + 1;
    while (end < s.size() && !endsValue(s[end])) ++end;
    if (end > eq + 1) s.replace(eq + 1, end - eq - 1, "***");
  }
}

// scheme://user:password@host -> scheme://***@host
void maskUserInfo(std::string& s) {
  std::size_t pos = 0;
  while ((pos = s.find("://", pos)) != std::string::npos) {
    std::size_t start = pos + 3;
    std::size_t end = start;
    while (end < s.size() && s[end] != '/' && s[end] != '@' && s[end] != '?' && s[end] != '#' &&
           s[end] != ' ')
      ++end;
    if (end < s.size() && s[end] == '@' && end > start) s.replace(start, end - start, "***");
    pos = start;
  }
}

}  // namespace

void add(std::string_view value) {
  if (value.empty()) return;
  auto& v = registered();
  if (std::find(v.begin(), v.end(), value) == v.end()) v.emplace_back(value);
  // Longer values first, so a secret that contains another is masked whole.
  std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
}

void clear() { registered().clear(); }

std::string mask(std::string_view text) {
  std::string s(text);
  for (const auto& secret : registered()) {
    std::size_t pos = 0;
    while ((pos = s.find(secret, pos)) != std::string::npos) {
      s.replace(pos, secret.size(), "***");
      pos += 3;
    }
  }
  maskUserInfo(s);
  maskParams(s);
  return s;
}

}  // namespace rt::secrets
