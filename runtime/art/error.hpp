#pragma once
// Where something is in an art file, and what is wrong there.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt::art {

struct Pos {
  std::shared_ptr<const std::string> file;  // shared by every position in one file
  int line = 0;                             // from 1; 0 when unknown
  int column = 0;                           // from 1, in characters

  const std::string& fileName() const;
  // "file:line:column" (or less, when parts are unknown).
  std::string str() const;
};

struct Error {
  std::string file;
  int line = 0;
  int column = 0;
  std::string message;

  // "file:line:column: message", the form editors and compilers use.
  std::string str() const;
};

Error errorAt(const Pos& pos, std::string message);

// One line per error.
std::string describe(const std::vector<Error>& errors);

// Thrown for programming errors of the caller: making a symbol that does not exist, binding
// a class to a symbol that cannot hold it.
class ArtError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace rt::art
