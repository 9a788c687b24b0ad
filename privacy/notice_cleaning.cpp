#include "privacy/notice_cleaning.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace sf::privacy {
namespace {

constexpr std::int32_t kEnd = -1;

// The text as a doubly linked list of its bytes, in their original order; erasing a byte
// unlinks it, so original indices still compare in text order. Links are made only as far as
// the searches reach: the rest of the text is still whole and is copied as it is.
class LinkedText {
 public:
  explicit LinkedText(std::string_view s)
      : bytes_(s),
        n_(static_cast<std::int32_t>(s.size())),
        next_(new std::int32_t[s.size()]),
        prev_(new std::int32_t[s.size()]),
        alive_(new char[s.size()]),
        head_(n_ > 0 ? 0 : kEnd),
        tail_(n_ - 1) {}

  std::int32_t head() const { return head_; }
  std::int32_t next(std::int32_t i) {
    reach(i);
    return next_[i];
  }
  bool alive(std::int32_t i) {
    reach(i);
    return alive_[i] != 0;
  }

  bool matchesAt(std::int32_t i, std::string_view pattern) {
    for (char c : pattern) {
      if (i == kEnd || bytes_[static_cast<std::size_t>(i)] != c) return false;
      i = next(i);
    }
    return true;
  }

  // Unlinks `count` bytes from `first`; returns the byte after them.
  std::int32_t erase(std::int32_t first, std::size_t count) {
    reach(first);
    std::int32_t before = prev_[first];
    std::int32_t after = first;
    for (std::size_t k = 0; k < count; ++k) {
      alive_[after] = 0;
      after = next(after);
    }
    if (before == kEnd) {
      head_ = after;
    } else {
      next_[before] = after;
    }
    if (after == kEnd) {
      tail_ = before;
    } else {
      reach(after);
      prev_[after] = before;
    }
    return after;
  }

  // The byte `steps` before `i` (kEnd meaning the end of the text), or the head.
  std::int32_t back(std::int32_t i, std::size_t steps) {
    if (i == kEnd) {
      if (tail_ == kEnd || steps == 0) return kEnd;
      reach(tail_);
      i = tail_;
      --steps;
    }
    reach(i);
    for (; steps > 0 && prev_[i] != kEnd; --steps) i = prev_[i];
    return i;
  }

  std::string text() const {
    std::string out;
    out.reserve(bytes_.size());
    std::int32_t i = head_;
    for (; i != kEnd && i < reached_; i = next_[i])
      out.push_back(bytes_[static_cast<std::size_t>(i)]);
    if (i != kEnd) out.append(bytes_.substr(static_cast<std::size_t>(i)));
    return out;
  }

 private:
  // Makes the links of every byte up to `i`.
  void reach(std::int32_t i) {
    for (; reached_ <= i; ++reached_) {
      next_[reached_] = reached_ + 1 < n_ ? reached_ + 1 : kEnd;
      prev_[reached_] = reached_ - 1;
      alive_[reached_] = 1;
    }
  }

  std::string_view bytes_;
  std::int32_t n_;
  std::unique_ptr<std::int32_t[]> next_, prev_;
  std::unique_ptr<char[]> alive_;
  std::int32_t head_, tail_;
  std::int32_t reached_ = 0;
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
  // For each rule: no match starts before its cursor, except perhaps at its candidates, the
  // bytes just before an erasure's seam that an erasure may have turned into a match.
  std::array<std::int32_t, kRules.size()> cursor;
  cursor.fill(text.head());
  std::array<std::vector<std::int32_t>, kRules.size()> candidates;

  for (int round = 0; round < rounds; ++round) {
    bool any = false;
    for (std::size_t r = 0; r < kRules.size(); ++r) {
      const Rule& rule = kRules[r];
      // The first match: the earliest candidate that matches, else the scan from the cursor.
      std::int32_t at = kEnd;
      auto& cands = candidates[r];
      std::erase_if(cands, [&](std::int32_t c) {
        if (!text.alive(c) || !text.matchesAt(c, rule.pattern)) return true;
        if (before(c, at)) at = c;
        return false;
      });
      if (at == kEnd) {
        std::int32_t scan = cursor[r];
        while (scan != kEnd && !text.matchesAt(scan, rule.pattern)) scan = text.next(scan);
        cursor[r] = scan;
        at = scan;
      }
      if (at == kEnd) continue;
      any = true;
      std::int32_t after = text.erase(at, rule.erase);
      for (std::size_t q = 0; q < kRules.size(); ++q) {
        if (cursor[q] != kEnd && !text.alive(cursor[q])) cursor[q] = after;
        // A new match of q can only start within its length before the seam.
        std::int32_t c = text.back(after, kRules[q].pattern.size() - 1);
        for (; c != kEnd && c != after && before(c, cursor[q]); c = text.next(c))
          candidates[q].push_back(c);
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
