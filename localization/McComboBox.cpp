/*
 * Builds a grid of language buttons above the picker and opens or closes it over successive
 * frames. The roll handlers only set `_selectPopUpShow`; tick(), registered while the picker is on
 * the stage, moves alpha, visibility and the picker's own frame towards that wish. Rows live in
 * `_arrBtn` and `langs_` under the same index, and `unnamed_` queues the indices whose names are
 * still unwritten. That queue is drained by two frame callbacks, tick() and the `naming_`
 * subscription, which also runs while the picker is off the stage. The table must be set before
 * languages are added, because rows added without one are not queued.
 */
#include "localization/McComboBox.hpp"

#include <algorithm>
#include <cmath>

#include "localization/localization.hpp"
#include "localization/text_case.hpp"
#include "localization/text_fit.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/gfx/shape.hpp"
#include "runtime/text/measure.hpp"

namespace sf {
namespace {

constexpr double kStep = 0.5;
constexpr double kRowHeight = 23;
constexpr double kFirstRowY = -26;

bool hasLabel(const rt::AnimatedSprite& s, const std::string& label) {
  const auto& ls = s.labels();
  return std::any_of(ls.begin(), ls.end(), [&](const auto& l) { return l.name == label; });
}

}  // namespace

// A column count below 1 is raised to 1, since addLang() divides by it.
McComboBox::McComboBox(const rt::art::Library& art,
                       std::function<void(const LocLanguage&)> eventChangeLang, int flagColumnNum,
                       std::string alignment)
    : rt::art::Clip(art, SYMBOL),
      _eventChangeLang(std::move(eventChangeLang)),
      _flagColumnNum(std::max(1, flagColumnNum)),
      _alignment(std::move(alignment)),
      _selectPopUp(std::make_shared<rt::Sprite>()),
      bridge_(std::make_shared<rt::Shape>()) {
  stop();
  _selectPopUp->alpha = 0;
  _selectPopUp->visible = false;
  _selectPopUp->addChild(bridge_);
  addChild(_selectPopUp);
  // Roll over and out count the pop-up as part of the picker, so moving into it keeps it open.
  addEventListener(rt::MouseEvent::ROLL_OVER, this, &McComboBox::over);
  addEventListener(rt::MouseEvent::ROLL_OUT, this, &McComboBox::out);
  addEventListener(rt::Event::ADDED_TO_STAGE, this, &McComboBox::onAdded);
  addEventListener(rt::Event::REMOVED_FROM_STAGE, this, &McComboBox::onRemoved);
}

McComboBox::~McComboBox() {
  // The runtime may already be gone when the picker is destroyed, hence the test.
  if (auto* r = rt::Runtime::current()) r->frames().remove(this, &McComboBox::tick);
}

std::shared_ptr<McComboBox> McComboBox::INS() {
  if (_arrBtn.size() < 2) return nullptr;
  return std::static_pointer_cast<McComboBox>(shared_from_this());
}

void McComboBox::onAdded(rt::Event& e) {
  if (e.target() == this) rt::Runtime::current()->frames().add(this, &McComboBox::tick);
}

void McComboBox::onRemoved(rt::Event& e) {
  if (e.target() == this) rt::Runtime::current()->frames().remove(this, &McComboBox::tick);
}

// The language is kept by address and captured by reference in the click handler, so it must
// outlive the picker.
void McComboBox::addLang(const LocLanguage& lang) {
  auto btn = library().makeAs<rt::AnimatedSprite>(BUTTON_SYMBOL);
  btn->stop();
  langs_.push_back(&lang);
  if (btn->getChildByName("txt") && _loc) {
    // The button is pushed further down, so the present size is the index it will get.
    unnamed_.push_back(_arrBtn.size());
    if (auto* runtime = rt::Runtime::current(); runtime && !naming_.active())
      naming_ = runtime->frames().every([this] {
        if (!unnamed_.empty() && faceReady(unnamed_.front())) writeNames(unnamed_.front() + 1);
        if (unnamed_.empty()) naming_.cancel();
      });
  }
  if (auto msk = btn->getChildByName("msk")) {
    // A raw pointer, because a shared one held by listeners on the button's own child would form a
    // cycle and keep the button alive.
    rt::AnimatedSprite* b = btn.get();
    msk->buttonMode = true;
    msk->addEventListener(rt::MouseEvent::CLICK, [this, &lang](rt::Event&) { choose(lang); });
    msk->addEventListener(rt::MouseEvent::MOUSE_OVER, [b](rt::Event&) {
      if (b->currentFrame() != 2) b->gotoAndStop(2);
    });
    msk->addEventListener(rt::MouseEvent::MOUSE_OUT, [b](rt::Event&) {
      if (b->currentFrame() != 1) b->gotoAndStop(1);
    });
  }
  if (auto flag = btn->child<rt::AnimatedSprite>("flag")) {
    if (hasLabel(*flag, lang.iconLabel)) {
      flag->gotoAndStop(lang.iconLabel);
    } else {
      flag->gotoAndStop(MISSING_FLAG);
      rt::log::write("!!!ERROR!!! [Localization.swc]:", "some flag movieclip is absent! ");
    }
  }
  _arrBtn.push_back(btn);
  // Rows fill left to right and stack upwards. With 3 columns and w = 40, i = 4 is row 1, column
  // 1: y is -26 - 23 = -49, and x is 40 when left-aligned or (150 - 120) / 2 + 40 = 55 otherwise.
  const int i = static_cast<int>(_arrBtn.size()) - 1;
  const int row = i / _flagColumnNum;
  const int column = i - _flagColumnNum * row;
  const int w = static_cast<int>(btn->width());
  btn->x = _alignment == Localization::MENU_ALIGNMENT_LEFT
               ? column * w
               : (150.0 - _flagColumnNum * w) / 2 + column * w;
  btn->y = kFirstRowY - row * kRowHeight;
  // Beneath every button already there, above the pop-up's hit area.
  _selectPopUp->addChildAt(btn, 1);
  fitBridge();
}

// One hit area under all buttons, down to the picker's top, so the pointer never falls into a
// gap between rows (or between the pop-up and the picker) on its way.
void McComboBox::fitBridge() {
  // Starting from 0 keeps the picker's origin inside the rectangle; as top is never positive, a
  // height of -top always ends it at y = 0.
  double left = 0, right = 0, top = 0;
  for (const auto& b : _arrBtn) {
    left = std::min(left, b->x);
    right = std::max(right, b->x + b->width());
    top = std::min(top, b->y);
  }
  auto& g = bridge_->graphics();
  g.clear();
  g.beginFill(0xFFFFFF, 1.0 / 255);
  g.drawRect(left, top, right - left, -top);
  g.endFill();
}

void McComboBox::redrawChosenLang(const LocLanguage& lang) {
  // Unlike addLang(), a missing flag label has no substitute here: the flag keeps the frame it was
  // on.
  if (auto flag = child<rt::AnimatedSprite>("flag"); flag && hasLabel(*flag, lang.iconLabel))
    flag->gotoAndStop(lang.iconLabel);
  if (auto txt = getChildByName("txt")) {
    txt->y = 0;
    if (_loc)
      _loc->writeInArea(*txt, loc::applyCase(lang.long_, Localization::CASE_UP, lang.tag), 1, 20);
  }
}

void McComboBox::choose(const LocLanguage& lang) {
  if (_eventChangeLang) _eventChangeLang(lang);
  // Closes at once instead of fading; with the pointer still over the picker, it opens again only
  // on the next roll over.
  _selectPopUp->alpha = 0;
  _selectPopUp->visible = false;
  _selectPopUpShow = false;
}

bool McComboBox::faceReady(std::size_t i) {
  auto txt = _arrBtn[i]->child<rt::TextField>("txt");
  // A row without a text field counts as ready, otherwise it would block the front of the queue.
  if (!txt) return true;
  rt::TextFormat f = txt->getTextFormat();
  f.bold = true;  // as writeInArea lays names out
  return rt::text::prepare(langs_[i]->long_, loc::styleOf(*txt, f));
}

void McComboBox::writeNames(std::size_t end) {
  // Indices are queued in rising order and taken from the front, so comparing the front alone with
  // `end` is enough.
  while (!unnamed_.empty() && unnamed_.front() < end) {
    std::size_t i = unnamed_.front();
    unnamed_.erase(unnamed_.begin());
    if (auto txt = _arrBtn[i]->getChildByName("txt"))
      _loc->writeInArea(*txt, langs_[i]->long_, 1, 12);
  }
}

void McComboBox::tick() {
  // When the pop-up is wanted, all missing names are written in this tick, before it is made
  // visible below.
  if (!unnamed_.empty()) writeNames(_selectPopUpShow ? _arrBtn.size() : unnamed_.front() + 1);
  if (!parent() || !visible) return;
  // Opening takes two ticks, alpha 0.5 then 1. Closing takes three: 0.5, 0, and one more that
  // clears `visible`, so frame 2 lasts until the fade is over.
  if (_selectPopUpShow) {
    _selectPopUp->visible = true;
    if (_selectPopUp->alpha < 1) _selectPopUp->alpha = std::min(1.0, _selectPopUp->alpha + kStep);
  } else if (_selectPopUp->alpha > 0) {
    _selectPopUp->alpha = std::max(0.0, _selectPopUp->alpha - kStep);
  } else if (_selectPopUp->visible) {
    _selectPopUp->visible = false;
  }
  int frame = _selectPopUp->visible ? 2 : 1;
  if (currentFrame() != frame) gotoAndStop(frame);
}

}  // namespace sf
