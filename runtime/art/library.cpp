/*
 * Holds the library of art symbols and makes display objects from them. load() reads, resolves and
 * decodes every file at once, while open() only indexes the folder and leaves each file until a
 * symbol in it is needed. Both build a fresh Impl and put it in place at the end, carrying the
 * class bindings over. Lookups by name go through Impl::need(), which for an opened folder readies
 * the file and the files it refers to, or throws if they are broken. Making an object then uses
 * the class bound to the symbol or, without one, a plain object for its kind.
 */
#include "runtime/art/library.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "runtime/art/doc.hpp"
#include "runtime/art/library_impl.hpp"
#include "runtime/art/on_demand.hpp"
#include "runtime/art/reader.hpp"

namespace rt::art {
namespace {

// An empty file reads as an empty string and counts as success; the parser reports it afterwards.
bool readWhole(const std::filesystem::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return !in.bad();
}

// Every *.art file under `dir`, in path order; false when there is no such folder.
bool listArtFiles(const std::filesystem::path& dir, std::vector<std::filesystem::path>& files,
                  std::vector<Error>& errors) {
  // With an error code the filesystem calls used here report failure without throwing, and it goes
  // into the list like other errors.
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    errors.push_back({dir.string(), 0, 0, "art folder not found"});
    return false;
  }
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".art") files.push_back(it->path());
  if (ec) errors.push_back({dir.string(), 0, 0, "cannot list the art folder: " + ec.message()});
  // Directories are listed in no fixed order, so sorting keeps the order of the files the same on
  // every run.
  std::sort(files.begin(), files.end());
  return true;
}

// Files made ready together: each one's references resolved (reading the files they name),
// then the symbols that contain themselves found, then every file that reaches a broken one
// broken too.
class Readying {
 public:
  explicit Readying(Library::Impl& lib) : lib_(lib), files_(*lib.files), uses_(files_.uses) {}

  // Goes depth first through the files that this one refers to. When the outermost call returns,
  // the batch holds every file newly reached, and settle() must follow to decide their state.
  void add(std::size_t f) {
    using Use = OnDemandFiles::Use;
    // Set before any reference is followed, which ends the recursion when files name each other:
    // if A names B and B names A, B finds A no longer unready and does not add it again.
    uses_.use[f] = Use::Resolving;
    batch_.push_back(f);
    FileSymbols& fs = files_.read(f);
    std::vector<Error>& errors = uses_.errors[f];
    errors = fs.errors;
    for (auto& [name, sym] : fs.symbols) lib_.symbols.emplace(name, sym);
    for (auto& [path, px] : fs.images) lib_.images.emplace(path, px);
    std::vector<std::size_t>& reaches = uses_.reaches[f];
    resolveReferences(
        fs.symbols,
        [&](const std::string& name) -> const Symbol* {
          auto g = files_.fileOf(name);
          if (!g) return nullptr;
          SymbolTable& table = *g == f ? fs.symbols : files_.read(*g).symbols;
          auto it = table.find(name);
          if (it == table.end()) return nullptr;
          // Lists each other file once and leaves out the file itself.
          if (*g != f && std::find(reaches.begin(), reaches.end(), *g) == reaches.end())
            reaches.push_back(*g);
          return it->second.get();
        },
        files_.names(), errors);
    // Files that are already ready or broken are not added again; settle() uses the state they
    // have.
    for (std::size_t g : std::vector<std::size_t>(reaches))
      if (uses_.use[g] == Use::Unready) add(g);
  }

  // Must run once, after the outermost add(), because a cycle can pass through several files and
  // shows only when all of them are resolved.
  void settle() {
    using Use = OnDemandFiles::Use;
    std::vector<const Symbol*> roots;
    for (std::size_t f : batch_)
      for (auto& [name, sym] : files_.read(f).symbols) roots.push_back(sym.get());
    std::vector<Error> cycles;
    findCycles(roots, cycles);
    // An error carries only its file name, so the path is compared to find the file it belongs to.
    for (Error& e : cycles)
      for (std::size_t f : batch_)
        if (files_.path(f).string() == e.file) uses_.errors[f].push_back(e);
    for (std::size_t f : batch_) uses_.use[f] = uses_.errors[f].empty() ? Use::Ready : Use::Broken;
    // Repeats until a pass changes nothing, since the batch order need not follow the references.
    // If A reaches B, B reaches C and C is broken, the first pass breaks B and the second breaks
    // A. It ends because files only go from ready to broken.
    for (bool spread = true; spread;) {
      spread = false;
      for (std::size_t f : batch_) {
        if (uses_.use[f] != Use::Ready) continue;
        for (std::size_t g : uses_.reaches[f])
          if (uses_.use[g] == Use::Broken) {
            uses_.use[f] = Use::Broken;
            uses_.errors[f] = uses_.errors[g];
            spread = true;
            break;
          }
      }
    }
  }

