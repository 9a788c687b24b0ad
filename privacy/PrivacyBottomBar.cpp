/*
 * Lays out a consent bar along the bottom of the stage and passes presses on to two callbacks.
 * `show` picks the place in the stage's display list and takes over the texts, then `setBarHeight`
 * fits the sentence, turns its last words into a link and settles the final position. Both use
 * `_height`, `_stageHeight` and the stored texts, so the bar can be given a new height later
 * without a new `show`.
 */
#include "privacy/PrivacyBottomBar.hpp"

#include <algorithm>

#include "privacy/write_in_area.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/core/utf8.hpp"

namespace sf {
namespace {

// The branch of `root` that is a direct child of the stage.
rt::DisplayObject* stageBranch(rt::DisplayObject& root, rt::Stage& stage) {
  // Climbs until the parent is the stage. A `root` that is off the stage, or is the stage itself,
  // gives null, and `show` then puts the bar on top.
  rt::DisplayObject* o = &root;
  while (o->parent() && o->parent() != &stage) o = o->parent();
  return o->parent() == &stage ? o : nullptr;
}

std::string htmlWithBreaks(std::string_view plain) {
  // Escaping comes first; done after the loop, it would turn the added break tags into visible
  // text.
  std::string escaped = rt::TextField::escapeHtml(plain);
  std::string out;
  for (char c : escaped) {
    if (c == '\n') {
      out += "<br>";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

PrivacyBottomBar::PrivacyBottomBar(const rt::art::Library& library, Actions actions)
    : rt::art::Group(library, "McPrivacyBottomBar"), actions_(std::move(actions)) {
  sentence().addEventListener(rt::TextEvent::LINK, this, &PrivacyBottomBar::onLink);
  if (auto link = getChildByName("link")) {
    // The link area is invisible and serves only to catch presses; `setBarHeight` moves it onto
    // the link words.
    link->alpha = 0;
    link->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &PrivacyBottomBar::onLinkPress);
  }
  if (auto ok = getChildByName("btnOk")) {
    ok->buttonMode = true;
    ok->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &PrivacyBottomBar::onOkay);
  }
}

PrivacyBottomBar::~PrivacyBottomBar() = default;

rt::TextField& PrivacyBottomBar::sentence() { return *child<rt::TextField>("txt"); }

void PrivacyBottomBar::show(rt::DisplayObjectContainer& root, int barHeight,
                            const std::string& message, const std::string& learnMore,
                            const std::string& learnMoreLink, const std::string& buttonText) {
  auto* r = rt::Runtime::current();
  rt::Stage& stage = r->stage();
  _learnMoreLink = learnMoreLink;
  _stageHeight = static_cast<int>(stage.stageHeight());
  auto self = shared_from_this();
  if (rt::DisplayObject* branch = stageBranch(root, stage)) {
    // The bar must leave the stage before the index is read. With the bar at 0 and the branch at
    // 2, removal moves the branch to 1 and the bar goes in at 2, right above it.
    if (parent() == &stage) stage.removeChild(this);
    stage.addChildAt(self, stage.getChildIndex(branch) + 1);
  } else {
    stage.addChild(self);
  }
  const double scale = stage.stageHeight() / 768.0;
  x = stage.stageWidth() / 2;
  scaleX = scaleY = scale;
  // A first position from the old height; `setBarHeight` below sets it again from the new one.
  y = stage.stageHeight() - _height * scale;
  // Empty texts keep the words the bar already has, at first its defaults. The link address, in
  // contrast, is replaced even by an empty one.
  if (!message.empty()) _message = message;
  if (!learnMore.empty()) _learnMore = learnMore;
  setBarHeight(barHeight);
  if (auto field = std::dynamic_pointer_cast<rt::TextField>(find("btnOk.txt.txt")))
    privacy::writeInArea(*field, buttonText.empty() ? "Okay" : buttonText, 1, 28);
}

void PrivacyBottomBar::setBarHeight(double h) {
  _height = static_cast<int>(h);
  if (auto bg = getChildByName("bg")) bg->setHeight(h);
  auto ok = getChildByName("btnOk");
  if (ok) {
    ok->y = h / 2;
    // The scale is reset on each call, so a button shrunk for a low bar does not stay small or
    // shrink further.
    ok->scaleX = ok->scaleY = 1.5;
    if (ok->height() > h) {
      ok->setHeight(h + 10);
      ok->scaleX = ok->scaleY;
    }
  }
  rt::TextField& field = sentence();
  field.setBoxHeight(h);
  const std::string whole = _message + " " + _learnMore;
  const int size = privacy::writeInArea(field, whole, 3, 48);

  // The fitted text with its breaks, less the link words, then the link as HTML.
  std::u32string fitted = rt::decodeUtf8(field.text());
  // Lengths are in characters, not UTF-8 bytes, to match positions in the field. For "Hi all Learn
  // More" there are 17 characters, 10 of them link, so `keep` is 6 and the link runs from 7 to 17.
  const std::size_t linkLen = rt::decodeUtf8(_learnMore).size();
  const std::size_t keep = fitted.size() > linkLen + 1 ? fitted.size() - linkLen - 1 : 0;
  const std::string kept = rt::encodeUtf8(fitted.substr(0, keep));
  field.setHtmlText(htmlWithBreaks(kept) + " <a href=\"" + kLinkEvent + "\">" +
                    rt::TextField::escapeHtml(_learnMore) + "</a>");
  rt::TextFormat all;
  all.size = size;
  // The common size goes on first, since the link's format must then override it on its own range.
  field.setTextFormat(all);
  const int linkBegin = static_cast<int>(keep) + 1;
  const int linkEnd = std::min(field.length(), linkBegin + static_cast<int>(linkLen));
  rt::TextFormat link;
  link.bold = true;
  link.color = LINK_COLOR;
  link.size = size;
  if (linkBegin < linkEnd) field.setTextFormat(link, linkBegin, linkEnd);
  if (auto area = getChildByName("link")) {
    if (auto box = field.getCharBoundaries(linkBegin)) {
      area->x = field.x + box->x;
      area->y = box->y + 5;
    }
  }

  // Before the first `show` the stage height is unknown, so only the inside of the bar is laid
  // out.
  if (_stageHeight == 0) return;
  y = _stageHeight - h * scaleY;
  if (ok) {
    // Lifts a button that reaches below the stage. At scale 1, stage 768 and bar 150, a button 160
    // high centred at 75 ends at 773, so it moves up by 5.
    const double lower = y + scaleY * (ok->y + ok->height() / 2);
    if (lower > _stageHeight) ok->y -= (lower - _stageHeight) / scaleY;
  }
}

// The link text is accepted with or without its "event:" prefix.
void PrivacyBottomBar::onLink(rt::TextEvent& e) {
  if (e.text != "hndShowPrivacy" && e.text != kLinkEvent) return;
  if (actions_.learnMore) actions_.learnMore(*this);
}

void PrivacyBottomBar::onLinkPress(rt::MouseEvent&) {
  if (actions_.learnMore) actions_.learnMore(*this);
}

// The bar does not hide itself; that is left to the callback.
void PrivacyBottomBar::onOkay(rt::MouseEvent&) {
  if (actions_.okay) actions_.okay();
}

}  // namespace sf
