/*
 * Walks a display tree depth first and builds one JSON object per node: common fields come
 * straight from the object, while frame, text and child fields come from casts to its concrete
 * type. The text form adds indentation and a closing newline, and the file form writes that text
 * out.
 */
#include "runtime/tree/tree_dump.hpp"

#include <fstream>
#include <stdexcept>

#include "runtime/core/animated_sprite.hpp"
#include "runtime/core/container.hpp"
#include "runtime/text/text_field.hpp"

namespace rt::tree {

nlohmann::ordered_json treeJson(const DisplayObject& o) {
  nlohmann::ordered_json n;
  n["name"] = o.name;
  n["type"] = o.typeName();
  n["symbol"] = o.symbol;
  if (auto* a = dynamic_cast<const AnimatedSprite*>(&o)) {
    n["frame"] = a->currentFrame();
    n["totalFrames"] = a->totalFrames();
    n["label"] = a->currentLabel();
  } else {
    n["frame"] = nullptr;
    n["totalFrames"] = nullptr;
    n["label"] = nullptr;
  }
  n["visible"] = o.visible;
  n["alpha"] = o.alpha;
  n["x"] = o.x;
  n["y"] = o.y;
  n["scaleX"] = o.scaleX;
  n["scaleY"] = o.scaleY;
  n["rotation"] = o.rotation;
  Rect b = o.getBounds(nullptr);
  // Whatever position an empty rectangle still carries is dropped here.
  if (b.isEmpty()) b = {};
  n["bounds"] = {b.x, b.y, b.width, b.height};
  if (auto* t = dynamic_cast<const TextField*>(&o)) n["text"] = t->text();
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
    auto kids = nlohmann::ordered_json::array();
    for (const auto& child : c->children()) kids.push_back(treeJson(*child));
    n["children"] = std::move(kids);
  }
  return n;
}

std::string treeJsonText(const DisplayObject& root) { return treeJson(root).dump(2) + "\n"; }

void writeTreeJson(const DisplayObject& root, const std::filesystem::path& file) {
  std::string text = treeJsonText(root);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Flushing first brings buffered write errors into the check below, which also catches a file
  // that failed to open.
  out.flush();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace rt::tree
