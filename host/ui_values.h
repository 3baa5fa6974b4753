// The host's drawing values that content hands over: colours, screen points
// and rectangles, buttons, texts and strategy-map regions. Plain data; scripts
// read and write their fields.
//
// Screen points keep fractions (half of an odd size), board tiles never have
// them. So `Point(x, y)` gives the inline whole point whenever both numbers
// are whole, which costs the board nothing, and a `FractionalPoint` object
// only for a point that falls between pixels. Content code computes with
// `ScreenPoint` (doubles) and stores through `point_value`; readers take
// either form through `screen_point_of`.
//
// Left open by the engine's description, chosen here: a button's font size
// reads nil for the host's default font; a text's `width` 0 means no wrap;
// an image button's rectangle is its point with size 0 (the host knows the
// image's size), and its optional third argument (`hover`, default true)
// tells whether the host highlights it under the pointer.
#pragma once

#include <optional>
#include <string>

#include "core/value.h"
#include "host/constants.h"
#include "host/point.h"

namespace core {
class World;
}

namespace host {

// A colour, channels 0 to 255 and alpha 0 to 1. With no arguments: opaque white.
class GL_Color : public core::Object {
 public:
  static constexpr const char* kClassName = "GL_Color";
  std::string_view class_name() const override { return kClassName; }
  GL_Color() = default;
  GL_Color(double red, double green, double blue, double alpha = 1.0) : r(red), g(green), b(blue), a(alpha) {}

  double r = 255, g = 255, b = 255, a = 1;

  core::Value get(core::World& w, core::Str* key) override;
  bool set(core::World& w, core::Str* key, const core::Value& v) override;
  std::string describe() const override;
};

// A screen position in pixels with fractions, for computing layouts.
struct ScreenPoint {
  double x = 0;
  double y = 0;

  constexpr ScreenPoint() = default;
  constexpr ScreenPoint(double px, double py) : x(px), y(py) {}
  constexpr ScreenPoint(Point p) : x(p.x), y(p.y) {}  // NOLINT: a whole point is a screen point

  constexpr ScreenPoint operator+(ScreenPoint o) const { return {x + o.x, y + o.y}; }
  constexpr ScreenPoint operator-(ScreenPoint o) const { return {x - o.x, y - o.y}; }
  constexpr ScreenPoint operator*(double k) const { return {x * k, y * k}; }
  constexpr bool operator==(const ScreenPoint&) const = default;
};

// The script value of a point that falls between pixels; it reads and
// prints as a Point.
class FractionalPoint : public core::Object {
 public:
  static constexpr const char* kClassName = "Point";
  std::string_view class_name() const override { return kClassName; }
  explicit FractionalPoint(ScreenPoint p) : x(p.x), y(p.y) {}

  double x = 0, y = 0;

  core::Value get(core::World& w, core::Str* key) override;
  bool set(core::World& w, core::Str* key, const core::Value& v) override;
  std::string describe() const override;
};

// The inline whole point when both coordinates are whole numbers in the int
// range, otherwise a new `FractionalPoint`.
core::Value point_value(ScreenPoint p);
// Either form of point; false (and `out` untouched) for anything else.
bool screen_point_of(const core::Value& v, ScreenPoint& out);

// A screen rectangle: top-left corner, width and height.
class Rect2D : public core::Object {
 public:
  static constexpr const char* kClassName = "Rect2D";
  std::string_view class_name() const override { return kClassName; }
  Rect2D() = default;
  Rect2D(double px, double py, double pw, double ph) : x(px), y(py), w(pw), h(ph) {}
  Rect2D(ScreenPoint corner, double pw, double ph) : Rect2D(corner.x, corner.y, pw, ph) {}
  Rect2D(ScreenPoint corner, ScreenPoint size) : Rect2D(corner.x, corner.y, size.x, size.y) {}

  double x = 0, y = 0, w = 0, h = 0;

  ScreenPoint corner() const { return {x, y}; }

  core::Value get(core::World& w, core::Str* key) override;
  bool set(core::World& w, core::Str* key, const core::Value& v) override;
  std::string describe() const override;
};

// A button: its rectangle `hitstats`, whose corner is `pos`, a label text id
// and a label font size; or an image button, an image path and a corner.
class Button : public core::Object {
 public:
  static constexpr const char* kClassName = "Button";
  std::string_view class_name() const override { return kClassName; }
  // The empty button.
  Button() : hitstats(core::make<Rect2D>()) {}
  // Copies the rectangle.
  Button(const Rect2D& rect, std::string label, std::optional<double> font_size)
      : hitstats(core::make<Rect2D>(rect.x, rect.y, rect.w, rect.h)), text(std::move(label)), size(font_size) {}
  Button(std::string image_path, ScreenPoint corner, bool hover_highlight = true)
      : hitstats(core::make<Rect2D>(corner, 0, 0)), image(std::move(image_path)), hover(hover_highlight) {}

  core::Ref<Rect2D> hitstats;  // never null
  std::string text;
  std::optional<double> size;  // none: the host's default font
  std::string image;           // empty for a button drawn from its rectangle
  bool hover = true;

  ScreenPoint pos() const { return hitstats->corner(); }

  core::Value get(core::World& w, core::Str* key) override;
  bool set(core::World& w, core::Str* key, const core::Value& v) override;
  std::string describe() const override;
};

// A text to draw: text id (empty when the host fills it in), position, font
// size, alignment and wrap width.
class Text : public core::Object {
 public:
  static constexpr const char* kClassName = "Text";
  std::string_view class_name() const override { return kClassName; }
  Text(std::string id, ScreenPoint at, double font_size, int alignment = ALIGN_LEFT, double wrap = 0)
      : text(std::move(id)), x(at.x), y(at.y), size(font_size), align(alignment), width(wrap) {}

  std::string text;
  double x = 0, y = 0;
  double size = 12;
  int align = ALIGN_LEFT;
  double width = 0;  // 0: no wrap

  ScreenPoint pos() const { return {x, y}; }

  core::Value get(core::World& w, core::Str* key) override;
  bool set(core::World& w, core::Str* key, const core::Value& v) override;
  std::string describe() const override;
};

// One region of an island on the strategy map: where it is drawn, the offset
// of its label and its size.
class RegionInfo : public core::Object {
 public:
  static constexpr const char* kClassName = "RegionInfo";
  std::string_view class_name() const override { return kClassName; }
  RegionInfo() = default;
  RegionInfo(Point at, Point label_offset, double region_size) : location(at), offset(label_offset), size(region_size) {}

  Point location;
  Point offset;
  double size = 0;

  core::Value get(core::World& w, core::Str* key) override;
  bool set(core::World& w, core::Str* key, const core::Value& v) override;
  std::string describe() const override;
};

// Registers the constructors `GL_Color`, `Rect2D`, `Button`, `Text` and
// `RegionInfo` as globals, and `GetMechColorsInTexture`.
void install_ui_values(core::World& w);

}  // namespace host
