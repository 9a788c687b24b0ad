#pragma once
// Base classes for game classes bound to art. The art is filled in by the base's constructor,
// so a derived constructor already sees its children by name and can register frame actions:
//
//   class Bowl : public rt::art::Clip {
//    public:
//     explicit Bowl(const rt::art::ArtContext& art) : Clip(art) {
//       child<rt::Sprite>("bowlhit")->visible = false;
//       addFrameScript(40, [this] { stop(); });
//     }
//   };
//   library.registerClass<Bowl>("Cremolo.Bowl1");
//
// Code that makes such an object itself (not through the library) passes the library and the
// symbol name: `Bowl(library, "Cremolo.Bowl1")`.
#include <string>
#include <string_view>

#include "runtime/art/library.hpp"

namespace rt::art {

template <class Base>
class Bound : public Base, public BoundBase {
 public:
  explicit Bound(const ArtContext& art) : art_(art) {
    this->name = art_.instanceName;
    art_.library.fill(static_cast<Base&>(*this), art_.symbol);
  }
  Bound(const Library& library, std::string_view symbol)
      : Bound(ArtContext{library, std::string(symbol), {}}) {}

  // The library this object came from, to make further symbols.
  const Library& library() const { return art_.library; }

 private:
  ArtContext art_;
};

// A timeline symbol's class.
using Clip = Bound<AnimatedSprite>;
// A one-frame symbol's class that needs no timeline.
using Group = Bound<Sprite>;

}  // namespace rt::art
