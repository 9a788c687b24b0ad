/*
 * Draws the panel's buttons and stacks them in a column. A button's size comes from its label's
 * text, so the text is set before the first drawing. The column's layout gives each button its
 * width, which redraws it, and then its place.
 */
#include "ads/rate_prompt_panel.hpp"

#include "runtime/core/input.hpp"

namespace sf {

PanelButton::PanelButton(Command command) : command_(std::move(command)) {
  buttonMode = true;
  back_ = std::make_shared<rt::Shape>();
  addChild(back_);
  label_ = std::make_shared<rt::TextField>();
  label_->selectable = false;
  label_->mouseEnabled = false;
  rt::TextFormat f;
  f.size = 32;
  f.color = 0xFFFFFF;
  label_->setDefaultTextFormat(f);
  label_->setText(command_.getLabel());
  label_->setBoxSize(label_->textWidth() + 2 * rt::TextField::kGutter,
                     label_->textHeight() + 2 * rt::TextField::kGutter);
  addChild(label_);
  addEventListener(rt::MouseEvent::CLICK, this, &PanelButton::onClick);
  redraw();
}

PanelButton::~PanelButton() { dispose(); }

void PanelButton::dispose() {
  removeEventListener(rt::MouseEvent::CLICK, this, &PanelButton::onClick);
}

void PanelButton::onClick(rt::Event&) { command_.execute(); }

void PanelButton::setButtonWidth(double w) {
  width_ = w;
  redraw();
}

void PanelButton::redraw() {
  const double lw = label_->textWidth(), lh = label_->textHeight();
  // A label 200 wide and 40 high gives a button 220 by 44, with the label's box starting 2 below
  // the top.
  const double w = width_ > 0 ? width_ : lw * 1.1;
  auto& g = back_->graphics();
  g.clear();
  g.lineStyle(2, 0x000000);
  g.beginFill(0x444444);
  g.drawRoundRect(0, 0, w, lh * 1.1, lh * 0.4);
  g.endFill();
  label_->x = (w - label_->boxWidth()) / 2;
  label_->y = lh * 0.05;
}

void ButtonLayout::attach(rt::DisplayObjectContainer& parent) {
  for (auto& b : buttons_) parent.addChild(b);
}

void ButtonLayout::layout() {
  double y = area_.y;
  for (auto& b : buttons_) {
    b->setButtonWidth(area_.width - 2 * padding_);
    b->x = area_.x + padding_;
    // With the area at y 100, padding 10 and buttons 44 high, the first stands at 110 and the
    // second at 164.
    y += padding_;
    b->y = y;
    y += b->buttonHeight();
  }
}

}  // namespace sf
