/*
 * Turns a first click into the point that later steps use, through one call of the weapon's hook;
 * p2 is the fallback, logged only when the hook answers with something else.
 */
#include "host/standin/two_click.h"

namespace host::standin {

Point translate_first_click(core::World& w, const core::Value& weapon, Point p1, Point p2) {
  static const core::Key kTranslate("TranslateFirstClick");
  if (!weapon.is_table() || !w.has_method(weapon, kTranslate.str())) return p2;
  core::Value got = w.method(weapon, kTranslate.str(), {core::Value(p1), core::Value(p2)});
  if (got.is_point()) return got.point();
  w.log("TranslateFirstClick gave " + got.to_string() + ", not a point; the first click stays " + p2.GetString());
  return p2;
}

}  // namespace host::standin
