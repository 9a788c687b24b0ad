/*
 * Turns parsed art documents into checked symbols, collecting errors in a shared list and carrying
 * on so that one pass can report many. Keyframes are first read as raw records, then range-checked
 * and grouped per layer into runs, each run being one instance's unbroken stay on the timeline.
 * Names and masks are checked once the runs of a symbol have their final spans. References between
 * symbols stay as names at this stage; they are turned into pointers afterwards, and the search
 * for cycles follows those pointers, so it has to come last.
 */
#include "runtime/art/reader.hpp"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "runtime/art/content_reader.hpp"

namespace rt::art {

const char* kindName(Kind k) {
  switch (k) {
    case Kind::Animated:
      return "animated";
    case Kind::Sprite:
      return "sprite";
    case Kind::Shape:
      return "shape";
    case Kind::Text:
      return "text";
    case Kind::Image:
      return "image";
  }
  return "?";
}

// Comparing with the first key is enough: if any two keys differ, at least one of them differs
// from the first. With no keys the loop body does not run, so front() is not reached.
bool Run::animatesVisible() const {
  for (auto& k : keys)
    if (k.t.visible != keys.front().t.visible) return true;
  return false;
}

namespace {

constexpr int kMaxFrames = 100000;

// A keyframe as written, before it is sorted into runs.
struct RawKey {
  int at = 1;
  Pos pos;
  bool empty = false;
  std::optional<std::string> name;
  std::string symbolName;
  Pos symbolPos;
  std::shared_ptr<Symbol> inlineContent;
  // Unset means the keyframe did not mention the value, which lets apply() keep the one from the
  // keyframe before.
  std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
  std::optional<bool> visible;
  bool tween = false;
  std::optional<Ease> ease;
  std::optional<GlowFilter> glow;
  std::optional<bool> cacheAsBitmap, mouseEnabled, buttonMode;
  std::optional<std::string> mask;
  Pos maskPos;
  std::vector<std::string> onceKeys;  // first-keyframe-only keys that were given
  bool hasContent() const { return !symbolName.empty() || inlineContent; }
};

// Lays the values a keyframe gives over an earlier transform. If t has x 10 and alpha 0.5 and the
// keyframe gives only x 20, the result is x 20 with alpha still 0.5.
Transform apply(Transform t, const RawKey& k) {
  if (k.x) t.x = *k.x;
  if (k.y) t.y = *k.y;
  if (k.scaleX) t.scaleX = *k.scaleX;
  if (k.scaleY) t.scaleY = *k.scaleY;
  if (k.rotation) t.rotation = *k.rotation;
  if (k.alpha) t.alpha = *k.alpha;
  if (k.visible) t.visible = *k.visible;
  return t;
}

// Reads the symbols of one file. It holds references to the file context and the error list, so
// both must outlive it.
class SymbolReader {
 public:
  SymbolReader(const FileContext& ctx, std::vector<Error>& errors) : ctx_(ctx), errors_(errors) {}

  // Returns a symbol even after errors, so the caller can still enter its name in the table and
  // other symbols that refer to it do not fail as unknown too.
  std::shared_ptr<Symbol> symbol(const std::string& name, const doc::Member& m) {
    auto sym = std::make_shared<Symbol>();
    sym->name = name;
    sym->pos = m.keyPos;
    const doc::Node& node = *m.value;
    if (!node.isObject()) {
      errors_.push_back(errorAt(node.pos, "symbol '" + name + "' must be an object"));
      return sym;
    }
    Fields f(node, "symbol '" + name + "'", errors_);
    auto kind = f.choice("kind", {"animated", "sprite", "shape", "text", "image"});
    if (!kind) {
      if (!f.has("kind"))
        f.error(node, "symbol '" + name + "' needs a kind: animated, sprite, shape, text or image");
      return sym;  // the rest cannot be read without knowing what it is
    }
    // The choice is cast straight to Kind, so the list of names above must keep the order in which
    // Kind declares its values.
    sym->kind = static_cast<Kind>(*kind);
    switch (sym->kind) {
      case Kind::Animated:
      case Kind::Sprite:
        timeline(f, *sym);
        break;
      case Kind::Shape:
        if (const doc::Node* d = f.get("draw"))
          readDrawList(*d, sym->shape, errors_);
        else
          f.error(node, "a shape symbol needs 'draw': a list of shape items");
        break;
      case Kind::Text:
        readTextFields(f, sym->text);
        break;
      case Kind::Image:
        if (const doc::Node* v = f.get("file"))
          readImageFile(*v, ctx_, sym->image, errors_);
        else
          f.error(node, "an image symbol needs 'file': a PNG next to the art file");
        if (auto s = f.boolean("smoothing")) sym->image.smoothing = *s;
        break;
    }
    f.finish();
    return sym;
  }

