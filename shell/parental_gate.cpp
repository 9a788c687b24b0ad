/*
 * Builds the grown-up check as a drawn card and runs it as a small state machine. press() starts a
 * hold timer and a per-frame ring for the next shape in dot order, holdDone() counts the hold when
 * the timer fires, and release() ends it, failing an early one and passing after the fourth. Every
 * ending goes through finish(), which reports once to the callback given at construction.
 * ParentalGate::in() wraps this as an OutsideGate that adds the card to a parent and takes it off
 * again, calling `passed` only on Result::Passed.
 */
#include "shell/parental_gate.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "runtime/core/input.hpp"
#include "runtime/core/runtime.hpp"

namespace sf {
namespace {

constexpr std::uint32_t kBrown = 0x5A3A2E;
constexpr std::uint32_t kCream = 0xFFF8E7;
constexpr double kPi = 3.14159265358979;
constexpr double kCardX = 330, kCardY = 170, kCardW = 620, kCardH = 430;
constexpr double kShapeY = 460, kShapeGap = 140, kShapeR = 56;
constexpr std::uint32_t kColours[ParentalGate::SHAPES] = {0xFF6F91, 0x7ED9B5, 0xFFB347, 0x8FB8FF};

// Centres the row on x 640: with four shapes the centres are 430, 570, 710 and 850. drawRing()
// uses it too, so the ring stays on its shape.
double shapeX(int i) { return 640 + (i - (ParentalGate::SHAPES - 1) / 2.0) * kShapeGap; }

// Dot places on a 3 x 3 grid (row-major), as dice and dominoes lay them out.
const std::vector<int>& dotPlaces(int n) {
  static const std::vector<int> places[10] = {{},
                                              {4},
                                              {0, 8},
                                              {0, 4, 8},
                                              {0, 2, 6, 8},
                                              {0, 2, 4, 6, 8},
                                              {0, 2, 3, 5, 6, 8},
                                              {0, 2, 3, 4, 5, 6, 8},
                                              {0, 1, 2, 3, 5, 6, 7, 8},
                                              {0, 1, 2, 3, 4, 5, 6, 7, 8}};
  return places[std::clamp(n, 0, 9)];
}

void drawDots(rt::Graphics& g, double cx, double cy, int n, double step, double r,
              std::uint32_t colour) {
  g.noLine();
  g.beginFill(colour);
  // Place p is column p % 3 and row p / 3, each moved by one to centre the grid: with step 22,
  // place 5 lands at (22, 0) and place 0 at (-22, -22).
  for (int p : dotPlaces(n)) g.drawCircle(cx + (p % 3 - 1) * step, cy + (p / 3 - 1) * step, r);
  g.endFill();
}

// The outline of shape i: circle, rounded square, hexagon, flower.
void drawOutline(rt::Graphics& g, int i, double r) {
  switch (i % ParentalGate::SHAPES) {
    case 0:
      g.drawCircle(0, 0, r);
      break;
    case 1:
      g.drawRoundRect(-r * 0.9, -r * 0.9, r * 1.8, r * 1.8, r * 0.35);
      break;
    case 2: {
      std::vector<rt::Point> pts;
      for (int k = 0; k < 6; ++k)
        pts.push_back({r * std::cos(k * kPi / 3), r * std::sin(k * kPi / 3)});
      g.drawPolygon(pts);
      break;
    }
    default: {
      std::vector<rt::Point> pts;
      // Eight petals of six points each: the radius swings between 0.8 r and r, so at r = 56
      // between 44.8 and 56.
      for (int k = 0; k < 48; ++k) {
        const double a = k * 2 * kPi / 48, rr = r * (0.9 + 0.1 * std::cos(8 * a));
        pts.push_back({rr * std::cos(a), rr * std::sin(a)});
      }
      g.drawPolygon(pts);
    }
  }
}

rt::SpritePtr makeShape(int i, int dots) {
  auto b = std::make_shared<rt::Sprite>();
  b->name = "shape" + std::to_string(i);
  b->buttonMode = true;
  b->mouseChildren = false;
  b->x = shapeX(i);
  b->y = kShapeY;
  auto s = std::make_shared<rt::Shape>();
  auto& g = s->graphics();
  g.lineStyle(5, kBrown);
  g.beginFill(kColours[i]);
  drawOutline(g, i, kShapeR);
  g.endFill();
  drawDots(g, 0, 0, dots, 22, 8, 0xFFFFFF);
  b->addChild(s);
  return b;
}

// The rule, without words: few dots, an arrow, more dots, an arrow, many dots; and a finger
// held down on a dot.
rt::ShapePtr makeHint() {
  auto s = std::make_shared<rt::Shape>();
  auto& g = s->graphics();
  const double y = 300;
  const int groups[] = {1, 3, 6};
  for (int k = 0; k < 3; ++k) {
    const double cx = 500 + k * 140;
    g.lineStyle(3, kBrown, 0.5);
    g.beginFill(0xFFFFFF);
    g.drawRoundRect(cx - 34, y - 34, 68, 68, 16);
    g.endFill();
    drawDots(g, cx, y, groups[k], 18, 6, kBrown);
    if (k == 2) break;
    g.lineStyle(6, kBrown, 0.7);
    g.moveTo(cx + 48, y);
    g.lineTo(cx + 92, y);
    g.noLine();
    g.beginFill(kBrown, 0.7);
    g.drawPolygon({{cx + 92, y - 12}, {cx + 108, y}, {cx + 92, y + 12}});
    g.endFill();
  }
  return s;
}

rt::SpritePtr makeCloseButton() {
  auto close = std::make_shared<rt::Sprite>();
  close->name = ParentalGate::CLOSE_BUTTON;
  close->buttonMode = true;
  close->mouseChildren = false;
  close->x = kCardX + kCardW - 10;
  close->y = kCardY + 10;
  auto s = std::make_shared<rt::Shape>();
  auto& g = s->graphics();
  g.lineStyle(5, kBrown);
  g.beginFill(kCream);
  g.drawCircle(0, 0, 38);
  g.endFill();
  g.lineStyle(8, kBrown);
  g.moveTo(-13, -13);
  g.lineTo(13, 13);
  g.moveTo(13, -13);
  g.lineTo(-13, 13);
  close->addChild(s);
  return close;
}

}  // namespace

// Shuffles 1 to 9 and takes the first four, so no two counts can be equal and the order to press
// has no ties. The generator depends on the seed alone, so in one build the same seed gives the
// same counts again.
ParentalGate::Counts ParentalGate::randomCounts(std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::array<int, 9> all{};
  std::iota(all.begin(), all.end(), 1);
  std::shuffle(all.begin(), all.end(), rng);
  Counts c{};
  std::copy_n(all.begin(), SHAPES, c.begin());
  return c;
}

ParentalGate::ParentalGate(Counts counts, std::function<void(Result)> done)
    : counts_(counts), done_(std::move(done)) {
  name = NAME;
  std::iota(order_.begin(), order_.end(), 0);
  // order_ lists shape indices by rising count: counts 5, 2, 9, 3 give 1, 3, 0, 2, so shape1 comes
  // first. The counts must differ, since std::sort promises no order between equal ones.
  std::sort(order_.begin(), order_.end(), [&](int a, int b) { return counts_[a] < counts_[b]; });

  auto dim = std::make_shared<rt::Shape>();
  dim->graphics().beginFill(0x2A1A14, 0.6);
  dim->graphics().drawRect(0, 0, 1280, 768);
  dim->graphics().endFill();
  addChild(dim);  // takes every press outside the card: the gate is modal
  auto card = std::make_shared<rt::Shape>();
  card->graphics().lineStyle(6, kBrown);
  card->graphics().beginFill(kCream);
  card->graphics().drawRoundRect(kCardX, kCardY, kCardW, kCardH, 44);
  card->graphics().endFill();
  addChild(card);
  addChild(makeHint());
  ring_ = std::make_shared<rt::Shape>();
  // The ring lies above the shapes, so it must let presses through to them.
  ring_->mouseEnabled = false;
  for (int i = 0; i < SHAPES; ++i) {
    shapes_[i] = makeShape(i, counts_[i]);
    shapes_[i]->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this, i](rt::Event&) { press(i); });
    addChild(shapes_[i]);
  }
  addChild(ring_);
  auto close = makeCloseButton();
  close->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event&) { finish(Result::Cancelled); });
  addChild(close);
  // Any release inside the gate ends a hold; the dim covers the whole stage.
  addEventListener(rt::MouseEvent::MOUSE_UP, [this](rt::Event&) { release(); });
}

