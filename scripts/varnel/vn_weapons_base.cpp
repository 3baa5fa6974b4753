// `scripts/varnel/vn_weapons_base`: the edition's additions to the weapon
// bases. Skill gets the two list filters of two-click weapons.
#include <string>
#include <vector>

#include "core/table.h"
#include "scripts/prelude.h"
#include "core/world.h"
#include "host/constants.h"
#include "host/point_list.h"
#include "scripts/global/skill.h"
#include "scripts/modules.h"

namespace rules {

namespace {

const Key kSkill("Skill");

// Erases, in place and keeping the order of the rest, every point whose
// direction from p2 is `dir`.
void remove_direction(World& w, const Value& list, Point p2, int dir, std::string_view who) {
  auto drop = [&](Point q) { return host::GetDirection(q - p2) == dir; };
  if (auto* points = list.as<host::PointList>()) {
    for (int i = 1; i <= points->size();) {
      if (drop(points->index(i)))
        points->erase(i);  // the next point moved into position i
      else
        ++i;
    }
    return;
  }
  if (Table* t = list.table()) {
    for (int i = 1; i <= t->length();) {
      Value q = t->rawget(Value(i));
      if (q.is_point() && drop(q.point()))
        t->remove(i);
      else
        ++i;
    }
    return;
  }
  log_text(w, "Skill:" + std::string(who) + ": a PointList expected, got " + list.to_string());
}

}  // namespace

void load_varnel_vn_weapons_base(World& w) {
  Table* skill = w.global_table(kSkill);
  if (!skill) {
    log_text(w, "vn_weapons_base: Skill does not exist");
    return;
  }
  def_hook(*skill, "RemoveBackwards", [](World& w, Table&, Value list, Point p1, Point p2) {
    remove_direction(w, list, p2, (dir_between(p1, p2) + 2) % 4, "RemoveBackwards");
  });
  def_hook(*skill, "RemoveForwards", [](World& w, Table&, Value list, Point p1, Point p2) {
    remove_direction(w, list, p2, dir_between(p1, p2), "RemoveForwards");
  });
}

}  // namespace rules
