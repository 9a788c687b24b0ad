/*
 * Shows a long game list with a fixed set of row sprites and scrolls it by finger, arrow or fling.
 * The constructor builds the rows hidden, redraw gives them games, and show hooks up the pointer
 * listeners and displays the skin. Press and arrow listeners record state that enterFrame turns
 * into a speed; it then moves cont_ through step, which recycles rows two at a time. _arrBtn and
 * rowState_ run in parallel from the top slot to the bottom one, so a reordering must change both.
 */
#include "lumaro/more_games/view.hpp"

#include <cmath>
#include <cstdlib>

#include "lumaro/localization/loc_lumaro.hpp"
#include "runtime/core/input.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/core/stage.hpp"
#include "runtime/gfx/bitmap.hpp"
#include "runtime/text/text_field.hpp"

namespace sf::lumaro::moregames {

namespace {

constexpr int kContStart = 3 * View::BTN_H;

void removeFromParent(rt::DisplayObject& o) {
  if (auto* p = o.parent()) p->removeChild(&o);
}

template <class T>
std::shared_ptr<T> find(rt::DisplayObjectContainer& c, std::string_view path) {
  // For "mcHead.btnClose" the loop enters mcHead and then asks it for btnClose; a missing
  // container on the way gives nullptr.
  rt::DisplayObjectContainer* at = &c;
  while (true) {
    const auto dot = path.find('.');
    if (dot == std::string_view::npos) return at->child<T>(path);
    auto next = at->child<rt::DisplayObjectContainer>(path.substr(0, dot));
    if (!next) return nullptr;
    at = next.get();
    path = path.substr(dot + 1);
  }
}

void placeText(rt::DisplayObjectContainer& c, std::string_view path, const char* key) {
  auto field = find<rt::DisplayObject>(c, path);
  if (field && LocLUMARO::hasSharedServices())
    LocLUMARO::INS().locText(*field, key, 1, true, "caseUp");
}

}  // namespace

View::View(const rt::art::Library& art, ViewModel model) : art_(art), model_(std::move(model)) {
  skin_ = art_.makeAs<rt::Sprite>("McMoreGamesAppSkin");
  btnUp_ = skin_->child<rt::DisplayObject>("btnUp");
  btnDown_ = skin_->child<rt::DisplayObject>("btnDown");
  btnClose_ = find<rt::DisplayObject>(*skin_, "mcHead.btnClose");
  holder_ = std::make_shared<rt::Sprite>();
  holder_->y = -2 * BTN_H - 12;
  cont_ = std::make_shared<rt::Sprite>();
  cont_->y = kContStart;
  holder_->addChild(cont_);
  // Index 1 puts the rows above the skin's first child and below its others; an empty skin only
  // has index 0.
  skin_->addChildAt(holder_, std::min(1, skin_->numChildren()));
  for (int i = 0; i < ROWS; ++i) {
    auto row = art_.makeAs<rt::Sprite>("McMoreGamesAppBtn");
    row->y = i * BTN_H;
    row->visible = false;
    rt::Sprite* r = row.get();
    // Captures the sprite and not its slot, since recycling moves a row between slots. The pointer
    // is raw because a shared_ptr in the row's own listener would keep the row alive.
    row->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this, r](rt::Event&) { pressedRow_ = r; });
    row->addEventListener(rt::MouseEvent::MOUSE_UP,
                          [this, r](rt::Event& e) { onRowRelease(*r, e); });
    cont_->addChild(row);
    _arrBtn.push_back(row);
    rowState_.push_back(Row{i, {}, nullptr});
  }
  if (btnUp_)
    btnUp_->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event& e) {
      _scrollSpeedEnterFrame = -BTN_SCROLL_SPD;
      // A press that reached the container would set _press, and enterFrame would replace the
      // arrow's speed with the pointer's movement.
      e.stopPropagation();
    });
  if (btnDown_)
    btnDown_->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event& e) {
      _scrollSpeedEnterFrame = BTN_SCROLL_SPD;
      e.stopPropagation();
    });
  if (btnClose_)
    btnClose_->addEventListener(rt::MouseEvent::MOUSE_UP, [this](rt::Event&) {
      if (model_.closePressed) model_.closePressed();
    });
  buildTexts();
}