ParentalGate::~ParentalGate() {
  if (auto* r = rt::Runtime::current()) {
    // The timer and the frame callback hold a bare `this`, so neither may outlive the gate.
    r->timers().clear(holdTimer_);
    if (framing_) r->frames().remove(frameKey_);
  }
}

// Moves on when a hold fills, not when the finger lifts, since held_ counts up in holdDone().
rt::DisplayObjectPtr ParentalGate::nextShape() const {
  return held_ < SHAPES ? shapes_[order_[held_]] : nullptr;
}

void ParentalGate::press(int shape) {
  // A second press while one shape is held is ignored rather than counted as wrong; pressing_ is
  // -1 when nothing is held.
  if (finished_ || pressing_ >= 0) return;
  if (held_ >= SHAPES || shape != order_[held_]) return finish(Result::Failed);
  auto* r = rt::Runtime::current();
  pressing_ = shape;
  pressedAt_ = r->nowMs();
  holdTimer_ = r->timers().delay(HOLD_MS, [this] { holdDone(); });
  frameKey_ = r->frames().add(
      [this] { drawRing((rt::Runtime::current()->nowMs() - pressedAt_) / HOLD_MS); });
  framing_ = true;
  drawRing(0);
}

void ParentalGate::holdDone() {
  // Zero marks the hold as full; release() takes a nonzero id as let go too soon.
  holdTimer_ = 0;
  if (finished_ || pressing_ < 0) return;
  shapes_[pressing_]->alpha = 0.4;  // done: it fades (and pressing it again is wrong)
  ++held_;
  drawRing(1);
}

