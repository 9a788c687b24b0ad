#include "runtime/sound/sound_library.hpp"

#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/sound/sound_engine.hpp"

namespace rt {
namespace {
constexpr std::string_view kTag = "[sound] ";

bool isSoundFile(const std::filesystem::path& p) {
  auto ext = p.extension();
  return ext == ".ogg" || ext == ".wav";
}
}  // namespace

SoundLibrary::SoundLibrary(Runtime& runtime, std::filesystem::path folder,
                           std::shared_ptr<SoundDevice> device)
    : runtime_(runtime), folder_(std::move(folder)) {
  engine_ = std::make_shared<detail::SoundEngine>(std::move(device),
                                                  [&runtime] { return runtime.nowMs(); });
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    if (!entry.is_regular_file() || !isSoundFile(entry.path())) continue;
    std::string name = entry.path().stem().string();
    // One file per name; an .ogg wins over a .wav of the same name.
    auto [it, added] = files_.emplace(name, entry.path());
    if (!added && entry.path().extension() == ".ogg") it->second = entry.path();
  }
  if (ec)
    log::write(kTag, "cannot read the sound folder " + folder_.string() + ": " + ec.message());
  std::weak_ptr<detail::SoundEngine> weak = engine_;
  poller_ = runtime_.addPoller([weak] {
    if (auto e = weak.lock()) e->deliverCompletions();
  });
  log::write(kTag, std::to_string(files_.size()) + " sounds in " + folder_.string() + " on " +
                       engine_->device().describe());
}

SoundLibrary::~SoundLibrary() {
  runtime_.removePoller(poller_);
  engine_->stopAll();
}

std::vector<std::string> SoundLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, _] : files_) out.push_back(name);
  return out;
}

bool SoundLibrary::has(std::string_view name) const { return files_.find(name) != files_.end(); }

SoundPtr SoundLibrary::get(std::string_view name) {
  if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
  auto file = files_.find(name);
  if (file == files_.end()) {
    std::string msg = "no sound named \"" + std::string(name) + "\" in " + folder_.string();
    log::write(kTag, msg);
    throw UnknownSound(msg);
  }
  std::shared_ptr<SoundClip> clip;
  try {
    clip = engine_->device().load(file->first, file->second);
  } catch (const SoundError& e) {
    log::write(kTag, e.what());
    throw;
  }
  auto sound = std::make_shared<Sound>(std::move(clip), engine_);
  loaded_.emplace(file->first, sound);
  return sound;
}

SoundChannelPtr SoundLibrary::play(std::string_view name, double startMs, int loops,
                                   const SoundTransform& transform) {
  return get(name)->play(startMs, loops, transform);
}

void SoundLibrary::preloadAll() {
  for (auto it = files_.begin(); it != files_.end();) {
    try {
      get(it->first);
      ++it;
    } catch (const SoundError&) {
      it = files_.erase(it);
    }
  }
}

void SoundLibrary::stopAll() { engine_->stopAll(); }

const SoundTransform& SoundLibrary::masterTransform() const { return engine_->master(); }

void SoundLibrary::setMasterTransform(const SoundTransform& transform) {
  engine_->setMaster(transform);
}

std::size_t SoundLibrary::playingCount() const { return engine_->playingCount(); }

SoundDevice& SoundLibrary::device() { return engine_->device(); }

const std::shared_ptr<SoundDevice>& SoundLibrary::devicePtr() const { return engine_->devicePtr(); }

}  // namespace rt
