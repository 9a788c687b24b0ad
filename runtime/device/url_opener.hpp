#pragma once
// Opening an address in the device's browser or store. Only schemes on the allow-list (from
// configuration: http, https and the store schemes) are passed on; every other address is
// refused and logged ("[url] "), and so are addresses with nothing after the scheme (for http
// and https: no host), addresses over kMaxUrlBytes, and schemes that run script or open local
// data (javascript, file, data, ...), even when configured. The front end sets the function that
// really opens (the desktop's browser); until then, addresses are only recorded, which is what
// headless runs and tests read back.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class UrlOpener {
 public:
  using Platform = std::function<bool(const std::string& url)>;
  // Far above any store or web address the game opens.
  static constexpr std::size_t kMaxUrlBytes = 8192;

  explicit UrlOpener(std::vector<std::string> allowedSchemes);

  void setPlatform(Platform platform) { platform_ = std::move(platform); }
  const std::vector<std::string>& allowedSchemes() const { return allowed_; }

  // True when the address was allowed and handed on (and the platform did not report failure).
  bool open(const std::string& url);
  bool allowed(std::string_view url) const;

  // Every address handed on, in order.
  const std::vector<std::string>& opened() const { return opened_; }

  // The scheme in lower case, or nullopt when the address has no valid scheme.
  static std::optional<std::string> schemeOf(std::string_view url);
  // javascript, vbscript, data, file, blob, filesystem (any case).
  static bool isDangerousScheme(std::string_view scheme);

 private:
  std::vector<std::string> allowed_;
  Platform platform_;
  std::vector<std::string> opened_;
};

}  // namespace rt
