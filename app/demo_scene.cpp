/*
 * Puts a small interactive scene on the stage and logs what reaches it: presses, keys, app events
 * and motion. The scene comes from the art library when that loads without errors and has the
 * symbol; otherwise the same kinds of things are built from shapes, text and a bitmap in code.
 * Both ways give a play button that logs its press and plays a click. The listeners on the button
 * and the scene keep a reference to the sound library in Services, which therefore has to outlive
 * them.
 */
#include "app/demo_scene.hpp"

#include <cmath>
#include <memory>

#include "app/services.hpp"
#include "runtime/art/library.hpp"
#include "runtime/core/animated_sprite.hpp"
#include "runtime/core/input.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/gfx/bitmap.hpp"
#include "runtime/gfx/bitmap_data.hpp"
#include "runtime/gfx/shape.hpp"
#include "runtime/sound/sound_library.hpp"
#include "runtime/text/text_field.hpp"

namespace sugarfrost {
namespace {

// Makes a bold, centred text field that takes no pointer input itself. Format and language are in
// place before the text is set; an empty `language` leaves the field's own setting alone.
std::shared_ptr<rt::TextField> label(std::string name, std::string text, double size, double x,
                                     double y, double w, double h, std::uint32_t color,
                                     std::string language = {}) {
  auto t = std::make_shared<rt::TextField>();
  t->name = std::move(name);
  t->x = x;
  t->y = y;
  t->setBoxSize(w, h);
  rt::TextFormat f;
  f.size = size;
  f.bold = true;
  f.color = color;
  f.align = rt::TextAlign::Center;
  t->setDefaultTextFormat(f);
  if (!language.empty()) t->setLanguage(std::move(language));
  t->setText(text);
  t->mouseEnabled = false;
  return t;
}

rt::DisplayObjectPtr background() {
  auto bg = std::make_shared<rt::Shape>();
  bg->name = "background";
  bg->graphics().beginFill(rt::LinearGradient{
      {0, 0}, {0, 768}, {{0, 0xbfe8ff, 1}, {0.65, 0xfff3e0, 1}, {1, 0xffd6e7, 1}}});
  bg->graphics().drawRect(0, 0, 1280, 768);
  bg->mouseEnabled = false;
  return bg;
}

// A scoop of ice cream that bounces across the stage: 60 frames, two labels, and a glow.
rt::AnimatedSpritePtr bouncingScoop() {
  auto clip = std::make_shared<rt::AnimatedSprite>();
  clip->name = "demo";
  clip->setTotalFrames(60);
  clip->addLabel("start", 1);
  clip->addLabel("middle", 31);
  // The first function makes the shape and the second places it for a given frame, so position
  // depends on the frame number alone and jumping to a frame needs no earlier ones.
  clip->addSpan(
      0, 1, 60,
      [] {
        auto scoop = std::make_shared<rt::Shape>();
        scoop->name = "scoop";
        auto& g = scoop->graphics();
        g.beginFill(
            rt::RadialGradient{{-18, -22}, 70, {{0, 0xfff0f6, 1}, {1, 0xff7aa8, 1}}, std::nullopt});
        g.drawCircle(0, 0, 60);
        g.beginFill(0xffffff, 0.8);
        g.drawEllipse(-34, -40, 26, 16);
        scoop->filters.push_back(rt::GlowFilter{0xffffff, 0.9, 24, 24, 2, 2, false, false});
        return rt::DisplayObjectPtr(scoop);
      },
      [](rt::DisplayObject& scoop, int frame) {
        // t runs from 0 on frame 1 to 1 on frame 60; dividing by 59, not 60, makes the last frame
        // land exactly on the end. The absolute sine over three half turns gives three bounces
        // between y 560 and 340, while x goes from 150 to 950 and the scoop turns once. Frame 31
        // has t = 30/59, about 0.51, so x is about 557 and y is near the top of the second bounce.
        double t = (frame - 1) / 59.0;
        scoop.x = 150 + 800 * t;
        scoop.y = 560 - 220 * std::fabs(std::sin(t * 3 * M_PI));
        scoop.rotation = 360 * t;
      });
  return clip;
}

// A checked picture that shows only through a circle.
rt::DisplayObjectPtr maskedPicture() {
  auto holder = std::make_shared<rt::Sprite>();
  holder->name = "window";
  holder->x = 1130;
  holder->y = 430;
  auto pixels = std::make_shared<rt::BitmapData>(160, 160, true, 0xffffffff);
  // Eight rows and columns of 20 pixel squares cover the 160 x 160 bitmap. Squares with an odd row
  // + col are painted, in one colour for rows 0 to 3 and another for rows 4 to 7; the others keep
  // the white the bitmap was created with.
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col)
      if ((row + col) % 2)
        pixels->fillRect({col * 20.0, row * 20.0, 20, 20}, row < 4 ? 0xff6ec6ffu : 0xffffb74du);
  auto picture = std::make_shared<rt::Bitmap>(pixels, true);
  picture->name = "picture";
  // Half of 160, so the picture is centred on the holder's origin, where the mask circle is drawn
  // too. Its radius of 70 stays inside the picture's 80, so no edge of the picture shows.
  picture->x = -80;
  picture->y = -80;
  auto circle = std::make_shared<rt::Shape>();
  circle->name = "mask";
  circle->graphics().beginFill(0x000000);
  circle->graphics().drawCircle(0, 0, 70);
  holder->addChild(picture);
  // The mask is a child of the same holder, so moving the holder moves picture and mask together.
  holder->addChild(circle);
  picture->setMask(circle);
  return holder;
}

rt::DisplayObjectPtr playButton(rt::SoundLibrary& sounds) {
  auto button = std::make_shared<rt::Sprite>();
  button->name = "play_btn";
  button->buttonMode = true;
  // The button itself is the target of a press, not the face or the caption inside it.
  button->mouseChildren = false;
  button->x = 540;
  button->y = 640;
  auto face = std::make_shared<rt::Shape>();
  face->name = "face";
  face->graphics().lineStyle(4, 0xffffff);
  face->graphics().beginFill(0x7bc96f);
  face->graphics().drawRoundRect(0, 0, 200, 80, 30);
  button->addChild(face);
  button->addChild(label("caption", "Play", 40, 0, 12, 200, 60, 0xffffff));
  button->addEventListener(rt::MouseEvent::CLICK, [&sounds](rt::Event& e) {
    auto& m = static_cast<rt::MouseEvent&>(e);
    rt::log::write("[demo] ", "play pressed at stage " + std::to_string(int(m.stageX)) + "," +
                                  std::to_string(int(m.stageY)));
    // Without a sound of that name the press is still logged, only silently.
    if (sounds.has("click")) sounds.play("click");
  });
  return button;
}

// Logs changes of the accelerometer reading (they come twenty times a second).
class MotionLog : public rt::Sprite {
 public:
  MotionLog() {
    name = "motion_log";
    mouseEnabled = false;
    reader_.addEventListener(rt::AccelerometerEvent::UPDATE, [this](rt::Event& e) {
      auto& a = static_cast<rt::AccelerometerEvent&>(e);
      // Only x and y are compared, and last_ starts at 0, 0, so a device lying still from the
      // start logs nothing.
      if (a.accelerationX == last_.x && a.accelerationY == last_.y) return;
      last_ = {a.accelerationX, a.accelerationY};
      rt::log::write("[demo] ", "motion " + std::to_string(a.accelerationX) + " " +
                                    std::to_string(a.accelerationY) + " " +
                                    std::to_string(a.accelerationZ));
    });
  }

