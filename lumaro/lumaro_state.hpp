#pragma once
// What the service client keeps for the run. One object, owned by Lumaro; destroying it
// cancels its requests and timers and removes its listeners.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lumaro/lumaro.hpp"
#include "lumaro/more_games_app.hpp"
#include "lumaro/utils/service_answers.hpp"
#include "lumaro/utils/storage_installed_games.hpp"
#include "runtime/core/container.hpp"
#include "runtime/core/events.hpp"
#include "runtime/core/timers.hpp"
#include "runtime/device/http.hpp"
#include "runtime/device/json.hpp"

namespace sf::lumaro {

class Frame1;
class Background;

// Where the banner goes in its host (the placement of show()).
struct Placement {
  std::string type;
  double x = 0, y = 0, width = 0, height = 0;
  double cont_x = 0, cont_y = 0, cont_width = 0, cont_height = 0;
  double thumb_size = 0;
};

struct Params {
  std::string key;
  std::optional<Placement> placement;
};

struct LumaroState {
  LumaroState();
  ~LumaroState();
  LumaroState(const LumaroState&) = delete;
  LumaroState& operator=(const LumaroState&) = delete;

  rt::EventDispatcher DISPACHER;
  bool moreGamesEnable = false;
  bool inited = false;
  Params params;
  int getAuthLoaded = 0;
  rt::Timer getAuthLoadTimer{6000};
  int moreGameListloaded = -1;
  rt::Timer moreGameListloadTimer{1500};
  std::string udid;
  std::int64_t master_id = 0;
  rt::json banner_id;
  std::string moreGamesAppList;
  std::optional<BannerSet> dataLoaded, dataNextLoaded;
  std::vector<std::shared_ptr<Frame1>> icons, iconsNext;
  int bannerVersion = 2;
  int bannerAlign = 0;
  bool appDeactivatedNow = false;
  std::unique_ptr<StorageInstalledGames> storageInstalledGames;
  std::unique_ptr<MoreGamesApp> moreGamesApp;
  MoreGamesAppMaker moreGamesAppMaker;

  // Requests whose answers matter; the reports run detached.
  rt::HttpRequest authRequest, campaignRequest, moreAppsRequest;
  std::vector<rt::ListenerKey> appListeners;
  bool networkListening = false;

  // ---- The banner ----
  std::shared_ptr<Background> bgH, bgV;
  rt::DisplayObjectContainer* root = nullptr;
  std::weak_ptr<rt::DisplayObjectContainer> rootRef;
  std::shared_ptr<rt::Sprite> back;
  std::shared_ptr<rt::Sprite> _thumbsContainer;
  std::shared_ptr<rt::DisplayObjectContainer> bannerMc;
  int iconInxNow = 0;
  double carouselPause = 0, carouselTime = 0;
  std::vector<std::string> bannerAlreadySendedImpressions;
  double _thumbSeparation = 0;
  std::uint64_t showDelay = 0;      // the pending build of show(), 0 when none
  std::uint64_t installedSave = 0;  // the pending write of the installed games, 0 when none
  std::optional<rt::ListenerKey> carouselKey;
};

}  // namespace sf::lumaro
