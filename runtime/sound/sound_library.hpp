#pragma once
// Sound assets by name, and everything that plays them.
//
// Assets are the files NAME.ogg or NAME.wav in one folder; names are case-sensitive. A name
// without a file is a programming error: it is logged and throws UnknownSound. Files are
// decoded on first use (or all at once with preloadAll). Completions are delivered on the
// runtime's clock, at the start of a tick, as SOUND_COMPLETE on the channel.
//
// The library must not outlive the runtime it was made with.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sound/sound.hpp"
#include "runtime/sound/sound_device.hpp"
#include "runtime/sound/sound_transform.hpp"

namespace rt {

class Runtime;

class UnknownSound : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class SoundLibrary {
 public:
  SoundLibrary(Runtime& runtime, std::filesystem::path folder, std::shared_ptr<SoundDevice> device);
  ~SoundLibrary();
  SoundLibrary(const SoundLibrary&) = delete;
  SoundLibrary& operator=(const SoundLibrary&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  // Every name that has a file, sorted.
  std::vector<std::string> names() const;
  bool has(std::string_view name) const;
  // The asset; throws UnknownSound for a name without a file and SoundError for a file that
  // cannot be decoded.
  SoundPtr get(std::string_view name);
  // get(name)->play(startMs, loops, transform).
  SoundChannelPtr play(std::string_view name, double startMs = 0, int loops = 0,
                       const SoundTransform& transform = SoundTransform{});
  // Decodes every file now; files that fail are logged and stay unknown to get().
  void preloadAll();
  // Decodes every file not yet decoded on a thread of its own, so that the first frames do not
  // wait; each is taken over at the start of a tick. A sound asked for before its turn is
  // decoded then, as without preloading.
  void preloadInBackground();

  // Stops every channel at once; no SOUND_COMPLETE follows for them.
  void stopAll();
  // Multiplies every channel's volume; changes apply to playing channels at once.
  const SoundTransform& masterTransform() const;
  void setMasterTransform(const SoundTransform& transform);
  // Channels playing now.
  std::size_t playingCount() const;

  SoundDevice& device();
  const std::shared_ptr<SoundDevice>& devicePtr() const;

 private:
  Runtime& runtime_;
  std::filesystem::path folder_;
  std::shared_ptr<detail::SoundEngine> engine_;
  std::map<std::string, std::filesystem::path, std::less<>> files_;
  std::map<std::string, SoundPtr, std::less<>> loaded_;
  std::uint64_t poller_ = 0;
  struct Preloader;
  std::shared_ptr<Preloader> preloader_;
  void takePreloaded();
};

}  // namespace rt
