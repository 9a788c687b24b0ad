#pragma once
// The publisher service as the shell sees it: the client's start, its events and the
// more-games screen, and the banner that the leave dialog carries. Also binds the service's
// art classes.
#include "shell/services.hpp"

namespace rt::art {
class Library;
}

namespace sf::lumaro {

class LumaroPublisher : public PublisherApi, public PromoBannerApi {
 public:
  static LumaroPublisher& instance();

  void init(const std::string& gameKey) override;
  rt::EventDispatcher& dispatcher() override;
  bool showMoreGamesApp(rt::DisplayObjectContainer& holder) override;
  void show(const BannerPlacement& where, rt::DisplayObjectContainer& holder) override;
};

// Binds LumaroBannerSlot and gives the client the art of its banner.
void registerLumaroClips(rt::art::Library& art);

}  // namespace sf::lumaro
