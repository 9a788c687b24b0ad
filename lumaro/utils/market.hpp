#pragma once
// Which application store this build serves: "playstore" (the default), "appstore", "samsung"
// or "amazon". Without an application descriptor on this platform it is the build's setting
// (the configuration's "market").
#include <string>

namespace sf::lumaro {

class Market {
 public:
  static Market& getInstance();
  const std::string& getCurrentMarket() const { return market_; }

  // The rule for a descriptor's main content file: "samsung" in any case, then "amazon".
  static std::string fromContentFile(const std::string& fileName);

 private:
  Market();
  std::string market_;
};

}  // namespace sf::lumaro
