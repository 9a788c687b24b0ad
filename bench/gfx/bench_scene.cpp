/*
 * Builds the picture that the drawing benchmarks work on. A background and a run of varied vector
 * objects go on the stage first; a masked cover, its erase layer and a tool can then be laid over
 * the same stage. Brush steps move the tool, wipe the mask and count zones. Frame times gathered
 * by a caller are reduced to a median and a 90th percentile.
 */
#include "bench_scene.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace sfbench {
namespace {

using rt::GradientStop;
using rt::LinearGradient;
using rt::Point;
using rt::RadialGradient;

// Each channel is 0x20 plus at most 0xBF, so it stays within 0x20 to 0xDF and never carries into
// its neighbour.
std::uint32_t colour(std::mt19937& rng) {
  return 0x202020u + (rng() % 0xC0u << 16) + (rng() % 0xC0u << 8) + rng() % 0xC0u;
}

// The kind picks both fill and outline: circles (0) and stars (2) get the radial gradient, round
// rectangles (1) and blobs (3) the linear one.
std::shared_ptr<rt::Shape> object(int kind, double size, std::mt19937& rng) {
  auto s = std::make_shared<rt::Shape>();
  rt::Graphics& g = s->graphics();
  double r = size / 2;
  std::uint32_t a = colour(rng), b = colour(rng);
  if (kind % 2 == 0)
    g.beginFill(
        RadialGradient{{-r / 3, -r / 3}, r * 1.3, {{0, 0xFFFFFF}, {0.4, a}, {1, b}}, std::nullopt});
  else
    g.beginFill(LinearGradient{{-r, -r}, {r, r}, {{0, a}, {0.5, 0xFFFFFF}, {1, b}}});
  g.lineStyle(3, 0x302010);
  switch (kind % 4) {
    case 0:
      g.drawCircle(0, 0, r);
      break;
    case 1:
      g.drawRoundRect(-r, -r * 0.7, 2 * r, 1.4 * r, r / 4);
      break;
    case 2: {
      std::vector<Point> pts;
      // Fourteen corners alternate between r and 0.55 r, giving a seven-pointed star whose first
      // point is straight up at (0, -r).
      for (int i = 0; i < 14; ++i) {
        double t = i * M_PI / 7, rr = i % 2 ? r * 0.55 : r;
        pts.push_back({rr * std::sin(t), -rr * std::cos(t)});
      }
      g.drawPolygon(pts);
      break;
    }
    case 3: {
      // A soft blob of curves, like hand-drawn art.
      g.moveTo(r, 0);
      // Six curves of 60 degrees each end at 0.9 r, with the control point halfway along the angle
      // at 1.25 or 0.9 times r. The last ends at (0.9 r, 0), short of the start at (r, 0), and
      // closing the path bridges that gap.
      for (int i = 1; i <= 6; ++i) {
        double t0 = (i - 0.5) * M_PI / 3, t1 = i * M_PI / 3;
        double k = i % 2 ? 1.25 : 0.9;
        g.quadTo(k * r * std::cos(t0), k * r * std::sin(t0), r * 0.9 * std::cos(t1),
                 r * 0.9 * std::sin(t1));
      }
      g.closePath();
      break;
    }
  }
  g.endFill();
  // A highlight on top, as the art has.
  g.noLine();
  g.beginFill(0xFFFFFF, 0.35);
  g.drawEllipse(-r * 0.5, -r * 0.6, r * 0.6, r * 0.35);
  g.endFill();
  return s;
}

}  // namespace

Scene makeScene(int count, std::shared_ptr<rt::Stage> stage) {
  Scene sc;
  sc.stage = stage ? std::move(stage) : std::make_shared<rt::Stage>();
  // The fixed seed repeats the same scene from run to run, so timings can be compared.
  std::mt19937 rng(7);
  auto bg = std::make_shared<rt::Shape>();
  bg->graphics().beginFill(LinearGradient{{0, 0}, {0, 768}, {{0, 0xBFE6FF}, {1, 0xFFF2D9}}});
  bg->graphics().drawRect(0, 0, 1280, 768);
  sc.stage->addChild(bg);
  for (int i = 0; i < count; ++i) {
    double size = 110 + double(rng() % 120);
    auto s = object(i, size, rng);
    // Two objects in three get a fraction of 0.37 or 0.74, which puts them off whole pixels.
    s->x = 80 + double(rng() % 1120) + 0.37 * (i % 3);
    s->y = 70 + double(rng() % 630);
    s->rotation = i % 2 ? double(rng() % 360) : 0;  // partly rotated
    sc.objects.push_back(s);
    sc.home.push_back({s->x, s->y});
    sc.baseRotation.push_back(s->rotation);
    sc.stage->addChild(s);
  }
  return sc;
}

