/*
 * Turns the configuration's plan into settings, starting from the defaults and replacing a member
 * only when its value has the right type. Each refused value adds one line to `problems`, and
 * reading goes on with the next member.
 */
#include "platform/stand_in_settings.hpp"

namespace sf::platform {

StandInSettings StandInSettings::fromJson(const rt::json& plan,
                                          std::vector<std::string>& problems) {
  StandInSettings s;
  // A plan that is not an object gives plain defaults and no problem line.
  if (!plan.is_object()) return s;
  // Zero and fractions are accepted; -5 or "800" in quotes is reported and leaves `out` untouched.
  auto number = [&](const char* key, double& out) {
    if (!plan.contains(key)) return;
    const auto& v = plan.at(key);
    if (v.is_number() && v.get<double>() >= 0)
      out = v.get<double>();
    else
      problems.push_back(std::string("standInPlan.") + key + " is not a number of 0 or more");
  };
  // Only the type is checked, so text that is no address passes too.
  auto text = [&](const char* key, std::string& out) {
    if (!plan.contains(key)) return;
    if (plan.at(key).is_string())
      out = plan.at(key).get<std::string>();
    else
      problems.push_back(std::string("standInPlan.") + key + " is not a string");
  };
  if (plan.contains("adLoad")) {
    const auto& v = plan.at("adLoad");
    // A value that is not a string ends in the same report as an unknown word.
    std::string o = v.is_string() ? v.get<std::string>() : "";
    if (o == "succeed")
      s.adLoad = LoadOutcome::Succeed;
    else if (o == "throw")
      s.adLoad = LoadOutcome::Throw;
    else if (o == "fail")
      s.adLoad = LoadOutcome::Fail;
    else
      problems.push_back("standInPlan.adLoad is not succeed, throw or fail");
  }
  number("adLoadMs", s.adLoadMs);
  number("bannerLoadMs", s.bannerLoadMs);
  number("closeAfterMs", s.closeAfterMs);
  number("networkInitMs", s.networkInitMs);
  number("networkCacheMs", s.networkCacheMs);
  if (plan.contains("networkNeverInitializes")) {
    if (plan.at("networkNeverInitializes").is_boolean())
      s.networkNeverInitializes = plan.at("networkNeverInitializes").get<bool>();
    else
      problems.push_back("standInPlan.networkNeverInitializes is not true or false");
  }
  text("adClickUrl", s.adClickUrl);
  text("networkClickUrl", s.networkClickUrl);
  text("moreAppsUrl", s.moreAppsUrl);
  text("ratingPageUrl", s.ratingPageUrl);
  return s;
}

}  // namespace sf::platform
