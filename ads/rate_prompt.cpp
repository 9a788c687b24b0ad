/*
 * Passes the game's rating requests to the native dialog, guarded by one flag that the constructor
 * sets when the dialog exists and is supported. Construction configures the dialog, counts the
 * launch and starts listening for returns to the foreground. The texts are read again before each
 * prompt is shown or prepared. createUI() builds a small panel whose buttons call the same public
 * methods.
 */
#include "ads/rate_prompt.hpp"

#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"

namespace sf {
namespace {
constexpr const char* kTag = "[rating] ";
}

// Points to the latest supported prompt, and is null when there is none.
RatePrompt* RatePrompt::ins = nullptr;

RatePrompt::RatePrompt(std::shared_ptr<RatingDialog> native, RatingTextSource texts,
                       RatePromptSettings settings)
    : native_(std::move(native)), texts_(std::move(texts)), settings_(std::move(settings)) {
  // When this is false native_ may be null, so the other methods go through ready() before
  // touching it.
  supported_ = native_ && native_->isSupported();
  if (!supported_) return;
  readTexts();
  // These are the untranslated texts from the settings; the translated ones are passed with each
  // prompt.
  RatingTexts defaults{settings_.titleLabel, settings_.messageCustom, settings_.labelRateNow,
                       settings_.askMeLater, settings_.neverAskAgain};
  native_->create(settings_.appId.value_or(""), defaults,
                  {settings_.numberBeforeRating, settings_.numberTimeAfterTriggerEvent,
                   settings_.numberDayBeforeRating, settings_.numberDayBeforeRatingAskAgain});
  native_->setAutoPrompt(false);
  // This start is counted by hand, because the ACTIVATE listener is added only afterwards.
  native_->countLaunch();
  rt::Runtime::current()->app().addEventListener(rt::Event::ACTIVATE, this,
                                                 &RatePrompt::onActivate);
  if (settings_.market == "amazon") native_->useAmazonStore();
  // The callback captures nothing, so it does not depend on the prompt's lifetime.
  native_->setReports([](const std::string& report) { rt::log::write(kTag, report); });
  ins = this;
}

RatePrompt::~RatePrompt() {
  // A newer prompt may have taken over ins, and its pointer must stay.
  if (ins == this) ins = nullptr;
  // An unsupported prompt added no listener and may have no native dialog to reset.
  if (!supported_) return;
  native_->setReports({});
  if (auto* r = rt::Runtime::current())
    r->app().removeEventListener(rt::Event::ACTIVATE, this, &RatePrompt::onActivate);
}

void RatePrompt::readTexts() {
  // The fallback covers three cases: no text source, no entry for the key, and an entry that is
  // empty.
  auto pick = [this](const char* key, const std::string& fallback) {
    std::optional<std::string> t = texts_ ? texts_(key) : std::nullopt;
    return t && !t->empty() ? *t : fallback;
  };
  Title = pick("IDS_TR_RATE_US", settings_.titleLabel);
  Message = pick("IDS_TR_RATE_AND_COMMENT", settings_.messageCustom);
  LabelRate = pick("IDS_TR_RATE_NOW", settings_.labelRateNow);
  AskMeLater = pick("IDS_TR_NOT_NOW", settings_.askMeLater);
  NeverAskAgain = pick("IDS_TR_DO_NOT_ASK_AGAIN", settings_.neverAskAgain);
}

void RatePrompt::onActivate(rt::Event&) { native_->countLaunch(); }

bool RatePrompt::areRatingConditionsMet() { return ready() && native_->areConditionsMet(); }
bool RatePrompt::didRateCurrentVersion() { return ready() && native_->didRateCurrentVersion(); }

void RatePrompt::showRatingDialog() {
  if (!ready()) return;
  readTexts();  // in the language chosen by now, not the one at start
  native_->showPrompt({Title, Message, LabelRate, AskMeLater, NeverAskAgain});
}

void RatePrompt::prepareRatingDialog() {
  // Reads the same five texts in the same order as showRatingDialog(), so what is prepared matches
  // what is shown unless the language changes in between.
  if (!ready()) return;
  readTexts();
  native_->preparePrompt({Title, Message, LabelRate, AskMeLater, NeverAskAgain});
}

void RatePrompt::incrementEventCounter() {
  if (ready()) native_->countEvent();
}
void RatePrompt::enableInlineStoreView() {
  if (ready()) native_->setInlineStoreView(true);
}
void RatePrompt::disableInlineStoreView() {
  if (ready()) native_->setInlineStoreView(false);
}
void RatePrompt::setAutoPrompt(bool on) {
  if (ready()) native_->setAutoPrompt(on);
}
void RatePrompt::goToRatingPage() {
  if (ready()) native_->openRatingPage();
}
void RatePrompt::resetRatePrompt() {
  if (ready()) native_->resetConditions();
}

void RatePrompt::createUI(double stageWidth, double stageHeight) {
  auto status = std::make_shared<rt::TextField>();
  status->setBoxSize(stageWidth, 200);
  status->setMultiline(true);
  status->setWordWrap(true);
  rt::TextFormat f;
  f.size = 25;
  status->setDefaultTextFormat(f);
  status->setText("Ready");
  ui_->addChild(status);
  // The old buttons are children of ui_, so replacing the layout alone would leave them on the
  // panel.
  if (layout_)
    for (auto& b : layout_->buttons()) ui_->removeChild(b.get());
  layout_ = std::make_unique<ButtonLayout>(rt::Rect{0, 200, stageWidth, stageHeight}, 14);
  // The commands hold a bare this while ui() shares the sprite, so the panel must not be used
  // after the prompt is destroyed.
  layout_->addButton(
      std::make_shared<PanelButton>(Command("Show Rate Box", [this] { showRatingDialog(); })));
  layout_->addButton(
      std::make_shared<PanelButton>(Command("Custom Event", [this] { incrementEventCounter(); })));
  layout_->addButton(
      std::make_shared<PanelButton>(Command("Reset Conditions", [this] { resetRatePrompt(); })));
  layout_->attach(*ui_);
  layout_->layout();
}

}  // namespace sf
