/*
 * Builds the game in a fixed order: the art is opened, the level and clip classes are registered
 * with it, and only then is the main timeline made from both and put on the stage. A class
 * registered after that point would come too late for whatever the main timeline makes while being
 * built.
 */
#include "game/game.hpp"

#include "Cremolo/levels.hpp"
#include "Glazo/levels.hpp"
#include "lumaro/lumaro.hpp"
#include "lumaro/lumaro_publisher.hpp"
#include "lumaro/more_games/more_games_model.hpp"
#include "privacy/PrivacyLinkClip.hpp"
#include "runtime/art/error.hpp"
#include "runtime/core/runtime.hpp"
#include "shell/clips/caption_clip.hpp"
#include "shell/clips/dialog_clips.hpp"
#include "shell/clips/language_box_clip.hpp"
#include "shell/clips/replay_clip.hpp"

namespace sf {

Game::Game(rt::Runtime& runtime, rt::SoundLibrary& sounds, const std::filesystem::path& assets,
           ShellServices services)
    : runtime_(runtime) {
  // A throw here leaves the stage untouched, and ~Game does not run for a half-built object.
  auto errors = art_.open(assets / "art");
  if (!errors.empty())
    throw rt::art::ArtError("the art does not load:\n" + rt::art::describe(errors));
  Cremolo::registerLevels(art_, levels_);
  Glazo::registerLevels(art_, levels_);
  registerPrivacyClasses(art_);
  registerDialogClips(art_);
  registerCaptionClips(art_);
  registerReplayClips(art_);
  art_.registerClass<LanguageBoxClip>(LanguageBoxClip::SYMBOL);
  lumaro::registerLumaroClips(art_);
  lumaro::Lumaro::setMoreGamesAppMaker(lumaro::moregames::moreGamesAppMaker(art_));
  main_ = std::make_shared<Mainclass>(art_, levels_, std::move(services), sounds);
  runtime_.stage().addChild(main_);
}

// The parent is checked because the timeline may already be off the stage. Members then go in
// reverse order, so main_ is released before levels_ and art_.
Game::~Game() {
  lumaro::Lumaro::shutdown();
  if (main_ && main_->parent()) runtime_.stage().removeChild(main_.get());
}

}  // namespace sf
