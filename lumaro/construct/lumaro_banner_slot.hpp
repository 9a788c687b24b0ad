#pragma once
// The placeholder a designer puts in art to reserve the banner's rectangle. On the stage it
// places the banner in itself, scaled from its design numbers (a horizontal or a vertical
// placeholder by its shape); leaving the stage removes the banner.
#include <memory>
#include <string>

#include "runtime/art/bound.hpp"

namespace sf::lumaro {

class LumaroBannerSlot : public rt::art::Clip {
 public:
  static constexpr const char* SYMBOL = "LumaroBannerSlot";
  // Design numbers of a vertical (v) and a horizontal (h) placeholder.
  static constexpr double v_b_w = 300, v_b_h = 780, v_c_x = 18, v_c_y = 28, v_c_w = 264,
                          v_c_h = 742, v_t_s = 242;
  static constexpr double h_b_w = 780, h_b_h = 300, h_c_x = 20, h_c_y = 20, h_c_w = 742,
                          h_c_h = 264, h_t_s = 242;

  explicit LumaroBannerSlot(const rt::art::ArtContext& art);
  ~LumaroBannerSlot() override;

  // The slot registered under the name of `mc`, or null.
  static std::shared_ptr<LumaroBannerSlot> getInstance(const rt::DisplayObject& mc);
  static void hide();
  // Places the banner again.
  void show();

 private:
  void onAdded(rt::Event&);
  void onRemoved(rt::Event&);
  double width_ = 0, height_ = 0;
  bool measured_ = false;
  std::string registeredAs_;
};

}  // namespace sf::lumaro
