/*
 * Turns a symbol's table into frame scripts when a clip of that symbol is made. The tables are
 * shared by the whole process and looked up only in the constructor, so a table set later does not
 * reach clips already made.
 */
#include "kit/bowl_clip.hpp"

#include "kit/level.hpp"
#include "runtime/core/log.hpp"

namespace sf::kit {
namespace {
std::map<std::string, BowlTable>& tables() {
  static std::map<std::string, BowlTable> t;
  return t;
}
}  // namespace

void BowlClip::setTable(const std::string& symbol, BowlTable table) {
  tables()[symbol] = std::move(table);
}

const BowlTable* BowlClip::table(const std::string& symbol) {
  auto it = tables().find(symbol);
  return it == tables().end() ? nullptr : &it->second;
}

BowlClip::BowlClip(const rt::art::ArtContext& art) : rt::art::Clip(art) {
  // Without a table the clip gets no scripts at all, not even the stop on frame 1.
  const BowlTable* t = table(art.symbol);
  if (!t) {
    rt::log::write("[kit] ", "no bowl table for " + art.symbol);
    return;
  }
  addFrameScript(1, [this] { stop(); });
  for (auto& [frame, sound] : t->sounds) {
    addFrameScript(frame, [this, s = sound] {
      if (auto* host = LevelHost::of(*this)) host->playSound(s);
    });
  }
  // The order matters: the clip stops and sounds before the level's operation runs, so an
  // operation that plays the clip on is not undone by the stop. The strings are captured by copy
  // and do not depend on the table.
  for (auto& [frame, op] : t->stops) {
    std::string sound = t->sounds.count(frame) ? t->sounds.at(frame) : "";
    addFrameScript(frame, [this, o = op, sound] {
      stop();
      auto* host = LevelHost::of(*this);
      if (host && !sound.empty()) host->playSound(sound);
      if (o.empty()) return;
      if (auto* level = levelOf(*this)) level->call(o);
    });
  }
}

}  // namespace sf::kit