View::~View() {
  detachContainer();
  if (skin_) removeFromParent(*skin_);
}

void View::buildTexts() {
  placeText(*skin_, "mcHead.txt", LocLUMARO::IDS_TR_MORE_GAMES);
  for (auto& row : _arrBtn) {
    placeText(*row, "btnInstall.txt", LocLUMARO::IDS_TR_INSTALL);
    placeText(*row, "featured.txt", LocLUMARO::IDS_TR_NEW);
  }
}

// The listeners on the container hold this, so they must go before the view is destroyed or
// another container takes over.
void View::detachContainer() {
  if (container_) {
    if (pressKey_) container_->removeListener(rt::MouseEvent::MOUSE_DOWN, *pressKey_);
    if (releaseKey_) container_->removeListener(rt::MouseEvent::MOUSE_UP, *releaseKey_);
  }
  pressKey_.reset();
  releaseKey_.reset();
  container_ = nullptr;
}

void View::show(rt::DisplayObjectContainer& container) {
  // Registering again for the same container would run onPress and onRelease twice per event.
  if (container_ != &container) {
    detachContainer();
    container_ = &container;
    pressKey_ = container.addEventListener(rt::MouseEvent::MOUSE_DOWN,
                                           [this](rt::Event& e) { onPress(e); });
    releaseKey_ = container.addEventListener(rt::MouseEvent::MOUSE_UP,
                                             [this](rt::Event& e) { onRelease(e); });
  }
  setVisible(true);
}

bool View::visible() const { return skin_->parent() != nullptr; }

void View::setVisible(bool v) {
  _speedY = 0;
  _press = false;
  if (v) {
    skin_->x = 0;
    if (LocLUMARO::hasSharedServices()) {
      LocLUMARO::INS().loadCookiesOrUseOSlangOrSetDefault();
      LocLUMARO::INS().redrawTextFieldsText();
    }
    rt::DisplayObjectContainer* target = container_;
    if (target && target->stage()) target = target->stage();
    if (!target) return;
    // The axes scale separately, so a stage of another aspect ratio is filled by stretching.
    skin_->scaleX = rt::Stage::kWidth / DESIGN_W;
    skin_->scaleY = rt::Stage::kHeight / DESIGN_H;
    target->addChild(skin_);  // on top, also when already shown
  } else if (visible()) {
    skin_->x = 5000;
    removeFromParent(*skin_);
  }
}

int View::rowIndex(const rt::Sprite& row) const {
  for (std::size_t i = 0; i < _arrBtn.size(); ++i)
    if (_arrBtn[i].get() == &row) return rowState_[i].inx;
  return -1;
}

// Slots keep their indices and the scroll position stays, so the list is refreshed in place; rows
// past the end of a shorter list are hidden.
void View::redraw(const std::vector<std::string>& keys) {
  _arrGames = keys;
  for (std::size_t i = 0; i < _arrBtn.size(); ++i) redrawRow(i);
}

void View::redrawRow(std::size_t slot) {
  rt::Sprite& row = *_arrBtn[slot];
  Row& state = rowState_[slot];
  const auto title = row.child<rt::TextField>("txtTitle");
  if (state.inx < 0 || static_cast<std::size_t>(state.inx) >= _arrGames.size()) {
    row.visible = false;
    state.key.clear();
    if (title) title->setText("");
    return;
  }
  const std::string& key = _arrGames[static_cast<std::size_t>(state.inx)];
  const GameInfo* g = model_.record ? model_.record(key) : nullptr;
  // Clearing the key also makes onRowRelease ignore the row.
  if (!g) {
    row.visible = false;
    state.key.clear();
    return;
  }
  state.key = key;
  row.visible = true;
  if (title) title->setText(g->title);  // plain text, never markup
  if (auto badge = row.child<rt::DisplayObject>("featured")) badge->visible = g->featured != 0;
  auto ico = row.child<rt::DisplayObjectContainer>("ico");
  auto spinner = row.child<rt::DisplayObject>("loadingCircle");
  auto skeleton = ico ? ico->child<rt::DisplayObject>("skeleton") : nullptr;
  if (spinner) spinner->visible = true;
  if (skeleton) skeleton->visible = true;
  // A recycled row still carries the bitmap of the game it showed before.
  if (state.icon) {
    removeFromParent(*state.icon);
    state.icon.reset();
  }
  if (g->icon_bmp && ico) {
    auto bitmap = std::make_shared<rt::Bitmap>(g->icon_bmp, true);
    const double w = skeleton ? skeleton->width() : 92, h = skeleton ? skeleton->height() : 92;
    // Fits the picture to the skeleton: 184 pixels over a width of 92 give a scale of 0.5. An
    // empty bitmap would divide by zero.
    if (g->icon_bmp->width() > 0 && g->icon_bmp->height() > 0) {
      bitmap->scaleX = w / g->icon_bmp->width();
      bitmap->scaleY = h / g->icon_bmp->height();
    }
    ico->addChild(bitmap);
    state.icon = bitmap;
    if (spinner) spinner->visible = false;
    if (skeleton) skeleton->visible = false;
  }
}

