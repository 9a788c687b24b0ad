/*
 * Formats positions and errors as text, leaving out unknown line and column numbers, and copies a
 * position's file name into the error so that an Error owns all its text.
 */
#include "runtime/art/error.hpp"

namespace rt::art {

const std::string& Pos::fileName() const {
  // A reference is returned, so the fallback string must outlive the call.
  static const std::string none;
  return file ? *file : none;
}

std::string Pos::str() const {
  std::string s = fileName();
  if (line > 0) {
    s += ':';
    s += std::to_string(line);
    if (column > 0) {
      s += ':';
      s += std::to_string(column);
    }
  }
  return s;
}

std::string Error::str() const {
  std::string s = file;
  if (line > 0) {
    s += ':';
    s += std::to_string(line);
    if (column > 0) {
      s += ':';
      s += std::to_string(column);
    }
  }
  return s + ": " + message;
}

Error errorAt(const Pos& pos, std::string message) {
  return {pos.fileName(), pos.line, pos.column, std::move(message)};
}

std::string describe(const std::vector<Error>& errors) {
  std::string s;
  for (auto& e : errors) s += e.str() + "\n";
  return s;
}

}  // namespace rt::art
