/*
 * Runs the scrolling privacy panel and the consent bar from one shared object. `configure` must
 * come before the first `INS`, which builds the panel, shows the cached notice and starts a
 * download to replace it. `everyFrame` repeats the download while the placeholder is up and moves
 * the text during a drag. Separately, `EUzone` asks the server whether consent is needed, and its
 * answer may bring up the bar, whose buttons lead back here to save the consent or open the panel.
 */
#include "privacy/PrivacyPolicy.hpp"

#include <algorithm>
#include <cstdlib>

#include "privacy/notice_cleaning.hpp"
#include "privacy/zone_answer.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/core/utf8.hpp"
#include "runtime/device/device.hpp"
#include "runtime/device/json.hpp"
#include "runtime/device/length_prefixed.hpp"

namespace sf {
namespace {

constexpr const char* kTag = "[privacy] ";
constexpr const char* kNoticeFile = "privacyPolicyVelmora/privacypolicy.ptx";
// A notice whose HTML is over the length-prefixed file's 65535 bytes goes here, unprefixed.
constexpr const char* kLongNoticeFile = "privacyPolicyVelmora/privacypolicy.html";
constexpr const char* kAgreeFile = "privacyPolicyVelmora/agree.ptx";
constexpr double kThumbTop = -260, kThumbRun = 555;

PrivacyPolicy::Context& sharedContext() {
  static PrivacyPolicy::Context context;
  return context;
}

std::shared_ptr<PrivacyPolicy>& instance() {
  static std::shared_ptr<PrivacyPolicy> ins;
  return ins;
}

rt::HttpLimits noticeLimits() {
  rt::HttpLimits l;
  l.maxResponseBytes = PrivacyPolicy::kMaxNoticeBytes;
  return l;
}

// Counts code points, so a letter of several bytes counts once towards the minimum length.
std::size_t characters(const std::string& s) { return rt::decodeUtf8(s).size(); }

// "scheme://host[:port]" of an http(s) address, lower case; empty for anything else.
std::string origin(const std::string& url) {
  std::string lower;
  for (char c : url)
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  std::size_t scheme = lower.find("://");
  if (scheme == std::string::npos) return "";
  std::string s = lower.substr(0, scheme);
  if (s != "http" && s != "https") return "";
  std::size_t end = lower.find_first_of("/?#", scheme + 3);
  std::string authority =
      lower.substr(scheme + 3, end == std::string::npos ? std::string::npos : end - scheme - 3);
  // An '@' puts user details ahead of the host, so the text would not be a plain host to compare;
  // such an address gets no origin.
  if (authority.empty() || authority.find('@') != std::string::npos) return "";
  return s + "://" + authority;
}

}  // namespace

// An existing panel keeps its own copy of the context; a new one takes effect only after `reset`
// and the next `INS`.
void PrivacyPolicy::configure(Context context) { sharedContext() = std::move(context); }

bool PrivacyPolicy::configured() {
  return sharedContext().library != nullptr && sharedContext().device != nullptr;
}

PrivacyPolicy& PrivacyPolicy::INS() {
  auto& ins = instance();
  if (!ins) ins = std::make_shared<PrivacyPolicy>(sharedContext());
  return *ins;
}

// The stage shares ownership while the panel is on it, so the panel is taken off before the
// pointer is dropped.
void PrivacyPolicy::reset() {
  auto& ins = instance();
  if (ins && ins->parent()) ins->parent()->removeChild(ins.get());
  ins.reset();
}

// The base class reads `context.library` before the member takes the context over by move; bases
// are initialised first.
PrivacyPolicy::PrivacyPolicy(Context context)
    : rt::art::Group(*context.library, "McPolicy"),
      context_(std::move(context)),
      http_(*rt::Runtime::current(), noticeLimits()) {
  // The bar is made here but stays off the stage until a zone answer calls for it.
  _bottomBar = std::make_shared<PrivacyBottomBar>(
      *context_.library,
      PrivacyBottomBar::Actions{[this](PrivacyBottomBar& bar) { onLearnMore(bar); },
                                [this] {
                                  saveAgree();
                                  hideBar();
                                }});
  rt::Runtime::current()->frames().add(this, &PrivacyPolicy::everyFrame);
  // The field's place in the art is the upper end of scrolling and must be noted before
  // `layoutText` moves the field.
  _txtYs = textField().y;
  // The cached text was stored after cleaning, so it is not cleaned again.
  layoutText(readCachedNotice(), false);
  download();
}

PrivacyPolicy::~PrivacyPolicy() {
  // The runtime may already be gone at shutdown, and then there is nothing to unregister from.
  if (auto* r = rt::Runtime::current()) {
    r->frames().remove(this, &PrivacyPolicy::everyFrame);
    r->stage().removeEventListener(rt::MouseEvent::MOUSE_UP, this, &PrivacyPolicy::onStageRelease);
  }
  if (_bottomBar && _bottomBar->parent()) _bottomBar->parent()->removeChild(_bottomBar.get());
}

rt::TextField& PrivacyPolicy::textField() { return *child<rt::TextField>("txt"); }

// ---- The notice text ----

std::optional<std::string> PrivacyPolicy::readCachedNotice() const {
  rt::Files& files = context_.device->files();
  std::optional<std::string> text = files.readLengthPrefixed(rt::Place::App, kNoticeFile);
  // An empty record together with the long file means the notice was too long for the record. An
  // empty record alone is returned as it is and later counts as too short.
  if (text && text->empty() && files.exists(rt::Place::App, kLongNoticeFile)) {
    rt::FileBytes bytes = files.read(rt::Place::App, kLongNoticeFile);
    std::string s(bytes.bytes.begin(), bytes.bytes.end());
    // The limit is twice that of the download because the file holds the field's own HTML, whose
    // length can differ from the downloaded body.
    if (bytes.ok() && s.size() <= kMaxNoticeBytes * 2 && rt::isValidUtf8(s)) return s;
    rt::log::write(kTag, "the cached long notice is unreadable");
    return std::nullopt;
  }
  return text;
}

// The text is always written before the other file is emptied or removed, so a failed write leaves
// the earlier notice's files as they were marked.
void PrivacyPolicy::storeNotice(const std::string& html) {
  rt::Files& files = context_.device->files();
  if (html.size() <= rt::kLengthPrefixedMax) {
    if (files.writeLengthPrefixed(rt::Place::App, kNoticeFile, html))
      files.remove(rt::Place::App, kLongNoticeFile);
    return;
  }
  // Too long for the record: the text goes to its own file, the record is left empty.
  if (files.writeText(rt::Place::App, kLongNoticeFile, html))
    files.writeLengthPrefixed(rt::Place::App, kNoticeFile, "");
}

// Shows either a notice or the request to connect. An empty, missing or too short text counts as
// no notice.
void PrivacyPolicy::layoutText(const std::optional<std::string>& text, bool cleaning) {
  rt::TextField& field = textField();
  if (!text || characters(*text) < MIN_TEXT_LEN) {
    // A short or failed refresh keeps a notice already on the panel.
    if (noticeShown_) return;
    field.setBoxHeight(800);
    rt::TextFormat f = field.defaultTextFormat();
    f.size = 35;
    field.setStyleSheet(std::nullopt);
    field.setDefaultTextFormat(f);
    // This exact text is also the signal by which `everyFrame` knows to try the download again.
    field.setText(TXT_PLEASE_CONNECT);
    field.y = _txtYm;
    placeThumb();
    return;
  }
  field.y = -340;
  placeThumb();
  // The box is made very tall so the whole text can be laid out, then cut to the measured height
  // below.
  field.setBoxHeight(15000);
  const std::string html = cleaning ? privacy::cleanNotice(*text) : *text;
  rt::StyleSheet sheet;
  rt::TextFormat link;
  link.bold = true;
  link.color = 0xFF9715;
  sheet.setStyle("a", link);
  field.setStyleSheet(sheet);
  field.setHtmlText(html);
  // What is stored is the field's text after cleaning, which is why the constructor can show it
  // directly.
  storeNotice(field.htmlText());
  // A text 1900 high gets a box of 2000, and an unscaled field may then go up to 400 - 2000 =
  // -1600. The minimum below keeps `_txtYm` from exceeding `_txtYs`, as `std::clamp` in
  // `everyFrame` requires.
  field.setBoxHeight(field.textHeight() + 100);
  // A text shorter than the panel does not scroll.
  _txtYm = std::min(400 - field.height(), _txtYs);
  noticeShown_ = true;
}

void PrivacyPolicy::placeThumb() {
  auto thumb = getChildByName("btnScroll");
  if (!thumb) return;
  const double range = _txtYm - _txtYs;
  // The share of the way scrolled: 0 at `_txtYs`, 1 at `_txtYm`. Halfway puts the thumb at -260 +
  // 555 * 0.5 = 17.5. With no range the division is skipped and the thumb sits at the bottom, 295.
  const double r = range != 0 ? (textField().y - _txtYs) / range : 1;
  thumb->y = kThumbTop + kThumbRun * std::clamp(r, 0.0, 1.0);
}

// A failure is only logged, so the panel keeps whatever it shows.
void PrivacyPolicy::download() {
  noticeRequest_ =
      http_.get(context_.host + "privacy.mobile.html",
                {[this](const rt::HttpResponse& r) { layoutText(r.body, true); },
                 [](const rt::HttpError& e) {
                   rt::log::write(kTag, std::string("notice download failed: ") + e.message);
                 }});
}

void PrivacyPolicy::everyFrame() {
  if (textField().text() == TXT_PLEASE_CONNECT && _callCount < CALL_TRY_MAX) {
    // The delay drops by one per frame, and `_callCount` ends the attempts at CALL_TRY_MAX.
    if (--_callDelay <= 0) {
      _callDelay = CALL_TRY_EVERY_SEC;
      ++_callCount;
      download();
    }
  }
  if (_press) {
    const double mouseY = rt::Runtime::current()->input().pointer().y;
    // Pointer movement is in stage units and the field's position in panel units: 20 on the stage
    // at scale 2 moves the text by 10.
    const double dy = (mouseY - _lastMouseY) / (scaleY != 0 ? scaleY : 1);
    _lastMouseY = mouseY;
    rt::TextField& field = textField();
    field.y = std::clamp(field.y + dy, _txtYm, _txtYs);
    placeThumb();
  }
}

// ---- The panel ----

void PrivacyPolicy::show(rt::DisplayObjectContainer& container) {
  auto* r = rt::Runtime::current();
  // `show` can run many times, but the listeners must be added once.
  if (!subscribed_) {
    subscribed_ = true;
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &PrivacyPolicy::onPress);
    r->stage().addEventListener(rt::MouseEvent::MOUSE_UP, this, &PrivacyPolicy::onStageRelease);
  }
  rt::Stage* stage = container.stage();
  // A container that is off the stage still gets the panel, on the runtime's own stage.
  if (!stage) stage = &r->stage();
  stage->addChild(shared_from_this());
  x = stage->stageWidth() / 2;
  y = stage->stageHeight() / 2;
  scaleX = scaleY = stage->stageHeight() / 768.0;
}

