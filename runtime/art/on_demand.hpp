#pragma once
// Art files read when first needed. Opening indexes every file by the symbols it defines (a
// skim, far cheaper than reading); a file is read and checked when one of its symbols is first
// asked for, and a thread of its own reads the others meanwhile, at a lower priority than the
// frames. Only the library's thread asks; the background thread never touches symbols already
// handed out.
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "runtime/art/error.hpp"
#include "runtime/art/model.hpp"
#include "runtime/device/pixels.hpp"

namespace rt::art {

using ImageTable = std::map<std::string, std::shared_ptr<const PixelBuffer>>;

// One art file read and checked on its own: its symbols (references to other symbols not yet
// resolved), the images they show, decoded, and every error.
struct FileSymbols {
  SymbolTable symbols;
  ImageTable images;
  std::vector<Error> errors;
};

// Decodes every image the symbols show into `images` (once per file path) and gives each its
// size; an image that does not decode is an error where it is named.
void decodeImages(SymbolTable& symbols, ImageTable& images, std::vector<Error>& errors);

// Reads one file's text: syntax, symbols, images.
FileSymbols readArtText(std::string_view text, const std::filesystem::path& root,
                        const std::filesystem::path& path);

class OnDemandFiles {
 public:
  // Reads and indexes the files (in the order given). Errors: a file that cannot be read, a
  // file whose top level does not read (read whole at once to say why), a symbol defined in
  // two files.
  OnDemandFiles(const std::filesystem::path& root, std::vector<std::filesystem::path> files,
                std::vector<Error>& errors);
  // Stops the background thread after the file it is reading.
  ~OnDemandFiles();
  OnDemandFiles(const OnDemandFiles&) = delete;
  OnDemandFiles& operator=(const OnDemandFiles&) = delete;

  // Reads the files not yet asked for on a thread of its own.
  void readRestInBackground();

  // The file defining a symbol, by the index.
  std::optional<std::size_t> fileOf(std::string_view symbol) const;

  // The file's symbols, read on this thread unless the background thread is at it (then this
  // waits for it). The same object on every call.
  FileSymbols& read(std::size_t file);
  const std::filesystem::path& path(std::size_t file) const { return files_.at(file).path; }
  // Every indexed name, sorted (for hints).
  const std::vector<std::string>& names() const { return names_; }

  // How far each file is on its way into the library: kept by the library's thread alone.
  enum class Use { Unready, Resolving, Ready, Broken };
  struct Uses {
    std::vector<Use> use;
    std::vector<std::vector<Error>> errors;  // Broken: why, this file's own or one it reaches
    std::vector<std::vector<std::size_t>> reaches;  // the other files its symbols place
  } uses;

 private:
  enum class State { Unread, Reading, Read };
  struct File {
    std::filesystem::path path;
    std::string text;  // dropped once read
    State state = State::Unread;
    FileSymbols result;
  };

  void readFile(File& f, std::unique_lock<std::mutex>& lock);
  void background();

  std::filesystem::path root_;
  std::vector<File> files_;
  std::map<std::string, std::size_t, std::less<>> index_;
  std::vector<std::string> names_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace rt::art
