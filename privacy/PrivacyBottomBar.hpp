#pragma once
// The consent bar at the bottom of the title: a sentence ending in a "Learn More" link, and an
// "Okay" button. Its texts come from the privacy server's answer.
#include <cstdint>
#include <functional>
#include <string>

#include "runtime/art/bound.hpp"
#include "runtime/core/events.hpp"
#include "runtime/core/input.hpp"
#include "runtime/text/text_field.hpp"

namespace sf {

class PrivacyBottomBar : public rt::art::Group {
 public:
  static constexpr std::uint32_t LINK_COLOR = 16750357;  // 0xFF9715
  static constexpr int WIDTH_MARGIN = 0;
  static constexpr const char* kLinkEvent = "event:hndShowPrivacy";

  struct Actions {
    std::function<void(PrivacyBottomBar&)> learnMore;  // the link words or `link` pressed
    std::function<void()> okay;                        // the button pressed
  };

  PrivacyBottomBar(const rt::art::Library& library, Actions actions);
  ~PrivacyBottomBar() override;

  // Puts the bar on `root`'s stage, just above `root`'s branch (so that a dialog or screen put
  // on top of the stage later stays above it), and lays it out.
  void show(rt::DisplayObjectContainer& root, int barHeight = 150, const std::string& message = "",
            const std::string& learnMore = "", const std::string& learnMoreLink = "",
            const std::string& buttonText = "");

  double barHeight() const { return _height; }
  void setBarHeight(double h);

  const std::string& message() const { return _message; }
  const std::string& learnMoreWords() const { return _learnMore; }
  const std::string& learnMoreLink() const { return _learnMoreLink; }

  int _height = 200;
  int _stageHeight = 0;
  std::string _message =
      "By continuing to browse our website, you consent to use cookies. We use both internal and "
      "third party cookies to improve, analyze and share your informations in order to show ads "
      "and social medias tools. Click on Learn More to know your options.";
  std::string _learnMore = "Learn More";
  std::string _learnMoreLink;

 private:
  void onLink(rt::TextEvent& e);
  void onLinkPress(rt::MouseEvent& e);
  void onOkay(rt::MouseEvent& e);
  rt::TextField& sentence();

  Actions actions_;
};

}  // namespace sf
