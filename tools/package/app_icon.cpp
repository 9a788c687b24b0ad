// app_icon: the application's icon (the art symbol AppIcon, a 256-unit tile) as a square PNG.
//   app_icon ART_DIR SIZE OUT.png
#include <charconv>
#include <cstdio>
#include <string>

#include "runtime/art/library.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/atomic_file.hpp"
#include "runtime/device/png.hpp"
#include "runtime/gfx/stage_renderer.hpp"

int main(int argc, char** argv) {
  int size = 0;
  if (argc != 4 ||
      std::from_chars(argv[2], argv[2] + std::char_traits<char>::length(argv[2]), size).ec !=
          std::errc{} ||
      size < 16 || size > 1024) {
    std::fputs("usage: app_icon ART_DIR SIZE OUT.png (SIZE 16 to 1024)\n", stderr);
    return 2;
  }
  rt::Runtime runtime;  // text fields and timelines expect one
  rt::art::Library lib;
  auto errors = lib.load(argv[1]);
  if (!errors.empty() || !lib.has("AppIcon")) {
    std::fprintf(stderr, "app_icon: no AppIcon in %s\n%s", argv[1],
                 rt::art::describe(errors).c_str());
    return 1;
  }
  const double s = size / 256.0;
  rt::PixelBuffer out(size, size, 0);
  rt::renderSubtree(*lib.make("AppIcon"), out, rt::Matrix{s, 0, 0, s, 0, 0});
  auto png = rt::encodePng(out);
  if (!png || !rt::fileio::writeFileAtomic(argv[3], *png).empty()) {
    std::fprintf(stderr, "app_icon: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
