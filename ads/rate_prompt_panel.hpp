#pragma once
// The rating prompt's diagnostic panel for trying the dialog on a device: a status line and a
// column of buttons (show the dialog, count an event, reset the conditions). The game never
// opens it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/container.hpp"
#include "runtime/core/geometry.hpp"
#include "runtime/gfx/shape.hpp"
#include "runtime/text/text_field.hpp"

namespace sf {

class Command {
 public:
  Command(std::string label, std::function<void()> callback)
      : label_(std::move(label)), callback_(std::move(callback)) {}
  const std::string& getLabel() const { return label_; }
  void execute() const {
    if (callback_) callback_();
  }

 private:
  std::string label_;
  std::function<void()> callback_;
};

// A rounded button with its label that runs its command when clicked.
class PanelButton : public rt::Sprite {
 public:
  explicit PanelButton(Command command);
  ~PanelButton() override;
  // A width of 0 takes the label's width and a tenth more.
  void setButtonWidth(double w);
  double buttonHeight() const { return label_->textHeight() * 1.1; }
  void dispose();

 private:
  void redraw();
  void onClick(rt::Event&);
  Command command_;
  std::shared_ptr<rt::TextField> label_;
  rt::ShapePtr back_;
  double width_ = 0;
};

// Buttons in a column inside a rectangle, `padding` from its sides and from each other.
class ButtonLayout {
 public:
  ButtonLayout(rt::Rect area, double padding) : area_(area), padding_(padding) {}
  int addButton(std::shared_ptr<PanelButton> b) {
    buttons_.push_back(std::move(b));
    return static_cast<int>(buttons_.size());
  }
  void attach(rt::DisplayObjectContainer& parent);
  void layout();
  const std::vector<std::shared_ptr<PanelButton>>& buttons() const { return buttons_; }

 private:
  rt::Rect area_;
  double padding_;
  std::vector<std::shared_ptr<PanelButton>> buttons_;
};

}  // namespace sf