 private:
  const FileContext& ctx_;
  std::vector<Error>& errors_;

  // Reads a sprite or animated symbol in stages: header keys, raw keyframes per layer, frame
  // count, then runs. The count may depend on the keyframes, labels and stops, which is why the
  // range checks wait until all of them are read.
  void timeline(Fields& f, Symbol& sym) {
    bool animated = sym.kind == Kind::Animated;
    std::optional<int> frames;
    std::vector<int> stopsAt;
    std::vector<Pos> stopsPos;
    if (animated) {
      frames = f.integer("frames", 1, kMaxFrames);
      if (const doc::Node* l = f.get("labels")) labels(*l, sym);
      if (const doc::Node* s = f.get("stops")) {
        if (!s->isArray()) {
          f.error(*s, "'stops' is a list of frame numbers");
        } else {
          for (auto& v : s->asArray()) {
            if (!v.isNumber() || v.asNumber() < 1 ||
                v.asNumber() != static_cast<int>(v.asNumber())) {
              errors_.push_back(errorAt(v.pos, "a stop is a frame number from 1"));
              continue;
            }
            stopsAt.push_back(static_cast<int>(v.asNumber()));
            stopsPos.push_back(v.pos);
          }
        }
      }
    } else {
      for (auto key : {"frames", "labels", "stops"})
        if (f.has(key)) {
          f.error(key, std::string("a sprite has one frame and no '") + key +
                           "'; use kind \"animated\" for a timeline");
          f.accept({key});
        }
    }

    // Keyframes as written, per layer.
    std::vector<std::vector<RawKey>> layerKeys;
    const doc::Node* layers = f.get("layers");
    const doc::Node* children = f.get("children");
    if (layers && children) f.error("children", "use either 'layers' or 'children', not both");
    if (layers) {
      if (!layers->isArray()) {
        f.error(*layers, "'layers' is a list of layers, back to front");
      } else {
        for (auto& ln : layers->asArray()) {
          Layer layer;
          layer.pos = ln.pos;
          // layerKeys and sym.layers grow together, with an entry even for a layer that failed to
          // read, because the later loop pairs them by index.
          layerKeys.push_back(readLayer(ln, layer));
          sym.layers.push_back(std::move(layer));
        }
      }
    } else if (children) {
      if (!children->isArray()) {
        f.error(*children, "'children' is a list of placements, back to front");
      } else {
        for (auto& cn : children->asArray()) {
          Layer layer;
          layer.pos = cn.pos;
          std::vector<RawKey> keys;
          // Each child gets a layer of its own, and its key keeps the default frame 1, so it goes
          // through the same run building as a keyframe.
          if (auto k = readKey(cn, false)) keys.push_back(std::move(*k));
          layerKeys.push_back(std::move(keys));
          sym.layers.push_back(std::move(layer));
        }
      }
    }

    // Frame count: given, or the last frame anything mentions.
    int last = 1;
    for (auto& keys : layerKeys)
      for (auto& k : keys) last = std::max(last, k.at);
    for (auto& l : sym.labels) last = std::max(last, l.frame);
    for (int s : stopsAt) last = std::max(last, s);
    // With keys at 1 and 40, a label at 60 and no 'frames', an animated symbol gets 60 frames. A
    // sprite is fixed at 1, so a layer key at frame 2 is reported as out of range.
    sym.frames = animated ? frames.value_or(last) : 1;

    auto outOfRange = [&](int frame) {
      return "frame " + std::to_string(frame) + " is out of range (" +
             (animated ? "the symbol has " + std::to_string(sym.frames) + " frames)"
                       : std::string("a sprite has one frame)"));
    };
    for (auto& l : sym.labels)
      if (l.frame > sym.frames) errors_.push_back(errorAt(l.pos, outOfRange(l.frame)));
    for (std::size_t i = 0; i < stopsAt.size(); ++i) {
      if (stopsAt[i] > sym.frames)
        errors_.push_back(errorAt(stopsPos[i], outOfRange(stopsAt[i])));
      else
        sym.stops.push_back(stopsAt[i]);
    }

    for (std::size_t i = 0; i < layerKeys.size(); ++i) {
      auto& keys = layerKeys[i];
      std::vector<RawKey> inRange;
      for (auto& k : keys) {
        if (k.at > sym.frames)
          errors_.push_back(errorAt(k.pos, outOfRange(k.at)));
        else
          inRange.push_back(std::move(k));
      }
      buildRuns(inRange, sym.frames, sym.layers[i]);
    }
    checkNames(sym);
    checkMasks(sym);
  }

