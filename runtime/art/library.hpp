#pragma once
// The art library: every symbol of the art folder, made into display objects by name.
//
// Loading reads every *.art file under the folder; any error (with file and line) leaves the
// library empty. Making a symbol builds its display object through the core's timeline API:
// an animated symbol becomes an AnimatedSprite with its frame count, labels and one span per
// run of keyframes (the same object on all frames of a run, interpolated where tweened); a
// sprite symbol becomes a Sprite with its children; shapes, text fields and images become
// Shape, TextField and Bitmap objects.
//
// Game classes bind to symbol names with registerClass<T>. Wherever the symbol is made (by
// make() or as a child in another symbol's timeline) a T is made instead and filled with the
// symbol's art. Two ways to write T (see rt::art::Clip in bound.hpp):
//   - T derives from rt::art::Clip (or rt::art::Group) and takes `const ArtContext&`: the base
//     fills the art before T's constructor body runs, so the constructor already finds its
//     children by name and registers frame actions;
//   - T derives from rt::AnimatedSprite (or rt::Sprite) and is default-constructible: the
//     library fills it after construction and then calls `void artReady()` if T has one.
// The library is a handle: copies share one set of symbols and classes, and display objects
// keep what they need of it alive.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/art/error.hpp"
#include "runtime/art/model.hpp"
#include "runtime/core/animated_sprite.hpp"

namespace rt::art {

struct ArtContext;

class Library {
 public:
  Library();

  // Reads every *.art file under `dir` (recursively, in path order). Returns every error,
  // each with file and line; with any error the library is left empty.
  std::vector<Error> load(const std::filesystem::path& dir);
  // The same files read on demand, for a fast start: indexes them by the symbols they define
  // now and reads a file when one of its symbols is first made, filled or looked up (and, with
  // `readRestInBackground`, the others on a thread of its own meanwhile). Returns the errors
  // the index finds (an unreadable file, a file whose top level does not read, a symbol
  // defined twice), leaving the library empty as load() does. Errors inside a file come when
  // a symbol of it, or one placing it, is first asked for: make(), fill() and symbol() then
  // throw ArtError listing them with file and line.
  std::vector<Error> open(const std::filesystem::path& dir, bool readRestInBackground = true);
  // The folder of the last successful load.
  const std::filesystem::path& root() const;

  bool has(std::string_view symbol) const;
  // The checked model of a symbol, or null.
  const Symbol* symbol(std::string_view name) const;
  std::vector<std::string> symbolNames() const;

  // A new display object of the symbol. Throws ArtError for an unknown symbol.
  DisplayObjectPtr make(std::string_view symbol) const;
  // The same, as T; throws ArtError when the object is not a T.
  template <class T>
  std::shared_ptr<T> makeAs(std::string_view symbol) const;

  // Gives an existing sprite the symbol's art: frames, labels, stops and the children of its
  // current frame (an AnimatedSprite), or the children (a Sprite, for one-frame symbols).
  // Throws ArtError for an unknown symbol, a symbol that is not a sprite or animated one, and
  // a many-frame symbol given to a plain Sprite.
  void fill(AnimatedSprite& target, std::string_view symbol) const;
  void fill(Sprite& target, std::string_view symbol) const;

  // Binds a game class to a symbol name; a later binding of the name replaces it.
  template <class T>
  void registerClass(std::string symbol);
  bool hasClass(std::string_view symbol) const;
  // Bindings that cannot work: no such symbol, a symbol that is not a sprite or animated
  // one, or a Sprite-based class for a many-frame symbol.
  std::vector<Error> checkClasses() const;

  // The shared state (library_impl.hpp; not for game code).
  struct Impl;

 private:
  using ClassFactory = std::function<DisplayObjectPtr(const ArtContext&)>;
  explicit Library(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
  void bind(std::string symbol, ClassFactory make, bool animated);
  // Empty after a failed read; the class bindings survive.
  void clearKeepingBindings();
  std::shared_ptr<Impl> impl_;
};

// What the library hands a bound class when it makes one.
struct ArtContext {
  Library library;           // the library making it (shares its state)
  std::string symbol;        // the symbol being made
  std::string instanceName;  // its instance name in the parent's timeline, or ""
};

// Marks classes whose constructor receives their art (rt::art::Clip, rt::art::Group).
class BoundBase {
 public:
  virtual ~BoundBase() = default;
};

template <class T>
std::shared_ptr<T> Library::makeAs(std::string_view symbol) const {
  auto obj = std::dynamic_pointer_cast<T>(make(symbol));
  if (!obj) throw ArtError("symbol '" + std::string(symbol) + "' does not make the type asked for");
  return obj;
}

template <class T>
void Library::registerClass(std::string symbol) {
  static_assert(std::is_base_of_v<Sprite, T>,
                "a class bound to art derives from rt::Sprite or rt::AnimatedSprite");
  ClassFactory make = [](const ArtContext& ctx) -> DisplayObjectPtr {
    std::shared_ptr<T> obj;
    if constexpr (std::is_base_of_v<BoundBase, T>) {
      static_assert(std::is_constructible_v<T, const ArtContext&>,
                    "a class derived from rt::art::Clip or Group takes const ArtContext&");
      obj = std::make_shared<T>(ctx);
    } else {
      static_assert(std::is_default_constructible_v<T>,
                    "a class bound to art is default-constructible or derives from rt::art::Clip");
      obj = std::make_shared<T>();
      obj->name = ctx.instanceName;
      ctx.library.fill(*obj, ctx.symbol);
    }
    if constexpr (requires { obj->artReady(); }) obj->artReady();
    return obj;
  };
  bind(std::move(symbol), std::move(make), std::is_base_of_v<AnimatedSprite, T>);
}

}  // namespace rt::art
