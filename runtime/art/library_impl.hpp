#pragma once
// The shared state behind Library handles. Display objects made from the library keep it
// alive through their timeline spans, so a library may be dropped while its objects live.
#include <map>
#include <memory>
#include <string>

#include "runtime/art/library.hpp"
#include "runtime/device/pixels.hpp"
#include "runtime/gfx/graphics.hpp"

namespace rt::art {

class OnDemandFiles;

struct Library::Impl : std::enable_shared_from_this<Library::Impl> {
  struct Binding {
    ClassFactory make;
    bool animated = false;  // the class derives from AnimatedSprite
  };

  std::filesystem::path root;
  SymbolTable symbols;
  std::map<std::string, Binding, std::less<>> classes;
  // Decoded images by absolute path, shared by every Bitmap made from them.
  std::map<std::string, std::shared_ptr<const PixelBuffer>> images;
  // Each shape symbol drawn once, when first made; its shapes share the drawing (and so their
  // pictures in the renderer).
  mutable std::map<const ShapeDef*, Graphics> shapes;

  // Set by open(): the files behind `symbols`, each added when first needed (need()).
  std::shared_ptr<OnDemandFiles> files;

  Library handle() { return Library(shared_from_this()); }
  // Makes the symbol's file ready to use, and every file it reaches; throws ArtError listing
  // the errors of a file that does not load. Nothing to do after load().
  void need(std::string_view name);
  const Symbol& find(std::string_view name);
  DisplayObjectPtr make(const Symbol& s, const std::string& instanceName);
  // A run's object as its first keyframe places it.
  DisplayObjectPtr place(const Run& run);
  void fillTimeline(AnimatedSprite& target, const Symbol& s);
  void fillChildren(Sprite& target, const Symbol& s);
};

// Shapes, text fields and bitmaps (content.cpp).
DisplayObjectPtr makeContent(const Library::Impl& lib, const Symbol& s);
// Decodes a PNG into premultiplied ARGB; an empty buffer and a message on failure.
PixelBuffer decodePng(const std::string& path, std::string& error);

}  // namespace rt::art
