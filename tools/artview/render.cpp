/*
 * Makes instances of a symbol, draws them into a pixel buffer and encodes that as PNG. Single
 * frames and sheets both get their instances from instanceAt, which checks the frame number, and
 * both place them with a matrix that combines scale and offset. Without --stage the picture is
 * fitted to the object's bounds; with it, the object keeps its own matrix and alpha on a
 * stage-sized area. Failures come back as an empty result with a message in error.
 */
#include "tools/artview/render.hpp"
#include "runtime/device/atomic_file.hpp"
#include "runtime/device/png.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/core/runtime.hpp"
#include "runtime/gfx/shape.hpp"
#include "runtime/gfx/stage_renderer.hpp"
#include "runtime/text/text_field.hpp"

namespace artview {
namespace {

// Room around the drawn bounds for glows and strokes that bounds do not count.
constexpr int kMargin = 16;
// Height of the strip below each sheet cell that holds the frame number.
constexpr int kCaption = 22;
constexpr int kMaxSide = 8192;

// Without a background colour the buffer starts as 0, which is fully transparent in ARGB.
rt::PixelBuffer canvas(int w, int h, const Options& o) {
  return rt::PixelBuffer(w, h, o.background.value_or(0));
}

// A fresh instance standing on `frame`.
rt::DisplayObjectPtr instanceAt(const rt::art::Library& lib, const std::string& symbol, int frame,
                                std::string& error) {
  // Anything that is not an AnimatedSprite counts as one frame, so only frame 1 is accepted for
  // it.
  rt::DisplayObjectPtr obj = lib.make(symbol);
  auto clip = std::dynamic_pointer_cast<rt::AnimatedSprite>(obj);
  int total = clip ? clip->totalFrames() : 1;
  if (frame < 1 || frame > total) {
    error = "'" + symbol + "' has " + std::to_string(total) + " frame" + (total == 1 ? "" : "s") +
            "; there is no frame " + std::to_string(frame);
    return nullptr;
  }
  if (clip) clip->gotoAndStop(frame);
  return obj;
}

int totalFrames(const rt::DisplayObject& obj) {
  auto* clip = dynamic_cast<const rt::AnimatedSprite*>(&obj);
  return clip ? clip->totalFrames() : 1;
}

}  // namespace

// Frames count from 1, which leaves 0 free to mean failure. A number from --frame is passed on as
// it is; instanceAt compares it with the symbol's frame count.
int resolveFrame(const rt::art::Library& lib, const Options& o, std::string& error) {
  if (o.label.empty()) return o.frame;
  auto clip = std::dynamic_pointer_cast<rt::AnimatedSprite>(lib.make(o.symbol));
  int f = clip ? clip->frameOf(o.label) : 0;
  if (f == 0) error = "'" + o.symbol + "' has no frame labelled '" + o.label + "'";
  return f;
}

std::optional<rt::PixelBuffer> renderFrame(const rt::art::Library& lib, const Options& o, int frame,
                                           std::string& error) {
  rt::DisplayObjectPtr obj = instanceAt(lib, o.symbol, frame, error);
  if (!obj) return std::nullopt;
  if (o.ticks > 0) {
    // As the game would show it: on the stage, every timeline stepping, nested ones too.
    rt::Runtime* runtime = rt::Runtime::current();
    // instanceAt left the clip stopped, so it must be set playing again before the ticks run.
    if (auto clip = std::dynamic_pointer_cast<rt::AnimatedSprite>(obj)) clip->gotoAndPlay(1);
    // Needs a live Runtime, which main creates. obj keeps its own reference, so the object
    // outlives its removal from the stage and is drawn as the ticks left it.
    runtime->stage().addChild(obj);
    runtime->advanceFrames(o.ticks);
    runtime->stage().removeChild(obj.get());
  }
  const double s = o.scale;
  if (o.stage) {
    int w = static_cast<int>(std::lround(rt::StageRenderer::kWidth * s));
    int h = static_cast<int>(std::lround(rt::StageRenderer::kHeight * s));
    rt::PixelBuffer out = canvas(w, h, o);
    rt::renderSubtree(*obj, out, rt::Matrix{s, 0, 0, s, 0, 0} * obj->matrix(), obj->alpha);
    return out;
  }
  rt::Rect b = obj->getBounds(obj.get());
  // Rounding up keeps a partly covered last pixel: a width of 100.2 at scale 2 gives 201, plus 32
  // of margin, 233.
  int w = static_cast<int>(std::ceil(b.width * s)) + 2 * kMargin;
  int h = static_cast<int>(std::ceil(b.height * s)) + 2 * kMargin;
  if (w > kMaxSide || h > kMaxSide) {
    error = "the picture would be " + std::to_string(w) + " x " + std::to_string(h) +
            "; use a smaller --scale";
    return std::nullopt;
  }
  rt::PixelBuffer out = canvas(w, h, o);
  // Moves the top left corner of the bounds to the margin: with b.x = -10 and scale 2 the offset
  // is 36, and -20 + 36 = 16.
  rt::renderSubtree(*obj, out, rt::Matrix{s, 0, 0, s, kMargin - b.x * s, kMargin - b.y * s});
  return out;
}

std::optional<rt::PixelBuffer> renderSheet(const rt::art::Library& lib, const Options& o,
                                           std::string& error) {
  const double s = o.scale;
  rt::DisplayObjectPtr first = instanceAt(lib, o.symbol, 1, error);
  if (!first) return std::nullopt;
  int total = totalFrames(*first);
  std::vector<int> frames;
  // Ten frames with a step of 4 give 1, 5 and 9.
  for (int f = 1; f <= total; f += o.step) frames.push_back(f);

  // One instance per cell; cells share the bounds of all shown frames so they line up.
  std::vector<rt::DisplayObjectPtr> cells;
  rt::Rect u;
  for (int f : frames) {
    cells.push_back(instanceAt(lib, o.symbol, f, error));
    u = u.united(cells.back()->getBounds(cells.back().get()));
  }
  if (o.stage) u = {0, 0, rt::StageRenderer::kWidth, rt::StageRenderer::kHeight};
  int cw = static_cast<int>(std::ceil(u.width * s)) + 2 * kMargin;
  int ch = static_cast<int>(std::ceil(u.height * s)) + 2 * kMargin + kCaption;
  cw = std::max(cw, 80);
  int n = static_cast<int>(frames.size());
  // Aims at a sheet about 1.6 times as wide as it is high. For 20 cells of 100 x 100, the root of
  // 32 rounds up to 6 columns, which gives 4 rows and 600 x 400. The outer max keeps at least one
  // column when a cell is wider than the limit, so the division below never has a zero divisor.
  int cols = std::max(
      1, std::min({n, kMaxSide / cw, static_cast<int>(std::ceil(std::sqrt(n * 1.6 * ch / cw)))}));
  int rows = (n + cols - 1) / cols;
  // The column cap already limits the width, except for a single cell that is too wide by itself.
  if (cw > kMaxSide || static_cast<long>(rows) * ch > kMaxSide) {
    error = "the sheet would be too large; use --step or a smaller --scale";
    return std::nullopt;
  }
  rt::PixelBuffer out = canvas(cols * cw, rows * ch, o);

  for (int i = 0; i < n; ++i) {
    double cx = (i % cols) * cw, cy = (i / cols) * ch;
    auto frameBox = std::make_shared<rt::Shape>();
    frameBox->graphics().lineStyle(1, 0xCFC4BA);
    // The half pixel puts the centre of the one-pixel line on pixel centres.
    frameBox->graphics().drawRect(cx + 0.5, cy + 0.5, cw - 1, ch - 1);
    rt::renderSubtree(*frameBox, out, rt::Matrix{});

    const rt::DisplayObject& obj = *cells[static_cast<std::size_t>(i)];
    // Subtracting the shared origin u, not the cell's own, is what keeps the frames aligned from
    // cell to cell.
    rt::Matrix place = o.stage
                           ? rt::Matrix{s, 0, 0, s, cx + kMargin, cy + kMargin} * obj.matrix()
                           : rt::Matrix{s, 0, 0, s, cx + kMargin - u.x * s, cy + kMargin - u.y * s};
    rt::renderSubtree(obj, out, place, o.stage ? obj.alpha : 1);

    auto caption = std::make_shared<rt::TextField>();
    caption->setBoxSize(cw, kCaption);
    rt::TextFormat f;
    f.size = 13;
    f.color = 0x5A3A2E;
    f.align = rt::TextAlign::Center;
    caption->setDefaultTextFormat(f);
    std::string text = std::to_string(frames[static_cast<std::size_t>(i)]);
    if (auto* clip = dynamic_cast<const rt::AnimatedSprite*>(&obj);
        clip && !clip->currentFrameLabel().empty())
      text += "  " + clip->currentFrameLabel();
    caption->setText(text);
    rt::renderSubtree(*caption, out, rt::Matrix{1, 0, 0, 1, cx, cy + ch - kCaption});
  }
  return out;
}

bool writePng(const rt::PixelBuffer& picture, const std::string& path, std::string& error) {
  auto bytes = rt::encodePng(picture);
  if (!bytes) {
    error = "cannot encode a PNG for " + path;
    return false;
  }
  // An empty string from the writer means success.
  if (std::string err = rt::fileio::writeFileAtomic(path, *bytes); !err.empty()) {
    error = "cannot write " + path + ": " + err;
    return false;
  }
  return true;
}

}  // namespace artview