// Letting go before the hold is full fails; after, the next shape may be pressed.
void ParentalGate::release() {
  if (finished_ || pressing_ < 0) return;
  auto* r = rt::Runtime::current();
  if (framing_) r->frames().remove(frameKey_);
  framing_ = false;
  // Read before the id is zeroed below, or every release would look like a full hold.
  const bool early = holdTimer_ != 0;
  r->timers().clear(holdTimer_);
  holdTimer_ = 0;
  pressing_ = -1;
  ring_->graphics().clear();
  if (early) return finish(Result::Failed);
  // Passed is reported on the release of the fourth shape, not when its hold fills.
  if (held_ == SHAPES) finish(Result::Passed);
}

void ParentalGate::drawRing(double fraction) {
  auto& g = ring_->graphics();
  g.clear();
  if (pressing_ < 0) return;
  // Frames go on after the hold is full until the release, so the fraction can pass 1.
  fraction = std::clamp(fraction, 0.0, 1.0);
  const double cx = shapeX(pressing_), cy = kShapeY, r = kShapeR + 14;
  g.lineStyle(10, kBrown, 0.25);
  g.drawCircle(cx, cy, r);
  if (fraction <= 0) return;
  g.lineStyle(10, 0xF4DE28);
  // The arc starts at the top and runs clockwise: at 300 ms the fraction is 0.5, giving 32
  // segments that end at the bottom. At least two segments are drawn however small the fraction.
  const int steps = std::max(2, static_cast<int>(fraction * 64));
  for (int k = 0; k <= steps; ++k) {
    const double a = -kPi / 2 + fraction * 2 * kPi * k / steps;
    if (k == 0)
      g.moveTo(cx + r * std::cos(a), cy + r * std::sin(a));
    else
      g.lineTo(cx + r * std::cos(a), cy + r * std::sin(a));
  }
}

void ParentalGate::finish(Result r) {
  if (finished_) return;
  finished_ = true;
  if (auto* rt = rt::Runtime::current()) {
    rt->timers().clear(holdTimer_);
    if (framing_) rt->frames().remove(frameKey_);
  }
  holdTimer_ = 0;
  framing_ = false;
  // Moved to a local first: the callback may destroy the gate, and with it done_, while it is
  // still running. No member may be touched after the call.
  auto done = std::move(done_);
  if (done) done(r);  // may remove and destroy this gate
}

OutsideGate ParentalGate::in(std::shared_ptr<rt::DisplayObjectContainer> parent) {
  // A weak reference, so the gate function stored for later pages doesn't keep the parent alive;
  // once the parent is gone, a request does nothing and no page opens.
  std::weak_ptr<rt::DisplayObjectContainer> home = parent;
  return [home](std::function<void()> passed) {
    auto p = home.lock();
    if (!p) return;
    // One gate at a time: a second press while one is up is the same wish.
    if (p->getChildByName(NAME)) return;
    static std::uint32_t asked = 0;
    const auto seed = static_cast<std::uint32_t>(std::random_device{}()) ^ ++asked;
    auto gate = std::make_shared<ParentalGate>(randomCounts(seed),
                                               [home, passed = std::move(passed)](Result r) {
                                                 if (auto p = home.lock())
                                                   if (auto g = p->getChildByName(NAME)) {
                                                     // Taken off after this press has finished
                                                     // dispatching through it.
                                                     rt::Runtime::current()->post([p, g] {
                                                       if (g->parent() == p.get())
                                                         p->removeChild(g.get());
                                                     });
                                                     // Hidden and deaf to the mouse at once, since the
                                                     // removal comes later.
                                                     g->visible = false;
                                                     g->mouseEnabled = false;
                                                   }
                                                 if (r == Result::Passed && passed) passed();
                                               });
    p->addChild(gate);
  };
}

}  // namespace sf
