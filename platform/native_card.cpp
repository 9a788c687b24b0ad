/*
 * Draws three kinds of card from shapes and text fields, in fixed coordinates on a 1280 by 768
 * stage. Small helpers build labels, rounded boxes and buttons, and the three public functions
 * stack them, later children above earlier ones. The cards carry no behaviour: pressable parts
 * only get a name, and the caller looks them up by that name to attach its listeners.
 */
#include "platform/native_card.hpp"

#include <cmath>

#include "runtime/gfx/shape.hpp"
#include "runtime/text/text_field.hpp"

namespace sf::platform {
namespace {

constexpr std::uint32_t kBrown = 0x5A3A2E;
constexpr std::uint32_t kCream = 0xFFF8E7;
constexpr std::uint32_t kYellow = 0xF4DE28;

// Builds a bold text field that ignores the mouse, so a press on a button's wording is not taken
// by the field itself. The wrap flag switches multiline and word wrap together.
std::shared_ptr<rt::TextField> label(const std::string& text, double w, double h, double size,
                                     std::uint32_t color, bool wrap = false,
                                     rt::TextAlign align = rt::TextAlign::Center) {
  auto t = std::make_shared<rt::TextField>();
  t->setBoxSize(w, h);
  t->setMultiline(wrap);
  t->setWordWrap(wrap);
  rt::TextFormat f;
  f.size = size;
  f.bold = true;
  f.color = color;
  f.align = align;
  t->setDefaultTextFormat(f);
  t->setText(text);
  t->mouseEnabled = false;
  return t;
}

// A strokeWidth of 0 leaves the outline out. The line style is set before the box is drawn because
// it applies to what is drawn after it.
rt::ShapePtr roundRect(double x, double y, double w, double h, double r, std::uint32_t fill,
                       double fillAlpha = 1, double strokeWidth = 0) {
  auto s = std::make_shared<rt::Shape>();
  auto& g = s->graphics();
  if (strokeWidth > 0) g.lineStyle(strokeWidth, kBrown);
  g.beginFill(fill, fillAlpha);
  g.drawRoundRect(x, y, w, h, r);
  g.endFill();
  return s;
}

rt::SpritePtr button(const char* name, const std::string& text, double x, double y, double w,
                     double h, std::uint32_t fill, std::uint32_t textColor, double size) {
  auto b = std::make_shared<rt::Sprite>();
  b->name = name;
  b->x = x;
  b->y = y;
  b->buttonMode = true;
  b->addChild(roundRect(0, 0, w, h, h / 2, fill, 1, 4));
  // The label is 24 narrower than the button and starts at 12, which leaves the same margin on
  // both sides.
  auto t = label(text, w - 24, h - 16, size, textColor);
  t->x = 12;
  // Centred by the text's own height: line boxes differ from script to script.
  t->setBoxHeight(t->textHeight() + 2 * rt::TextField::kGutter);
  // Uses the shrunken box, so the text must be set and measured first. In a button 96 high, a box
  // of 50 lands at y = 23.
  t->y = (h - t->boxHeight()) / 2;
  b->addChild(t);
  return b;
}

// A cone with three scoops: the card's picture.
rt::ShapePtr dessert(double cx, double cy, std::uint32_t accent) {
  auto s = std::make_shared<rt::Shape>();
  auto& g = s->graphics();
  g.lineStyle(5, kBrown);
  g.beginFill(0xE8A862);
  g.drawPolygon({{cx - 62, cy}, {cx + 62, cy}, {cx, cy + 170}});
  g.endFill();
  const std::uint32_t scoops[] = {0xFFFFFF, accent, 0xFFD36E};
  const double offsets[][2] = {{-38, -30}, {38, -30}, {0, -88}};
  // The top scoop comes last and so overlaps the two below it. With radius 52 the picture reaches
  // from cy - 140 to the cone's tip at cy + 170, and 90 to either side of cx.
  for (int i = 0; i < 3; ++i) {
    g.beginFill(scoops[i]);
    g.drawCircle(cx + offsets[i][0], cy + offsets[i][1], 52);
    g.endFill();
  }
  return s;
}

}  // namespace

// The close and click areas are direct children of the card, because callers find them with
// getChildByName() on the card itself. Wrapping either in another container would hide it from
// that lookup.
rt::SpritePtr makeInterstitialCard(const InterstitialLook& look) {
  auto card = std::make_shared<rt::Sprite>();
  card->name = "interstitialCard";
  {
    auto bg = std::make_shared<rt::Shape>();
    auto& g = bg->graphics();
    g.beginFill(rt::LinearGradient{{0, 0}, {0, 768}, {{0, 0xFFE3EC, 1}, {1, 0xFFD0A8, 1}}});
    g.drawRect(0, 0, 1280, 768);
    g.endFill();
    g.beginFill(0xFFFFFF, 0.35);
    g.drawCircle(140, 640, 120);
    g.drawCircle(1160, 160, 100);
    g.endFill();
    card->addChild(bg);
  }
  auto badge = std::make_shared<rt::Sprite>();
  badge->x = 40;
  badge->y = 34;
  badge->addChild(roundRect(0, 0, 300, 56, 28, kYellow, 1, 4));
  auto badgeText = label(look.badge, 280, 44, 28, kBrown);
  badgeText->x = 10;
  badgeText->y = 8;
  badge->addChild(badgeText);
  card->addChild(badge);

  card->addChild(roundRect(200, 130, 880, 520, 44, kCream, 1, 6));
  // Centred on x = 360, the picture spans 270 to 450 and stays clear of the text column that
  // starts at 480.
  card->addChild(dessert(360, 340, look.accent));
  auto title = label(look.title, 560, 80, 50, kBrown, false, rt::TextAlign::Left);
  title->x = 480;
  title->y = 180;
  card->addChild(title);
  auto body = label(look.body, 540, 170, 28, 0x8A5A44, true, rt::TextAlign::Left);
  body->x = 480;
  body->y = 270;
  card->addChild(body);
  card->addChild(button(CLICK_AREA, look.clickLabel, 480, 500, 480, 96, look.accent, 0xFFFFFF, 34));

  auto close = std::make_shared<rt::Sprite>();
  close->name = CLOSE_AREA;
  close->buttonMode = true;
  // The circle is drawn around the sprite's own origin, so this is its centre. It covers x 1134 to
  // 1226, to the right of the panel, which ends at 1080.
  close->x = 1180;
  close->y = 76;
  {
    auto s = std::make_shared<rt::Shape>();
    auto& g = s->graphics();
    g.lineStyle(5, kBrown);
    g.beginFill(kCream);
    g.drawCircle(0, 0, 46);
    g.endFill();
    // A thicker line for the cross only; the circle above keeps its width of 5.
    g.lineStyle(9, kBrown);
    g.moveTo(-17, -17);
    g.lineTo(17, 17);
    g.moveTo(17, -17);
    g.lineTo(-17, 17);
    close->addChild(s);
  }
  card->addChild(close);
  return card;
}

rt::SpritePtr makeRatingCard(const RatingCardTexts& texts) {
  auto card = std::make_shared<rt::Sprite>();
  card->name = "ratingCard";
  {
    auto dim = std::make_shared<rt::Shape>();
    dim->graphics().beginFill(0x2A1A14, 0.55);
    dim->graphics().drawRect(0, 0, 1280, 768);
    dim->graphics().endFill();
    card->addChild(dim);  // takes every press outside the card: the dialog is modal
  }
  // Added after the dimming shape so that the panel and all that follows stand above it and stay
  // pressable.
  card->addChild(roundRect(270, 150, 740, 470, 44, kCream, 1, 6));
  {
    auto stars = std::make_shared<rt::Shape>();
    auto& g = stars->graphics();
    g.lineStyle(4, kBrown);
    for (int i = 0; i < 5; ++i) {
      // The five centres run from 520 to 760 in steps of 60, which puts the middle star at 640,
      // half the stage width.
      const double cx = 520 + i * 60, cy = 205;
      std::vector<rt::Point> pts;
      for (int k = 0; k < 10; ++k) {
        // Ten corners, 36 degrees apart, start straight up because y grows downwards. Even corners
        // lie at radius 25 and odd ones at 11, so the first star begins at (520, 180) and its next
        // corner is an inner one.
        const double a = -3.14159265 / 2 + k * 3.14159265 / 5;
        const double r = k % 2 ? 11 : 25;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
      }
      g.beginFill(kYellow);
      g.drawPolygon(pts);
      g.endFill();
    }
    card->addChild(stars);
  }
  auto title = label(texts.title, 660, 70, 46, kBrown);
  title->x = 310;
  title->y = 240;
  card->addChild(title);
  auto message = label(texts.message, 640, 120, 28, 0x8A5A44, true);
  message->x = 320;
  message->y = 318;
  card->addChild(message);
  // The upper pair spans 320 to 630 and 650 to 960, and the button below spans 440 to 840, so both
  // rows are centred on 640. The lowest edge, 604, stays inside the panel, which ends at 620.
  card->addChild(button(RATE_BUTTON, texts.rateNow, 320, 450, 310, 84, 0xFF6F91, 0xFFFFFF, 32));
  card->addChild(button(LATER_BUTTON, texts.later, 650, 450, 310, 84, 0xFFFFFF, kBrown, 32));
  card->addChild(button(NEVER_BUTTON, texts.never, 440, 548, 400, 56, 0xF4E6D8, 0x8A5A44, 24));
  return card;
}

rt::SpritePtr makeBannerCard(double width, double height) {
  auto card = std::make_shared<rt::Sprite>();
  card->name = "bannerCard";
  // The corner radius shrinks with low banners: a height of 50 gives 12, a height of 30 gives 10.
  card->addChild(roundRect(0, 0, width, height, std::min(12.0, height / 3), 0xFFFFFF, 1, 3));
  auto t = label("TEST BANNER", width - 20, height - 6, std::max(12.0, height * 0.45), kBrown);
  t->x = 10;
  // Takes a line of text as 1.4 times the font size of 0.45 of the height. For a height of 50 that
  // is 31.5, so the text starts at 9.25.
  t->y = std::max(0.0, (height - height * 0.45 * 1.4) / 2);
  card->addChild(t);
  card->buttonMode = true;
  return card;
}

}  // namespace sf::platform
