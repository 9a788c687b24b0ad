#include "lumaro/construct/lumaro_banner_slot.hpp"

#include <cmath>
#include <map>

#include "lumaro/lumaro.hpp"
#include "lumaro/lumaro_publisher.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"

namespace sf::lumaro {

namespace {
std::map<std::string, std::weak_ptr<LumaroBannerSlot>>& registry() {
  static std::map<std::string, std::weak_ptr<LumaroBannerSlot>> r;
  return r;
}
}  // namespace

LumaroBannerSlot::LumaroBannerSlot(const rt::art::ArtContext& art) : rt::art::Clip(art) {
  addEventListener(rt::Event::ADDED_TO_STAGE, this, &LumaroBannerSlot::onAdded);
  addEventListener(rt::Event::REMOVED_FROM_STAGE, this, &LumaroBannerSlot::onRemoved);
}

LumaroBannerSlot::~LumaroBannerSlot() {
  auto it = registry().find(registeredAs_);
  if (it != registry().end() && it->second.expired()) registry().erase(it);
}

std::shared_ptr<LumaroBannerSlot> LumaroBannerSlot::getInstance(const rt::DisplayObject& mc) {
  auto it = registry().find(mc.name);
  return it == registry().end() ? nullptr : it->second.lock();
}

void LumaroBannerSlot::hide() {
  try {
    Lumaro::hide();
  } catch (const std::exception& e) {
    rt::log::write("[Lumaro] ", e.what());
  }
}

void LumaroBannerSlot::onAdded(rt::Event& e) {
  if (e.target() != this) return;
  if (auto* p = parent()) {
    registeredAs_ = p->name;
    registry()[registeredAs_] = std::static_pointer_cast<LumaroBannerSlot>(shared_from_this());
  }
  show();
}

void LumaroBannerSlot::onRemoved(rt::Event& e) {
  if (e.target() == this) hide();
}

void LumaroBannerSlot::show() {
  auto button = child<rt::DisplayObject>("lumaro_btn");
  if (!measured_) {
    width_ = width();
    height_ = height();
    measured_ = true;
    scaleX = scaleY = 1;
    if (button) {
      button->setWidth(width_);
      button->setHeight(height_);
      button->visible = false;
    }
  }
  const bool horizontal = width_ > height_;
  const double bw = horizontal ? h_b_w : v_b_w, bh = horizontal ? h_b_h : v_b_h;
  const double rW = width_ / bw, rH = height_ / bh;
  if (horizontal)
    Lumaro::show(Lumaro::HORIZONTAL, 0, 0, width_, height_, *this, std::floor(h_c_x * rW),
                 std::floor(h_c_y * rH), std::floor(h_c_w * rW), std::floor(h_c_h * rH),
                 std::floor(h_t_s * rH));
  else
    Lumaro::show(Lumaro::VERTICAL, 0, 0, width_, height_, *this, std::floor(v_c_x * rW),
                 std::floor(v_c_y * rH), std::floor(v_c_w * rW), std::floor(v_c_h * rH),
                 std::floor(v_t_s * rH));
}

void registerLumaroClips(rt::art::Library& art) {
  art.registerClass<LumaroBannerSlot>(LumaroBannerSlot::SYMBOL);
  Lumaro::setArt(art);
}

}  // namespace sf::lumaro
