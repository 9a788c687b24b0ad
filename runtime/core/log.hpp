#pragma once
// Debug log: one line per message, tagged by component, to stderr and optionally a file.
#include <string>
#include <string_view>

namespace rt::log {

// Writes "<tag>message" as one line. Tags carry their own brackets, e.g. "[http] ".
void write(std::string_view tag, std::string_view message);

// Also append every line to this file (empty path turns it off).
void setFile(const std::string& path);

// Silences stderr (lines still go to the file and to the capture, if any).
void setQuiet(bool quiet);

// Tests read back what was logged.
void startCapture();
std::string stopCapture();

}  // namespace rt::log
