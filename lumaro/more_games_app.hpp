#pragma once
// The more-games screen as the client drives it. The screen itself is made by a maker that the
// game sets (none: the client keeps the list state but has no screen to open).
#include <functional>
#include <memory>
#include <string>

#include "lumaro/utils/service_answers.hpp"
#include "runtime/core/container.hpp"

namespace sf::lumaro {

class MoreGamesApp {
 public:
  virtual ~MoreGamesApp() = default;
  // A list from the service (the authorisation's or the more-apps answer).
  virtual void setList(const MoreAppsList& list) = 0;
  // Whether a list (cached or received) is there to show.
  virtual bool hasList() const = 0;
  virtual void show(rt::DisplayObjectContainer& stage) = 0;
  virtual bool isOpen() const = 0;
  // Closes it if it is open (its dismissed callback follows).
  virtual void close() = 0;
};

struct MoreGamesCallbacks {
  std::function<void(const MoreAppsGame&)> onClick;  // a game was chosen
  std::function<void()> onDismissed;                 // went from visible to hidden
};

using MoreGamesAppMaker =
    std::function<std::unique_ptr<MoreGamesApp>(const std::string& gameKey, MoreGamesCallbacks)>;

}  // namespace sf::lumaro
