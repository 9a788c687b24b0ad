#pragma once
// One promoted game's thumbnail: its ids, store address and report values, and the child
// `thumb` that receives the picture. A release of the pointer on it dispatches BANNER_CLICKED,
// posts the click report and opens the store, once the address passed the allow-list.
#include <cstdint>
#include <memory>
#include <string>

#include "lumaro/construct/load_thumb.hpp"
#include "runtime/core/container.hpp"
#include "runtime/core/input.hpp"

namespace sf::lumaro {

class Frame1 : public rt::Sprite {
 public:
  Frame1(std::string gameId, std::string icon, std::string udid, std::string campaignId,
         std::string marketUrl, std::int64_t masterId, double side);
  ~Frame1() override;

  const std::string& game_id() const { return gameId_; }
  const std::string& campaign_id() const { return campaignId_; }
  const std::string& marketUrl() const { return marketUrl_; }
  std::shared_ptr<rt::Sprite> thumb = std::make_shared<rt::Sprite>();

  // Starts loading the picture (after construction: the loader holds this object weakly).
  void load();
  // Sizes the loaded picture to side x side.
  void resize(double side);
  bool hasPicture() const { return thumb->numChildren() > 0; }

 private:
  void onRelease(rt::MouseEvent&);
  std::string gameId_, icon_, udid_, campaignId_, marketUrl_;
  std::int64_t masterId_;
  double side_;
  std::unique_ptr<LoadThumb> loader_;
};

}  // namespace sf::lumaro
