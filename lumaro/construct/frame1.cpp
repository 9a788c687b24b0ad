/*
 * Shows one promoted game and handles the click on it. The picture is loaded into `thumb` by a
 * separate call after construction, while a pointer release goes through the address check and
 * then openOutside, whose callback announces the click and posts the report.
 */
#include "lumaro/construct/frame1.hpp"

#include "lumaro/lumaro.hpp"
#include "lumaro/lumaro_state.hpp"
#include "lumaro/requests.hpp"
#include "lumaro/utils/outside.hpp"
#include "lumaro/utils/path.hpp"
#include "runtime/core/log.hpp"

namespace sf::lumaro {

Frame1::Frame1(std::string gameId, std::string icon, std::string udid, std::string campaignId,
               std::string marketUrl, std::int64_t masterId, double side)
    : gameId_(std::move(gameId)),
      icon_(std::move(icon)),
      udid_(std::move(udid)),
      campaignId_(std::move(campaignId)),
      marketUrl_(std::move(marketUrl)),
      masterId_(masterId),
      side_(side) {
  buttonMode = true;
  thumb->name = "thumb";
  addChild(thumb);
  addEventListener(rt::MouseEvent::MOUSE_UP, this, &Frame1::onRelease);
}

Frame1::~Frame1() = default;

void Frame1::load() {
  if (icon_.empty()) return;  // refused by the answer's reader
  loader_ = std::make_unique<LoadThumb>(Path::icon(icon_), thumb, false, false, side_, this);
}

void Frame1::resize(double side) {
  // Kept for a load() that comes later; without a picture the loops do nothing.
  side_ = side;
  for (int i = 0; i < thumb->numChildren(); ++i) thumb->getChildAt(i)->setWidth(side);
  for (int i = 0; i < thumb->numChildren(); ++i) thumb->getChildAt(i)->setHeight(side);
}

void Frame1::onRelease(rt::MouseEvent&) {
  // A refused address ends here: no page, no event and no report.
  if (!outsideAllowed(marketUrl_)) {
    rt::log::write("[Lumaro] ", "banner click on a store address that is not allowed: ignored");
    return;
  }
  // The click counts (and the shell goes quiet) only once a grown-up let the page open.
  openOutside(marketUrl_, [gameId = gameId_, udid = udid_, campaign = std::stoll(campaignId_),
                           master = masterId_](bool) {
    rt::Event clicked(Lumaro::BANNER_CLICKED);
    Lumaro::DISPACHER().dispatchEvent(clicked);
    postClick(gameId, udid, campaign, master);
  });
}

}  // namespace sf::lumaro
