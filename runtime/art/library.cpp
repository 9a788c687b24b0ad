#include "runtime/art/library.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "runtime/art/doc.hpp"
#include "runtime/art/library_impl.hpp"
#include "runtime/art/reader.hpp"

namespace rt::art {
namespace {

void forEachSymbol(Symbol& s, const std::function<void(Symbol&)>& fn) {
  fn(s);
  for (auto& l : s.layers)
    for (auto& r : l.runs)
      if (r.inlineContent) forEachSymbol(*r.inlineContent, fn);
}

bool readWhole(const std::filesystem::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return !in.bad();
}

}  // namespace

Library::Library() : impl_(std::make_shared<Impl>()) {}

std::vector<Error> Library::load(const std::filesystem::path& dir) {
  std::vector<Error> errors;
  auto fresh = std::make_shared<Impl>();
  fresh->classes = impl_->classes;  // bindings survive a reload
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    errors.push_back({dir.string(), 0, 0, "art folder not found"});
    return errors;
  }
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".art") files.push_back(it->path());
  if (ec) errors.push_back({dir.string(), 0, 0, "cannot list the art folder: " + ec.message()});
  std::sort(files.begin(), files.end());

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
  resolveSymbols(fresh->symbols, errors);

  // Decode each image once; a file that is not a PNG is an error where it is named.
  for (auto& [n, sym] : fresh->symbols)
    forEachSymbol(*sym, [&](Symbol& s) {
      if (s.kind != Kind::Image || s.image.path.empty()) return;
      ImageDef& img = s.image;
      if (auto it = fresh->images.find(img.path); it != fresh->images.end()) {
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
      fresh->images.emplace(img.path, std::make_shared<const PixelBuffer>(std::move(px)));
    });

  if (!errors.empty()) {
    auto empty = std::make_shared<Impl>();
    empty->classes = impl_->classes;
    impl_ = empty;
    return errors;
  }
  fresh->root = dir;
  impl_ = fresh;
  return errors;
}

const std::filesystem::path& Library::root() const { return impl_->root; }

bool Library::has(std::string_view name) const { return impl_->symbols.count(name) > 0; }

const Symbol* Library::symbol(std::string_view name) const {
  auto it = impl_->symbols.find(name);
  return it == impl_->symbols.end() ? nullptr : it->second.get();
}

std::vector<std::string> Library::symbolNames() const {
  std::vector<std::string> out;
  for (auto& [name, s] : impl_->symbols) out.push_back(name);
  return out;
}

const Symbol& Library::Impl::find(std::string_view name) const {
  auto it = symbols.find(name);
  if (it == symbols.end()) throw ArtError("unknown art symbol '" + std::string(name) + "'");
  return *it->second;
}

DisplayObjectPtr Library::Impl::make(const Symbol& s, const std::string& instanceName) {
  if (!s.name.empty()) {
    if (auto it = classes.find(s.name); it != classes.end()) {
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

void Library::fill(AnimatedSprite& target, std::string_view symbol) const {
  impl_->fillTimeline(target, impl_->find(symbol));
}

void Library::fill(Sprite& target, std::string_view symbol) const {
  impl_->fillChildren(target, impl_->find(symbol));
}

void Library::bind(std::string symbol, ClassFactory make, bool animated) {
  impl_->classes[std::move(symbol)] = {std::move(make), animated};
}

bool Library::hasClass(std::string_view symbol) const { return impl_->classes.count(symbol) > 0; }

std::vector<Error> Library::checkClasses() const {
  std::vector<Error> errors;
  for (auto& [name, b] : impl_->classes) {
    const Symbol* s = symbol(name);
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