  void labels(const doc::Node& l, Symbol& sym) {
    if (!l.isObject()) {
      errors_.push_back(
          errorAt(l.pos, "'labels' is an object of label: frame, e.g. {rest: 1, mix: 307}"));
      return;
    }
    for (auto& m : l.asObject()) {
      const doc::Node& v = *m.value;
      if (!v.isNumber() || v.asNumber() < 1 || v.asNumber() != static_cast<int>(v.asNumber()) ||
          v.asNumber() > kMaxFrames) {
        errors_.push_back(errorAt(v.pos, "label '" + m.key + "' must be a frame number from 1"));
        continue;
      }
      sym.labels.push_back({m.key, static_cast<int>(v.asNumber()), v.pos});
    }
  }

  std::vector<RawKey> readLayer(const doc::Node& ln, Layer& layer) {
    std::vector<RawKey> out;
    if (!ln.isObject()) {
      errors_.push_back(
          errorAt(ln.pos, "a layer is an object such as {name: \"body\", keys: [...]}"));
      return out;
    }
    Fields f(ln, "layer", errors_);
    if (auto n = f.string("name")) layer.name = *n;
    const doc::Node* keys = f.get("keys");
    if (!keys)
      f.error(ln, "a layer needs 'keys': a list of keyframes");
    else if (!keys->isArray())
      f.error(*keys, "'keys' is a list of keyframes");
    else
      for (auto& kn : keys->asArray())
        if (auto k = readKey(kn, true)) out.push_back(std::move(*k));
    f.finish();
    return out;
  }

