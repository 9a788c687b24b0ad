/*
 * Turns art files into symbol tables one at a time, each when it is first needed. The constructor
 * loads the raw text of the files and skims their top-level keys into a name-to-file index;
 * parsing and image decoding wait for read() or the background thread. Both go through readFile(),
 * which moves a file from Unread through Reading to Read under one mutex but does the slow work
 * with the mutex released. The index does not change after construction, so lookups in it take no
 * lock.
 */
#include "runtime/art/on_demand.hpp"

#include <pthread.h>
#include <sched.h>

#include <cstdio>
#include <functional>

#include "runtime/art/doc.hpp"
#include "runtime/art/library_impl.hpp"
#include "runtime/art/reader.hpp"

namespace rt::art {
namespace {

// Visits the symbol itself, then inline content at any depth. Symbols a run refers to by name are
// not followed, as they have table entries of their own.
void forEachSymbol(Symbol& s, const std::function<void(Symbol&)>& fn) {
  fn(s);
  for (auto& l : s.layers)
    for (auto& r : l.runs)
      if (r.inlineContent) forEachSymbol(*r.inlineContent, fn);
}

bool readWhole(const std::filesystem::path& p, std::string& out) {
  std::FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) return false;
  std::error_code ec;
  out.resize(std::filesystem::file_size(p, ec));
  std::size_t n = ec ? 0 : std::fread(out.data(), 1, out.size(), f);
  // A file that grew meanwhile is read to its end.
  for (char buf[4096]; std::size_t more = std::fread(buf, 1, sizeof buf, f);) {
    // Drops unused space before appending: with 10 bytes read and 5 more found, the text is cut to
    // 10 and grows to 15.
    out.resize(n);
    out.append(buf, more);
    n = out.size();
  }
  bool ok = !std::ferror(f);
  std::fclose(f);
  out.resize(n);
  return ok;
}

}  // namespace

void decodeImages(SymbolTable& symbols, ImageTable& images, std::vector<Error>& errors) {
  for (auto& [n, sym] : symbols)
    forEachSymbol(*sym, [&](Symbol& s) {
      if (s.kind != Kind::Image || s.image.path.empty()) return;
      ImageDef& img = s.image;
      // A repeated path only copies the size. Failed images are not stored, so each symbol naming
      // one gets its own error at its own position.
      if (auto it = images.find(img.path); it != images.end()) {
        img.width = it->second->width;
        img.height = it->second->height;
        return;
      }
      std::string why;
      PixelBuffer px = decodePng(img.path, why);
      if (px.empty()) {
        errors.push_back(errorAt(img.pos, "cannot read the image: " + why));
        return;
      }
      img.width = px.width;
      img.height = px.height;
      images.emplace(img.path, std::make_shared<const PixelBuffer>(std::move(px)));
    });
}

FileSymbols readArtText(std::string_view text, const std::filesystem::path& root,
                        const std::filesystem::path& path) {
  FileSymbols out;
  auto name = std::make_shared<const std::string>(path.string());
  doc::Node tree;
  if (!doc::parse(text, name, tree, out.errors)) return out;
  readSymbols(tree, FileContext{root, path.parent_path(), name}, out.symbols, out.errors);
  decodeImages(out.symbols, out.images, out.errors);
  return out;
}

