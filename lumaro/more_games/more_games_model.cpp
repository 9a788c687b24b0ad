/*
 * Joins the service's game list, the disk cache and the icon downloads into the records that the
 * view shows. _dicList holds the records, _viewList their order, and _iconLoaderNeedArr with
 * queued_ the keys still waiting for an icon; these last two must change together. Records come
 * from the cache at construction and later from newGamesListFromServer. Each then takes its icon
 * from disk or waits in the queue, where iconLoaderFrame counts down and starts downloads, and
 * downloaded() stores the result and redraws.
 */
#include "lumaro/more_games/more_games_model.hpp"

#include <algorithm>

#include "lumaro/construct/load_thumb.hpp"
#include "lumaro/requests.hpp"
#include "lumaro/utils/path.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/device.hpp"
#include "runtime/device/png.hpp"

namespace sf::lumaro::moregames {

namespace {
constexpr const char* kTag = "[MoreGames] ";
}

std::shared_ptr<rt::BitmapData> decodeIcon(const std::string& bytes) {
  std::uint32_t w = 0, h = 0;
  // The size is checked before decoding, so an oversized picture is refused without its pixels
  // being unpacked: 1024 by 1024 passes, 1025 by 10 does not.
  if (!LoadThumb::pngSize(bytes, w, h) || w == 0 || h == 0 ||
      w > static_cast<std::uint32_t>(MoreGamesApp::kMaxIconSide) ||
      h > static_cast<std::uint32_t>(MoreGamesApp::kMaxIconSide))
    return nullptr;
  auto pixels = rt::decodePng(bytes);
  if (!pixels) return nullptr;
  return std::make_shared<rt::BitmapData>(std::move(*pixels));
}

// cache_ reads _lumaroID, not the moved-from gameKey, so _lumaroID must stay declared before
// cache_ in the class.
MoreGamesApp::MoreGamesApp(const rt::art::Library& art, rt::Files& files, std::string gameKey,
                           MoreGamesCallbacks callbacks)
    : art_(art),
      _lumaroID(std::move(gameKey)),
      callbacks_(std::move(callbacks)),
      cache_(files, _lumaroID) {
  loadCachedList();
  // Without a current runtime no frame listener is added, and queued icons wait until
  // iconLoaderFrame is called by other means.
  if (rt::Runtime* rt = rt::Runtime::current())
    frameKey_ = rt->frames().add([this] {
      iconLoaderFrame();
      if (_view) _view->enterFrame();
    });
}

View& MoreGamesApp::view() {
  if (_view) return *_view;
  ViewModel vm;
  vm.record = [this](const std::string& key) { return record(key); };
  vm.chosen = [this](const GameInfo& g) {
    if (!callbacks_.onClick) return;
    MoreAppsGame game;
    game.campaignId = g.campaign_id;
    game.idGame = g.id_game;
    game.title = g.title;
    game.iconUrl = g.icon_url;
    game.marketUrl = g.market_url;
    game.priority = g.priority;
    game.featured = g.featured != 0;
    callbacks_.onClick(game);
  };
  vm.closePressed = [this] { hide(); };
  _view = std::make_unique<View>(art_, std::move(vm));
  // Earlier redraws did nothing while there was no view, so the new one is given the current list
  // here.
  _view->redraw(_viewList);
  return *_view;
}

MoreGamesApp::~MoreGamesApp() {
  // The frame listener and the download callbacks hold `this`, so both are ended before the
  // members they use are destroyed.
  if (frameKey_)
    if (rt::Runtime* rt = rt::Runtime::current()) rt->frames().remove(*frameKey_);
  loads_.clear();
}

const GameInfo* MoreGamesApp::record(const std::string& key) const {
  auto it = _dicList.find(key);
  return it == _dicList.end() ? nullptr : &it->second;
}

const GameInfo* MoreGamesApp::getGameInfo(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= _viewList.size()) return nullptr;
  return record(_viewList[static_cast<std::size_t>(i)]);
}

void MoreGamesApp::loadCachedList() {
  for (const std::string& key : cache_.readList()) {
    auto info = cache_.readInfo(key);
    // A key without a readable info file is left out of the records, so the service's next list
    // can bring it in as a new game.
    if (!info) continue;
    info->icon_bmp.reset();
    info->icon_load_try = 0;
    info->icon_load_timer = 0;
    GameInfo& g = _dicList[key] = std::move(*info);
    if (g.icon_loaded)
      iconFromDisk(g);
    else
      queueIcon(g);
    _viewList.push_back(key);
  }
  redraw();
}

// Expects icon_loaded to be true on entry. When the file is missing or does not decode, the flag
// is cleared first, because queueIcon ignores records that are marked as loaded.
void MoreGamesApp::iconFromDisk(GameInfo& g) {
  const std::string bytes = cache_.readIcon(g.key());
  auto pixels = bytes.empty() ? nullptr : decodeIcon(bytes);
  if (!pixels) {
    if (!bytes.empty()) rt::log::write(kTag, "cached icon of " + g.key() + " is not a PNG");
    g.icon_loaded = false;
    queueIcon(g);
    return;
  }
  g.icon_bmp = std::move(pixels);
  redraw();
}

void MoreGamesApp::queueIcon(GameInfo& g) {
  if (g.icon_loaded || !queued_.insert(g.key()).second) return;
  _iconLoaderNeedArr.push_back(g.key());
  // The key is already in the array, so the first one gets (1 + 1) * 30 * 0.5 = 30 frames, the
  // second 45 and the third 60, which spreads the downloads out.
  g.icon_load_timer = static_cast<int>((1 + _iconLoaderNeedArr.size()) * ICON_LOADER_DELAY * 0.5);
}

