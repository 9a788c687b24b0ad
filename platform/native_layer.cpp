/*
 * Keeps one sprite as the top child of the stage by listening for additions and moving itself back
 * to the end of the child list. Cards are shown and hidden as its children, so they rise with it.
 * It holds the stage by plain pointer, so detach() has to run while the stage still exists.
 */
#include "platform/native_layer.hpp"

#include "runtime/core/runtime.hpp"

namespace sf::platform {

std::shared_ptr<NativeLayer> NativeLayer::attach(rt::Stage& stage) {
  auto layer = std::make_shared<NativeLayer>();
  layer->name = NAME;
  layer->stage_ = &stage;
  stage.addChild(layer);
  stage.addEventListener(rt::Event::ADDED, layer.get(), &NativeLayer::raise);
  return layer;
}

NativeLayer::~NativeLayer() { detach(); }

void NativeLayer::detach() {
  // Makes a second call harmless, as when the destructor follows an explicit detach().
  if (!stage_) return;
  stage_->removeEventListener(rt::Event::ADDED, this, &NativeLayer::raise);
  if (parent() == stage_) stage_->removeChild(this);
  stage_ = nullptr;
}

// Anything added straight onto the stage goes under the layer.
void NativeLayer::raise(rt::Event& e) {
  auto* added = dynamic_cast<rt::DisplayObject*>(e.target());
  // Additions deeper in the tree do not change the stage's own order, and the layer's own addition
  // needs no answer.
  if (!stage_ || !added || added == this || added->parent() != stage_ || parent() != stage_) return;
  stage_->setChildIndex(this, stage_->numChildren() - 1);
}

void NativeLayer::prepare(const rt::DisplayObjectPtr& card) {
  auto* r = rt::Runtime::current();
  if (!card || !r) return;
  // Untransformed, as the layer stands on the stage.
  auto holder = std::make_shared<rt::Sprite>();
  holder->addChild(card);
  r->requestPrepare(holder);
}

void NativeLayer::show(const rt::DisplayObjectPtr& card) {
  if (card) addChild(card);
}

void NativeLayer::hide(const rt::DisplayObject* card) {
  // A null card, or one that now has another parent, is left alone.
  if (showing(card)) removeChild(card);
}

}  // namespace sf::platform