OnDemandFiles::OnDemandFiles(const std::filesystem::path& root,
                             std::vector<std::filesystem::path> files, std::vector<Error>& errors)
    : root_(root) {
  // An unreadable file gets no entry, so file numbers count only the files kept and can differ
  // from positions in the list passed in.
  files_.reserve(files.size());
  for (auto& path : files) {
    File f;
    f.path = std::move(path);
    if (!readWhole(f.path, f.text)) {
      errors.push_back({f.path.string(), 0, 0, "cannot read the file"});
      continue;
    }
    files_.push_back(std::move(f));
  }
  // Where each name was first defined (file, byte offset), for the message about a second one.
  std::map<std::string, std::pair<std::size_t, std::size_t>, std::less<>> first;
  // Grows in step with files_, so names[i] is the name of file i.
  std::vector<std::shared_ptr<const std::string>> names;
  auto posOf = [&](std::size_t file, std::size_t offset) {
    const File& f = files_[file];
    if (f.text.empty()) return Pos{names[file], 0, 0};
    return doc::positionOf(f.text, offset, names[file]);
  };
  for (std::size_t i = 0; i < files_.size(); ++i) {
    File& f = files_[i];
    names.push_back(std::make_shared<const std::string>(f.path.string()));
    std::vector<doc::TopKey> keys;
    if (!doc::topLevelKeys(f.text, keys)) {
      // Read at once: its errors belong to the opening, as a whole read would report them.
      f.result = readArtText(f.text, root_, f.path);
      f.state = State::Read;
      errors.insert(errors.end(), f.result.errors.begin(), f.result.errors.end());
      keys.clear();
      for (auto& [n, sym] : f.result.symbols) keys.push_back({n, 0});
    }
    for (auto& key : keys) {
      // The first definition keeps the index entry; a later one only adds an error. Files already
      // read give positions from their symbols, the others from the byte offset in their text.
      if (auto it = first.find(key.name); it != first.end()) {
        Pos second =
            f.state == State::Read ? f.result.symbols.at(key.name)->pos : posOf(i, key.offset);
        auto [file, offset] = it->second;
        Pos at = files_[file].state == State::Read ? files_[file].result.symbols.at(key.name)->pos
                                                   : posOf(file, offset);
        errors.push_back(errorAt(second, "duplicate symbol name '" + key.name +
                                             "' (first defined at " + at.str() + ")"));
        continue;
      }
      first.emplace(key.name, std::pair{i, key.offset});
      index_.emplace(key.name, i);
    }
  }
  for (File& f : files_)
    if (f.state == State::Read) f.text = {};
  for (auto& [name, file] : index_) names_.push_back(name);
  uses.use.assign(files_.size(), Use::Unready);
  uses.errors.resize(files_.size());
  uses.reaches.resize(files_.size());
}

// The lock must be released before the join, because the worker needs the mutex to finish its file
// and see stop_.
OnDemandFiles::~OnDemandFiles() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  if (worker_.joinable()) worker_.join();
}

// A thread that has finished but not been joined is still joinable, so a second call does nothing.
void OnDemandFiles::readRestInBackground() {
  if (worker_.joinable()) return;
  worker_ = std::thread([this] { background(); });
}

std::optional<std::size_t> OnDemandFiles::fileOf(std::string_view symbol) const {
  auto it = index_.find(symbol);
  if (it == index_.end()) return std::nullopt;
  return it->second;
}

// Call with the lock held and the file Unread. Marking it Reading claims it, so no other thread
// touches its text or result while the lock is released.
void OnDemandFiles::readFile(File& f, std::unique_lock<std::mutex>& lock) {
  f.state = State::Reading;
  lock.unlock();
  FileSymbols result;
  try {
    result = readArtText(f.text, root_, f.path);
  } catch (const std::exception& e) {
    // An exception becomes an error of the file, so the state still reaches Read and a waiting
    // read() wakes up.
    result = {};
    result.errors.push_back(
        {f.path.string(), 0, 0, std::string("cannot read the file: ") + e.what()});
  }
  lock.lock();
  f.result = std::move(result);
  f.text = {};
  f.state = State::Read;
  changed_.notify_all();
}

// The reference stays valid after the lock is released: files_ no longer grows, and a file that is
// Read is not read again.
FileSymbols& OnDemandFiles::read(std::size_t file) {
  std::unique_lock lock(mutex_);
  File& f = files_.at(file);
  if (f.state == State::Unread) readFile(f, lock);
  changed_.wait(lock, [&] { return f.state == State::Read; });
  return f.result;
}

void OnDemandFiles::background() {
  // Beside the frames, never instead of them: this thread runs only where a core is idle.
  sched_param idle{};
  pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
  std::unique_lock lock(mutex_);
  // The lock is held between files, so checking the state and claiming the file are one step.
  for (File& f : files_) {
    if (stop_) return;
    if (f.state == State::Unread) readFile(f, lock);
  }
}

}  // namespace rt::art
