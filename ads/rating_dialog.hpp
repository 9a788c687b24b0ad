#pragma once
// The native rating dialog, as the rating prompt uses it: it keeps the counters across runs
// and decides when the conditions are met.
#include <functional>
#include <string>

namespace sf {

struct RatingTexts {
  std::string title, message, rateNow, later, never;
  friend bool operator==(const RatingTexts&, const RatingTexts&) = default;
};

struct RatingRules {
  int launchesBeforeRating = 2;
  int eventsBeforeRating = 1;
  int daysBeforeRating = 0;
  int daysBeforeAskingAgain = 1;
};

class RatingDialog {
 public:
  // Report names passed to the report callback.
  static constexpr const char* RATE_CHOSEN = "rate";
  static constexpr const char* LATER_CHOSEN = "later";
  static constexpr const char* NEVER_CHOSEN = "never";
  static constexpr const char* NETWORK_UNAVAILABLE = "networkUnavailable";
  static constexpr const char* PROMPT_SHOWN = "promptShown";

  virtual ~RatingDialog() = default;

  virtual bool isSupported() const = 0;
  // An empty store id lets the component use its own.
  virtual void create(const std::string& storeId, const RatingTexts& defaults,
                      RatingRules rules) = 0;
  virtual void setAutoPrompt(bool on) = 0;
  virtual void countLaunch() = 0;
  virtual void useAmazonStore() = 0;
  virtual void setInlineStoreView(bool inApp) = 0;
  virtual void countEvent() = 0;
  virtual void showPrompt(const RatingTexts& texts) = 0;
  // A prompt likely to show soon with these texts: a dialog drawn by the game may make its
  // picture now, so that showing it costs the frame nothing.
  virtual void preparePrompt(const RatingTexts& /*texts*/) {}
  virtual void openRatingPage() = 0;
  virtual bool didRateCurrentVersion() const = 0;
  virtual bool areConditionsMet() const = 0;
  virtual void resetConditions() = 0;
  virtual void setReports(std::function<void(const std::string& report)> onReport) = 0;
};

}  // namespace sf