void PrivacyPolicy::hide() {
  // Ends a drag under way; otherwise `everyFrame` would go on moving the text of a hidden panel.
  _press = false;
  if (parent()) parent()->removeChild(this);
}

void PrivacyPolicy::onPress(rt::MouseEvent& e) {
  e.stopPropagation();
  _lastMouseY = e.stageY;
  auto close = getChildByName("btnClose");
  // The press may land on a part inside the close button, so the search climbs from the target.
  // Closing returns early and starts no drag.
  for (auto* o = dynamic_cast<rt::DisplayObject*>(e.target()); o && close; o = o->parent()) {
    if (o == close.get()) {
      hide();
      return;
    }
  }
  _press = true;
}

// Listens on the stage, so letting go outside the panel also ends the drag.
void PrivacyPolicy::onStageRelease(rt::MouseEvent&) { _press = false; }

// ---- The consent bar ----

void PrivacyPolicy::EUzone(rt::DisplayObjectContainer& root, double barHeight) {
  // The root is held weakly, as it may be gone by the time the answer arrives; no bar is shown
  // then.
  _root = root.shared_from_this();
  show_EUbar = true;
  // A height of 0 keeps the one set before.
  if (barHeight != 0) _barHeight = barHeight;
  zoneRequest_ =
      http_.get(context_.host + "cookie.privacy.php",
                {[this](const rt::HttpResponse& r) { onZoneAnswer(r.body); },
                 [](const rt::HttpError& e) {
                   rt::log::write(kTag, std::string("zone request failed: ") + e.message);
                 }});
}

