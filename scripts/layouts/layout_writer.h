// What the screen fills share: the screen of the moment, plain rectangles
// to compute with, and the writes into the layout registries. Every write
// stores a value made for that key alone, so a script that changes one
// entry never changes another.
#pragma once

#include <optional>
#include <string_view>

#include "core/world.h"
#include "host/ui_values.h"

namespace rules::layouts {

using P = host::ScreenPoint;

// A rectangle while it is computed: corner, width, height.
struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  constexpr Rect() = default;
  constexpr Rect(double px, double py, double pw, double ph) : x(px), y(py), w(pw), h(ph) {}
  constexpr Rect(P corner, double pw, double ph) : Rect(corner.x, corner.y, pw, ph) {}
  constexpr P corner() const { return {x, y}; }
};

// A labelled button of a panel, by its corner's offset from the panel's.
struct PlacedButton {
  const char* key;
  const char* label;
  double dx, dy;
};

// A button label drawn in the host's default font.
inline constexpr std::optional<double> kHostFont = std::nullopt;

// The battle frame: x and y the left and top margins, w and h the right and
// bottom edges.
struct UiBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};
// The battle frame for a board scale, and the default scale's frame, which
// starts from the base that the first left.
struct UiBoxes {
  UiBox board;
  UiBox by_default;
};
UiBoxes ui_boxes(double screen_w, double screen_h, double board_scale, double default_scale);

class Layout {
 public:
  explicit Layout(core::World& w);

  core::World& world() { return w_; }
  // The screen's width and height.
  const double W, H;
  P centre() const { return {W / 2, H / 2}; }
  // w x h centred on the screen and moved down by `lower` (up when negative).
  Rect centred(double w, double h, double lower = 0) const { return {(W - w) / 2, (H - h) / 2 + lower, w, h}; }

  void location(std::string_view key, P at);
  void box(std::string_view key, Rect r);
  void button(std::string_view key, Rect r, std::string_view label, std::optional<double> font);
  void image_button(std::string_view key, std::string_view image, P at, bool hover = true);
  void text(std::string_view key, std::string_view id, P at, double size, int align, double wrap = 0);
  void line(std::string_view key, P from, P to);
  void value(std::string_view key, double n);

 private:
  void store(core::Table* registry, std::string_view key, core::Value v);

  core::World& w_;
  core::Table *location_, *buttons_, *texts_, *boxes_, *lines_, *values_;
};

}  // namespace rules::layouts
