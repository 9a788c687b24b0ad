#include "lumaro/lumaro.hpp"

#include "lumaro/banner_internal.hpp"
#include "lumaro/extension/lumaro_extension.hpp"
#include "lumaro/lumaro_state.hpp"
#include "lumaro/requests.hpp"
#include "lumaro/utils/data.hpp"
#include "lumaro/utils/outside.hpp"
#include "lumaro/utils/path.hpp"
#include "platform/device_id/device_id_extension.hpp"
#include "runtime/core/input.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/device.hpp"

namespace sf::lumaro {

namespace {

constexpr const char* kTag = "[Lumaro] ";
constexpr std::size_t kLoggedAnswerBytes = 200;

std::unique_ptr<LumaroState>& state() {
  static std::unique_ptr<LumaroState> s;
  return s;
}

MoreGamesAppMaker& pendingMaker() {
  static MoreGamesAppMaker m;
  return m;
}

void log(const std::string& line) { rt::log::write(kTag, line); }

// An answer's text for the log: cut, control characters dropped.
std::string forLog(const std::string& body) {
  std::string out;
  for (char c : body.substr(0, kLoggedAnswerBytes))
    if (static_cast<unsigned char>(c) >= 0x20) out.push_back(c);
  return out;
}

rt::HttpClient* http() {
  rt::DeviceServices* device = rt::DeviceServices::current();
  return device ? &device->http() : nullptr;
}

std::string installedGames(const LumaroState& s) {
  return s.storageInstalledGames ? s.storageInstalledGames->istalledGames() : "";
}

void getAuth(LumaroState& s);

void getAuthHnd(LumaroState& s) {
  if (s.getAuthLoaded != 0) return;
  s.getAuthLoaded = -1;
  s.getAuthLoadTimer.start();
  getAuth(s);
}

// The device id: the stored one, else a new one from the extension, else (no extension, or it
// gave nothing) one made here. Returns whether it was made now.
bool deviceId(LumaroState& s) {
  if (auto stored = Data::load("UDID"); stored && !stored->empty()) {
    s.udid = *stored;
    return false;
  }
  std::string id;
  try {
    id = LumaroExtension::service().uniqueId();
  } catch (const std::exception& e) {
    log(std::string(e.what()) + "; a local device id is used");
  }
  if (id.empty()) id = platform::randomId();
  Data::save("UDID", id);
  s.udid = id;
  return true;
}

void handleAuth(LumaroState& s, const std::string& body) {
  if (s.getAuthLoaded == 1) return;
  s.getAuthLoaded = 1;
  auto json = parseAnswer(body);
  auto a = json ? readAuth(*json) : std::nullopt;
  if (!a) {
    log("authorisation answer unreadable: " + forLog(body));
    return;
  }
  s.banner_id = a->raw;
  s.master_id = a->masterId;
  if (!a->success) {
    log("Cant't load the Lumaro API. Put a correct game key.");
    return;
  }
  makeBackgrounds(s, a->imageH, a->imageV);
  if (a->banners) receiveBannerSet(s, std::move(*a->banners));
  s.moreGameListloaded = 1;
  if (a->moreapps && s.moreGamesApp) s.moreGamesApp->setList(*a->moreapps);
  if (!a->moreapps || a->moreapps->total <= 0) {
    s.moreGamesEnable = false;
    closeMoreGames(s);
  } else {
    s.moreGamesEnable = true;
    s.moreGamesAppList = joinPairs(a->moreapps->games);
  }
  if (a->bannerVersion) s.bannerVersion = *a->bannerVersion;
  if (a->bannerAlign) s.bannerAlign = *a->bannerAlign;
}

void getAuth(LumaroState& s) {
  if (s.getAuthLoaded == 1) return;
  rt::HttpClient* client = http();
  if (!client) return;
  const bool install = deviceId(s);
  const std::string url = Path::url() + "getAuth/index" + queryPair("key", s.params.key) +
                          queryPair("install", install ? "true" : "false") +
                          queryPair("udid", s.udid) + "&instantiate=true" +
                          queryPair("installed_games", installedGames(s));
  LumaroState* self = &s;
  s.authRequest = client->get(url,
                              {[self](const rt::HttpResponse& r) { handleAuth(*self, r.body); },
                               [](const rt::HttpError&) {}},
                              answerLimits());
}

void handleMoreApps(LumaroState& s, const std::string& body) {
  s.moreGameListloaded = 1;
  auto json = parseAnswer(body);
  auto list = json ? readMoreApps(*json) : std::nullopt;
  if (!list) {
    log("Lumaro.getMoreApps: " + forLog(body));
    return;
  }
  s.moreGamesAppList = joinPairs(list->games);
  if (s.moreGamesApp) s.moreGamesApp->setList(*list);
}

void getMoreApps(LumaroState& s) {
  rt::HttpClient* client = http();
  if (!client) return;
  const std::string url = Path::url() + "campaign/viewMoreapps" + queryPair("key", s.params.key) +
                          queryPair("installed_games", installedGames(s));
  LumaroState* self = &s;
  s.moreAppsRequest =
      client->get(url,
                  {[self](const rt::HttpResponse& r) { handleMoreApps(*self, r.body); },
                   [](const rt::HttpError&) {}},
                  answerLimits());
}

void moreAppsClick(LumaroState& s, const MoreAppsGame& game) {
  if (!outsideAllowed(game.marketUrl)) {
    log("more-apps click on a store address that is not allowed: ignored");
    return;
  }
  // The click counts (and the shell goes quiet) only once a grown-up let the page open.
  LumaroState* self = &s;
  openOutside(game.marketUrl, [self, game](bool) {
    rt::Event clicked(Lumaro::MOREAPPS_CLICKED);
    self->DISPACHER.dispatchEvent(clicked);
    sendReport(Path::url() + "sendData/moreappsClick" +
               queryPair("id_campaign", std::to_string(game.campaignId)) +
               queryPair("game_id", std::to_string(game.idGame)) +
               queryPair("master_id", std::to_string(self->master_id)) +
               queryPair("device_id", self->udid));
  });
}

void onKeyDown(LumaroState& s, rt::Event& e) {
  auto* key = dynamic_cast<rt::KeyboardEvent*>(&e);
  if (!key) return;
  if (key->key == rt::Key::Back) e.preventDefault();
  if (key->key != rt::Key::Back && key->key != rt::Key::Menu) return;
  if (s.moreGamesApp && s.moreGamesApp->isOpen()) {
    s.moreGamesApp->close();
    e.stopImmediatePropagation();
  }
}

}  // namespace

LumaroState::LumaroState() {
  getAuthLoadTimer.addEventListener(rt::TimerEvent::TIMER, [this](rt::Event&) {
    getAuthLoadTimer.reset();
    getAuthLoaded = 0;
  });
  moreGameListloadTimer.addEventListener(rt::TimerEvent::TIMER, [this](rt::Event&) {
    moreGameListloadTimer.reset();
    if (moreGameListloaded != 1) moreGameListloaded = 0;
  });
}

LumaroState::~LumaroState() {
  if (rt::Runtime* rt = rt::Runtime::current()) {
    for (const char* type : {rt::Event::DEACTIVATE, rt::Event::ACTIVATE,
                             rt::KeyboardEvent::KEY_DOWN, rt::Event::NETWORK_CHANGE})
      for (const rt::ListenerKey& k : appListeners) rt->app().removeListener(type, k);
    if (showDelay) rt->timers().clear(showDelay);
    // A game that ends before its second tick still records itself.
    if (installedSave && rt->timers().active(installedSave)) {
      rt->timers().clear(installedSave);
      if (storageInstalledGames) storageInstalledGames->saveAdded();
    }
    if (carouselKey) rt->frames().remove(*carouselKey);
  }
}

LumaroState& Lumaro::S() {
  auto& s = state();
  if (!s) s = std::make_unique<LumaroState>();
  return *s;
}

rt::EventDispatcher& Lumaro::DISPACHER() { return S().DISPACHER; }

void Lumaro::setMoreGamesAppMaker(MoreGamesAppMaker maker) { pendingMaker() = std::move(maker); }

void Lumaro::shutdown() {
  auto& s = state();
  if (!s) return;
  hide();
  s.reset();
  LumaroExtension::disposeService();
}

void Lumaro::init(const std::string& key, int bannerVersionA, int bannerAlignA) {
  LumaroState& s = S();
  s.bannerVersion = bannerVersionA;
  s.bannerAlign = bannerAlignA;
  s.params = Params{key, std::nullopt};
  if (s.inited) return;
  s.inited = true;

  rt::DeviceServices* device = rt::DeviceServices::current();
  rt::Runtime* rt = rt::Runtime::current();
  // The list is read now (the authorisation sends it); this game's key is written on the next
  // tick, after the first frame (or when the client goes before it).
  if (device) {
    s.storageInstalledGames = std::make_unique<StorageInstalledGames>(
        key, device->files(), device->stores(),
        rt ? StorageInstalledGames::Save::Later : StorageInstalledGames::Save::Now);
    if (rt && s.storageInstalledGames->unsaved()) {
      LumaroState* self = &s;
      s.installedSave = rt->timers().delay(0, [self] {
        self->installedSave = 0;
        self->storageInstalledGames->saveAdded();
      });
    }
  }
  if (pendingMaker()) {
    LumaroState* self = &s;
    MoreGamesCallbacks callbacks;
    callbacks.onClick = [self](const MoreAppsGame& g) { moreAppsClick(*self, g); };
    callbacks.onDismissed = [self] {
      rt::Event dismissed(MOREAPPS_DISMISSED);
      self->DISPACHER.dispatchEvent(dismissed);
    };
    s.moreGamesApp = pendingMaker()(key, std::move(callbacks));
    if (s.moreGamesApp && s.moreGamesApp->hasList()) s.moreGamesEnable = true;
  }

  getAuthHnd(s);

  if (rt) {
    rt::Application& app = rt->app();
    LumaroState* self = &s;
    s.appListeners.push_back(app.addEventListener(rt::Event::NETWORK_CHANGE, [self](rt::Event&) {
      if (!self->params.key.empty()) getAuthHnd(*self);
    }));
    s.networkListening = true;
  }

  try {
    LumaroExtension::init();
  } catch (const std::exception& e) {
    log(e.what());
  }

  s.moreGameListloaded = -1;
  s.moreGameListloadTimer.start();

  if (rt) {
    rt::Application& app = rt->app();
    LumaroState* self = &s;
    s.appListeners.push_back(app.addEventListener(
        rt::Event::DEACTIVATE, [self](rt::Event&) { self->appDeactivatedNow = true; }, false, 100));
    s.appListeners.push_back(app.addEventListener(
        rt::Event::ACTIVATE, [self](rt::Event&) { self->appDeactivatedNow = false; }, false, 100));
    s.appListeners.push_back(app.addEventListener(
        rt::KeyboardEvent::KEY_DOWN, [self](rt::Event& e) { onKeyDown(*self, e); }, false, 100));
  }
}

bool Lumaro::showMoreGamesApp(rt::DisplayObjectContainer& mc) {
  LumaroState& s = S();
  if (s.moreGameListloaded == 0) {
    s.moreGameListloaded = -1;
    s.moreGameListloadTimer.start();
    getMoreApps(s);
  }
  if (!s.moreGamesEnable) return false;
  if (!s.moreGamesApp) {
    log("no more-games screen in this build");
    return false;
  }
  rt::DisplayObjectContainer* stage = mc.stage();
  s.moreGamesApp->show(stage ? *stage : mc);
  sendReport(Path::url() + "sendData/moreappsImpression" +
             queryPair("id_campaigns", s.moreGamesAppList) +
             queryPair("master_id", std::to_string(s.master_id)) + queryPair("device_id", s.udid));
  return true;
}

// ---- Requests ----

namespace {
std::chrono::milliseconds answerTotal{15'000};
std::chrono::seconds answerLowSpeed{8};
}  // namespace

void setAnswerTimes(std::chrono::milliseconds total, std::chrono::seconds lowSpeed) {
  answerTotal = total;
  answerLowSpeed = lowSpeed;
}

rt::HttpLimits answerLimits() {
  rt::HttpLimits l;
  l.connectTimeout = std::chrono::seconds(10);
  l.totalTimeout = answerTotal;
  l.lowSpeedBytesPerSecond = 64;
  l.lowSpeedTime = answerLowSpeed;
  l.maxResponseBytes = kMaxAnswerBytes;
  l.maxRedirects = 3;
  return l;
}

rt::HttpLimits reportLimits() {
  rt::HttpLimits l = answerLimits();
  l.maxResponseBytes = 16 * 1024;
  return l;
}

rt::HttpLimits imageLimits() {
  rt::HttpLimits l = answerLimits();
  l.maxResponseBytes = 4u * 1024u * 1024u;
  return l;
}

void sendReport(const std::string& url) {
  if (rt::HttpClient* client = http()) client->get(url, {}, reportLimits()).detach();
}

void postClick(const std::string& gameId, const std::string& deviceId, std::int64_t campaignId,
               std::int64_t masterId) {
  rt::HttpClient* client = http();
  if (!client) return;
  client
      ->post(Path::url() + "sendData/click",
             {{"id_game", gameId},
              {"device_id", deviceId},
              {"creative_id", std::to_string(campaignId)},
              {"master_id", std::to_string(masterId)}},
             {}, reportLimits())
      .detach();
}

void getCampaign(LumaroState& s) {
  rt::HttpClient* client = http();
  if (!client) return;
  const std::string url = Path::url() + "campaign/view" + queryPair("key", s.params.key) +
                          queryPair("installed_games", installedGames(s));
  LumaroState* self = &s;
  s.campaignRequest = client->get(url,
                                  {[self](const rt::HttpResponse& r) {
                                     auto json = parseAnswer(r.body);
                                     auto set = json ? readBannerSet(*json) : std::nullopt;
                                     if (!set) {
                                       log("Lumaro.getCampaign: " + forLog(r.body));
                                       return;
                                     }
                                     receiveBannerSet(*self, std::move(*set));
                                   },
                                   [](const rt::HttpError&) {}},
                                  answerLimits());
}

}  // namespace sf::lumaro
