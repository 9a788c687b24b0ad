#include "localization/line_breaker.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/core/utf8.hpp"

namespace sf::loc {
namespace {

// Unhinted widths grow in proportion to the size (measured: to the last digit); the slack
// only has to cover rounding, and is set far above it.
constexpr double kScaleSlack = 0.02;

// Scripts whose shaping depends on neighbours (joining, reordering, marks): a line end can
// change a character's width by up to a cluster.
bool contextual(char32_t c) {
  return (c >= 0x0590 && c < 0x1100) || (c >= 0x1700 && c < 0x1E00) ||
         (c >= 0xA800 && c < 0xAC00) || (c >= 0xFB1D && c < 0xFF00) || c >= 0x10000;
}

}  // namespace

LineBreaker::LineBreaker(std::u32string text, rt::text::TextStyle style, double claclWidth,
                         double dSclX)
    : text_(std::move(text)), style_(std::move(style)), claclWidth_(claclWidth), dSclX_(dSclX) {
  simpleScript_ = std::none_of(text_.begin(), text_.end(), contextual);
  breaks_ = static_cast<int>(std::count(text_.begin(), text_.end(), U'\n'));
}

const LineBreaker::Shaping& LineBreaker::shapeAt(double size) {
  if (current_.size == size && !current_.prefix.empty()) return current_;
  rt::text::TextStyle style = style_;
  style.size = size;
  std::vector<double> adv = rt::text::advances(rt::encodeUtf8(text_), style);
  adv.resize(text_.size(), 0.0);
  Shaping s;
  s.size = size;
  s.prefix.resize(text_.size() + 1, 0.0);
  double widest = 0;
  bool zeroWidth = false;
  for (std::size_t i = 0; i < text_.size(); ++i) {
    s.prefix[i + 1] = s.prefix[i] + adv[i];
    widest = std::max(widest, adv[i]);
    if (text_[i] == U' ') s.maxSpace = std::max(s.maxSpace, adv[i]);
    if (adv[i] == 0 && text_[i] != U'\n') zeroWidth = true;
  }
  s.total = s.prefix.back();
  s.margin = simpleScript_ && !zeroWidth ? 0.4 * size + 1 : 0.5 * size + widest + 1;
  current_ = std::move(s);
  if (reference_.prefix.empty()) reference_ = current_;
  return current_;
}

bool LineBreaker::over(std::size_t begin, std::size_t end) {
  // claclLen: int(width * dSclX) + WIDTH_MARGIN > W, i.e. width * dSclX >= floor(W) + 1.
  const double limit = std::floor(claclWidth_) + 1 - kWidthMargin;
  double estimate = 0;
  if (end > begin) estimate = (current_.prefix[end] - current_.prefix[begin]) * dSclX_;
  const double margin = current_.margin * dSclX_;
  if (estimate >= limit + margin) return true;
  if (estimate < limit - margin) return false;
  ++measured_;
  std::string line = rt::encodeUtf8(std::u32string_view(text_).substr(begin, end - begin));
  rt::text::TextStyle style = style_;
  style.size = current_.size;
  double width = end > begin ? rt::text::measure(line, style).width : 0;
  return static_cast<int>(width * dSclX_) + kWidthMargin > claclWidth_;
}

LineBreaker::Count LineBreaker::count(double size, int cap) {
  measured_ = 0;
  shapeAt(size);
  Count out;
  const std::size_t n = text_.size();

  // The whole text first, with its own line breaks.
  bool tooWide = false;
  for (std::size_t b = 0; b <= n && !tooWide;) {
    std::size_t e = text_.find(U'\n', b);
    if (e == std::u32string::npos) e = n;
    tooWide = over(b, e);
    b = e + 1;
  }
  if (!tooWide) {
    out.text = text_;
    return out;
  }

  std::vector<Line> done;  // lines ended by a break
  int doneOver = 0;
  std::vector<std::size_t> spaces;  // spaces not yet turned into breaks, in order
  std::vector<std::size_t> broken;  // characters turned into breaks
  std::size_t cur = 0;              // first character of the last line
  std::size_t brokenBefore = 0;     // breaks made before the last character
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t c = text_[i];
    brokenBefore = broken.size();
    if (c == U'\n') {
      Line l{cur, i, over(cur, i)};
      done.push_back(l);
      doneOver += l.over;
      cur = i + 1;
    } else if (c == U' ') {
      spaces.push_back(i);
    }
    out.lastOver = doneOver > 0 || (c != U'\n' && over(cur, i + 1));
    if (!out.lastOver) continue;

    out.count += 1;
    std::size_t p;
    if (spaces.empty()) {
      p = i;
      out.count += 1000;
    } else {
      p = spaces.back();
      spaces.pop_back();
    }
    if (out.count > cap) return out;
    if (text_[p] == U'\n') continue;  // already a break
    broken.push_back(p);
    if (p >= cur) {
      Line l{cur, p, over(cur, p)};
      done.push_back(l);
      doneOver += l.over;
      cur = p + 1;
    } else {
      // The last space lies on an earlier line: that line splits in two.
      auto it = std::find_if(done.begin(), done.end(),
                             [p](const Line& l) { return l.begin <= p && p < l.end; });
      Line first{it->begin, p, over(it->begin, p)};
      Line second{p + 1, it->end, over(p + 1, it->end)};
      doneOver += first.over + second.over - it->over;
      *it = second;
      done.insert(it, first);
    }
  }
  if (out.count <= cap) {
    out.text = text_;
    // The break made for the last character is not in the field: it was set before.
    std::size_t keep = out.lastOver ? brokenBefore : broken.size();
    for (std::size_t k = 0; k < keep; ++k) out.text[broken[k]] = U'\n';
  }
  return out;
}

