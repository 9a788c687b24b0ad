/*
 * Makes a copy of a symbol after a delay and hands it to the runtime inside a holder, remembering
 * the holder weakly under the symbol's name. preparedArtShown() then empties the holders still
 * alive, which frees the copies even while a request keeps its holder.
 */
#include "shell/prepare_art.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/runtime.hpp"

namespace sf {
namespace {

// Each request holds its copy in a holder of its own, so that the copy can leave it.
std::map<std::string, std::vector<std::weak_ptr<rt::Sprite>>>& holders() {
  static std::map<std::string, std::vector<std::weak_ptr<rt::Sprite>>> h;
  return h;
}

}  // namespace

void prepareArt(const rt::art::Library& art, double afterMs, const char* symbol, double x, double y,
                double rotation) {
  auto* r = rt::Runtime::current();
  if (!r || !art.has(symbol)) return;
  // The library and the symbol's characters are not copied here, so both must outlive the delay.
  r->timers().delay(afterMs, [&art, r, symbol, x, y, rotation] {
    rt::DisplayObjectPtr o = art.make(symbol);
    o->x = x;
    o->y = y;
    o->rotation = rotation;
    auto holder = std::make_shared<rt::Sprite>();
    holder->addChild(std::move(o));
    auto& list = holders()[symbol];
    // Drops holders already let go, so repeated requests don't grow the list.
    std::erase_if(list, [](const std::weak_ptr<rt::Sprite>& h) { return h.expired(); });
    list.push_back(holder);
    r->requestPrepare(std::move(holder));
  });
}

void preparedArtShown(const char* symbol) {
  auto it = holders().find(symbol);
  if (it == holders().end()) return;
  for (auto& h : it->second)
    if (auto holder = h.lock()) holder->removeChildren();
  holders().erase(it);
}

}  // namespace sf
