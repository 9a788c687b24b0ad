/*
 * Plays clips through SDL_mixer and keeps its own record of which voice sits on which mixing
 * channel. open() sets up the audio session, load() makes clips that share it, and start() puts a
 * clip on an idle channel or hands it to the single music stream. No callback reports the end of a
 * sound: takeFinished() and freeChannel() find it by asking the mixer, so a voice stays on record
 * until one of them looks. Device and clips each hold the session, so audio closes only after the
 * last of them is gone.
 */
#include "runtime/sdl/sdl_mixer_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/core/log.hpp"
#include "runtime/sound/sound_file.hpp"

namespace rt::sdl {
namespace {
constexpr std::string_view kTag = "[sound] ";
using Clock = std::chrono::steady_clock;

// The open audio output; closed when the device and every clip are gone.
struct Session {
  // These hold what the mixer reports after opening, which may differ from the format asked for;
  // the byte and time sums must use them.
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  int mixChannels = 0;
  std::string driver;
  // One frame is a sample for each channel: 16-bit stereo gives 2 * (16 / 8) = 4 bytes.
  int bytesPerFrame() const { return channels * (SDL_AUDIO_BITSIZE(format) / 8); }
  // Undoes open() in reverse order: the device closes before the decoders and the subsystem go.
  ~Session() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL keeps some state until the last subsystem is gone and SDL_Quit runs.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
};

}  // namespace

// A clip is decoded whole (a chunk) or, when long, streamed from its file (music).
class MixClip : public SoundClip {
 public:
  MixClip(std::string name, double lengthMs, Mix_Chunk* chunk, std::shared_ptr<Session> session)
      : SoundClip(std::move(name), lengthMs), chunk(chunk), session(std::move(session)) {}
  MixClip(std::string name, double lengthMs, Mix_Music* music, std::shared_ptr<Session> session)
      : SoundClip(std::move(name), lengthMs), music(music), session(std::move(session)) {}
  // This body runs before the members are destroyed, so the session is still open while the
  // samples or the music are freed.
  ~MixClip() override {
    if (chunk) Mix_FreeChunk(chunk);
    if (music) Mix_FreeMusic(music);
  }
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;
  std::shared_ptr<Session> session;
};

namespace {

int toMixVolume(double v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME));
}
}  // namespace

struct SdlMixerDevice::Impl {
  struct Voice {
    VoiceId id;
    std::shared_ptr<MixClip> clip;
    // Playing from a start offset plays a view into the clip's samples.
    std::unique_ptr<Mix_Chunk> part;
    Clock::time_point started;
    double startMs;
    // Length of one play, from the start offset to the clip's end.
    double segmentMs;
    int plays;
  };

  std::shared_ptr<Session> session;
  std::vector<std::optional<Voice>> byChannel;  // index: mixer channel
  std::optional<Voice> streamed;                // the one streamed voice
  // Ids of voices that have ended but were not yet reported; takeFinished() empties it.
  std::vector<VoiceId> finished;
  // Counts from 1 because start() returns 0 for a sound that did not start.
  VoiceId next = 1;

  // Playback halts before the voices are dropped, since the mixer may still be reading samples
  // that they own.
  ~Impl() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    byChannel.clear();
    streamed.reset();
  }

  // A streamed voice is found with channel -1.
  const Voice* find(VoiceId id, int* channel = nullptr) const {
    if (streamed && streamed->id == id) {
      if (channel) *channel = -1;
      return &*streamed;
    }
    for (std::size_t i = 0; i < byChannel.size(); ++i)
      if (byChannel[i] && byChannel[i]->id == id) {
        if (channel) *channel = static_cast<int>(i);
        return &*byChannel[i];
      }
    return nullptr;
  }

  // A channel free of our voices and of sound; a voice that ended there unseen is retired.
  int freeChannel() {
    // Takes the lowest idle channel. Retiring its old voice here keeps that id from being lost
    // when the caller overwrites the slot; -1 means every channel is busy.
    for (std::size_t i = 0; i < byChannel.size(); ++i) {
      int ch = static_cast<int>(i);
      if (Mix_Playing(ch)) continue;
      if (byChannel[i]) {
        finished.push_back(byChannel[i]->id);
        byChannel[i].reset();
      }
      return ch;
    }
    return -1;
  }
};

