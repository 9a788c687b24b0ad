#pragma once
// The whole game on a runtime: the art, the level classes and the main timeline.
#include <filesystem>
#include <memory>

#include "kit/level_registry.hpp"
#include "runtime/art/library.hpp"
#include "shell/Mainclass.hpp"
#include "shell/services.hpp"

namespace rt {
class Runtime;
class SoundLibrary;
}  // namespace rt

namespace sf {

class Game {
 public:
  // Opens the art under assets/art, each file read when first needed and the rest on a thread
  // meanwhile (throws rt::art::ArtError listing every error the opening finds; a file broken
  // inside throws when its art is first made), binds the level classes and puts the main
  // timeline on the stage. Its start-up runs at the next tick.
  Game(rt::Runtime& runtime, rt::SoundLibrary& sounds, const std::filesystem::path& assets,
       ShellServices services = {});
  ~Game();

  Mainclass& main() { return *main_; }
  const std::shared_ptr<Mainclass>& mainPtr() const { return main_; }
  const rt::art::Library& art() const { return art_; }
  const kit::LevelRegistry& levels() const { return levels_; }

 private:
  rt::Runtime& runtime_;
  rt::art::Library art_;
  kit::LevelRegistry levels_;
  std::shared_ptr<Mainclass> main_;
};

}  // namespace sf