void MoreGamesApp::newGamesListFromServer(const MoreAppsList& list) {
  std::vector<std::string> order;
  bool changed = false;
  // The smallest of the three limits wins, and a negative total counts as 0: a total of 600 with
  // 550 games sent gives 500.
  const std::size_t total = std::min(
      {static_cast<std::size_t>(std::max(list.total, 0)), list.games.size(), kMaxListKeys});
  std::set<std::string> sent;
  std::vector<std::string> written;
  for (std::size_t i = 0; i < total; ++i) {
    GameInfo fresh = GameInfo::fromService(list.games[i]);
    const std::string key = fresh.key();
    if (!parseKey(key) || !sent.insert(key).second) continue;
    order.push_back(key);
    auto it = _dicList.find(key);
    if (it == _dicList.end()) {
      GameInfo& g = _dicList[key] = std::move(fresh);
      // Marked as loaded so that iconFromDisk tries the shared icon file first; it clears the flag
      // and queues a download if that fails.
      g.icon_loaded = true;
      changed = true;
      written.push_back(key);
      iconFromDisk(g);
    } else if (isNewVersion(fresh.icon_last_update, it->second.icon_last_update) ||
               fresh.featured != it->second.featured) {
      // The old queue entry must go first, or queueIcon would see the key as already waiting and
      // leave the new record's timer at 0.
      queued_.erase(key);
      std::erase(_iconLoaderNeedArr, key);
      it->second = std::move(fresh);
      changed = true;
      written.push_back(key);
      queueIcon(it->second);
    }
  }
  // A known key that was not sent also forces a rewrite, which drops it from the list file. Its
  // record and its place in _viewList remain for this run.
  for (const auto& [key, g] : _dicList)
    if (!sent.count(key)) changed = true;
  if (changed) {
    std::vector<std::string> kept;
    for (const std::string& key : order)
      if (_dicList.count(key)) kept.push_back(key);
    cache_.writeList(kept);
    ++listWrites_;
    // New and replaced records are cached at once, also those still waiting for their icon.
    for (const std::string& key : written) cache_.writeInfo(_dicList[key]);
  }
  for (const std::string& key : order)
    if (std::find(_viewList.begin(), _viewList.end(), key) == _viewList.end())
      _viewList.push_back(key);
  redraw();
}

void MoreGamesApp::iconLoaderFrame() {
  // Walks backwards so that erasing entry i does not shift the entries still to be visited.
  for (std::size_t i = _iconLoaderNeedArr.size(); i-- > 0;) {
    const std::string key = _iconLoaderNeedArr[i];
    auto it = _dicList.find(key);
    if (it == _dicList.end() || it->second.icon_loaded) {
      _iconLoaderNeedArr.erase(_iconLoaderNeedArr.begin() + static_cast<std::ptrdiff_t>(i));
      queued_.erase(key);
      continue;
    }
    GameInfo& g = it->second;
    // The next wait is set before the outcome is known, so a failed download needs no handling of
    // its own: 30 frames after the first attempt, 60 after the second.
    if (--g.icon_load_timer <= 0) {
      ++g.icon_load_try;
      g.icon_load_timer = g.icon_load_try * ICON_LOADER_DELAY;
      startDownload(g);
    }
  }
}

void MoreGamesApp::startDownload(GameInfo& g) {
  const std::string key = g.key();
  loads_.erase(key);  // an earlier attempt still running is restarted
  if (g.icon_url.empty()) return;
  rt::DeviceServices* device = rt::DeviceServices::current();
  if (!device) return;
  loads_[key] =
      device->http().get(Path::icon(g.icon_url),
                         {[this, key](const rt::HttpResponse& r) { downloaded(key, r.body); },
                          [](const rt::HttpError&) {}},
                         imageLimits());
}

void MoreGamesApp::downloaded(const std::string& key, const std::string& body) {
  auto it = _dicList.find(key);
  if (it == _dicList.end()) return;
  GameInfo& g = it->second;
  auto pixels = decodeIcon(body);
  if (!pixels) {
    rt::log::write(kTag, "icon of " + key + " is not a PNG: tried again later");
    // The key stays queued, and the timer already set by iconLoaderFrame brings the next attempt.
    return;
  }
  std::erase(_iconLoaderNeedArr, key);
  queued_.erase(key);
  if (g.icon_loaded) return;
  g.icon_loaded = true;
  // The info is written after the flag is set, so the next run looks for the icon file. Should
  // that file be missing then, iconFromDisk queues the icon again.
  cache_.writeInfo(g);
  g.icon_bmp = std::move(pixels);
  redraw();
  cache_.writeIcon(key, body);
}

void MoreGamesApp::redraw() {
  if (_view) _view->redraw(_viewList);
}

void MoreGamesApp::show(rt::DisplayObjectContainer& mc) { view().show(mc); }

bool MoreGamesApp::hide() {
  if (!_view || !_view->visible()) return false;
  // Hidden before the callback runs, so a hide() made from within onDismissed returns false and
  // does not report twice.
  _view->setVisible(false);
  if (callbacks_.onDismissed) callbacks_.onDismissed();
  return true;
}

MoreGamesAppMaker moreGamesAppMaker(const rt::art::Library& art) {
  return [art](const std::string& gameKey,
               MoreGamesCallbacks callbacks) -> std::unique_ptr<lumaro::MoreGamesApp> {
    rt::DeviceServices* device = rt::DeviceServices::current();
    // The cache needs the device's files, so the maker returns null when no device services are
    // current.
    if (!device) return nullptr;
    return std::make_unique<MoreGamesApp>(art, device->files(), gameKey, std::move(callbacks));
  };
}

}  // namespace sf::lumaro::moregames
