/*
 * Simulates playback by arithmetic on the caller's clock, without output, thread or timer.
 * Starting a voice fixes the moment it will end, and later calls compare that moment with the time
 * they are given. A voice stays in voices_ until it is stopped or collected by takeFinished, so
 * one whose end has passed still counts as sounding until then.
 */
#include "runtime/sound/null_sound_device.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/sound/sound_file.hpp"

namespace rt {

std::shared_ptr<SoundClip> NullSoundDevice::load(const std::string& name,
                                                 const std::filesystem::path& file) {
  return std::make_shared<SoundClip>(name, soundFileLengthMs(file));
}

VoiceId NullSoundDevice::start(const std::shared_ptr<SoundClip>& clip, double startMs, int plays,
                               double volume, double nowMs) {
  VoiceId id = next_++;
  // Length of one pass. A 1000 ms clip started at 200 with 3 plays has a segment of 800 and ends
  // 2400 ms from now. A start past the end gives 0, so the voice is finished at once.
  double segment = std::max(0.0, clip->lengthMs() - startMs);
  voices_.push_back({id, clip->name(), startMs, plays, volume, nowMs,
                     nowMs + segment * static_cast<double>(plays)});
  record({Action::Play, id, clip->name(), startMs, plays, volume, nowMs});
  return id;
}

const NullSoundDevice::Voice* NullSoundDevice::find(VoiceId voice) const {
  auto it =
      std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  return it == voices_.end() ? nullptr : &*it;
}

void NullSoundDevice::stop(VoiceId voice, double nowMs) {
  const Voice* v = find(voice);
  if (!v) return;
  // v points into voices_, so the record must be built before the erase below.
  record({Action::Stop, voice, v->name, v->startMs, v->plays, v->volume, nowMs});
  std::erase_if(voices_, [&](const Voice& x) { return x.id == voice; });
}

void NullSoundDevice::setVolume(VoiceId voice, double volume, double nowMs) {
  auto it =
      std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  if (it == voices_.end()) return;
  it->volume = volume;
  record({Action::Volume, voice, it->name, it->startMs, it->plays, volume, nowMs});
}

double NullSoundDevice::position(VoiceId voice, double nowMs) const {
  const Voice* v = find(voice);
  if (!v) return 0;
  // Recovers the length of one pass from the stored times. With start 200, segment 800 and 3
  // plays, 1000 ms after starting gives 200 + fmod(1000, 800) = 400.
  double segment = (v->endsAtMs - v->startedAtMs) / static_cast<double>(v->plays);
  // A zero segment must leave here, as fmod by 0 yields NaN.
  if (nowMs >= v->endsAtMs || segment <= 0) return v->startMs + segment;
  return v->startMs + std::fmod(std::max(0.0, nowMs - v->startedAtMs), segment);
}

std::vector<VoiceId> NullSoundDevice::takeFinished(double nowMs) {
  std::vector<Voice> done;
  for (const Voice& v : voices_)
    if (v.endsAtMs <= nowMs) done.push_back(v);
  std::stable_sort(done.begin(), done.end(),
                   [](const Voice& a, const Voice& b) { return a.endsAtMs < b.endsAtMs; });
  std::vector<VoiceId> ids;
  for (const Voice& v : done) {
    // Stamped with the voice's own end time, not the later time of this call.
    record({Action::End, v.id, v.name, v.startMs, v.plays, v.volume, v.endsAtMs});
    ids.push_back(v.id);
  }
  std::erase_if(voices_, [&](const Voice& v) { return v.endsAtMs <= nowMs; });
  return ids;
}

std::vector<NullSoundDevice::Record> NullSoundDevice::records(Action action) const {
  std::vector<Record> out;
  for (const Record& r : records_)
    if (r.action == action) out.push_back(r);
  return out;
}

int NullSoundDevice::sounding(const std::string& name) const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [&](const Voice& v) { return v.name == name; }));
}

const NullSoundDevice::Record* NullSoundDevice::lastPlay(const std::string& name) const {
  for (auto it = records_.rbegin(); it != records_.rend(); ++it)
    if (it->action == Action::Play && it->name == name) return &*it;
  return nullptr;
}

}  // namespace rt