void MaskedLayer::brushAt(double x, double y) {
  // The offset brings the tip to the brush: for a step at (400, 300) the tool goes to (500, 330)
  // and its tip covers x 400 to 420, y 290 to 310. The tool must move before the zones are tested.
  tool->x = x + 100;
  tool->y = y + 30;
  erase->wipe({x, y}, 40);
  for (std::size_t i = 0; i < zones.size(); ++i) {
    if (touched[i] || !zones[i]->hitTestObject(*tip)) continue;
    touched[i] = true;
    ++zonesTouched;
  }
}

MaskedLayer addMaskedLayer(Scene& scene, rt::Rect area) {
  MaskedLayer m;
  m.cover = std::make_shared<rt::Sprite>();
  auto art = std::make_shared<rt::Shape>();
  const rt::Point centre{area.x + area.width / 2, area.y + area.height / 2};
  art->graphics().beginFill(RadialGradient{
      centre, area.width * 0.55, {{0, 0xFFF0F5}, {0.6, 0xF7A8C4}, {1, 0xC0507A}}, std::nullopt});
  art->graphics().drawRect(area.x, area.y, area.width, area.height);
  m.cover->addChild(art);
  // Six zones to match the six flags in `touched`; change both together. On the full stage they
  // are 160 x 128, start about 183 apart from x = 107, and alternate between y = 288 and 352.
  for (int i = 0; i < 6; ++i) {
    auto z = std::make_shared<rt::Shape>();
    z->graphics().beginFill(0, 0);
    z->graphics().drawRect(0, 0, area.width / 8, area.height / 6);
    z->x = area.x + area.width / 12 + area.width * i / 7;
    z->y = centre.y - area.height / 8 + area.height / 12 * (i % 2);
    z->visible = false;
    m.cover->addChild(z);
    m.zones.push_back(z);
  }
  m.cover->cacheAsBitmap = true;
  m.holder = std::make_shared<rt::Sprite>();
  // The layer has the size of the stage whatever `area` is, so brush points are used as stage
  // points.
  m.erase = std::make_shared<rt::EraseLayer>(1280, 768);
  m.erase->view()->cacheAsBitmap = true;
  m.holder->addChild(m.erase->view());
  m.tool = std::make_shared<rt::Sprite>();
  auto handle = std::make_shared<rt::Shape>();
  handle->graphics().beginFill(
      LinearGradient{{-20, -60}, {20, 60}, {{0, 0xDDDDDD}, {1, 0x777777}}});
  handle->graphics().drawRoundRect(-20, -60, 40, 120, 12);
  m.tool->addChild(handle);
  m.tip = std::make_shared<rt::Shape>();
  m.tip->graphics().beginFill(0, 0);
  m.tip->graphics().drawRect(-100, -40, 20, 20);
  m.tool->addChild(m.tip);
  m.tool->mouseEnabled = false;
  // Adding order is drawing order, so the tool lies above the cover.
  scene.stage->addChild(m.cover);
  scene.stage->addChild(m.holder);
  scene.stage->addChild(m.tool);
  m.cover->setMask(m.erase->view());
  return m;
}

double FrameTimes::median() {
  if (ms.empty()) return 0;
  std::vector<double> v = ms;
  // Works on a copy because the selection reorders it. With an even count this is the upper middle
  // value: 3 for 1, 2, 3, 4.
  std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
  return v[v.size() / 2];
}

double FrameTimes::p90() {
  if (ms.empty()) return 0;
  std::vector<double> v = ms;
  // The index stays below the size for any count above zero: 10 frames give index 9, the slowest,
  // and 100 give index 90.
  auto k = std::ptrdiff_t(v.size() * 9 / 10);
  std::nth_element(v.begin(), v.begin() + k, v.end());
  return v[std::size_t(k)];
}

}  // namespace sfbench