  // Reads one keyframe of a layer or one child. Nothing is returned when the entry cannot be used:
  // it is not an object, its frame is bad or missing, or its content is unclear. Lesser mistakes
  // are reported and the key is still returned.
  std::optional<RawKey> readKey(const doc::Node& kn, bool inLayer) {
    const char* what = inLayer ? "keyframe" : "child";
    if (!kn.isObject()) {
      errors_.push_back(errorAt(kn.pos, std::string("a ") + what + " is an object such as {" +
                                            (inLayer ? "at: 1, " : "") +
                                            "symbol: \"Cake\", x: 10}"));
      return std::nullopt;
    }
    Fields f(kn, what, errors_);
    RawKey k;
    k.pos = kn.pos;
    // Cleared instead of returning at once, so the remaining keys of a faulty entry are still read
    // and checked.
    bool ok = true;
    if (inLayer) {
      auto at = f.integer("at", 1, kMaxFrames);
      if (!at) {
        if (!f.has("at")) f.error(kn, "a keyframe needs 'at': its frame number");
        ok = false;
      } else {
        k.at = *at;
      }
      if (auto e = f.boolean("empty")) k.empty = *e;
      if (k.empty) {
        for (auto& m : kn.asObject())
          if (m.key != "at" && m.key != "empty")
            errors_.push_back(
                errorAt(m.keyPos, "an empty keyframe takes only 'at' (found '" + m.key + "')"));
        return ok ? std::optional<RawKey>(std::move(k)) : std::nullopt;
      }
    }
    if (auto n = f.string("name")) k.name = *n;

    int contents = f.has("symbol") + f.has("shape") + f.has("text") + f.has("image");
    if (contents > 1) {
      f.error(kn, std::string("a ") + what +
                      " places one thing: give only one of symbol, shape, text, image");
      ok = false;
    }
    // A layer keyframe may leave out its content to continue the instance before it; a child has
    // nothing before it to continue.
    if (!inLayer && contents == 0) {
      f.error(kn, "a child needs one of symbol, shape, text or image");
      ok = false;
    }
    if (const doc::Node* s = f.get("symbol")) {
      if (!s->isString() || s->asString().empty()) {
        f.error(*s, "'symbol' must be a symbol name");
        ok = false;
      } else {
        k.symbolName = s->asString();
        k.symbolPos = s->pos;
      }
    }
    if (const doc::Node* s = f.get("shape")) {
      // Inline content becomes a nameless symbol, held by the key and later by its run; it is not
      // entered in the symbol table.
      k.inlineContent = std::make_shared<Symbol>();
      k.inlineContent->kind = Kind::Shape;
      k.inlineContent->pos = s->pos;
      readDrawList(*s, k.inlineContent->shape, errors_);
    }
    if (const doc::Node* t = f.get("text")) {
      // Created before the type check, so a malformed 'text' still counts as content and
      // buildRuns() does not add a complaint that nothing is placed.
      k.inlineContent = std::make_shared<Symbol>();
      k.inlineContent->kind = Kind::Text;
      k.inlineContent->pos = t->pos;
      if (!t->isObject()) {
        f.error(*t,
                "'text' is an object such as {width: 200, height: 40, size: 28, text: \"Hello\"}");
      } else {
        Fields tf(*t, "text", errors_);
        readTextFields(tf, k.inlineContent->text);
        tf.finish();
      }
    }
    if (const doc::Node* i = f.get("image")) {
      k.inlineContent = std::make_shared<Symbol>();
      k.inlineContent->kind = Kind::Image;
      k.inlineContent->pos = i->pos;
      readImageFile(*i, ctx_, k.inlineContent->image, errors_);
    }

    k.x = f.number("x");
    k.y = f.number("y");
    k.scaleX = f.number("scaleX");
    k.scaleY = f.number("scaleY");
    if (auto s = f.number("scale")) {
      if (k.scaleX || k.scaleY) f.error("scale", "use either 'scale' or 'scaleX'/'scaleY'");
      k.scaleX = k.scaleY = *s;
    }
    k.rotation = f.number("rotation");
    k.alpha = f.number("alpha");
    if (k.alpha && (*k.alpha < 0 || *k.alpha > 1)) f.error("alpha", "'alpha' runs from 0 to 1");
    k.visible = f.boolean("visible");
    if (inLayer) {
      if (auto t = f.boolean("tween")) k.tween = *t;
      if (auto e = f.choice("ease", {"linear", "in", "out", "inOut"}))
        k.ease = static_cast<Ease>(*e);
      if (k.ease && !k.tween) f.error("ease", "'ease' only applies with 'tween: true'");
    }
    auto once = [&](const char* key) {
      if (f.has(key)) k.onceKeys.push_back(key);
    };
    // Records that a key was written, whatever its value, so even 'cacheAsBitmap: false' on a
    // continuing keyframe is caught in buildRuns().
    for (auto key : {"glow", "cacheAsBitmap", "mouseEnabled", "buttonMode", "mask"}) once(key);
    if (const doc::Node* g = f.get("glow")) k.glow = readGlow(*g, errors_);
    k.cacheAsBitmap = f.boolean("cacheAsBitmap");
    k.mouseEnabled = f.boolean("mouseEnabled");
    k.buttonMode = f.boolean("buttonMode");
    if (auto m = f.string("mask")) {
      k.mask = *m;
      k.maskPos = f.get("mask")->pos;
    }
    f.finish();
    if (!ok) return std::nullopt;
    return k;
  }

