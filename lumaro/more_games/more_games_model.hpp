#pragma once
// The more-games screen's model: the records by key, the display order, the cache and the icon
// downloads. Made with the client (Lumaro::setMoreGamesAppMaker(moreGamesAppMaker(art))); it
// loads the cached list at once, so the screen opens offline on later runs. The screen's own
// sprites are made when it is first shown (or asked for), not with the client at start-up.
//
// Icons are queued once per record that has none; the first attempts come 30, 45, 60 ...
// frames apart, later ones 30 x attempts frames after the last, without limit. An icon is
// taken only as a PNG of at most 1024 pixels a side that decodes; anything else (downloaded or
// read from the cache) counts as missing and is fetched again.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lumaro/more_games/game_info.hpp"
#include "lumaro/more_games/more_games_cache.hpp"
#include "lumaro/more_games/view.hpp"
#include "lumaro/more_games_app.hpp"
#include "runtime/core/events.hpp"
#include "runtime/device/http.hpp"

namespace sf::lumaro::moregames {

class MoreGamesApp final : public lumaro::MoreGamesApp {
 public:
  static constexpr int ICON_LOADER_DELAY = 30;
  static constexpr int kMaxIconSide = 1024;

  MoreGamesApp(const rt::art::Library& art, rt::Files& files, std::string gameKey,
               MoreGamesCallbacks callbacks);
  ~MoreGamesApp() override;

  void newGamesListFromServer(const MoreAppsList& list);
  const GameInfo* getGameInfo(int i) const;
  void show(rt::DisplayObjectContainer& mc) override;
  // Returns whether it was visible; dismissed is told once per change to hidden.
  bool hide();

  // The client's side.
  void setList(const MoreAppsList& list) override { newGamesListFromServer(list); }
  bool hasList() const override { return !_viewList.empty(); }
  bool isOpen() const override { return _view && _view->visible(); }
  void close() override { hide(); }

  // One frame of the icon loader (run every frame by the runtime).
  void iconLoaderFrame();

  // ---- For tests and the benchmark ----
  View& view();
  const std::vector<std::string>& viewList() const { return _viewList; }
  const GameInfo* record(const std::string& key) const;
  const std::vector<std::string>& queue() const { return _iconLoaderNeedArr; }
  bool externalWrite() const { return cache_.externalWrite(); }
  std::size_t listWrites() const { return listWrites_; }

 private:
  void loadCachedList();
  void iconFromDisk(GameInfo& g);
  void queueIcon(GameInfo& g);
  void startDownload(GameInfo& g);
  void downloaded(const std::string& key, const std::string& body);
  void redraw();

  const rt::art::Library& art_;
  std::string _lumaroID;
  MoreGamesCallbacks callbacks_;
  MoreGamesCache cache_;
  std::map<std::string, GameInfo> _dicList;
  std::vector<std::string> _viewList;
  std::vector<std::string> _iconLoaderNeedArr;
  std::set<std::string> queued_;
  std::map<std::string, rt::HttpRequest> loads_;
  std::unique_ptr<View> _view;
  std::optional<rt::ListenerKey> frameKey_;
  std::size_t listWrites_ = 0;
};

// The icon's pixels when `bytes` is a PNG of sound size that decodes.
std::shared_ptr<rt::BitmapData> decodeIcon(const std::string& bytes);

// The maker that the game gives the client.
MoreGamesAppMaker moreGamesAppMaker(const rt::art::Library& art);

}  // namespace sf::lumaro::moregames
