/*
 * Maps names to files once, at construction, and to decoded sounds as they are needed. files_
 * holds what the folder offers and loaded_ what has been decoded; get moves a name from one to the
 * other and play goes through it. A poller on the runtime delivers completions and then collects
 * what the background worker has decoded. The worker touches neither map: it hands clips over
 * through the Preloader's mutex, and takePreloaded files them on the runtime's side.
 */
#include "runtime/sound/sound_library.hpp"

#include <atomic>
#include <mutex>
#include <thread>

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

// Mailbox between the worker and the poller; the mutex guards done and failed. Destroying it asks
// the worker to stop and waits for it. The worker looks at the flag between files, so the wait
// lasts at most for the file being decoded.
struct SoundLibrary::Preloader {
  std::mutex mutex;
  std::vector<std::pair<std::string, std::shared_ptr<SoundClip>>> done;
  std::vector<std::string> failed;
  std::atomic<bool> stop{false};
  std::thread worker;
  ~Preloader() {
    stop = true;
    if (worker.joinable()) worker.join();
  }
};

SoundLibrary::SoundLibrary(Runtime& runtime, std::filesystem::path folder,
                           std::shared_ptr<SoundDevice> device)
    : runtime_(runtime), folder_(std::move(folder)) {
  engine_ = std::make_shared<detail::SoundEngine>(std::move(device),
                                                  [&runtime] { return runtime.nowMs(); });
  // With an error code, a folder that cannot be opened gives an empty listing instead of an
  // exception: the library then has no sounds and the reason is logged.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    if (!entry.is_regular_file() || !isSoundFile(entry.path())) continue;
    std::string name = entry.path().stem().string();
    // One file per name; an .ogg wins over a .wav of the same name.
    auto [it, added] = files_.emplace(name, entry.path());
    // Directory order is unspecified, so both cases matter: an .ogg that comes second replaces the
    // .wav, and a .wav that comes second was already refused by emplace.
    if (!added && entry.path().extension() == ".ogg") it->second = entry.path();
  }
  if (ec)
    log::write(kTag, "cannot read the sound folder " + folder_.string() + ": " + ec.message());
  std::weak_ptr<detail::SoundEngine> weak = engine_;
  poller_ = runtime_.addPoller([this, weak] {
    if (auto e = weak.lock()) e->deliverCompletions();
    if (preloader_) takePreloaded();
  });
  log::write(kTag, std::to_string(files_.size()) + " sounds in " + folder_.string() + " on " +
                       engine_->device().describe());
}

SoundLibrary::~SoundLibrary() {
  // The worker is joined first, then the poller goes, since its callback captures this. Only then
  // are the channels stopped; those still held by the game keep their final positions.
  preloader_.reset();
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
    // Nothing is stored on failure, so the next request for this name tries the file again.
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
      // Dropping the entry makes later requests throw UnknownSound instead of decoding again.
      // erase returns the next entry, so the loop must not advance as well.
      it = files_.erase(it);
    }
  }
}

void SoundLibrary::preloadInBackground() {
  // The preloader stays in place after its work is done, so a second call does nothing.
  if (preloader_) return;
  std::vector<std::pair<std::string, std::filesystem::path>> todo;
  for (const auto& [name, file] : files_)
    if (!loaded_.count(name)) todo.emplace_back(name, file);
  preloader_ = std::make_shared<Preloader>();
  // The worker has its own copy of the list and a share of the engine. The Preloader is passed as
  // a plain pointer, which stays valid because its destructor joins this thread; owning it here
  // could make the thread join itself.
  preloader_->worker = std::thread([p = preloader_.get(), engine = engine_, todo] {
    for (const auto& [name, file] : todo) {
      if (p->stop) return;
      try {
        // Decoding happens outside the lock, so the poller does not wait for it. get may call load
        // at the same time, so a device must allow that.
        auto clip = engine->device().load(name, file);
        std::lock_guard lock(p->mutex);
        p->done.emplace_back(name, std::move(clip));
      } catch (const SoundError& e) {
        std::lock_guard lock(p->mutex);
        p->failed.push_back(e.what());
      }
    }
  });
}

void SoundLibrary::takePreloaded() {
  std::vector<std::pair<std::string, std::shared_ptr<SoundClip>>> done;
  std::vector<std::string> failed;
  {
    // Swapping with empty vectors keeps the lock short; sounds are made and messages logged after
    // it is released.
    std::lock_guard lock(preloader_->mutex);
    done.swap(preloader_->done);
    failed.swap(preloader_->failed);
  }
  // A name that get decoded in the meantime keeps its Sound, and the worker's clip is discarded.
  for (auto& [name, clip] : done)
    if (!loaded_.count(name))
      loaded_.emplace(name, std::make_shared<Sound>(std::move(clip), engine_));
  // A file that does not decode is reported when it is asked for, as without preloading.
  for (const std::string& why : failed) log::write(kTag, why);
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
