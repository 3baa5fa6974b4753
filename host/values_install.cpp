/*
 * Installs the globals scripts use to build and query host values. Constructors that sort out
 * their own argument forms go in as raw functions, while SkillEffect and GetDirection have one
 * fixed signature and go through def. A bad Point call is logged and answered with kNoTile, so the
 * caller still gets a point.
 */
#include "host/values_install.h"

#include <cmath>

#include "core/world.h"
#include "host/constants.h"
#include "host/content_values.h"
#include "host/ui_values.h"
#include "host/objective.h"
#include "host/point_list.h"
#include "host/skill_effect.h"
#include "host/space_damage.h"

namespace host {

namespace {

// Point(x, y) or Point(p). Whole numbers give the inline tile point; a
// fraction (a screen position between pixels) gives a fractional point.
core::Value make_point(core::World& w, core::Args args) {
  if (args.empty()) return Point{};
  if (args[0].is_point()) return args[0].point();
  ScreenPoint copy;
  // A fractional point is not the inline kind tested above, so it is read and copied here.
  if (screen_point_of(args[0], copy)) return point_value(copy);
  if (args.size() >= 2 && args[0].is_number() && args[1].is_number()) {
    // NaN and infinity are numbers too and get this far; they are logged and refused.
    if (std::isfinite(args[0].number()) && std::isfinite(args[1].number()))
      return point_value({args[0].number(), args[1].number()});
    w.log("Point: coordinates must be finite, got (" + args[0].to_string() + ", " + args[1].to_string() + ")");
    return kNoTile;
  }
  std::string got;
  // Names two argument types at most; the comma is written only before the second.
  for (size_t i = 0; i < args.size() && i < 2; ++i) got += (i ? ", " : "") + std::string(core::type_name(args[i].type()));
  w.log("Point: expected (x, y) or a Point, got (" + got + ")");
  return kNoTile;
}

core::Value make_point_list(core::World& w, core::Args args) {
  auto list = core::make<PointList>();
  // PointList() and PointList(nil) both give an empty list, with nothing logged.
  if (args.empty() || args[0].is_nil()) return list;
  std::vector<Point> points;
  // On failure the vector is dropped, however far it was filled, and the empty list made above is
  // returned.
  if (points_of(w, args[0], points, "PointList")) list = core::make<PointList>(std::move(points));
  return list;
}

}  // namespace

void install_values(core::World& w) {
  w.set_global(std::string_view("Point"), core::Value(core::raw_fn(make_point, "Point")));
  w.set_global(std::string_view("PointList"), core::Value(core::raw_fn(make_point_list, "PointList")));
  w.set_global(std::string_view("SpaceDamage"), core::Value(core::raw_fn(make_space_damage, "SpaceDamage")));
  w.set_global(std::string_view("SoundEffect"), core::Value(core::raw_fn(make_sound_effect, "SoundEffect")));
  w.def("SkillEffect", [](core::World&) { return core::Value(SkillEffect::make()); });
  w.set_global(std::string_view("Objective"), core::Value(core::raw_fn(make_objective, "Objective")));
  w.def("GetDirection", [](core::World&, Point v) { return GetDirection(v); });
  register_content_values(w);
  install_ui_values(w);
  install_constants(w);
}

}  // namespace host
