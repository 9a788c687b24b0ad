#pragma once
// Reads the playing time of a sound file without playing it (RIFF WAVE or Ogg Vorbis).
#include <filesystem>

namespace rt {

// Milliseconds of audio in the file; throws SoundError when it is not a readable WAVE or
// Ogg Vorbis file.
double soundFileLengthMs(const std::filesystem::path& file);

}  // namespace rt
