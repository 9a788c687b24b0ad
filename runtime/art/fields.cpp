/*
 * Reads typed members out of one parsed object and collects errors instead of stopping. The typed
 * readers go through get(), which notes the key as asked for and, when present, as used. They
 * return nothing both for an absent member and for a wrong one, and only the wrong one adds an
 * error. finish() comes last and compares the object's keys with those notes, so a call made too
 * early reports keys that are still to be read.
 */
#include "runtime/art/fields.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace rt::art {

namespace {

// 'key', for messages.
std::string quoted(std::string_view key) {
  std::string s;
  s.reserve(key.size() + 2);
  s += '\'';
  s += key;
  s += '\'';
  return s;
}

}  // namespace

// Keeps references to the node and the error list, so both must outlive this reader.
Fields::Fields(const doc::Node& node, std::string what, std::vector<Error>& errors)
    : node_(node), what_(std::move(what)), errors_(errors) {}

const doc::Node* Fields::get(std::string_view key) {
  // Noted even when the member is absent, because finish() draws its spelling hints from the keys
  // that were asked for.
  asked_.emplace(key);
  const doc::Member* m = node_.find(key);
  if (!m) return nullptr;
  // Marked before the type is checked, so a member of the wrong type gives one error and is not
  // reported again as unknown.
  used_.emplace(key);
  return m->value.get();
}

// Without this, finish() would report keys that another reader handles.
void Fields::accept(std::initializer_list<std::string_view> keys) {
  for (auto k : keys) {
    asked_.emplace(k);
    used_.emplace(k);
  }
}

void Fields::error(const doc::Node& at, std::string message) {
  errors_.push_back(errorAt(at.pos, std::move(message)));
}

void Fields::error(std::string_view key, std::string message) {
  const doc::Member* m = node_.find(key);
  errors_.push_back(errorAt(m ? m->keyPos : node_.pos, std::move(message)));
}

std::optional<double> Fields::number(std::string_view key) {
  const doc::Node* v = get(key);
  if (!v) return std::nullopt;
  if (!v->isNumber()) {
    error(*v, quoted(key) + " must be a number, not " + v->typeName());
    return std::nullopt;
  }
  return v->asNumber();
}

std::optional<int> Fields::integer(std::string_view key, int min, int max) {
  const doc::Node* v = get(key);
  if (!v) return std::nullopt;
  // A whole number equals its own floor: 3.0 passes, while 3.5 has floor 3 and is refused.
  if (!v->isNumber() || std::floor(v->asNumber()) != v->asNumber()) {
    error(*v, quoted(key) + " must be a whole number, not " +
                  (v->isNumber() ? std::string("a fraction") : v->typeName()));
    return std::nullopt;
  }
  double d = v->asNumber();
  // Tested while still a double, because converting a value outside the range of int is undefined.
  if (d < min || d > max) {
    error(*v, quoted(key) + " must be from " + std::to_string(min) + " to " + std::to_string(max));
    return std::nullopt;
  }
  return static_cast<int>(d);
}

std::optional<bool> Fields::boolean(std::string_view key) {
  const doc::Node* v = get(key);
  if (!v) return std::nullopt;
  if (!v->isBool()) {
    error(*v, quoted(key) + " must be true or false, not " + v->typeName());
    return std::nullopt;
  }
  return v->asBool();
}

std::optional<std::string> Fields::string(std::string_view key) {
  const doc::Node* v = get(key);
  if (!v) return std::nullopt;
  if (!v->isString()) {
    error(*v, quoted(key) + " must be a string, not " + v->typeName());
    return std::nullopt;
  }
  return v->asString();
}

std::optional<int> Fields::choice(std::string_view key,
                                  std::initializer_list<std::string_view> choices) {
  auto s = string(key);
  if (!s) return std::nullopt;
  int i = 0;
  std::string list;
  for (auto c : choices) {
    if (c == *s) return i;
    list += (i ? ", " : "") + std::string(c);
    ++i;
  }
  // The string was found above, so get() cannot return null here.
  error(*get(key), quoted(key) + " must be one of " + list + ", not \"" + *s + "\"");
  return std::nullopt;
}

