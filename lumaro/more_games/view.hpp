#pragma once
// The more-games screen: the skin McMoreGamesAppSkin scaled to the stage, 11 recycled rows
// McMoreGamesAppBtn in `_cont`, the arrows, the spinners, and touch scrolling with fling. The
// rows read their records from the model; a chosen row goes to the model's click handler.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lumaro/more_games/game_info.hpp"
#include "runtime/art/library.hpp"
#include "runtime/core/animated_sprite.hpp"
#include "runtime/core/container.hpp"
#include "runtime/core/events.hpp"

namespace sf::lumaro::moregames {

struct ViewModel {
  std::function<const GameInfo*(const std::string& key)> record;
  std::function<void(const GameInfo&)> chosen;
  std::function<void()> closePressed;
};

class View {
 public:
  static constexpr int BTN_H = 128;
  static constexpr int BTN_BORDER_OFFSET = 75;
  static constexpr int BTN_SCROLL_SPD = 36;
  static constexpr int VISIBLE_BUTTONS_ON_SCREEN = 8;
  static constexpr int ROWS = 11;  // _btnH
  static constexpr int SPINNER_FRAMES = 20;
  static constexpr double DESIGN_W = 1280, DESIGN_H = 960;

  View(const rt::art::Library& art, ViewModel model);
  ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  void show(rt::DisplayObjectContainer& container);
  void redraw(const std::vector<std::string>& keys);
  bool visible() const;
  void setVisible(bool v);

  // One frame of the screen (the model calls it every frame).
  void enterFrame();

  // ---- For tests and the benchmark ----
  rt::Sprite& skin() { return *skin_; }
  rt::DisplayObjectContainer& cont() { return *cont_; }
  const std::vector<std::shared_ptr<rt::Sprite>>& rows() const { return _arrBtn; }
  int rowIndex(const rt::Sprite& row) const;
  int shiftY() const { return _shiftY; }
  int glbTop() const { return _glbTop; }
  double speedY() const { return _speedY; }
  bool scrolling() const { return _scrolling; }

 private:
  struct Row {
    int inx = 0;
    std::string key;  // the record shown, empty when none
    std::shared_ptr<rt::DisplayObject> icon;
  };
  void buildTexts();
  void redrawRow(std::size_t slot);
  void step(int d);
  void shiftTopToBottom();
  void shiftBottomToTop();
  void detachContainer();
  int pointerY() const;
  void onPress(rt::Event& e);
  void onRelease(rt::Event& e);
  void onRowRelease(const rt::Sprite& row, rt::Event& e);

  rt::art::Library art_;
  ViewModel model_;
  std::shared_ptr<rt::Sprite> skin_, holder_, cont_;
  std::shared_ptr<rt::DisplayObject> btnUp_, btnDown_, btnClose_;
  std::vector<std::shared_ptr<rt::Sprite>> _arrBtn;
  std::vector<Row> rowState_;
  std::vector<std::string> _arrGames;

  int _shiftY = 4 * BTN_H;
  int _glbTop = 0;
  double _speedY = 0, _speedYMax = 0;
  bool _press = false, _pressLast = false, _scrolling = false;
  double _scrollSpeedEnterFrame = 0;
  int _mYLast = 0;
  int spinnerFrame_ = 1;
  const rt::Sprite* pressedRow_ = nullptr;

  rt::DisplayObjectContainer* container_ = nullptr;  // the stage, which outlives the client
  std::optional<rt::ListenerKey> pressKey_, releaseKey_;
};

}  // namespace sf::lumaro::moregames
