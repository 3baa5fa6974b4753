// The host's drawing values that content hands over: colours, rectangles and
// strategy-map regions. Plain data; scripts read and write their fields.
#pragma once

#include "core/value.h"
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

// A screen rectangle.
class Rect2D : public core::Object {
 public:
  static constexpr const char* kClassName = "Rect2D";
  std::string_view class_name() const override { return kClassName; }
  Rect2D() = default;
  Rect2D(int px, int py, int pw, int ph) : x(px), y(py), w(pw), h(ph) {}

  int x = 0, y = 0, w = 0, h = 0;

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

// Registers the constructors `GL_Color`, `Rect2D` and `RegionInfo` as globals,
// and `GetMechColorsInTexture`.
void install_ui_values(core::World& w);

}  // namespace host
