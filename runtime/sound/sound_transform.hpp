#pragma once
// Loudness of one channel, or of everything (the master transform).
namespace rt {

struct SoundTransform {
  // 0 silent .. 1 the asset's own loudness; values outside are clamped when applied.
  double volume = 1.0;

  SoundTransform() = default;
  explicit SoundTransform(double v) : volume(v) {}
  friend bool operator==(const SoundTransform&, const SoundTransform&) = default;
};

}  // namespace rt
