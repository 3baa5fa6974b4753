// `scripts/missions/acid/mission_barrels`: destroy the acid vats. The vat is
// an enemy-team unit that leaves an acid pool where it dies; the mission
// keeps no ids and counts the vats on the board each time.
#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/missions/island_support.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// Places the vats once at mission start, then derives the objective state from a fresh count: the
// objective line, the end block and the final result go through CountBarrels on the mission table.
// The AcidVat pawn registered at the end carries the hook that lays the pool on death, and a small
// self-targeted skill that kills a vat serves as its tooltip.
const Key kBarrelCount("BarrelCount"), kCountBarrels("CountBarrels");

// Matches by substring, so a unit type that merely contains "AcidVat" counts too. It looks among
// enemy-team units alone, which is why the pawn's DefaultTeam matters. Without a board the answer
// is 0, the same as when no vat is left.
int count_barrels(World& w) {
  host::Board* b = board(w, "CountBarrels");
  if (!b) return 0;
  int n = 0;
  for (int id : b->GetPawns(host::TEAM_ENEMY))
    if (host::Unit* u = b->GetPawn(id); u && u->GetType().find("AcidVat") != std::string::npos) ++n;
  return n;
}

void start(World& w, Table& self) {
  host::Board* b = board(w, "Mission_Barrels:StartMission");
  if (!b) return;
  TableRef tiles = zone_list(w, "satellite");
  // Each vat draws its tile out of the zone list, so the same entry is not used twice. With a
  // BarrelCount of 2 and a single zone tile, the second pass finds the list empty and one vat
  // stands.
  for (int i = 0; i < int_field(self, kBarrelCount) && tiles->length() > 0; ++i) {
    core::Ref<host::Unit> vat = create_pawn(w, "AcidVat");
    if (!vat) return;
    Point tile = random_removal(w, *tiles).point();
    b->ClearSpace(tile);
    b->AddPawn(w, *vat, tile);
  }
}

// The hit does zero damage and is there to carry the terrain change: water and acid on the same
// tile make the pool.
core::Ref<host::SkillEffect> vat_death(Point tile) {
  auto fx = new_effect();
  host::SpaceDamage pool(tile, 0);
  pool.iTerrain = host::TERRAIN_WATER;
  pool.iAcid = 1;
  pool.sAnimation = "splash";
  pool.sSound = "/props/acid_vat_break";
  fx->AddDamage(pool);
  return fx;
}

// Lays no pool itself. It deals a hidden lethal hit to the vat in the tip scene, whose own death
// hook is what describes the pool.
core::Ref<host::SkillEffect> vat_tooltip(Point p1) {
  auto fx = new_effect();
  fx->AddDelay(1);
  host::SpaceDamage death(p1, host::DAMAGE_DEATH);
  death.bHide = true;
  death.sAnimation = "ExploAir2";
  fx->AddDamage(death);
  fx->AddDelay(1);
  return fx;
}

}  // namespace

void load_missions_acid_mission_barrels(World& w) {
  TableRef m = derive_class(w, "Mission_Barrels", "Mission_Infinite",
                            {{"BarrelCount", 2},
                             {"MapTags", list_of({"satellite"})},
                             {"Objectives", objective("Mission_Barrels_Obj", 2, 2)},
                             {"UseBonus", false}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  def(*m, kUpdateMission, [](World&, Table&) {});
  def(*m, kCountBarrels, [](World& w, Table&) { return count_barrels(w); });
  def(*m, kUpdateObjectives, [](World& w, Table& self) {
    int left = call(w, self, kCountBarrels).integer();
    add_line(w, "Mission_Barrels_Obj", left == 0 ? host::OBJ_COMPLETE : host::OBJ_STANDARD, host::REWARD_REP, 2);
  });
  def(*m, Key("IsEndBlocked"), [](World& w, Table& self) { return call(w, self, kCountBarrels).integer() > 0; });
  def(*m, kGetCompletedObjectives, [](World& w, Table& self) {
    // With none left the full objective is returned, with exactly one left a lesser objective
    // built with 1 where the full one has 2, and with both standing the full objective marked as
    // failed.
    int left = call(w, self, kCountBarrels).integer();
    if (left == 0) return self.get(kObjectives.str());
    if (left == 1) return objective("Mission_Barrels_Obj_PostGame", 1, 2);
    return failed(self.get(kObjectives.str()));
  });
  def(*m, kGetCompletedStatus, [](World& w, Table& self) {
    return std::string(call(w, self, kCountBarrels).integer() > 0 ? "Failure" : "Success");
  });

  TableRef vat = AddPawn(w, "AcidVat",
                         {{"Name", "Acid_Vat"},
                          {"Health", 2},
                          {"MoveSpeed", 0},
                          {"Image", "barrel1"},
                          {"Neutral", true},
                          {"DefaultTeam", host::TEAM_ENEMY},
                          {"IsPortrait", false},
                          {"Minor", true},
                          {"Mission", true},
                          {"Tooltip", "Acid_Death_Tooltip"},
                          {"IsDeathEffect", true}});
  if (vat) def_hook(*vat, "GetDeathEffect", [](World&, Table&, Point tile) { return vat_death(tile); });

  TableRef tip = derive_skill(w, "Acid_Death_Tooltip", "SelfTarget",
                              {{"Class", "Death"},
                               {"TipImage", scene({{"Unit", Point(2, 2)}, {"Target", Point(2, 2)},
                                                   {"CustomPawn", "AcidVat"}})}});
  effect_hook(*tip, [](World&, Table&, Point p1, Point) { return vat_tooltip(p1); });
}

}  // namespace rules
