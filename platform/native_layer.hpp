#pragma once
// Where native things appear: a layer that stays above everything the game puts on the stage
// (the ad service's black cover included), as a phone's own windows stand above the app.
#include <memory>

#include "runtime/core/container.hpp"
#include "runtime/core/stage.hpp"

namespace sf::platform {

class NativeLayer : public rt::Sprite {
 public:
  static constexpr const char* NAME = "nativeLayer";

  // Puts a new layer on top of the stage; it keeps itself there.
  static std::shared_ptr<NativeLayer> attach(rt::Stage& stage);
  ~NativeLayer() override;
  // Takes the layer off its stage for good (before the stage goes).
  void detach();

  // Asks the renderer ahead for the pictures of a card the layer will show. The request holds
  // the card in a holder of its own, which the card leaves as it shows: once shown and closed,
  // nothing keeps its pictures.
  static void prepare(const rt::DisplayObjectPtr& card);
  void show(const rt::DisplayObjectPtr& card);
  void hide(const rt::DisplayObject* card);
  bool showing(const rt::DisplayObject* card) const { return card && card->parent() == this; }

  const char* typeName() const override { return "NativeLayer"; }

 private:
  void raise(rt::Event& e);
  rt::Stage* stage_ = nullptr;
};

}  // namespace sf::platform