 private:
  rt::Accelerometer reader_;
  rt::Point last_{0, 0};
};

// Starts with `o` itself and climbs through its parents; null gives false.
bool isOrIsIn(const rt::DisplayObject* o, std::string_view name) {
  for (; o; o = o->parent())
    if (o->name == name) return true;
  return false;
}

// The demo symbol of the art library, if the library loads and has it.
bool startArtDemo(rt::Runtime& runtime, Services& services) {
  rt::art::Library art;
  auto errors = art.load(services.assets / "art");
  for (const auto& e : errors) rt::log::write("[demo] ", e.str());
  // One load error is enough to turn the art down, even if the symbol is there. Nothing has been
  // added to the stage yet at this point, so the caller can build the code version on a clean
  // stage.
  if (!errors.empty() || !art.has("DemoScene")) return false;
  auto scene = art.make("DemoScene");
  // Each cast may fail without harm: a scene that is no clip is not started, and one without a
  // play_btn still shows.
  if (auto clip = std::dynamic_pointer_cast<rt::AnimatedSprite>(scene)) clip->gotoAndPlay(1);
  if (auto container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(scene))
    if (auto button = container->getChildByName("play_btn"))
      if (auto sprite = std::dynamic_pointer_cast<rt::Sprite>(button)) sprite->buttonMode = true;
  rt::SoundLibrary& sounds = services.sounds;
  // A single listener on the whole scene hears clicks from the things inside it, so the target is
  // checked for being play_btn or lying within it. A target that is no display object casts to
  // null and is ignored.
  scene->addEventListener(rt::MouseEvent::CLICK, [&sounds](rt::Event& e) {
    if (!isOrIsIn(dynamic_cast<rt::DisplayObject*>(e.target()), "play_btn")) return;
    auto& m = static_cast<rt::MouseEvent&>(e);
    rt::log::write("[demo] ", "play pressed at stage " + std::to_string(int(m.stageX)) + "," +
                                  std::to_string(int(m.stageY)));
    if (sounds.has("click")) sounds.play("click");
  });
  runtime.stage().addChild(scene);
  return true;
}

// The same things built in code, for when the art is not there.
void startCodeDemo(rt::Runtime& runtime, Services& services) {
  auto& stage = runtime.stage();

  // Children added later are drawn over earlier ones, so the background has to go in first.
  stage.addChild(background());
  stage.addChild(label("title", "Sugarfrost", 96, 0, 40, 1280, 130, 0xe05a8a));
  struct Hello {
    const char* name;
    const char* text;
    const char* lang;
  };
  const Hello hellos[] = {{"hello_en", "Hello", "en"},   {"hello_ar", "مرحبا", "ar"},
                          {"hello_th", "สวัสดี", "th"},    {"hello_hi", "नमस्ते", "hi"},
                          {"hello_zh", "你好", "zh-CN"}, {"hello_ja", "こんにちは", "ja"}};
  // Six boxes 200 wide, set side by side from x = 40: the last starts at 1040 and ends at 1240,
  // inside the 1280 stage.
  double x = 40;
  for (const auto& h : hellos) {
    stage.addChild(label(h.name, h.text, 40, x, 180, 200, 70, 0x4a5a8a, h.lang));
    x += 200;
  }
  stage.addChild(maskedPicture());
  auto scoop = bouncingScoop();
  stage.addChild(scoop);
  scoop->play();
  stage.addChild(playButton(services.sounds));
}

}  // namespace

