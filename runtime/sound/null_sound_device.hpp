#pragma once
// A silent device for tests and headless runs. It keeps a record of every start, stop and
// volume change, and lets voices end when the runtime clock passes the end of the file
// (its real length, read from the file), so completions come exactly as they would on a
// device.
#include <string>
#include <vector>

#include "runtime/sound/sound_device.hpp"

namespace rt {

class NullSoundDevice : public SoundDevice {
 public:
  enum class Action { Play, Stop, Volume, End };
  struct Record {
    Action action;
    VoiceId voice;
    std::string name;
    double startMs;  // into the clip
    int plays;       // times in a row, at least 1
    double volume;   // 0..1, master volume included
    double atMs;     // runtime clock
  };
  struct Voice {
    VoiceId id;
    std::string name;
    double startMs;
    int plays;
    double volume;
    double startedAtMs;
    double endsAtMs;
  };

  // Without records (a long session with no audio device) only the voices are kept.
  explicit NullSoundDevice(bool keepRecords = true) : keepRecords_(keepRecords) {}

  std::string describe() const override { return "null (silent)"; }
  std::shared_ptr<SoundClip> load(const std::string& name,
                                  const std::filesystem::path& file) override;
  VoiceId start(const std::shared_ptr<SoundClip>& clip, double startMs, int plays, double volume,
                double nowMs) override;
  void stop(VoiceId voice, double nowMs) override;
  void setVolume(VoiceId voice, double volume, double nowMs) override;
  double position(VoiceId voice, double nowMs) const override;
  std::vector<VoiceId> takeFinished(double nowMs) override;

  // ---- For tests ----
  const std::vector<Record>& records() const { return records_; }
  // The records of one kind, in order.
  std::vector<Record> records(Action action) const;
  void clearRecords() { records_.clear(); }
  // Voices started and neither stopped nor ended yet.
  const std::vector<Voice>& voices() const { return voices_; }
  // How many voices of this sound are sounding.
  int sounding(const std::string& name) const;
  // The latest Play record of this sound, or null.
  const Record* lastPlay(const std::string& name) const;

 private:
  const Voice* find(VoiceId voice) const;
  void record(Record r) {
    if (keepRecords_) records_.push_back(std::move(r));
  }

  bool keepRecords_;

  std::vector<Record> records_;
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace rt