  // Groups a layer's keyframes into runs. A key opens a new run when it places different content,
  // joins the current one when it continues the same instance, and ends it when empty. With 30
  // frames, a Cake at 1, a bare move at 10 and a Plate at 20 give Cake on 1 to 19 with two keys
  // and Plate on 20 to 30.
  void buildRuns(std::vector<RawKey>& keys, int frames, Layer& layer) {
    Run* cur = nullptr;
    int prevAt = 0;
    Pos prevPos;
    auto close = [&](int last) {
      if (cur) cur->last = last;
      cur = nullptr;
    };
    for (auto& k : keys) {
      // prevAt starts at 0, so frame 1 passes, and a repeated frame is refused as well as an
      // earlier one. A refused key leaves prevAt alone, so later keys are measured against the
      // last one that was in order.
      if (k.at <= prevAt) {
        errors_.push_back(errorAt(
            k.pos, "keyframes of a layer go in increasing frame order (frame " +
                       std::to_string(k.at) + " comes after frame " + std::to_string(prevAt) +
                       " at line " + std::to_string(prevPos.line) + ")"));
        continue;
      }
      prevAt = k.at;
      prevPos = k.pos;
      if (k.empty) {
        // The instance is gone from the empty frame itself, so its last frame is the one before.
        close(k.at - 1);
        continue;
      }
      std::string name = k.name.value_or("");
      bool continues = false;
      if (!k.hasContent()) {
        if (!cur) {
          errors_.push_back(errorAt(
              k.pos,
              "this keyframe places nothing: give symbol, shape, text or image (or empty: true)"));
          continue;
        }
        if (k.name && *k.name != cur->name) {
          errors_.push_back(errorAt(k.pos, "this keyframe continues '" + cur->name +
                                               "' but is named '" + *k.name +
                                               "'; give a symbol to place a new instance"));
          continue;
        }
        continues = true;
      } else if (cur && !k.inlineContent && !cur->inlineContent &&
                 cur->symbolName == k.symbolName && cur->name == name) {
        // Writing the same symbol and name again continues the instance. Repeating the symbol of a
        // named instance without its name starts a new one, and inline content starts a new run
        // each time it is given.
        continues = true;
      }
      if (continues) {
        // The key is still added after this error; only its first-keyframe settings are ignored.
        if (!k.onceKeys.empty()) {
          errors_.push_back(errorAt(
              k.pos,
              "'" + k.onceKeys.front() + "' is set on the first keyframe of an instance only"));
        }
        Key key{k.at, apply(cur->keys.back().t, k), k.tween, k.ease.value_or(Ease::Linear), k.pos};
        cur->keys.push_back(key);
        continue;
      }
      // Must come before emplace_back: close() writes through cur, and growing the vector can move
      // the run it points to.
      close(k.at - 1);
      layer.runs.emplace_back();
      cur = &layer.runs.back();
      cur->first = k.at;
      cur->name = name;
      cur->symbolName = k.symbolName;
      cur->symbolPos = k.symbolPos;
      cur->inlineContent = k.inlineContent;
      cur->glow = k.glow;
      cur->cacheAsBitmap = k.cacheAsBitmap.value_or(false);
      // Left unset when not given, so place() keeps whatever the new object starts with.
      cur->mouseEnabled = k.mouseEnabled;
      cur->buttonMode = k.buttonMode;
      if (k.mask) {
        cur->mask = *k.mask;
        cur->maskPos = k.maskPos;
      }
      // A new instance starts from the default transform; nothing carries over from the run
      // before.
      cur->keys.push_back(
          {k.at, apply(Transform{}, k), k.tween, k.ease.value_or(Ease::Linear), k.pos});
    }
    close(frames);
    for (auto& r : layer.runs)
      for (std::size_t i = 0; i < r.keys.size(); ++i)
        if (r.keys[i].tween && i + 1 == r.keys.size())
          errors_.push_back(
              errorAt(r.keys[i].pos,
                      "'tween: true' needs a later keyframe of the same instance on this layer"));
  }

  // Two live instances with one name would make look-ups by name ambiguous.
  void checkNames(const Symbol& sym) {
    // Each run is compared with the earlier runs of its own name only, so many differently
    // named instances stay linear.
    std::unordered_map<std::string_view, std::vector<const Run*>> earlier;
    for (auto& l : sym.layers)
      for (auto& b : l.runs) {
        if (b.name.empty()) continue;
        // The map's string_view keys point into the run names, which must not change while this
        // runs.
        auto& same = earlier[b.name];
        for (const Run* a : same) {
          // Spans include both ends: 1 to 10 and 11 to 20 may share a name, while 1 to 10 and 5 to
          // 20 clash, first on frame 5.
          if (b.first > a->last || a->first > b.last) continue;
          errors_.push_back(
              errorAt(b.keys.front().pos, "duplicate instance name '" + b.name + "' on frame " +
                                              std::to_string(std::max(a->first, b.first)) +
                                              " (the other is at line " +
                                              std::to_string(a->keys.front().pos.line) + ")"));
        }
        same.push_back(&b);
      }
  }

