/*
 * Turns the arguments into an Options in one pass, then checks that they fit together. The first
 * problem found ends the parse with an OptionsError, and nothing of the half-filled Options gets
 * out. An option is matched as a whole word, and one with a value consumes the argument after it.
 * Since the combination checks wait until the end, the order of arguments does not matter; when an
 * option is repeated, the last value holds.
 */
#include "app/options.hpp"

#include "app/number_text.hpp"

#include <charconv>
#include <cmath>

namespace sf::app {
namespace {}  // namespace

// Printed to standard output for --help and to standard error after a mistake. The text is kept by
// hand: an option added to parseOptions, or a changed default or limit, needs its line here too.
std::string usage() {
  return "usage: sugarfrost [--fullscreen] [--no-motion] [--assets DIR] [--log FILE]\n"
         "       sugarfrost --headless --seconds S [--screenshot FILE.png] [--dump-tree "
         "FILE.json]\n"
         "                  [--script FILE]\n"
         "                  [--assets DIR] [--log FILE]\n"
         "\n"
         "  --headless        run without window or audio, on game time\n"
         "  --seconds S       game time to run headless (default 0)\n"
         "  --screenshot F    after the run, write the stage picture (1280x768 PNG)\n"
         "  --dump-tree F     after the run, write the display list as JSON\n"
         "  --script F        headless: input at game times, one action a line (see README)\n"
         "  --autoplay R      play recipe R (cremolo, glazo or all) from the title on game\n"
         "                    time, headless or shown in the window\n"
         "  --screenshots DIR autoplay: a picture of every level as it finishes\n"
         "  --autoplay-motion M  autoplay: pointer (a sensor at rest, the pointer\n"
         "                    alternatives; the default) or sensor (tilt and shake it)\n"
         "  --autoplay-rounds N  autoplay: play the recipes N times over (headless with every\n"
         "                    frame rendered), printing the resident memory after each round\n"
         "  --frame-stats     at the end, print the tick and render times per frame and the\n"
         "                    frames over 16 ms (headless runs render every frame)\n"
         "  --exit-after-first-frame  end once the first picture is shown (start-up timing)\n"
         "  --assets DIR      the assets folder (default: found next to the executable)\n"
         "  --log FILE        also append the debug log to FILE\n"
         "  --lang XX         the device language for this run (see --reset-language)\n"
         "  --reset-language  forget the language chosen before\n"
         "  --data-dir DIR    one folder for this run's files and stores\n"
         "  --fullscreen      start in full screen (F11 toggles)\n"
         "  --no-motion       no accelerometer input, not even the virtual one\n";
}

std::variant<Options, OptionsError> parseOptions(const std::vector<std::string>& args) {
  Options o;
  // The default of seconds is 0, so the value cannot tell whether the option was given; --seconds
  // 0 without --headless is refused through this flag.
  bool sawSeconds = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so the loop's own step then passes over it. The value is taken
    // whatever it looks like: after --log, the word --headless is a file name.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    // The reference a still names the option after value() has moved i, so the message shows the
    // option and not its value.
    auto path = [&](std::optional<std::filesystem::path>& into) -> std::optional<OptionsError> {
      auto v = value();
      if (!v || v->empty()) return OptionsError{a + " needs a file name"};
      into = *v;
      return std::nullopt;
    };
    std::optional<OptionsError> err;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--seconds") {
      auto v = value();
      auto n = v ? number(*v) : std::nullopt;
      if (!n || *n < 0) return OptionsError{"--seconds needs a number of seconds, 0 or more"};
      o.seconds = *n;
      sawSeconds = true;
    } else if (a == "--screenshot") {
      err = path(o.screenshot);
    } else if (a == "--dump-tree") {
      err = path(o.dumpTree);
    } else if (a == "--script") {
      err = path(o.script);
    } else if (a == "--assets") {
      err = path(o.assets);
    } else if (a == "--log") {
      err = path(o.logFile);
    } else if (a == "--autoplay") {
      auto v = value();
      if (!v || (*v != "cremolo" && *v != "glazo" && *v != "all"))
        return OptionsError{"--autoplay needs cremolo, glazo or all"};
      o.autoplay = *v;
    } else if (a == "--screenshots") {
      err = path(o.screenshots);
    } else if (a == "--autoplay-motion") {
      auto v = value();
      if (!v || (*v != "pointer" && *v != "sensor"))
        return OptionsError{"--autoplay-motion needs pointer or sensor"};
      o.autoplayMotion = *v;
    } else if (a == "--autoplay-rounds") {
      auto v = value();
      auto n = v ? number(*v) : std::nullopt;
      // The upper limit comes before the cast and keeps it within int. Whole values pass however
      // they are written: 3.0 gives 3 and 1e3 gives 1000, while 2.5 fails because its floor is 2.
      if (!n || *n < 1 || *n > 1e6 || *n != std::floor(*n))
        return OptionsError{"--autoplay-rounds needs a whole number of rounds, 1 or more"};
      o.autoplayRounds = static_cast<int>(*n);
    } else if (a == "--exit-after-first-frame") {
      o.exitAfterFirstFrame = true;
    } else if (a == "--frame-stats") {
      o.frameStats = true;
    } else if (a == "--reset-language") {
      o.resetLanguage = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--no-motion") {
      o.motion = false;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else {
      return OptionsError{"unknown argument: " + a};
    }
    // Only the path options leave an error here; the other branches return theirs at once.
    if (err) return *err;
  }
  // These checks hold with --help too: --help --seconds 5 gives the error, not the help.
  if (!o.headless && (sawSeconds || o.screenshot || o.dumpTree || o.script))
    return OptionsError{"--seconds, --screenshot, --dump-tree and --script go with --headless"};
  if (!o.autoplay && (o.screenshots || o.autoplayMotion || o.autoplayRounds))
    return OptionsError{
        "--screenshots, --autoplay-motion and --autoplay-rounds go with --autoplay"};
  return o;
}

}  // namespace sf::app
