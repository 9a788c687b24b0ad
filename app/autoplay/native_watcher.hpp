#pragma once
// The bot's eye for native things: it closes each interstitial card by its close area and
// answers the rating card "later", as a player would, from what is on the screen, and tells
// when an ad, its loading screen or its cover is still in front of the game.
#include <iosfwd>
#include <string>

#include "runtime/core/events.hpp"
#include "runtime/core/geometry.hpp"

namespace rt {
class Runtime;
class DisplayObject;
}  // namespace rt

namespace sf::app {

class NativeWatcher {
 public:
  // Looks once per frame; a card is answered after it has been seen for `readSeconds`.
  NativeWatcher(rt::Runtime& runtime, std::ostream& out, double readSeconds = 1.0);
  ~NativeWatcher();
  NativeWatcher(const NativeWatcher&) = delete;
  NativeWatcher& operator=(const NativeWatcher&) = delete;

  bool inTheWay() const;
  int interstitialsClosed() const { return closed_; }

 private:
  void look();

  rt::Runtime& rt_;
  std::ostream& out_;
  double readMs_;
  rt::ListenerKey key_;
  const rt::DisplayObject* seen_ = nullptr;
  double seenAt_ = 0;
  bool pressing_ = false;
  rt::Point pressAt_{};
  int closed_ = 0;
};

}  // namespace sf::app
