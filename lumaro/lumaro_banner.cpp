// The cross-promotion banner: placement, the two layouts, the carousel and its impressions.
#include <algorithm>
#include <cmath>

#include "localization/text_case.hpp"
#include "lumaro/banner_internal.hpp"
#include "lumaro/construct/background.hpp"
#include "lumaro/construct/frame1.hpp"
#include "lumaro/localization/loc_lumaro.hpp"
#include "lumaro/lumaro.hpp"
#include "lumaro/requests.hpp"
#include "lumaro/utils/path.hpp"
#include "runtime/art/library.hpp"
#include "runtime/core/animated_sprite.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/core/stage.hpp"
#include "runtime/gfx/shape.hpp"

namespace sf::lumaro {

namespace {

constexpr const char* kTag = "[Lumaro] ";
constexpr double kDesignWidth = 290, kDesignHeight = 240;
constexpr double kTurnSeconds = 5;
constexpr int kLayout2Side = 140;

std::optional<rt::art::Library>& art() {
  static std::optional<rt::art::Library> a;
  return a;
}

void removeFromParent(rt::DisplayObject& o) {
  if (auto* p = o.parent()) p->removeChild(&o);
}

std::shared_ptr<rt::AnimatedSprite> childClip(rt::DisplayObjectContainer& c, const char* name) {
  return c.child<rt::AnimatedSprite>(name);
}

void replay(rt::DisplayObjectContainer& banner, const char* name) {
  if (auto clip = childClip(banner, name)) clip->gotoAndPlay(1);
}

void stopClip(rt::DisplayObjectContainer& banner, const char* name) {
  if (auto clip = childClip(banner, name)) clip->stop();
}

std::string languageTag() {
  if (!LocLUMARO::hasSharedServices()) return {};
  const LocLanguage* now = LocLUMARO::INS().langNow();
  return now ? now->tag : std::string();
}

void reportImpression(LumaroState& s, const BannerGame& g) {
  const std::string pair = g.pair();
  auto& sent = s.bannerAlreadySendedImpressions;
  if (std::find(sent.begin(), sent.end(), pair) != sent.end()) return;
  sent.push_back(pair);
  sendReport(Path::url() + "sendData/impression" +
             queryPair("id_campaign", std::to_string(g.campaignId)) +
             queryPair("master_id", std::to_string(s.master_id)) + queryPair("device_id", s.udid) +
             queryPair("game_id", std::to_string(g.gameId)));
}

void showNextBannerIcon(LumaroState& s, int step, bool replayShine = true) {
  if (!s.dataLoaded || s.dataLoaded->games.empty() || !s.bannerMc) return;
  const BannerSet& set = *s.dataLoaded;
  rt::DisplayObjectContainer& mc = *s.bannerMc;
  if (step == 0) {
    replay(mc, "bee");
    replay(mc, "fx");
  }
  const int count = static_cast<int>(set.games.size());
  s.iconInxNow += step;
  if (s.iconInxNow >= count) s.iconInxNow = 0;
  if (s.iconInxNow < 0) s.iconInxNow = count - 1;
  const BannerGame& game = set.games[static_cast<std::size_t>(s.iconInxNow)];

  std::shared_ptr<Frame1> picked;
  for (std::size_t i = 0; i < std::min<std::size_t>(3, s.icons.size()); ++i) {
    auto& t = s.icons[i];
    if (!t) continue;
    removeFromParent(*t);
    if (t->campaign_id() == std::to_string(game.campaignId) &&
        t->game_id() == std::to_string(game.gameId))
      picked = t;
  }
  if (auto txt = mc.child<rt::DisplayObject>("txt"); txt && LocLUMARO::hasSharedServices())
    LocLUMARO::INS().writeInArea(*txt, loc::applyCase(game.name, "caseUp", languageTag()), 1, 15);
  reportImpression(s, game);
  auto ico = mc.child<rt::DisplayObjectContainer>("icoCont");
  if (picked && ico) {
    picked->x = 0;
    picked->y = 0;
    picked->resize(kLayout2Side);
    ico->addChild(picked);
    if (auto osv = ico->child<rt::AnimatedSprite>("osv"); osv && replayShine) {
      ico->bringToFront(osv.get());
      osv->gotoAndPlay(1);
    }
  }
}

void carousel(LumaroState& s) {
  if (!s.bannerMc || s.appDeactivatedNow) return;
  rt::DisplayObjectContainer& mc = *s.bannerMc;
  if (!mc.visible || !mc.parent() || !mc.stage()) return;
  const double dt = 1.0 / (mc.stage()->frameRate + 0.001);
  if (s.carouselPause > 0) {
    s.carouselPause -= dt;
    return;
  }
  s.carouselTime += dt;
  if (s.carouselTime >= kTurnSeconds) {
    s.carouselTime = 0;
    showNextBannerIcon(s, 1);
  }
}

std::shared_ptr<rt::DisplayObjectContainer> makeBannerMc(LumaroState& s) {
  if (!art() || !art()->has("McLumaroBanner")) {
    rt::log::write(kTag, "no banner art");
    return nullptr;
  }
  auto mc = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(art()->make("McLumaroBanner"));
  if (!mc) return nullptr;
  LumaroState* self = &s;
  auto arrow = [&](const char* name, int step) {
    if (auto b = mc->child<rt::DisplayObject>(name)) {
      b->buttonMode = true;
      b->addEventListener(rt::MouseEvent::CLICK, [self, step](rt::Event&) {
        showNextBannerIcon(*self, step);
        self->carouselPause = kTurnSeconds;
      });
    }
  };
  arrow("btnRight", 1);
  arrow("btnLeft", -1);
  if (rt::Runtime* rt = rt::Runtime::current())
    s.carouselKey = rt->frames().add([self] { carousel(*self); });
  if (auto caption = mc->child<rt::DisplayObject>("txtMG");
      caption && LocLUMARO::hasSharedServices())
    LocLUMARO::INS().locText(*caption, LocLUMARO::IDS_TR_MORE_GAMES, 1, true, "caseUp");
  return mc;
}

std::shared_ptr<rt::Sprite> thumbsArea(const Placement& p) {
  auto area = std::make_shared<rt::Sprite>();
  auto fill = std::make_shared<rt::Shape>();
  fill->graphics().beginFill(0xFFFFFF, 0);
  fill->graphics().drawRect(0, 0, p.cont_width, p.cont_height);
  fill->graphics().endFill();
  area->addChild(fill);
  area->x = p.cont_x;
  area->y = p.cont_y;
  return area;
}

void removeFrame(LumaroState& s) {
  if (s.back) {
    if (s._thumbsContainer) s.back->removeChild(s._thumbsContainer.get());
    removeFromParent(*s.back);
  }
  s.back.reset();
  s._thumbsContainer.reset();
}

void constructV2(LumaroState& s, rt::DisplayObjectContainer& host, const Placement& p) {
  removeFrame(s);
  s.back = std::make_shared<rt::Sprite>();
  s.back->x = p.x;
  s.back->y = p.y;
  s._thumbsContainer = thumbsArea(p);
  s.back->addChild(s._thumbsContainer);
  host.addChild(s.back);
  if (!s.bannerMc) s.bannerMc = makeBannerMc(s);
  if (!s.bannerMc) return;
  rt::DisplayObjectContainer& mc = *s.bannerMc;
  double scale;
  if (p.type == Lumaro::VERTICAL) {
    scale = p.cont_width / kDesignWidth;
    mc.x = p.width / 2;
    mc.y = s.bannerAlign == -1  ? 0
           : s.bannerAlign == 1 ? p.height - kDesignHeight * scale
                                : p.height / 2 - kDesignHeight * scale / 2;
  } else {
    scale = p.cont_height * 1.15 / kDesignHeight;
    mc.y = 0;
    mc.x = s.bannerAlign == -1  ? kDesignWidth * scale / 2
           : s.bannerAlign == 1 ? p.width - kDesignWidth * scale / 2
                                : p.width / 2;
  }
  mc.scaleX = mc.scaleY = scale;
  s.back->addChild(s.bannerMc);
  s.bannerAlreadySendedImpressions.clear();
  s.carouselPause = 0;
  s.carouselTime = 0;
  s.iconInxNow = 0;
  showNextBannerIcon(s, 0);
}

void constructV1(LumaroState& s, rt::DisplayObjectContainer& host, Placement p) {
  removeFrame(s);
  const BannerSet& set = *s.dataLoaded;
  std::string pairs;
  for (int i = 0; i < set.total; ++i) {
    if (!pairs.empty()) pairs.push_back(',');
    pairs += set.games[static_cast<std::size_t>(i)].pair();
  }
  sendReport(Path::url() + "sendData/impression/" + queryPair("id_campaigns", pairs) +
             queryPair("master_id", std::to_string(s.master_id)) + queryPair("device_id", s.udid));

  const bool horizontal = p.type == Lumaro::HORIZONTAL;
  const double length = horizontal ? p.cont_width : p.cont_height;
  const double across = horizontal ? p.cont_height : p.cont_width;
  if (p.thumb_size == 0 || 3 * p.thumb_size > length) p.thumb_size = (length - 5) / 3;
  if (p.thumb_size > across) p.thumb_size = across;
  const double gap = (length - 3 * p.thumb_size) / 4;
  s._thumbSeparation = gap;
  for (auto& t : s.icons)
    if (t) t->resize(p.thumb_size);

  s.back = std::make_shared<rt::Sprite>();
  s.back->x = p.x;
  s.back->y = p.y;
  if (auto bg = horizontal ? s.bgH : s.bgV) {
    bg->setWidth(p.width);
    bg->setHeight(p.height);
    s.back->addChild(bg);
  }
  s._thumbsContainer = thumbsArea(p);
  s.back->addChild(s._thumbsContainer);
  const double step = p.thumb_size + gap;
  const double offset = (length - 3 * step + gap) / 2;
  for (int i = std::min<int>(2, static_cast<int>(s.icons.size()) - 1); i >= 0; --i) {
    auto& t = s.icons[static_cast<std::size_t>(i)];
    if (!t) continue;
    t->x = horizontal ? step * i + offset : (p.cont_width - p.thumb_size) / 2;
    t->y = horizontal ? (p.cont_height - p.thumb_size) / 2 : step * i + offset;
    s._thumbsContainer->addChild(t);
  }
  host.addChild(s.back);
}

// The banner's build, 100 ms after show().
void build(LumaroState& s) {
  s.showDelay = 0;
  auto host = s.rootRef.lock();
  if (host && s.dataNextLoaded && !s.dataNextLoaded->games.empty() && s.params.placement) {
    s.dataLoaded = std::move(s.dataNextLoaded);
    s.dataNextLoaded.reset();
    std::swap(s.icons, s.iconsNext);
    s.iconsNext.clear();
    if (s.bannerVersion == 1)
      constructV1(s, *host, *s.params.placement);
    else
      constructV2(s, *host, *s.params.placement);
  }
  getCampaign(s);
}

}  // namespace

void receiveBannerSet(LumaroState& s, BannerSet set) {
  s.iconsNext.clear();
  const double side =
      s.bannerVersion == 1 && s.params.placement ? s.params.placement->thumb_size : kLayout2Side;
  for (int i = 0; i < set.total; ++i) {
    const BannerGame& g = set.games[static_cast<std::size_t>(i)];
    auto thumb = std::make_shared<Frame1>(std::to_string(g.gameId), g.icon, s.udid,
                                          std::to_string(g.campaignId), g.marketUrl, s.master_id,
                                          side > 0 ? side : kLayout2Side);
    thumb->load();
    s.iconsNext.push_back(std::move(thumb));
  }
  s.dataNextLoaded = std::move(set);
}

void makeBackgrounds(LumaroState& s, const std::string& imageH, const std::string& imageV) {
  s.bgH = std::make_shared<Background>(true, imageH);
  s.bgV = std::make_shared<Background>(false, imageV);
  s.bgH->load();
  s.bgV->load();
}

void closeMoreGames(LumaroState& s) {
  if (s.moreGamesApp && s.moreGamesApp->isOpen()) s.moreGamesApp->close();
}

void Lumaro::setArt(const rt::art::Library& library) { art() = library; }

void Lumaro::show(const std::string& type, double x, double y, double width, double height,
                  rt::DisplayObjectContainer& host, double containerX, double containerY,
                  double containerWidth, double containerHeight, double thumbSize) {
  LumaroState& s = S();
  if (s.back || s.showDelay) hide();
  std::string kind = type;
  if (kind != HORIZONTAL && kind != VERTICAL) {
    rt::log::write(kTag,
                   "Lumaro.construct: You need enter a valid type, it can be 'horizontal' or "
                   "'vertical'. Taken as horizontal.");
    kind = HORIZONTAL;
  }
  s.root = &host;
  s.rootRef = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(host.shared_from_this());
  s.params.placement = Placement{
      kind,     x, y, width, height, containerX, containerY, containerWidth, containerHeight,
      thumbSize};
  rt::Runtime* rt = rt::Runtime::current();
  if (!rt) return;
  LumaroState* self = &s;
  s.showDelay = rt->timers().delay(100, [self] { build(*self); });
}

bool Lumaro::hide() {
  LumaroState& s = S();
  if (s.showDelay) {
    if (rt::Runtime* rt = rt::Runtime::current()) rt->timers().clear(s.showDelay);
    s.showDelay = 0;
  }
  closeMoreGames(s);
  s.dataLoaded.reset();
  for (auto& t : s.icons)
    if (t) removeFromParent(*t);
  s.icons.clear();
  if (s.bannerMc) {
    stopClip(*s.bannerMc, "bee");
    stopClip(*s.bannerMc, "fx");
  }
  removeFrame(s);
  s.root = nullptr;
  s.rootRef.reset();
  return false;
}

void Lumaro::iconLoadedUpdBanner(Frame1&) {
  LumaroState& s = S();
  if (s.bannerMc && s.bannerMc->visible && s.bannerMc->stage()) showNextBannerIcon(s, 0, false);
}

}  // namespace sf::lumaro