int LineBreaker::fewestLines(const Shaping& s, double capacity, int stopAbove) const {
  // Breaking as late as possible gives the fewest lines when widths add up.
  const std::size_t n = text_.size();
  int lines = 0;
  for (std::size_t pb = 0; pb <= n; ++pb) {
    std::size_t pe = text_.find(U'\n', pb);
    if (pe == std::u32string::npos) pe = n;
    ++lines;
    std::size_t lineStart = pb;
    std::size_t lastFit = std::u32string::npos;  // the last space the line could end at
    for (std::size_t i = pb; i <= pe; ++i) {
      if (i < pe && text_[i] != U' ') continue;
      if (s.prefix[i] - s.prefix[lineStart] <= capacity) {
        lastFit = i;
        continue;
      }
      if (lastFit == std::u32string::npos || lastFit < lineStart) return stopAbove + 1;
      ++lines;
      if (lines > stopAbove) return lines;
      lineStart = lastFit + 1;
      lastFit = std::u32string::npos;
      if (s.prefix[i] - s.prefix[lineStart] > capacity) return stopAbove + 1;
      lastFit = i;
    }
    if (lines > stopAbove) return lines;
    pb = pe;
  }
  return lines;
}

bool LineBreaker::cannotFit(double size, int lines, double maxLineWidth) {
  if (lines < 1) return true;
  // A size that fits ends with at most `lines` - 1 breaks, all at spaces, plus the text's own,
  // and every line at most maxLineWidth wide for real.
  const int allowed = lines + breaks_;
  if (reference_.prefix.empty()) shapeAt(size);
  // From the first shaping scaled to this size, with room for widths not scaling exactly.
  const double k = size / reference_.size;
  const double marginHigh = reference_.margin * k * (1 + kScaleSlack);
  const double scaled = (maxLineWidth + marginHigh) / (k * (1 - kScaleSlack));
  if (fewestLines(reference_, scaled, allowed) > allowed) return true;
  // Shaped at this size.
  const Shaping& s = shapeAt(size);
  return fewestLines(s, maxLineWidth + s.margin, allowed) > allowed;
}

}  // namespace sf::loc