void PrivacyPolicy::onZoneAnswer(const std::string& body) {
  std::optional<std::string> agree =
      context_.device->files().readLengthPrefixed(rt::Place::App, kAgreeFile);
  // Consent is read when the answer arrives, so one saved while the request was under way also
  // counts. A stored "1" reads as 1 and stops here.
  if (agree && std::atof(agree->c_str()) != 0) return;
  std::optional<privacy::ZoneAnswer> answer = privacy::parseZoneAnswer(body);
  if (!answer) {
    rt::log::write(kTag, "the zone answer is not a JSON object");
    return;
  }
  if (!answer->ans || !show_EUbar) return;
  auto root = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(_root.lock());
  if (!root) return;
  _bottomBar->show(*root, static_cast<int>(_barHeight), answer->text_msg, answer->learn_more_msg,
                   answer->learn_more_link, answer->okay_button_msg);
}

void PrivacyPolicy::hideBar() {
  // Clearing the flag also keeps a late zone answer from bringing the bar back.
  show_EUbar = false;
  if (_bottomBar->parent()) _bottomBar->parent()->removeChild(_bottomBar.get());
}

void PrivacyPolicy::saveAgree() {
  context_.device->files().writeLengthPrefixed(rt::Place::App, kAgreeFile, "1");
}

// An own host without a valid origin allows nothing, so two empty origins never count as a match.
bool PrivacyPolicy::learnMoreAllowed(const std::string& url) const {
  std::string own = origin(context_.host);
  return !own.empty() && origin(url) == own;
}

void PrivacyPolicy::onLearnMore(PrivacyBottomBar& bar) {
  // The panel opens whatever the address is; only the request below depends on it, and its answer
  // is not used.
  if (auto* p = bar.parent()) show(*p);
  const std::string& url = bar.learnMoreLink();
  if (!learnMoreAllowed(url)) {
    if (!url.empty())
      rt::log::write(kTag, "the learn-more address is not on the privacy host; not requested");
    return;
  }
  learnMoreRequest_ = http_.get(
      url, {[](const rt::HttpResponse&) {},
            [](const rt::HttpError& e) {
              rt::log::write(kTag, std::string("learn-more request failed: ") + e.message);
            }});
}

}  // namespace sf
