/*
 * Builds each log line once and sends it to stderr unless quiet, to the file if one is open, and
 * to the capture if one was started. These states are function-local statics, created on first
 * use.
 */
#include "runtime/core/log.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>

namespace rt::log {
namespace {
std::ofstream& fileStream() {
  static std::ofstream f;
  return f;
}
bool& quietFlag() {
  static bool q = false;
  return q;
}
std::optional<std::string>& capture() {
  static std::optional<std::string> c;
  return c;
}
}  // namespace

void write(std::string_view tag, std::string_view message) {
  std::string line;
  line.reserve(tag.size() + message.size() + 1);
  line.append(tag).append(message).push_back('\n');
  // Background work (sound decoding, the audio output opening) logs too.
  static std::mutex lines;
  // Held across all the outputs, so lines from different threads do not interleave.
  std::lock_guard lock(lines);
  if (!quietFlag()) std::cerr << line << std::flush;
  if (auto& f = fileStream(); f.is_open()) f << line << std::flush;
  if (auto& c = capture()) c->append(line);
}

void setFile(const std::string& path) {
  auto& f = fileStream();
  // Opening a stream that is already open fails, so the old file is closed first.
  if (f.is_open()) f.close();
  if (!path.empty()) f.open(path, std::ios::app);
}

void setQuiet(bool quiet) { quietFlag() = quiet; }

void startCapture() { capture() = std::string{}; }

std::string stopCapture() {
  std::string out = capture().value_or("");
  capture().reset();
  return out;
}

}  // namespace rt::log