std::shared_ptr<SdlMixerDevice> SdlMixerDevice::open(int channels) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::write(kTag, std::string("no audio (") + SDL_GetError() + "): using the silent device");
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log::write(kTag,
               std::string("no audio device (") + Mix_GetError() + "): using the silent device");
    // Each failure path closes just what was opened so far, as no Session exists yet to do it.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto session = std::make_shared<Session>();
  Mix_QuerySpec(&session->frequency, &session->format, &session->channels);
  session->mixChannels = Mix_AllocateChannels(channels);
  const char* driver = SDL_GetCurrentAudioDriver();
  session->driver = driver ? driver : "?";
  auto impl = std::make_unique<Impl>();
  impl->session = std::move(session);
  // Sized by the number of channels the mixer granted, so that an index here is also a valid mixer
  // channel.
  impl->byChannel.resize(static_cast<std::size_t>(impl->session->mixChannels));
  return std::make_shared<SdlMixerDevice>(std::move(impl));
}

SdlMixerDevice::SdlMixerDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlMixerDevice::~SdlMixerDevice() = default;

std::string SdlMixerDevice::describe() const {
  const Session& s = *impl_->session;
  return "SDL_mixer " + std::to_string(s.frequency) + " Hz, " + std::to_string(s.channels) +
         " ch, " + std::to_string(s.mixChannels) + " channels, driver " + s.driver;
}

std::shared_ptr<SoundClip> SdlMixerDevice::load(const std::string& name,
                                                const std::filesystem::path& file) {
  double fileMs = 0;
  try {
    fileMs = soundFileLengthMs(file);
  } catch (const std::exception&) {
    fileMs = 0;  // decoded below, which reports what is wrong with it
  }
  // If the stream cannot be opened, control falls through and the long file is decoded whole like
  // a short one.
  if (fileMs > kStreamedAboveMs) {
    if (Mix_Music* music = Mix_LoadMUS(file.c_str()))
      return std::make_shared<MixClip>(name, fileMs, music, impl_->session);
  }
  SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
  if (!in) throw SoundError(file.string() + ": " + SDL_GetError());
  // The stream is closed here: SDL_mixer loses it when a file does not decode.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(in, 0);
  // The message is copied before the stream is closed, as later SDL calls may replace it.
  std::string why = chunk ? "" : Mix_GetError();
  SDL_RWclose(in);
  if (!chunk) throw SoundError(file.string() + ": " + why);
  const Session& s = *impl_->session;
  // The length comes from the decoded bytes, not the file's header: 176400 bytes at 4 bytes per
  // frame and 44100 Hz are 1000 ms.
  double lengthMs = 1000.0 * static_cast<double>(chunk->alen) /
                    (static_cast<double>(s.bytesPerFrame()) * s.frequency);
  return std::make_shared<MixClip>(name, lengthMs, chunk, impl_->session);
}

VoiceId SdlMixerDevice::start(const std::shared_ptr<SoundClip>& clip, double startMs, int plays,
                              double volume, double) {
  // A clip that is null or was made by another kind of device gives 0.
  auto mix = std::dynamic_pointer_cast<MixClip>(clip);
  if (!mix) return 0;
  if (mix->music) return startStreamed(mix, startMs, plays, volume);
  int ch = impl_->freeChannel();
  if (ch < 0) return 0;

  const Session& s = *impl_->session;
  Uint32 frame = static_cast<Uint32>(s.bytesPerFrame());
  // Cut to whole frames before multiplying, so playback cannot begin in the middle of a frame: 500
  // ms at 44100 Hz is 22050 frames, or 88200 bytes at 4 bytes each.
  Uint32 offset = static_cast<Uint32>(startMs * s.frequency / 1000.0) * frame;
  // A start beyond the end is pulled back to the last frame boundary, which keeps the subtraction
  // for the remaining length from wrapping.
  offset = std::min(offset, mix->chunk->alen - mix->chunk->alen % frame);
  Impl::Voice v{impl_->next++, mix, nullptr, Clock::now(), startMs, clip->lengthMs() - startMs,
                plays};
  Mix_Chunk* toPlay = mix->chunk;
  if (offset > 0) {
    // The view borrows the clip's samples, which the voice's clip pointer keeps alive. It lives on
    // the heap so that its address stays the same when the voice moves into its slot.
    v.part = std::make_unique<Mix_Chunk>();
    v.part->allocated = 0;
    v.part->abuf = mix->chunk->abuf + offset;
    v.part->alen = mix->chunk->alen - offset;
    v.part->volume = MIX_MAX_VOLUME;
    toPlay = v.part.get();
  }
  VoiceId id = v.id;
  if (toPlay->alen == 0) {
    // The caller still gets a valid id, and takeFinished() reports it like a voice that played
    // out.
    impl_->finished.push_back(id);  // nothing left to play
    return id;
  }
  Mix_Volume(ch, toMixVolume(volume));
  // The mixer counts repeats after the first play, so one play is passed as 0.
  if (Mix_PlayChannel(ch, toPlay, plays - 1) < 0) {
    log::write(kTag, "\"" + clip->name() + "\" did not start: " + Mix_GetError());
    return 0;
  }
  impl_->byChannel[static_cast<std::size_t>(ch)] = std::move(v);
  return id;
}

