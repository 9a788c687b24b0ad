// artview: renders a frame of an art symbol, or a contact sheet of its frames, to PNG.
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/art/library.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "tools/artview/options.hpp"
#include "tools/artview/render.hpp"

// Parses the options, loads the art library, then either lists its symbols or renders one picture
// and writes it as PNG. Each stage runs only when the one before it succeeded, and passes its
// message back through error. The exit code is 2 for a mistake on the command line, 1 when
// loading, finding, drawing or writing fails, and 0 otherwise.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  artview::Options o;
  // Set before parsing, so that --art can replace it.
  o.artDir = SF_ART_DIR;
  std::string error;
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::fputs(artview::kUsage, args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  if (!artview::parseOptions(args, o, error)) {
    std::fprintf(stderr, "artview: %s\n%s", error.c_str(), artview::kUsage);
    return 2;
  }

  rt::Runtime runtime;  // text fields and timelines expect one
  rt::art::Library lib;
  auto errors = lib.load(o.artDir);
  if (!errors.empty()) {
    std::fputs(rt::art::describe(errors).c_str(), stderr);
    std::fprintf(stderr, "artview: %zu error(s) in %s\n", errors.size(), o.artDir.c_str());
    return 1;
  }
  if (o.list) {
    for (auto& name : lib.symbolNames()) {
      const rt::art::Symbol* s = lib.symbol(name);
      std::printf("%-32s %-8s %d frame%s\n", name.c_str(), rt::art::kindName(s->kind), s->frames,
                  s->frames == 1 ? "" : "s");
    }
    return 0;
  }
  if (!lib.has(o.symbol)) {
    std::fprintf(stderr, "artview: no symbol '%s' in %s\n", o.symbol.c_str(), o.artDir.c_str());
    return 1;
  }

  std::optional<rt::PixelBuffer> picture;
  if (o.sheet) {
    picture = artview::renderSheet(lib, o, error);
  } else {
    int frame = artview::resolveFrame(lib, o, error);
    // An unknown label gives 0 with error already set, so picture stays empty and the check below
    // prints that message.
    if (frame > 0) picture = artview::renderFrame(lib, o, frame, error);
  }
  // The order matters: picture is dereferenced only once it is known to exist.
  if (!picture || !artview::writePng(*picture, o.out, error)) {
    std::fprintf(stderr, "artview: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %d x %d\n", o.out.c_str(), picture->width, picture->height);
  return 0;
}
