// `scripts/varnel/vn_global`: what the edition adds to the core records.
// Skill gets the two-click fields and hooks, Pawn the `Burns` field. The
// classes were made long before, so the getters are written by hand.
#include <string>

#include "core/table.h"
#include "scripts/prelude.h"
#include "core/world.h"
#include "host/point.h"
#include "scripts/global/skill.h"
#include "scripts/modules.h"

namespace rules {

namespace {

// Writes default fields and hooks into the existing Skill and Pawn classes, each handled
// separately so that a missing one is logged without holding up the other. The getters read from
// self, so a derived class changes the answer by setting the field alone.
const Key kSkill("Skill");
const Key kPawn("Pawn");
const Key kTwoClick("TwoClick");
const Key kTwoClickError("TwoClickError");
const Key kBurns("Burns");
const Key kGetFinalEffect("GetFinalEffect");

void add_two_click(Table& skill) {
  skill.set(kTwoClick, Value(false));
  skill.set(kTwoClickError, Value(""));
  def_hook(skill, "GetTwoClick", [](World&, Table& self) { return self.get(kTwoClick.str()); });
  def_hook(skill, "GetTwoClickError", [](World&, Table& self) { return self.get(kTwoClickError.str()); });
  def_hook(skill, "GetSecondTargetArea", [](World&, Table&, Point, Point) { return new_points(); });
  def_hook(skill, "GetFinalEffect_Helper", [](World& w, Table& self, Value points) -> Value {
    const auto* list = points.as<host::PointList>();
    // The list counts from 1, and entries 1 to 3 become the three points of GetFinalEffect. A
    // shorter list, or a value of another type, yields an empty effect; points past the third are
    // ignored.
    if (!list || list->size() < 3) {
      log_text(w, "Skill:GetFinalEffect_Helper: a PointList of three points expected, got " + points.to_string());
      return Value(new_effect());
    }
    // Called through self, so a skill's own GetFinalEffect is used ahead of the empty default
    // below.
    return call_hook(w, self, kGetFinalEffect, {Value(list->index(1)), Value(list->index(2)), Value(list->index(3))});
  });
  def_hook(skill, "GetFinalEffect", [](World&, Table&, Point, Point, Point) { return new_effect(); });
  def_hook(skill, "TranslateFirstClick", [](World&, Table&, Point, Point p2) { return p2; });
}

}  // namespace

void load_varnel_vn_global(World& w) {
  if (Table* skill = w.global_table(kSkill))
    add_two_click(*skill);
  else
    log_text(w, "vn_global: Skill does not exist; no two-click hooks");

  if (Table* pawn = w.global_table(kPawn)) {
    pawn->set(kBurns, Value(false));
    def_hook(*pawn, "GetBurns", [](World&, Table& self) { return self.get(kBurns.str()); });
  } else {
    log_text(w, "vn_global: the Pawn class does not exist; no Burns");
  }
}

}  // namespace rules
