#include "shell/prepare_art.hpp"

#include "runtime/core/runtime.hpp"

namespace sf {

void prepareArt(const rt::art::Library& art, double afterMs, const char* symbol, double x, double y,
                double rotation) {
  auto* r = rt::Runtime::current();
  if (!r || !art.has(symbol)) return;
  r->timers().delay(afterMs, [&art, r, symbol, x, y, rotation] {
    rt::DisplayObjectPtr o = art.make(symbol);
    o->x = x;
    o->y = y;
    o->rotation = rotation;
    r->requestPrepare(std::move(o));
  });
}

}  // namespace sf
