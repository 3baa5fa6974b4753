/*
 * Works out the battle frame's margins and stores plain points, rectangles and numbers as host
 * values in six global tables. A Layout takes the screen size and the six table pointers once,
 * when it is made; its write methods each build a new value and hand it to store, the one place
 * that touches a table. The frame arithmetic stands apart from the class: it works on the sizes
 * passed in and needs no world.
 */
#include "scripts/layouts/layout_writer.h"

#include <algorithm>
#include <string>

#include "core/table.h"
#include "host/services.h"

namespace rules::layouts {

namespace {

const core::Key kLocation("Location"), kButtons("Buttons"), kTexts("Texts"), kBoxes("Boxes"), kLines("Lines"),
    kValues("Values");

// The board's frame grows with the board: a base size for each scale step.
struct ScaleBase {
  double scale, width, height;
};
constexpr ScaleBase kScaleBases[] = {{2, 1350, 800}, {3, 1800, 900}, {4, 2300, 1240}};

// One pass: a known scale sets the base, any other keeps the one before.
UiBox frame(double screen_w, double screen_h, double scale, double& base_w, double& base_h) {
  // The match is exact, so 2.5 finds no row and leaves the base as passed in.
  for (const ScaleBase& b : kScaleBases)
    if (scale == b.scale) base_w = b.width, base_h = b.height;
  // On a 1920 x 1080 screen at scale 2 the margins are 285 and 140, giving edges 285, 140, 1635
  // and 940. A base larger than the screen gives margin 0, never a negative one.
  const double mx = std::max(0.0, screen_w - base_w) / 2, my = std::max(0.0, screen_h - base_h) / 2;
  return {mx, my, screen_w - mx, screen_h - my};
}

}  // namespace

UiBoxes ui_boxes(double screen_w, double screen_h, double board_scale, double default_scale) {
  // Starting from the screen itself, an unlisted board scale gets no margins.
  double base_w = screen_w, base_h = screen_h;
  UiBoxes out;
  // This call must come first, because the next one inherits its base when the default scale is
  // unlisted.
  out.board = frame(screen_w, screen_h, board_scale, base_w, base_h);
  out.by_default = frame(screen_w, screen_h, default_scale, base_w, base_h);
  return out;
}

Layout::Layout(core::World& w)
    : W(w.host().screen_size_x()),
      H(w.host().screen_size_y()),
      w_(w),
      location_(w.global_table(kLocation)),
      buttons_(w.global_table(kButtons)),
      texts_(w.global_table(kTexts)),
      boxes_(w.global_table(kBoxes)),
      lines_(w.global_table(kLines)),
      values_(w.global_table(kValues)) {}

void Layout::store(core::Table* registry, std::string_view key, core::Value v) {
  // With a null table the entry is dropped and logged, and the fill goes on.
  if (!registry) {
    w_.log("InitializeImageList: no layout registry for " + std::string(key));
    return;
  }
  registry->set(key, std::move(v));
}

void Layout::location(std::string_view key, P at) { store(location_, key, host::point_value(at)); }

void Layout::box(std::string_view key, Rect r) {
  store(boxes_, key, core::Value(core::make<host::Rect2D>(r.x, r.y, r.w, r.h)));
}

void Layout::button(std::string_view key, Rect r, std::string_view label, std::optional<double> font) {
  store(buttons_, key,
        core::Value(core::make<host::Button>(host::Rect2D(r.x, r.y, r.w, r.h), std::string(label), font)));
}

void Layout::image_button(std::string_view key, std::string_view image, P at, bool hover) {
  store(buttons_, key, core::Value(core::make<host::Button>(std::string(image), at, hover)));
}

void Layout::text(std::string_view key, std::string_view id, P at, double size, int align, double wrap) {
  store(texts_, key, core::Value(core::make<host::Text>(std::string(id), at, size, align, wrap)));
}

void Layout::line(std::string_view key, P from, P to) {
  core::TableRef points = core::new_table();
  points->push(host::point_value(from));
  points->push(host::point_value(to));
  store(lines_, key, core::Value(points));
}

void Layout::value(std::string_view key, double n) { store(values_, key, core::Value(n)); }

}  // namespace rules::layouts