  // Checks each mask name against the instances of the same symbol. Sharing one frame with the
  // masked run is enough to count; the mask need not cover its whole stay.
  void checkMasks(const Symbol& sym) {
    for (auto& l : sym.layers)
      for (auto& r : l.runs) {
        if (r.mask.empty()) continue;
        if (r.mask == r.name) {
          errors_.push_back(errorAt(r.maskPos, "an instance cannot mask itself"));
          continue;
        }
        const Run* m = nullptr;
        for (auto& l2 : sym.layers)
          for (auto& r2 : l2.runs)
            if (r2.name == r.mask && r2.first <= r.last && r.first <= r2.last) m = &r2;
        if (!m) {
          errors_.push_back(errorAt(
              r.maskPos, "no instance named '" + r.mask + "' lives beside this one to mask it"));
        } else if (!m->mask.empty()) {
          errors_.push_back(errorAt(r.maskPos, "the mask '" + r.mask + "' has a mask itself"));
        }
      }
  }
};

}  // namespace

void readSymbols(const doc::Node& root, const FileContext& ctx, SymbolTable& table,
                 std::vector<Error>& errors) {
  if (!root.isObject()) {
    errors.push_back(
        errorAt(root.pos, "an art file is an object of symbols by name: {\"Cake\": {kind: ...}}"));
    return;
  }
  SymbolReader reader(ctx, errors);
  for (auto& m : root.asObject()) {
    if (m.key.empty() || m.key.find_first_of(" \t\n\"") != std::string::npos) {
      errors.push_back(errorAt(m.keyPos, "symbol names have no spaces or quotes: '" + m.key + "'"));
      continue;
    }
    auto sym = reader.symbol(m.key, m);
    // emplace leaves an existing entry in place, so on a duplicate the first definition stays and
    // the iterator leads to it for the message. That entry may come from an earlier call with the
    // same table.
    auto [it, fresh] = table.emplace(m.key, sym);
    if (!fresh)
      errors.push_back(errorAt(m.keyPos, "duplicate symbol name '" + m.key +
                                             "' (first defined at " + it->second->pos.str() + ")"));
  }
}

// Fills in the symbol pointer of runs that refer by name. The pointers do not own their targets,
// so what lookup returns must outlive the runs. An unknown name leaves the pointer as it was and
// adds an error.
void resolveReferences(SymbolTable& symbols,
                       const std::function<const Symbol*(const std::string&)>& lookup,
                       const std::vector<std::string>& names, std::vector<Error>& errors) {
  constexpr int kHintedUnknowns = 20;
  // Counts unknown references, whether or not a suggestion was found, so from the 21st on no
  // search is made.
  int hinted = 0;
  for (auto& [name, sym] : symbols)
    for (auto& l : sym->layers)
      for (auto& r : l.runs) {
        if (r.symbolName.empty()) continue;
        if (const Symbol* found = lookup(r.symbolName)) {
          r.symbol = found;
          continue;
        }
        std::string msg = "unknown symbol '" + r.symbolName + "'";
        // Each hint compares with every name: only the first few get one.
        if (++hinted <= kHintedUnknowns) {
          std::string hint = nearest(r.symbolName, names);
          if (!hint.empty()) msg += " (did you mean '" + hint + "'?)";
        }
        errors.push_back(errorAt(r.symbolPos, msg));
      }
}

// Walks the symbol graph depth first. Open marks the symbols on the current path and Done those
// fully walked, so meeting an Open one closes a loop. References must be resolved beforehand,
// since runs without a pointer are passed over.
void findCycles(const std::vector<const Symbol*>& roots, std::vector<Error>& errors) {
  // A symbol that contains itself, directly or through others, could never be built.
  enum class Mark { None, Open, Done };
  std::map<const Symbol*, Mark> marks;
  std::vector<const Symbol*> stack;
  std::function<void(const Symbol*)> visit = [&](const Symbol* s) {
    marks[s] = Mark::Open;
    stack.push_back(s);
    for (auto& l : s->layers)
      for (auto& r : l.runs) {
        if (!r.symbol) continue;
        Mark m = marks[r.symbol];
        if (m == Mark::Open) {
          std::string chain;
          // Open symbols are the ones on the stack, so this finds the target. If A holds B and B
          // holds A, the walk from A gives the chain A > B > A.
          auto from = std::find(stack.begin(), stack.end(), r.symbol);
          for (auto it = from; it != stack.end(); ++it) chain += (*it)->name + " > ";
          errors.push_back(errorAt(
              r.symbolPos,
              "symbol '" + r.symbol->name + "' contains itself (" + chain + r.symbol->name + ")"));
        } else if (m == Mark::None) {
          visit(r.symbol);
        }
      }
    stack.pop_back();
    // A symbol used in many places is walked once, so each looping reference is reported once.
    marks[s] = Mark::Done;
  };
  for (const Symbol* s : roots)
    if (marks[s] == Mark::None) visit(s);
}

void resolveSymbols(SymbolTable& table, std::vector<Error>& errors) {
  std::vector<std::string> names;
  for (auto& [name, sym] : table) names.push_back(name);
  resolveReferences(
      table,
      [&](const std::string& name) -> const Symbol* {
        auto it = table.find(name);
        return it == table.end() ? nullptr : it->second.get();
      },
      names, errors);
  std::vector<const Symbol*> roots;
  for (auto& [name, sym] : table) roots.push_back(sym.get());
  findCycles(roots, errors);
}

}  // namespace rt::art