VoiceId SdlMixerDevice::startStreamed(const std::shared_ptr<MixClip>& clip, double startMs,
                                      int plays, double volume) {
  // One stream plays at a time: a new one takes over from the last.
  if (impl_->streamed) {
    Mix_HaltMusic();
    // The displaced voice is reported as finished, unlike one ended through stop().
    impl_->finished.push_back(impl_->streamed->id);
    impl_->streamed.reset();
  }
  Impl::Voice v{impl_->next++, clip, nullptr, Clock::now(), startMs, clip->lengthMs() - startMs,
                plays};
  if (startMs >= clip->lengthMs()) {
    impl_->finished.push_back(v.id);
    return v.id;
  }
  Mix_VolumeMusic(toMixVolume(volume));
  // Mix_PlayMusic takes the number of plays itself, not the repeats. The position can be set only
  // on music already playing, hence this order; if either call fails the music is halted and no
  // voice is recorded.
  if (Mix_PlayMusic(clip->music, plays) < 0 ||
      (startMs > 0 && Mix_SetMusicPosition(startMs / 1000.0) < 0)) {
    log::write(kTag, "\"" + clip->name() + "\" did not start: " + Mix_GetError());
    Mix_HaltMusic();
    return 0;
  }
  impl_->streamed = std::move(v);
  return impl_->streamed->id;
}

// An unknown or already retired id is ignored. A stopped voice is not added to the finished list,
// so takeFinished() does not report it.
void SdlMixerDevice::stop(VoiceId voice, double) {
  int ch = -1;
  if (!impl_->find(voice, &ch)) return;
  if (ch < 0) {
    Mix_HaltMusic();
    impl_->streamed.reset();
    return;
  }
  // Halt first: resetting the slot may free the chunk view that the channel is playing.
  Mix_HaltChannel(ch);
  impl_->byChannel[static_cast<std::size_t>(ch)].reset();
}

void SdlMixerDevice::setVolume(VoiceId voice, double volume, double) {
  int ch = -1;
  if (!impl_->find(voice, &ch)) return;
  if (ch < 0)
    Mix_VolumeMusic(toMixVolume(volume));
  else
    Mix_Volume(ch, toMixVolume(volume));
}

// Worked out from the clock, not asked of the mixer. A chunk voice started at 200 ms in a 1000 ms
// clip has an 800 ms segment, so after 1000 ms of a repeated play it is at 200 + 200 = 400 ms.
// Once its plays are used up it stays at the clip's end, and a retired voice gives 0.
double SdlMixerDevice::position(VoiceId voice, double) const {
  const Impl::Voice* v = impl_->find(voice);
  if (!v) return 0;
  double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - v->started).count();
  if (v->segmentMs <= 0) return v->startMs;
  if (elapsed >= v->segmentMs * v->plays) return v->startMs + v->segmentMs;
  return v->startMs + std::fmod(elapsed, v->segmentMs);
}

std::vector<VoiceId> SdlMixerDevice::takeFinished(double) {
  if (impl_->streamed && !Mix_PlayingMusic()) {
    impl_->finished.push_back(impl_->streamed->id);
    impl_->streamed.reset();
  }
  for (std::size_t i = 0; i < impl_->byChannel.size(); ++i) {
    auto& slot = impl_->byChannel[i];
    if (slot && !Mix_Playing(static_cast<int>(i))) {
      impl_->finished.push_back(slot->id);
      slot.reset();
    }
  }
  // Hands over the list and leaves an empty one, so an id is not reported again on the next call.
  return std::exchange(impl_->finished, {});
}

}  // namespace rt::sdl