// At scaleY 0.5 a pointer at 240 gives 480, so movement compares directly with BTN_H. Without a
// runtime the last position comes back, which makes the movement zero.
int View::pointerY() const {
  rt::Runtime* rt = rt::Runtime::current();
  if (!rt) return _mYLast;
  const double y = rt->input().pointer().y;
  // Design units; a screen squashed to nothing keeps the last position.
  if (!(skin_->scaleY > 0)) return _mYLast;
  return static_cast<int>(std::lround(y / skin_->scaleY));
}

void View::onPress(rt::Event&) {
  if (!visible()) return;
  // A second press while one is held must not reset the start point or the fling.
  if (_press) return;
  _press = true;
  _mYLast = pointerY();
  _speedYMax = 0;
}

void View::onRelease(rt::Event&) {
  _scrollSpeedEnterFrame = 0;
  _press = false;
  _scrolling = false;
}

// A tap counts only when press and release hit the same row with no scroll between. The event
// reaches the row before it bubbles to the container, so _scrolling still describes this gesture.
void View::onRowRelease(const rt::Sprite& row, rt::Event& e) {
  const bool same = pressedRow_ == &row;
  pressedRow_ = nullptr;
  if (!same || _scrolling || !visible()) return;
  std::size_t slot = 0;
  while (slot < _arrBtn.size() && _arrBtn[slot].get() != &row) ++slot;
  if (slot == _arrBtn.size()) return;
  const GameInfo* g =
      model_.record && !rowState_[slot].key.empty() ? model_.record(rowState_[slot].key) : nullptr;
  if (!g) return;
  // stopPropagation keeps onRelease from running for this event, so its resets are made here.
  _scrollSpeedEnterFrame = 0;
  _press = false;
  _scrolling = false;
  e.stopPropagation();
  const GameInfo chosen = *g;  // the handler may change the list
  if (model_.chosen) model_.chosen(chosen);
}

void View::enterFrame() {
  if (!visible()) return;
  const int n = static_cast<int>(_arrGames.size());
  // A held arrow sets the speed anew each frame; the 0.9 below turns 36 into 32.4, a step of 32
  // units.
  if (_scrollSpeedEnterFrame != 0) _speedY = _scrollSpeedEnterFrame;
  const bool fewRows = n <= VISIBLE_BUTTONS_ON_SCREEN;
  if (btnUp_) btnUp_->visible = !fewRows && cont_->y < kContStart;
  // The lower arrow hides a little before the stop: with 20 games at -1254.4, while the list ends
  // at -1333.
  if (btnDown_) btnDown_->visible = !fewRows && cont_->y > -BTN_H * (n - ROWS + 2) + 1.2 * BTN_H;

  if (++spinnerFrame_ >= SPINNER_FRAMES) spinnerFrame_ = 1;
  for (auto& row : _arrBtn) {
    if (!row->visible) continue;
    auto spinner = row->child<rt::AnimatedSprite>("loadingCircle");
    if (spinner && spinner->visible) spinner->gotoAndStop(spinnerFrame_);
  }

  if (_press) {
    const int y = pointerY();
    _speedY = _mYLast - y;
    _mYLast = y;
    if (std::abs(_speedY) > std::abs(_speedYMax)) _speedYMax = _speedY;
  } else {
    _speedY *= 0.9;
  }
  // On release the fling takes the strongest recent movement. A move of 40 leaves _speedYMax at 20
  // after its frame, so a release in the next frame starts at 20; a resting finger halves it
  // further each frame.
  if (!_press && _pressLast) _speedY = _speedYMax;
  _pressLast = _press;
  _speedYMax *= 0.5;
  if (_press && std::abs(_speedY) > 3) _scrolling = true;

  if (std::abs(_speedY) < 1) return;
  const int sign = _speedY > 0 ? 1 : -1;
  const double magnitude = std::abs(_speedY);
  // Splits a fast move so that no step exceeds one row: 300 becomes 128, 128 and 44. step recycles
  // at most once per direction, so a far longer step could leave _shiftY out of range.
  const int whole = static_cast<int>(magnitude / BTN_H);
  for (int i = 0; i < whole; ++i) step(sign * BTN_H);
  step(sign * static_cast<int>(magnitude - whole * BTN_H));
}

