#pragma once
// What the bot does on what it sees, one handler per hint kind, each in its own file. A new
// kind of level adds its file with an add… function and one line in handlers.cpp.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/autoplay/player.hpp"
#include "runtime/core/container.hpp"

namespace sf {
class Mainclass;
}

namespace sf::app::bot {

// One look at the screen.
struct Scene {
  Player& play;
  sf::Mainclass& main;
  rt::DisplayObjectContainer& level;
  std::string name;  // "Cremolo-level1", for pictures
};

// Acts on what it sees; false when the scene is not its kind.
using Handler = std::function<bool(Scene&)>;

class Handlers {
 public:
  // While the hint overlay shows `frame`.
  void onOverlay(int frame, Handler h) { overlay_[frame] = std::move(h); }
  // When no overlay shows; tried in the order added.
  void onScene(Handler h) { scene_.push_back(std::move(h)); }
  // One action; false when nothing knew what to do.
  bool act(Scene& s) const;

 private:
  std::map<int, Handler> overlay_;
  std::vector<Handler> scene_;
};

// Every handler the bot has (handlers.cpp).
Handlers allHandlers();

void addBlocker(Handlers& h);  // hand.cpp: wait while the input blocker shows
void addHand(Handlers& h);     // hand.cpp: press where the fingertip points, follow it
void addCarry(Handlers& h);    // carry.cpp: take what follows the pointer to the fingertip
void addTilt(Handlers& h);     // motion.cpp: overlay 1
void addShake(Handlers& h);    // motion.cpp: overlay 2
void addHold(Handlers& h);     // hold.cpp: overlay 3
void addRub(Handlers& h);      // rub.cpp: overlay 6
void addSpread(Handlers& h);   // spread.cpp: overlay 5
void addServing(Handlers& h);  // serving.cpp: choose, eat, play again

// What a child would be misled by on this screen: the hand or the hint overlay under the
// shell's buttons, or the hand cut by the stage edge. Empty when the screen is fair.
std::string unfair(Scene& s);

// Shared looks.
bool shown(const rt::DisplayObject* o);
rt::Point middle(const rt::DisplayObject& o);

}  // namespace sf::app::bot
