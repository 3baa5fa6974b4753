// `scripts/missions/acid/mission_teleport`: two teleporters joining ends
// drawn from the four quarters of the inner board, paired at random.
#include "scripts/missions/island_support.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

void start(World& w) {
  host::Board* b = board(w, "Mission_Teleporter:StartMission");
  Value quarters = w.method(w.global(kEnvironmentClass), kGetQuarters.str(), {});
  const Table* lists = quarters.table();
  if (!b || !lists) return;
  // A quarter with no tile gives no end: an off-board end is never linked.
  TableRef ends = core::new_table();
  for (const Value& q : lists->list()) {
    const Table* quarter = q.table();
    if (!quarter || quarter->length() == 0) continue;
    TableRef left = TableRef(shallow_copy(q).table());
    Value end;
    while (left->length() > 0) {
      end = random_removal(w, *left);
      if (end.is_point() && !b->IsBlocked(end.point(), host::PATH_GROUND)) break;
    }
    if (end.is_point() && b->IsValid(end.point())) ends->push(end);
  }
  for (int i = 0; i < 2 && ends->length() >= 2; ++i) {
    Point first = random_removal(w, *ends).point();
    Point second = random_removal(w, *ends).point();
    b->AddTeleport(first, second);
  }
}

}  // namespace

void load_missions_acid_mission_teleport(World& w) {
  TableRef m = derive_class(w, "Mission_Teleporter", "Mission_Auto", {{"UseBonus", true}});
  def(*m, kStartMission, [](World& w, Table&) { start(w); });
}

}  // namespace rules