// _shiftY follows cont_->y but is corrected by two rows at each recycle. It ends a step between
// -256 and 256, and crossing either end calls for two more rows.
void View::step(int d) {
  const int n = static_cast<int>(_arrGames.size());
  cont_->y -= d;
  _shiftY -= d;
  if (n <= ROWS) {
    // A short list stops with its last row's bottom at 959 of 960 design units. For 7 games k is
    // 1, so cont_ stops at 331 after starting at 384. With 6 or fewer, _shiftY lands above 256 and
    // shiftBottomToTop restores the start.
    const int k = VISIBLE_BUTTONS_ON_SCREEN - n;
    if (_shiftY < k * BTN_H + BTN_BORDER_OFFSET) {
      _shiftY = k * BTN_H + BTN_BORDER_OFFSET;
      cont_->y = (k + 1) * BTN_H + BTN_BORDER_OFFSET;
    }
  }
  if (_shiftY < -2 * BTN_H) {
    shiftTopToBottom();
    _shiftY += 2 * BTN_H;
  }
  if (_shiftY > 2 * BTN_H) {
    shiftBottomToTop();
    _shiftY -= 2 * BTN_H;
  }
}

void View::shiftTopToBottom() {
  const int n = static_cast<int>(_arrGames.size());
  // No game is left below the last slot. The caller adds two rows to -4 * BTN_H, which leaves
  // _shiftY at the lower edge, so further steps down come here again.
  if (ROWS + _glbTop >= n) {
    _shiftY = -4 * BTN_H;
    const double limit = -BTN_H * (n - ROWS + 2) + BTN_BORDER_OFFSET;
    if (cont_->y < limit) cont_->y = limit;
    return;
  }
  for (int t = 0; t < 2; ++t) {
    ++_glbTop;
    auto row = _arrBtn.front();
    Row state = rowState_.front();
    _arrBtn.erase(_arrBtn.begin());
    rowState_.erase(rowState_.begin());
    row->y += ROWS * BTN_H;
    // With 20 games _glbTop can reach 10; the last slot then gets index 20, past the end, and
    // redrawRow hides it.
    state.inx = _glbTop + ROWS - 1;
    _arrBtn.push_back(row);
    rowState_.push_back(state);
    redrawRow(_arrBtn.size() - 1);
  }
}

void View::shiftBottomToTop() {
  // At the top the caller's correction leaves _shiftY at 2 * BTN_H. The initial 4 * BTN_H also
  // passes through here on the first step.
  if (_glbTop <= 0) {
    cont_->y = kContStart;
    _shiftY = 4 * BTN_H;
    return;
  }
  for (int t = 0; t < 2; ++t) {
    --_glbTop;
    auto row = _arrBtn.back();
    Row state = rowState_.back();
    _arrBtn.pop_back();
    rowState_.pop_back();
    row->y -= ROWS * BTN_H;
    state.inx = _glbTop;
    _arrBtn.insert(_arrBtn.begin(), row);
    rowState_.insert(rowState_.begin(), state);
    redrawRow(0);
  }
}

}  // namespace sf::lumaro::moregames
