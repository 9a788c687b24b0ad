#include "privacy/notice_cleaning.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace sf::privacy {
namespace {

constexpr std::int32_t kEnd = -1;

// The text as a doubly linked list of its bytes, in their original order; erasing a byte
// unlinks it, so original indices still compare in text order.
class LinkedText {
 public:
  explicit LinkedText(std::string_view s) : bytes_(s), next_(s.size()), prev_(s.size()) {
    for (std::int32_t i = 0; i < size(); ++i) {
      next_[i] = i + 1 < size() ? i + 1 : kEnd;
      prev_[i] = i - 1;
    }
    head_ = size() > 0 ? 0 : kEnd;
    tail_ = size() - 1;
  }

  std::int32_t size() const { return static_cast<std::int32_t>(bytes_.size()); }
  std::int32_t head() const { return head_; }
  std::int32_t next(std::int32_t i) const { return next_[i]; }

  bool matchesAt(std::int32_t i, std::string_view pattern) const {
    for (char c : pattern) {
      if (i == kEnd || bytes_[i] != c) return false;
      i = next_[i];
    }
    return true;
  }

  // Unlinks `count` bytes from `first`; returns the byte after them.
  std::int32_t erase(std::int32_t first, std::size_t count) {
    std::int32_t before = prev_[first];
    std::int32_t after = first;
    for (std::size_t k = 0; k < count; ++k) after = next_[after];
    if (before == kEnd) {
      head_ = after;
    } else {
      next_[before] = after;
    }
    if (after == kEnd) {
      tail_ = before;
    } else {
      prev_[after] = before;
    }
    return after;
  }

  // The byte `steps` before `i` (kEnd meaning the end of the text), or the head.
  std::int32_t back(std::int32_t i, std::size_t steps) const {
    if (i == kEnd) {
      // From the end: find the last byte first.
      if (tail_ == kEnd) return kEnd;
      i = tail_;
      if (steps == 0) return kEnd;
      --steps;
    }
    for (; steps > 0 && prev_[i] != kEnd; --steps) i = prev_[i];
    return i;
  }

  std::string text() const {
    std::string out;
    out.reserve(bytes_.size());
    for (std::int32_t i = head_; i != kEnd; i = next_[i]) out.push_back(bytes_[i]);
    return out;
  }

 private:
  std::string_view bytes_;
  std::vector<std::int32_t> next_, prev_;
  std::int32_t head_ = kEnd;
  std::int32_t tail_ = kEnd;
};

struct Rule {
  std::string_view pattern;
  std::size_t erase;  // bytes erased at the match
};

// "<br /><br />" becomes "<br />": erasing either half leaves the same text.
constexpr std::array<Rule, 4> kRules{{{"  ", 2}, {"\t", 1}, {"<br /><br />", 6}, {"<br />", 6}}};

// Index order of positions, with the end after everything.
bool before(std::int32_t a, std::int32_t b) {
  if (a == kEnd) return false;
  if (b == kEnd) return true;
  return a < b;
}

}  // namespace

std::string cleanNotice(std::string_view html, int rounds) {
  LinkedText text(html);
  // For each rule, no match starts before its cursor.
  std::array<std::int32_t, kRules.size()> cursor;
  cursor.fill(text.head());
  // Cursors are kept alive: a cursor on an erased byte moves to the byte after the erasure.
  std::vector<char> alive(static_cast<std::size_t>(text.size()), 1);

  for (int round = 0; round < rounds; ++round) {
    bool any = false;
    for (std::size_t r = 0; r < kRules.size(); ++r) {
      const Rule& rule = kRules[r];
      std::int32_t at = cursor[r];
      while (at != kEnd && !text.matchesAt(at, rule.pattern)) at = text.next(at);
      cursor[r] = at;
      if (at == kEnd) continue;
      any = true;
      std::int32_t erased = at;
      for (std::size_t k = 0; k < rule.erase; ++k, erased = text.next(erased)) alive[erased] = 0;
      std::int32_t after = text.erase(at, rule.erase);
      // A new match can only start within a pattern's length before the seam.
      for (std::size_t q = 0; q < kRules.size(); ++q) {
        std::int32_t c = cursor[q];
        if (c != kEnd && !alive[c]) c = after;
        std::int32_t seam = text.back(after, kRules[q].pattern.size() - 1);
        if (before(seam, c)) c = seam;
        cursor[q] = c;
      }
    }
    if (!any) break;
  }
  std::string cleaned = text.text();
  return std::string(bodyPart(cleaned));
}

std::string_view bodyPart(std::string_view text) {
  std::size_t from = text.find("<body>");
  if (from == std::string_view::npos) from = 0;
  std::size_t end = text.find("</body>", from);
  std::size_t to = end == std::string_view::npos ? text.size() : end + 7;
  return text.substr(from, to - from);
}

}  // namespace sf::privacy
