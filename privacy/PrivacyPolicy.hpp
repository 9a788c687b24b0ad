#pragma once
// The maker's privacy notice: fetched as HTML, cleaned, shown in a panel the user scrolls by
// dragging, cached for offline reading; and, for users the server places in the zone that
// needs consent, the consent bar on the title.
#include <memory>
#include <optional>
#include <string>

#include "privacy/PrivacyBottomBar.hpp"
#include "runtime/art/bound.hpp"
#include "runtime/device/http.hpp"
#include "shell/services.hpp"

namespace rt {
class DeviceServices;
}

namespace sf {

class PrivacyPolicy : public rt::art::Group, public PrivacyApi {
 public:
  struct Context {
    const rt::art::Library* library = nullptr;
    rt::DeviceServices* device = nullptr;
    std::string host;  // the endpoints' folder, ending in "/"
  };
  // Set before the first use of INS(); the game does this at start-up.
  static void configure(Context context);
  static bool configured();
  // The single instance, made on first use.
  static PrivacyPolicy& INS();
  // Drops the instance (tests, and the end of a run).
  static void reset();

  static constexpr int CALL_TRY_EVERY_SEC = 240;  // frames, not seconds
  static constexpr int CALL_TRY_MAX = 5;
  static constexpr const char* TXT_PLEASE_CONNECT =
      "Please connect to Internet to read our Privacy Rules";
  static constexpr const char* LINK_COLOR = "#FF9715";
  static constexpr int MIN_TEXT_LEN = 3000;
  static constexpr const char* DIRECTORY = "privacyPolicyVelmora";
  // A cap of this system's own on a notice download.
  static constexpr std::size_t kMaxNoticeBytes = 512 * 1024;

  explicit PrivacyPolicy(Context context);
  ~PrivacyPolicy() override;

  // PrivacyApi, called by the shell.
  void hide() override;
  void EUzone(rt::DisplayObjectContainer& root, double barHeight = 0) override;
  void hideBar() override;

  void show(rt::DisplayObjectContainer& container);
  void saveAgree();

  bool show_EUbar = true;
  PrivacyBottomBar& bottomBar() { return *_bottomBar; }
  rt::TextField& textField();
  double txtYs() const { return _txtYs; }
  double txtYm() const { return _txtYm; }
  int retriesMade() const { return _callCount; }

 private:
  void layoutText(const std::optional<std::string>& text, bool cleaning);
  void placeThumb();
  void download();
  void onZoneAnswer(const std::string& body);
  void onLearnMore(PrivacyBottomBar& bar);
  bool learnMoreAllowed(const std::string& url) const;
  std::optional<std::string> readCachedNotice() const;
  void storeNotice(const std::string& html);
  void everyFrame();
  void onPress(rt::MouseEvent& e);
  void onStageRelease(rt::MouseEvent& e);

  Context context_;
  rt::HttpClient http_;
  rt::HttpRequest noticeRequest_, zoneRequest_, learnMoreRequest_;
  std::shared_ptr<PrivacyBottomBar> _bottomBar;
  double _barHeight = 150;
  int _callDelay = CALL_TRY_EVERY_SEC;
  int _callCount = 0;
  double _txtYs = 0;
  double _txtYm = 0;
  bool _press = false;
  double _lastMouseY = 0;
  bool subscribed_ = false;
  bool noticeShown_ = false;  // a notice of full length is on the panel
  std::weak_ptr<rt::DisplayObject> _root;
};

}  // namespace sf
