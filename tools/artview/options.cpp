/*
 * Reads the arguments from left to right into Options, then checks the combination as a whole. An
 * option that needs a value takes the next argument, whatever it looks like, and a repeated option
 * overwrites the earlier value. Conflicts are checked after the loop, so the order of options does
 * not matter. The first mistake ends parsing and leaves the options partly filled.
 */
#include "tools/artview/options.hpp"

#include <charconv>

namespace artview {

const char* const kUsage =
    "usage: artview SYMBOL [--frame N | --label L] [--scale S] --out FILE.png\n"
    "       artview SYMBOL --sheet [--step N] [--scale S] --out FILE.png\n"
    "       artview --list\n"
    "options:\n"
    "  --art DIR          the art library (default: the repository's assets/art)\n"
    "  --stage            draw on the 1280 x 768 stage at the symbol's own position\n"
    "  --ticks N          play N display frames from the start, nested clips too, then draw\n"
    "  --background C     #RRGGBB, or none for transparent (default #FFFFFF)\n";

namespace {

// Returns false every time, so a caller can set the message and leave in one statement.
bool fail(std::string& error, const char* message) {
  error = message;
  return false;
}

// The whole string must be used up: "12" passes, while "12x" stops at the x and fails, though out
// then already holds 12. An empty string fails too.
template <class T>
bool number(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

bool parseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
  // Needed because o.frame is 1 by default, and an explicit --frame 1 must still clash with
  // --label.
  bool frameGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i past the value, so the loop does not read it again as an option or symbol.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--frame") {
      if (!value(v)) return false;
      if (!number(v, o.frame) || o.frame < 1)
        return fail(error, "--frame takes a frame number from 1");
      frameGiven = true;
    } else if (a == "--label") {
      if (!value(o.label)) return false;
    } else if (a == "--scale") {
      if (!value(v)) return false;
      if (!number(v, o.scale) || o.scale <= 0 || o.scale > 16)
        return fail(error, "--scale takes a number above 0, up to 16");
    } else if (a == "--out") {
      if (!value(o.out)) return false;
    } else if (a == "--sheet") {
      o.sheet = true;
    } else if (a == "--step") {
      if (!value(v)) return false;
      if (!number(v, o.step) || o.step < 1)
        return fail(error, "--step takes a whole number from 1");
    } else if (a == "--ticks") {
      if (!value(v)) return false;
      if (!number(v, o.ticks) || o.ticks < 0)
        return fail(error, "--ticks takes a whole number from 0");
    } else if (a == "--art") {
      if (!value(o.artDir)) return false;
    } else if (a == "--stage") {
      o.stage = true;
    } else if (a == "--list") {
      o.list = true;
    } else if (a == "--background") {
      if (!value(v)) return false;
      // The end pointer must reach the seventh character, so #12G456 is refused at the G. The
      // alpha byte is then filled in: #102030 becomes 0xFF102030.
      std::uint32_t rgb = 0;
      if (v == "none")
        o.background.reset();
      else if (v.size() == 7 && v[0] == '#' &&
               std::from_chars(v.data() + 1, v.data() + 7, rgb, 16).ptr == v.data() + 7)
        o.background = 0xFF000000u | rgb;
      else
        return fail(error, "--background takes #RRGGBB or none");
    } else if (!a.empty() && a[0] == '-') {
      error = "unknown option " + a;
      return false;
    } else if (o.symbol.empty()) {
      o.symbol = a;
    } else {
      error = "one symbol at a time (got " + o.symbol + " and " + a + ")";
      return false;
    }
  }
  // A listing needs neither a symbol nor an output file.
  if (o.list) return true;
  if (o.symbol.empty()) return fail(error, "which symbol?");
  if (o.out.empty()) return fail(error, "--out FILE.png is required");
  if (frameGiven && !o.label.empty()) return fail(error, "give --frame or --label, not both");
  // renderFrame goes back to frame 1 before playing, so a chosen frame would be lost.
  if (o.ticks > 0 && (o.sheet || frameGiven || !o.label.empty()))
    return fail(error, "--ticks plays from the start; leave out --frame, --label and --sheet");
  if (o.sheet && (frameGiven || !o.label.empty()))
    return fail(error, "--sheet shows every frame; leave out --frame and --label");
  return true;
}

}  // namespace artview
