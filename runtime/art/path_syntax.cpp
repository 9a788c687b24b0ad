/*
 * Reads path text in one left-to-right pass and turns it into absolute drawing operations. The
 * main loop settles which command letter applies; a step then consumes that command's numbers,
 * appends one operation and moves the current point, which later relative commands build on.
 * Errors are thrown from wherever they are found and caught at the public entry point, which hands
 * them back as a value.
 */
#include "runtime/art/path_syntax.hpp"

#include <cctype>
#include <charconv>

namespace rt::art {
namespace {

class PathReader {
 public:
  explicit PathReader(std::string_view s) : s_(s) {}

  std::vector<PathOp> run() {
    char cmd = 0;
    while (skip(), i_ < s_.size()) {
      char c = s_[i_];
      if (std::isalpha(static_cast<unsigned char>(c))) {
        cmd = c;
        ++i_;
        if (cmd == 'Z' || cmd == 'z') {
          close();
          continue;
        }
      } else if (cmd == 0) {
        throw PathSyntaxError{i_, "a path starts with a command letter such as M"};
      } else if (cmd == 'Z' || cmd == 'z') {
        throw PathSyntaxError{i_, "numbers after Z"};
      }
      // One command's worth of numbers (a repeated command reuses the letter).
      step(cmd);
      // With "M 0 0 10 0 20 0" this gives one Move and then two Lines.
      if (cmd == 'M') cmd = 'L';  // extra pairs after a move are lines
      if (cmd == 'm') cmd = 'l';
    }
    if (ops_.empty()) throw PathSyntaxError{0, "the path is empty"};
    return ops_;
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
  std::vector<PathOp> ops_;
  double cx_ = 0, cy_ = 0;  // current point
  double sx_ = 0, sy_ = 0;  // start of the current subpath
  bool started_ = false;

  void skip() {
    while (i_ < s_.size() && (std::isspace(static_cast<unsigned char>(s_[i_])) || s_[i_] == ','))
      ++i_;
  }

  double num() {
    skip();
    std::size_t start = i_;
    if (i_ < s_.size() && (s_[i_] == '+')) ++i_;
    double v = 0;
    // from_chars takes no leading plus, which is why one was stepped over above. It stops at the
    // first character that cannot continue the number, so "10-5" reads as 10 and then -5.
    auto [p, ec] = std::from_chars(s_.data() + i_, s_.data() + s_.size(), v);
    if (ec != std::errc()) throw PathSyntaxError{start, "expected a number"};
    i_ = static_cast<std::size_t>(p - s_.data());
    return v;
  }

  void push(PathOp::Op op, std::initializer_list<double> v) {
    PathOp o;
    o.op = op;
    int k = 0;
    for (double d : v) o.v[k++] = d;
    ops_.push_back(o);
  }

  void needStart(char cmd) {
    if (!started_) throw PathSyntaxError{i_, std::string("'") + cmd + "' before any M"};
  }

  void close() {
    needStart('Z');
    push(PathOp::Op::Close, {});
    // Closing returns to the subpath's start, so a command after Z continues from there without a
    // new M.
    cx_ = sx_;
    cy_ = sy_;
  }

  void step(char cmd) {
    bool rel = std::islower(static_cast<unsigned char>(cmd));
    // The offset is taken once per step, so control points and end point are all relative to the
    // point held before the command. After "M 10 10", "l 5 0" gives a Line to (15,10).
    double ox = rel ? cx_ : 0, oy = rel ? cy_ : 0;
    switch (std::toupper(static_cast<unsigned char>(cmd))) {
      case 'M': {
        double x = num() + ox, y = num() + oy;
        push(PathOp::Op::Move, {x, y});
        cx_ = sx_ = x;
        cy_ = sy_ = y;
        started_ = true;
        break;
      }
      case 'L': {
        needStart(cmd);
        double x = num() + ox, y = num() + oy;
        push(PathOp::Op::Line, {x, y});
        cx_ = x;
        cy_ = y;
        break;
      }
      case 'H': {
        needStart(cmd);
        double x = num() + ox;
        push(PathOp::Op::Line, {x, cy_});
        cx_ = x;
        break;
      }
      case 'V': {
        needStart(cmd);
        double y = num() + oy;
        push(PathOp::Op::Line, {cx_, y});
        cy_ = y;
        break;
      }
      case 'Q': {
        needStart(cmd);
        double x1 = num() + ox, y1 = num() + oy, x = num() + ox, y = num() + oy;
        push(PathOp::Op::Quad, {x1, y1, x, y});
        cx_ = x;
        cy_ = y;
        break;
      }
      case 'C': {
        needStart(cmd);
        double x1 = num() + ox, y1 = num() + oy, x2 = num() + ox, y2 = num() + oy;
        double x = num() + ox, y = num() + oy;
        push(PathOp::Op::Cubic, {x1, y1, x2, y2, x, y});
        cx_ = x;
        cy_ = y;
        break;
      }
      default:
        // run() has just moved past the letter, so one back is the letter itself.
        throw PathSyntaxError{
            i_ - 1, std::string("unknown path command '") + cmd + "' (known: M L H V Q C Z)"};
    }
  }
};

}  // namespace

std::vector<PathOp> parsePath(std::string_view text, std::optional<PathSyntaxError>& error) {
  try {
    error.reset();
    return PathReader(text).run();
  } catch (const PathSyntaxError& e) {
    // Operations read before the error are discarded; the caller gets either the full path or an
    // empty list with the error set.
    error = e;
    return {};
  }
}

}  // namespace rt::art
