/*
 * Decides when to ask for a rating, shows the card and acts on the answer. Counters and dates live
 * in the key-value store: the constructor checks them, `create` sets the first day and the count
 * methods add to them, so `areConditionsMet` can weigh them against the rules. `makeCard` builds
 * the prompt, perhaps ahead of time, and a button press goes to `choose`, which takes the card
 * down before it acts. The rating answer goes on through `openPage` and is stored only when that
 * lets it pass.
 */
#include "platform/stand_in_rating_dialog.hpp"

#include <algorithm>
#include <chrono>

#include "platform/native_card.hpp"
#include "runtime/core/input.hpp"
#include "runtime/core/log.hpp"

namespace sf::platform {
namespace {

constexpr const char* kTag = "[rating dialog] ";
constexpr const char* kLaunches = "launches";
constexpr const char* kEvents = "events";
constexpr const char* kFirstDay = "firstDay";
constexpr const char* kLaterDay = "laterDay";
constexpr const char* kRatedVersion = "ratedVersion";
constexpr const char* kNever = "never";

}  // namespace

// Whole days counted in UTC, so the number changes at midnight UTC and not at local midnight.
std::int64_t StandInRatingDialog::today() {
  using namespace std::chrono;
  return duration_cast<days>(system_clock::now().time_since_epoch()).count();
}

StandInRatingDialog::StandInRatingDialog(std::shared_ptr<NativeLayer> layer,
                                         std::shared_ptr<rt::KeyValueStore> store, OpenUrl openUrl,
                                         std::string ratingPageUrl, std::string version)
    : layer_(std::move(layer)),
      store_(std::move(store)),
      openUrl_(std::move(openUrl)),
      ratingPageUrl_(std::move(ratingPageUrl)),
      version_(std::move(version)) {
  checkStore();
}

StandInRatingDialog::~StandInRatingDialog() {
  // The layer is shared and could go on holding the card after its owner is gone. The flush below
  // also saves a first day that `create` set without writing.
  if (card_) layer_->hide(card_.get());
  store_->flush();
}

// A store with values of the wrong kind starts empty rather than half-read.
void StandInRatingDialog::checkStore() {
  // One bad value condemns the whole store: a launch count of -1, or a text in its place, clears
  // the other keys too. A missing key is fine.
  bool ok = true;
  for (const char* k : {kLaunches, kEvents, kFirstDay, kLaterDay}) {
    auto v = store_->get(k);
    if (v && !(v->is_number_integer() && v->get<std::int64_t>() >= 0)) ok = false;
  }
  if (auto v = store_->get(kRatedVersion); v && !v->is_string()) ok = false;
  if (auto v = store_->get(kNever); v && !v->is_boolean()) ok = false;
  if (ok) return;
  rt::log::write(kTag, "the stored counters are damaged; starting afresh");
  store_->clear();
}

std::int64_t StandInRatingDialog::number(const char* key, std::int64_t fallback) const {
  auto v = store_->get(key);
  return v && v->is_number_integer() ? v->get<std::int64_t>() : fallback;
}

void StandInRatingDialog::setNumber(const char* key, std::int64_t value) {
  store_->set(key, value);
  store_->flush();
}

int StandInRatingDialog::launches() const { return static_cast<int>(number(kLaunches)); }
int StandInRatingDialog::events() const { return static_cast<int>(number(kEvents)); }

// A key that was never stored falls back to today and gives 0. A stored 20000 gives 3 when today
// is 20003; when today is 19998 the -2 becomes 0.
std::int64_t StandInRatingDialog::daysSince(const char* key) const {
  // A clock that was set back counts as no time at all.
  return std::max<std::int64_t>(0, clock_() - number(key, clock_()));
}

void StandInRatingDialog::send(const char* report) {
  if (report_) report_(report);
}

void StandInRatingDialog::create(const std::string& storeId, const RatingTexts&,
                                 RatingRules rules) {
  storeId_ = storeId;
  rules_ = rules;
  // Written with the launch count that follows at once (or when the dialog goes), so a first
  // start writes the store once.
  if (!store_->has(kFirstDay)) store_->set(kFirstDay, clock_());
}

void StandInRatingDialog::countLaunch() { setNumber(kLaunches, number(kLaunches) + 1); }
void StandInRatingDialog::countEvent() { setNumber(kEvents, number(kEvents) + 1); }

// Compares the exact version text, so a release with another version may ask again.
bool StandInRatingDialog::didRateCurrentVersion() const {
  auto v = store_->getString(kRatedVersion);
  return v && *v == version_;
}

bool StandInRatingDialog::areConditionsMet() const {
  if (auto never = store_->get(kNever); never && never->is_boolean() && never->get<bool>())
    return false;
  if (didRateCurrentVersion()) return false;
  // Reaching a limit is enough: with `launchesBeforeRating` at 5, a count of 4 fails and 5 passes.
  if (number(kLaunches) < rules_.launchesBeforeRating) return false;
  if (number(kEvents) < rules_.eventsBeforeRating) return false;
  if (daysSince(kFirstDay) < rules_.daysBeforeRating) return false;
  // The `has` check matters: without a stored day `daysSince` gives 0, and a positive wait would
  // then hold back a player who never chose "later".
  if (store_->has(kLaterDay) && daysSince(kLaterDay) < rules_.daysBeforeAskingAgain) return false;
  return true;
}

// This forgets the "never" answer and the rated version along with the counts. The waiting time
// starts again today, and `setNumber` writes the store.
void StandInRatingDialog::resetConditions() {
  store_->clear();
  setNumber(kFirstDay, clock_());
}

rt::DisplayObjectPtr StandInRatingDialog::makeCard(const RatingTexts& texts) {
  auto card = makeRatingCard({texts.title, texts.message, texts.rateNow, texts.later, texts.never});
  // The layer may keep the card longer than this object lives, so the handler checks `alive_`
  // through a weak pointer before it touches `this`.
  std::weak_ptr<int> alive = alive_;
  for (auto [name, answer] :
       {std::pair{RATE_BUTTON, RATE_CHOSEN}, std::pair{LATER_BUTTON, LATER_CHOSEN},
        std::pair{NEVER_BUTTON, NEVER_CHOSEN}}) {
    if (auto b = card->getChildByName(name))
      b->addEventListener(rt::MouseEvent::CLICK,
                          [this, alive, a = std::string(answer)](rt::Event&) {
                            if (alive.lock()) choose(a);
                          });
  }
  return card;
}

void StandInRatingDialog::preparePrompt(const RatingTexts& texts) {
  if (showing()) return;
  // Repeated calls with the same texts keep the card already made; other texts replace it.
  if (!ahead_ || aheadTexts_ != texts) {
    ahead_ = makeCard(texts);
    aheadTexts_ = texts;
  }
  NativeLayer::prepare(ahead_);
}

void StandInRatingDialog::showPrompt(const RatingTexts& texts) {
  if (showing()) return;
  // A card made ahead is used once at most. With other texts it is dropped, since its labels would
  // be wrong.
  card_ = ahead_ && aheadTexts_ == texts ? ahead_ : makeCard(texts);
  ahead_ = nullptr;
  layer_->show(card_);
  send(PROMPT_SHOWN);
}

void StandInRatingDialog::closeCard() {
  if (card_) layer_->hide(card_.get());
  card_ = nullptr;
}

void StandInRatingDialog::choose(const std::string& answer) {
  // With no card showing the answer is ignored, so a second press after `closeCard` changes
  // nothing.
  if (!showing()) return;
  closeCard();
  if (answer == RATE_CHOSEN) {
    openPage([this] { rated(); });
  } else if (answer == LATER_CHOSEN) {
    // The day is stored before the report goes out, so a listener that calls `areConditionsMet`
    // already sees the new wait. The other answers keep the same order.
    setNumber(kLaterDay, clock_());
    send(LATER_CHOSEN);
  } else if (answer == NEVER_CHOSEN) {
    store_->set(kNever, true);
    store_->flush();
    send(NEVER_CHOSEN);
  }
}

// The choice counts once a grown-up let the page open (a cancelled gate leaves it unmade).
void StandInRatingDialog::rated() {
  store_->set(kRatedVersion, version_);
  store_->flush();
  send(RATE_CHOSEN);
}

void StandInRatingDialog::openRatingPage() { openPage({}); }

void StandInRatingDialog::openPage(std::function<void()> passed) {
  const std::string id = storeId_.empty() ? "org.sugarfrost.game" : storeId_;
  const std::string url = amazon_ ? "amzn://apps/android?p=" + id : ratingPageUrl_;
  // Without an opener `passed` still runs, so a rating reports RATE_CHOSEN first and
  // NETWORK_UNAVAILABLE after it.
  if (!openUrl_) {
    if (passed) passed();
    rt::log::write(kTag, "the rating page did not open");
    send(NETWORK_UNAVAILABLE);
    return;
  }
  // The opener may answer after this object is gone. The check must come before `passed`, which
  // itself uses `this`.
  std::weak_ptr<int> alive = alive_;
  openUrl_(url, [this, alive, passed](bool opened) {
    if (!alive.lock()) return;
    if (passed) passed();
    if (opened) return;
    rt::log::write(kTag, "the rating page did not open");
    send(NETWORK_UNAVAILABLE);
  });
}

}  // namespace sf::platform
