#pragma once
// The desktop's rating dialog: a modal card in the native layer, with its counters (launches,
// events, first day, the "later" day, the rated version, never) in a store of its own and a
// clock that tests can set. It sends no deactivation: nothing leaves the game while it shows.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/rating_dialog.hpp"
#include "platform/native_layer.hpp"
#include "platform/open_url.hpp"
#include "runtime/device/store.hpp"

namespace sf::platform {

class StandInRatingDialog : public RatingDialog {
 public:
  static constexpr const char* STORE_NAME = "ratingDialog";
  // Days since 1970 on the wall clock.
  using Clock = std::function<std::int64_t()>;
  static std::int64_t today();

  StandInRatingDialog(std::shared_ptr<NativeLayer> layer, std::shared_ptr<rt::KeyValueStore> store,
                      OpenUrl openUrl, std::string ratingPageUrl, std::string version);
  ~StandInRatingDialog() override;

  bool isSupported() const override { return true; }
  void create(const std::string& storeId, const RatingTexts& defaults, RatingRules rules) override;
  void setAutoPrompt(bool on) override { autoPrompt_ = on; }
  void countLaunch() override;
  void useAmazonStore() override { amazon_ = true; }
  void setInlineStoreView(bool inApp) override { inline_ = inApp; }
  void countEvent() override;
  void showPrompt(const RatingTexts& texts) override;
  // Builds the card now and asks the renderer for its pictures; a prompt with the same texts
  // shows this card.
  void preparePrompt(const RatingTexts& texts) override;
  void openRatingPage() override;
  bool didRateCurrentVersion() const override;
  bool areConditionsMet() const override;
  void resetConditions() override;
  void setReports(std::function<void(const std::string&)> onReport) override {
    report_ = std::move(onReport);
  }

  // ---- For tests ----
  void setClock(Clock clock) { clock_ = std::move(clock); }
  bool showing() const { return card_ && layer_->showing(card_.get()); }
  // Presses one of the card's buttons: "rate", "later" or "never".
  void choose(const std::string& answer);
  int launches() const;
  int events() const;
  bool amazonStore() const { return amazon_; }
  bool inlineStoreView() const { return inline_; }
  const rt::DisplayObjectPtr& card() const { return card_; }

 private:
  std::int64_t number(const char* key, std::int64_t fallback = 0) const;
  void setNumber(const char* key, std::int64_t value);
  void checkStore();
  void send(const char* report);
  void closeCard();
  rt::DisplayObjectPtr makeCard(const RatingTexts& texts);
  void rated();
  // Opens the rating page; `passed` runs once the way out was allowed (a cancelled gate: never).
  void openPage(std::function<void()> passed);
  std::int64_t daysSince(const char* key) const;

  std::shared_ptr<NativeLayer> layer_;
  std::shared_ptr<rt::KeyValueStore> store_;
  OpenUrl openUrl_;
  std::string ratingPageUrl_, version_, storeId_;
  RatingRules rules_;
  Clock clock_ = &StandInRatingDialog::today;
  std::function<void(const std::string&)> report_;
  bool autoPrompt_ = false, amazon_ = false, inline_ = false;
  rt::DisplayObjectPtr card_;
  // The card made ahead and the texts it shows.
  rt::DisplayObjectPtr ahead_;
  RatingTexts aheadTexts_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sf::platform