std::optional<Color> Fields::color(std::string_view key) {
  auto s = string(key);
  if (!s) return std::nullopt;
  auto c = parseColor(*s);
  if (!c)
    error(*get(key),
          quoted(key) + " must be a colour like \"#5A3A2E\" or \"#5A3A2E80\", not \"" + *s + "\"");
  return c;
}

std::optional<std::vector<double>> Fields::numbers(std::string_view key, std::size_t n) {
  const doc::Node* v = get(key);
  if (!v) return std::nullopt;
  std::string need = n ? "a list of " + std::to_string(n) + " numbers" : "a list of numbers";
  // A count of zero turns the size test off, so even an empty list is accepted then.
  if (!v->isArray() || (n && v->asArray().size() != n)) {
    error(*v, quoted(key) + " must be " + need);
    return std::nullopt;
  }
  std::vector<double> out;
  for (auto& item : v->asArray()) {
    if (!item.isNumber()) {
      error(item, quoted(key) + " must be " + need + "; this is " + item.typeName());
      return std::nullopt;
    }
    out.push_back(item.asNumber());
  }
  return out;
}

void Fields::finish() {
  if (!node_.isObject()) return;
  std::vector<std::string> known(asked_.begin(), asked_.end());
  for (auto& m : node_.asObject()) {
    // The hint below may name a key the object already has, since it is chosen from all keys asked
    // for.
    if (used_.count(m.key)) continue;
    std::string msg = "unknown key '" + m.key + "' in " + what_;
    std::string hint = nearest(m.key, known);
    if (!hint.empty()) msg += " (did you mean '" + hint + "'?)";
    errors_.push_back(errorAt(m.keyPos, msg));
  }
}

std::optional<Color> parseColor(std::string_view s) {
  if (s.empty() || s[0] != '#') return std::nullopt;
  s.remove_prefix(1);
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string digits;
  if (s.size() == 3) {
    // Each digit of the short form is doubled, so #F80 becomes FF8800.
    for (char c : s) digits += std::string(2, c);
  } else if (s.size() == 6 || s.size() == 8) {
    digits = std::string(s);
  } else {
    return std::nullopt;
  }
  std::uint32_t v = 0;
  for (char c : digits) {
    int d = hex(c);
    if (d < 0) return std::nullopt;
    v = v * 16 + static_cast<std::uint32_t>(d);
  }
  // With eight digits the last two are the alpha: 5A3A2E80 splits into colour 5A3A2E and 128 /
  // 255, about 0.5. Shorter forms are fully opaque.
  if (digits.size() == 8) return Color{v >> 8, static_cast<double>(v & 0xFF) / 255.0};
  return Color{v, 1.0};
}

// Uses the edit distance, ignoring case: "colr" is one insertion away from "color". On a tie the
// earlier word in the list wins.
std::string nearest(std::string_view word, const std::vector<std::string>& known) {
  auto distance = [](std::string_view a, std::string_view b) {
    // One row of the distance table is enough, as each cell needs only its left, upper and
    // diagonal neighbours; diag saves the diagonal one before it is overwritten.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
      std::size_t diag = row[0];
      row[0] = i;
      for (std::size_t j = 1; j <= b.size(); ++j) {
        std::size_t up = row[j];
        bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                    std::tolower(static_cast<unsigned char>(b[j - 1]));
        row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (same ? 0 : 1)});
        diag = up;
      }
    }
    return row[b.size()];
  };
  std::string best;
  std::size_t bestD = 3;  // farther than two edits is no hint
  for (auto& k : known) {
    std::size_t d = distance(word, k);
    if (d < bestD) {
      bestD = d;
      best = k;
    }
  }
  return best;
}

}  // namespace rt::art
