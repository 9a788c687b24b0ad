/*
 * Builds the consent answer as JSON and gives the path of the notice page, keeping no state
 * between calls.
 */
#include "tools/devserver/privacy_sample.hpp"

namespace devserver {

// privacyBase must end in a slash, because the page name is appended to it directly.
nlohmann::json privacyZoneAnswer(bool inZone, const std::string& privacyBase) {
  if (!inZone) return {{"ans", false}};
  return {{"ans", true},
          {"text_msg",
           "We use cookies on our web site. By playing on, you agree that the game shows you this "
           "notice and remembers your choice on this device."},
          {"learn_more_msg", "Learn More"},
          {"learn_more_link", privacyBase + "privacy.mobile.html?from=bar"},
          {"okay_button_msg", "Okay"}};
}

std::filesystem::path privacyNoticeFile() {
  return SF_DEVSERVER_SAMPLE "/privacy/privacy.mobile.html";
}

}  // namespace devserver
