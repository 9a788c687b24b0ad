/*
 * Puts a shelf fetch in front of the shared oven level. dishArrives shows and arms the tray, and
 * its landing sets bowlvar, reveals the dish and, after a pause, points the hand at the door.
 */
#include "Cremolo/level4.hpp"

namespace sf::Cremolo {

level4::level4(const rt::art::ArtContext& art)
    : OvenLevel(art, kit::Recipe::Cremolo,
                {.handLoaded = {456.9, 409},
                 .handSwitch = {1125.45, 484},
                 .handCountdownEnd = {1129.1, 491.5},
                 .handCarryOut = {172, 420},
                 .endPauseMs = 500,
                 .endDelayMs = 1000}),
      fetch_(*this) {
  fetch_.add(1, {.slot = kTraySlot,
                 .destination = [this] { return getChildByName("item1"); },
                 .landed = [this] { landed(); },
                 .cupboard = {}});
}

std::vector<std::string> level4::childrenRead() const {
  // Extends the base list, so the children the oven level reads stay in it.
  auto read = OvenLevel::childrenRead();
  for (const char* c : {"caketoy.toy", "it1", "itemr"}) read.push_back(c);
  return read;
}

// Instead of zooming in, the tray comes from the shelf: the request panel shows it.
void level4::dishArrives() {
  fetch_.showPanel(1);
  fetch_.arm(1);
  // The hand leaves the shelf with the tray.
  if (auto tray = getChildByName("it1"))
    listeners().on<rt::MouseEvent>(*tray, rt::MouseEvent::MOUSE_DOWN, [this](rt::MouseEvent&) {
      // A press that has started no flight leaves the hand on the shelf.
      if (fetch_.flying()) hand().hide();
    });
}

void level4::landed() {
  bowlvar = true;
  hand().hide();
  if (auto dish = getChildByName("item1")) dish->visible = true;
  fetch_.hidePanel();
  // The 300 ms wait separates the landing from the next hint.
  afterMs(kHandAfterLandingMs, [this] { pointAtDoor(); });
}

}  // namespace sf::Cremolo
