#pragma once
// The game's layer over the native rating dialog: configures it, counts launches (every
// return to the foreground is one) and events, and gives the dialog its texts in the
// player's language. The dialog is shown only by showRatingDialog().
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/rate_prompt_panel.hpp"
#include "ads/rating_dialog.hpp"
#include "runtime/core/events.hpp"
#include "shell/services.hpp"

namespace sf {

// A text of the game's string table in the current language; nullopt where it has none.
using RatingTextSource = std::function<std::optional<std::string>(std::string_view key)>;

struct RatePromptSettings {
  // Null: the native component uses its own store id.
  std::optional<std::string> appId;
  std::string titleLabel = "RATE US";
  std::string messageCustom = "Rate and/or Comment this game if you like it!";
  std::string labelRateNow = "Rate Now";
  std::string askMeLater = "Not Now";
  std::string neverAskAgain = "Don't ask again";
  int numberBeforeRating = 2;
  int numberTimeAfterTriggerEvent = 1;
  int numberDayBeforeRating = 0;
  int numberDayBeforeRatingAskAgain = 1;
  // The store of this build ("amazon" rates through the Amazon store).
  std::string market = "playstore";
};

class RatePrompt : public RatePromptApi {
 public:
  static RatePrompt* ins;

  // An empty text source (no string table) keeps the defaults.
  RatePrompt(std::shared_ptr<RatingDialog> native, RatingTextSource texts,
             RatePromptSettings settings = {});
  ~RatePrompt() override;
  RatePrompt(const RatePrompt&) = delete;
  RatePrompt& operator=(const RatePrompt&) = delete;

  std::string Title, Message, LabelRate, AskMeLater, NeverAskAgain;

  bool areRatingConditionsMet() override;
  bool didRateCurrentVersion() override;
  void showRatingDialog() override;
  void prepareRatingDialog() override;
  void incrementEventCounter() override;
  void enableInlineStoreView();
  void disableInlineStoreView();
  void setAutoPrompt(bool useAutoPrompt = true);
  void goToRatingPage();
  void resetRatePrompt();
  // Builds the diagnostic panel on the prompt's own sprite (`ui()`), for trying the dialog on a
  // device; a second call adds another status line and replaces the button column.
  void createUI(double stageWidth = 1280, double stageHeight = 768);
  const std::shared_ptr<rt::Sprite>& ui() const { return ui_; }

 private:
  void readTexts();
  void onActivate(rt::Event&);
  bool ready() const { return supported_; }

  std::shared_ptr<RatingDialog> native_;
  RatingTextSource texts_;
  RatePromptSettings settings_;
  bool supported_ = false;
  std::shared_ptr<rt::Sprite> ui_ = std::make_shared<rt::Sprite>();
  std::unique_ptr<ButtonLayout> layout_;
};

}  // namespace sf
