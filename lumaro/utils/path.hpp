#pragma once
// The service's base addresses: requests go to the request host + "index.php?r=" + route and
// query pairs; images come from the image host + "images/uploads/" + name. The hosts are
// settings (the configuration's, unless set here).
#include <string>
#include <string_view>

namespace sf::lumaro {

class Path {
 public:
  static std::string url();
  // The name is percent-encoded: it comes from the service's answers.
  static std::string icon(std::string_view name);
  // Empty values: the configuration's hosts again.
  static void setHosts(std::string requestHost, std::string imageHost);
};

// "&name=" + value, percent-encoded.
std::string queryPair(std::string_view name, std::string_view value);

}  // namespace sf::lumaro