 private:
  Library::Impl& lib_;
  OnDemandFiles& files_;
  OnDemandFiles::Uses& uses_;
  std::vector<std::size_t> batch_;
};

}  // namespace

Library::Library() : impl_(std::make_shared<Impl>()) {}

// Goes on after a broken file, so one call reports the errors of all files. Any error there leaves
// the library without symbols, but a missing folder returns early and leaves the current content
// as it was.
std::vector<Error> Library::load(const std::filesystem::path& dir) {
  std::vector<Error> errors;
  auto fresh = std::make_shared<Impl>();
  fresh->classes = impl_->classes;  // bindings survive a reload
  std::vector<std::filesystem::path> files;
  if (!listArtFiles(dir, files, errors)) return errors;

  for (auto& path : files) {
    auto name = std::make_shared<const std::string>(path.string());
    std::string text;
    if (!readWhole(path, text)) {
      errors.push_back({*name, 0, 0, "cannot read the file"});
      continue;
    }
    doc::Node root;
    if (!doc::parse(text, name, root, errors)) continue;
    readSymbols(root, FileContext{dir, path.parent_path(), name}, fresh->symbols, errors);
  }
  // Waits until all files are read, because a symbol may refer to one in a later file.
  resolveSymbols(fresh->symbols, errors);

  // Decode each image once; a file that is not a PNG is an error where it is named.
  decodeImages(fresh->symbols, fresh->images, errors);

  if (!errors.empty()) {
    clearKeepingBindings();
    return errors;
  }
  fresh->root = dir;
  // Replaces the pointer and leaves the old Impl unchanged for anyone who still shares it.
  impl_ = fresh;
  return errors;
}

void Library::clearKeepingBindings() {
  auto empty = std::make_shared<Impl>();
  empty->classes = impl_->classes;
  impl_ = empty;
}

// Returns errors of the listing and the index only. Errors inside a file that come up when it is
// readied are thrown later by need().
std::vector<Error> Library::open(const std::filesystem::path& dir, bool readRestInBackground) {
  std::vector<Error> errors;
  std::vector<std::filesystem::path> files;
  if (!listArtFiles(dir, files, errors)) return errors;
  auto fresh = std::make_shared<Impl>();
  fresh->classes = impl_->classes;  // bindings survive a reload
  fresh->files = std::make_shared<OnDemandFiles>(dir, std::move(files), errors);
  if (!errors.empty()) {
    clearKeepingBindings();
    return errors;
  }
  fresh->root = dir;
  if (readRestInBackground) fresh->files->readRestInBackground();
  impl_ = fresh;
  return errors;
}

// Does nothing after load(), which has resolved everything, or for a name in no file; the lookup
// that follows deals with that one.
void Library::Impl::need(std::string_view name) {
  if (!files) return;
  auto f = files->fileOf(name);
  if (!f) return;
  using Use = OnDemandFiles::Use;
  auto& uses = files->uses;
  if (uses.use[*f] == Use::Unready) {
    Readying readying(*this);
    readying.add(*f);
    readying.settle();
  }
  // The broken state stays, so each later request for a symbol of this file throws the same errors
  // without reading it again.
  if (uses.use[*f] == Use::Broken)
    throw ArtError("the art does not load:\n" + describe(uses.errors[*f]));
}

const std::filesystem::path& Library::root() const { return impl_->root; }

// For an opened folder this asks the index alone, so a true answer does not promise that the
// symbol loads; symbol() can still throw.
bool Library::has(std::string_view name) const {
  if (impl_->files) return impl_->files->fileOf(name).has_value();
  return impl_->symbols.count(name) > 0;
}

