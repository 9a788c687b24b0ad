#pragma once
// The display list as JSON, for tests, tools and reviewers.
//
// One object per node:
//   {"name", "type", "symbol", "frame", "totalFrames", "label", "visible", "alpha", "x", "y",
//    "scaleX", "scaleY", "rotation", "bounds": [x, y, w, h], "text", "children": [...]}
// - "frame", "totalFrames" and "label" (the current label, "" if none) are set for animated
//   sprites and null for everything else;
// - "bounds" are in the space of the tree's root, which for anything on the stage is stage
//   units ([0, 0, 0, 0] when there is nothing to bound);
// - "text" is there for text fields only;
// - "children" is there for containers only, in drawing order (bottom first).
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace rt {
class DisplayObject;
}

namespace rt::tree {

nlohmann::ordered_json treeJson(const DisplayObject& root);
// Indented with two spaces.
std::string treeJsonText(const DisplayObject& root);
// Writes treeJsonText; throws std::runtime_error when the file cannot be written.
void writeTreeJson(const DisplayObject& root, const std::filesystem::path& file);

}  // namespace rt::tree
