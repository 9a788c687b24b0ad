/*
 * Shows a card captioned with its recipe and level, and turns a press into the end of the level.
 * The press waits a second, then tells the Mainclass host to go on, or back to the start page
 * after a recipe's last level. Registration fills in the level names the registry lacks.
 */
#include "shell/standin_level.hpp"

#include "kit/level_registry.hpp"
#include "runtime/core/runtime.hpp"
#include "shell/Mainclass.hpp"
#include "shell/text_util.hpp"

namespace sf {

StandinLevel::StandinLevel(const rt::art::Library& art, std::string recipe, int level)
    : rt::art::Group(art, SYMBOL), recipe_(std::move(recipe)), level_(level) {
  setText(getChildByName("caption").get(), recipe_ + " " + std::to_string(level_));
  if (auto btn = getChildByName("finish_btn")) {
    btn->buttonMode = true;
    btn->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &StandinLevel::finish);
  }
}

void StandinLevel::finish(rt::MouseEvent&) {
  if (finished_) return;
  finished_ = true;
  rt::Runtime::current()->timers().delay(1000, [weak = weak_from_this(), this] {
    // The card may be gone after the second, so the weak pointer is tested before `this` is used.
    if (!weak.lock()) return;
    auto* host = Mainclass::of(*this);
    if (!host) return;
    // The last levels never advance: they go back to the title.
    bool last = (recipe_ == "Cremolo" && level_ == 8) || (recipe_ == "Glazo" && level_ == 6);
    if (last) {
      host->showAdNetworkNow();
      host->goStartPage();
    } else if (recipe_ == "Cremolo")
      host->removefun4();
    else
      host->removefun5();
  });
}

void registerStandinLevels(const rt::art::Library& art, kit::LevelRegistry& registry) {
  for (auto [recipe, count] : {std::pair{"Cremolo", 8}, std::pair{"Glazo", 6}}) {
    for (int n = 1; n <= count; ++n) {
      std::string name = std::string(recipe) + ".level" + std::to_string(n);
      // Names run from Cremolo.level1 to Glazo.level6; one registered before this call keeps its
      // own level.
      if (registry.has(name)) continue;
      registry.add(name, [art, r = std::string(recipe), n] {
        return std::make_shared<StandinLevel>(art, r, n);
      });
    }
  }
}

}  // namespace sf