// Returns null for an unknown name, where Impl::find() throws instead.
const Symbol* Library::symbol(std::string_view name) const {
  impl_->need(name);
  auto it = impl_->symbols.find(name);
  return it == impl_->symbols.end() ? nullptr : it->second.get();
}

std::vector<std::string> Library::symbolNames() const {
  if (impl_->files) return impl_->files->names();
  std::vector<std::string> out;
  for (auto& [name, s] : impl_->symbols) out.push_back(name);
  return out;
}

const Symbol& Library::Impl::find(std::string_view name) {
  need(name);
  auto it = symbols.find(name);
  if (it == symbols.end()) throw ArtError("unknown art symbol '" + std::string(name) + "'");
  return *it->second;
}

// A bound class takes precedence over the symbol's kind. Its factory receives the instance name in
// the context, while the objects made below have the name set directly.
DisplayObjectPtr Library::Impl::make(const Symbol& s, const std::string& instanceName) {
  if (!s.name.empty()) {
    if (auto it = classes.find(s.name); it != classes.end()) {
      // Checked before the factory runs, so no object is made for a symbol that cannot hold a
      // class.
      if (!s.isContainer())
        throw ArtError("class bound to '" + s.name + "', which is a " + kindName(s.kind) +
                       " symbol");
      // Copy: the class's constructor may bind classes itself.
      ClassFactory factory = it->second.make;
      DisplayObjectPtr obj = factory(ArtContext{handle(), s.name, instanceName});
      if (!obj) throw ArtError("the class bound to '" + s.name + "' made nothing");
      return obj;
    }
  }
  DisplayObjectPtr obj;
  switch (s.kind) {
    case Kind::Animated: {
      auto clip = std::make_shared<AnimatedSprite>();
      clip->name = instanceName;
      fillTimeline(*clip, s);
      obj = clip;
      break;
    }
    case Kind::Sprite: {
      auto sprite = std::make_shared<Sprite>();
      sprite->name = instanceName;
      fillChildren(*sprite, s);
      obj = sprite;
      break;
    }
    default:
      obj = makeContent(*this, s);
      obj->symbol = s.name;
      obj->name = instanceName;
  }
  return obj;
}

DisplayObjectPtr Library::make(std::string_view symbol) const {
  return impl_->make(impl_->find(symbol), {});
}

// Goes straight to the timeline without looking at the bindings of this symbol, so no factory is
// called for the target itself.
void Library::fill(AnimatedSprite& target, std::string_view symbol) const {
  impl_->fillTimeline(target, impl_->find(symbol));
}

void Library::fill(Sprite& target, std::string_view symbol) const {
  impl_->fillChildren(target, impl_->find(symbol));
}

// A second binding for the same symbol replaces the first. The symbol is not looked up here, so
// binding may come before loading; checkClasses() compares the two afterwards.
void Library::bind(std::string symbol, ClassFactory make, bool animated) {
  impl_->classes[std::move(symbol)] = {std::move(make), animated};
}

bool Library::hasClass(std::string_view symbol) const { return impl_->classes.count(symbol) > 0; }

// Looks up every bound symbol, which for an opened folder readies the files that hold them.
std::vector<Error> Library::checkClasses() const {
  std::vector<Error> errors;
  for (auto& [name, b] : impl_->classes) {
    const Symbol* s = nullptr;
    try {
      s = symbol(name);
    } catch (const ArtError& e) {
      errors.push_back({impl_->root.string(), 0, 0, e.what()});
      continue;
    }
    if (!s) {
      errors.push_back(
          {impl_->root.string(), 0, 0, "a class is bound to '" + name + "', which is no symbol"});
    } else if (!s->isContainer()) {
      errors.push_back(errorAt(s->pos, "a class is bound to '" + name + "', a " +
                                           kindName(s->kind) +
                                           " symbol; classes bind to sprite and animated symbols"));
    } else if (!b.animated && s->frames > 1) {
      errors.push_back(errorAt(s->pos, "the class bound to '" + name +
                                           "' is a plain Sprite but the symbol has " +
                                           std::to_string(s->frames) + " frames"));
    }
  }
  return errors;
}

}  // namespace rt::art