void startDemo(rt::Runtime& runtime, Services& services) {
  auto& stage = runtime.stage();
  stage.align = rt::StageAlign::TopLeft;
  stage.scaleMode = rt::StageScaleMode::ExactFit;
  // The code version is built only when the art version reports false, so the stage gets one of
  // them, not both.
  if (!startArtDemo(runtime, services)) startCodeDemo(runtime, services);
  runtime.app().addEventListener(rt::KeyboardEvent::KEY_DOWN, [](rt::Event& e) {
    rt::log::write("[demo] ", "key " + std::to_string(int(static_cast<rt::KeyboardEvent&>(e).key)));
  });
  for (const char* type : {rt::Event::ACTIVATE, rt::Event::DEACTIVATE, rt::Event::EXITING})
    runtime.app().addEventListener(type, [](rt::Event& e) { rt::log::write("[demo] ", e.type()); });
  // The stage holds the motion log, which keeps its accelerometer reader alive after this function
  // returns.
  stage.addChild(std::make_shared<MotionLog>());

  // The repeat count is the largest 32-bit signed integer, so the music in effect does not end;
  // 0.1 keeps it quiet under the click.
  if (services.sounds.has("bgSound"))
    services.sounds.play("bgSound", 0, 2147483647, rt::SoundTransform(0.1));
  rt::log::write("[demo] ", "demo scene up");
}

}  // namespace sugarfrost
