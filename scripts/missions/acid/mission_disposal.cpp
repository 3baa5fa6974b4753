// `scripts/missions/acid/mission_disposal`: defend an acid launcher and use
// it to clear every mountain. Its shell kills what it lands on and turns a
// mountain into road.
#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/missions/island_support.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// Places the launcher and remembers its id, then judges the mission by two facts asked anew each
// time: whether that unit is alive and whether mountains remain. The objective lines, the end
// block, the completed objectives and the status combine these two. The launcher's weapon,
// registered last, is what links them, since its volley turns mountains into road.
const Key kDisposalId("DisposalId"), kCountMountains("CountMountains");
// What the shell leaves on a tile that is no mountain: a terrain value
// outside this layer's named kinds, whose meaning is the host's.
constexpr int kDisposalGround = 10;

// The id is stored before the unit is placed, so the later alive checks have something to look up.
// The acid is cleared from the launcher's tile only when the zone yielded one.
void start(World& w, Table& self) {
  host::Board* b = board(w, "Mission_Disposal:StartMission");
  core::Ref<host::Unit> unit = b ? create_pawn(w, "Disposal_Unit") : nullptr;
  if (!unit) return;
  self.set(kDisposalId, Value(unit->GetId()));
  Point tile = b->AddPawnInZone(w, *unit, "disposal");
  if (tile != host::kNoTile) b->SetAcid(tile, false);
}

// Goes by the number of tiles in the mission's terrain list; a result that is not a table counts
// as no mountains.
int count_mountains(World& w, Table& self) {
  Value list = call(w, self, Key("GetTerrainList"), {Value(host::TERRAIN_MOUNTAIN)});
  return list.is_table() ? list.table()->length() : 0;
}

bool unit_alive(World& w, Table& self) { return pawn_alive(w, self.get(kDisposalId.str())); }

core::Ref<host::SkillEffect> disposal_shot(World& w, Point p2) {
  auto fx = new_effect();
  host::Board* b = board_for(w, "Disposal_Attack");
  struct Shell {
    Point tile;
    double delay;
    bool hide_path;
  };
  // The volley covers the target and its four neighbours. Only the last shell carries the full
  // delay, so the first four are launched without waiting for each other and the effect waits once
  // at the end. The path is shown for the centre shell alone.
  const Shell shells[] = {{p2, host::NO_DELAY, false},
                          {p2 + dir_step(host::DIR_UP), host::NO_DELAY, true},
                          {p2 + dir_step(host::DIR_RIGHT), host::NO_DELAY, true},
                          {p2 + dir_step(host::DIR_DOWN), host::NO_DELAY, true},
                          {p2 + dir_step(host::DIR_LEFT), host::FULL_DELAY, true}};
  for (const Shell& s : shells) {
    host::SpaceDamage d(s.tile, host::DAMAGE_DEATH);
    d.iAcid = 1;
    d.sAnimation = "ExploArtCrab2";
    // The terrain is chosen per tile. In the weapon's tip scene, aimed at (2,1), the left shell
    // falls on the mountain at (1,1) and leaves road, while the tiles without a mountain get
    // kDisposalGround. Without a board no tile counts as a mountain.
    d.iTerrain = b && b->IsTerrain(s.tile, host::TERRAIN_MOUNTAIN) ? host::TERRAIN_ROAD : kDisposalGround;
    d.bHidePath = s.hide_path;
    fx->AddArtillery(d, "effects/shotup_acid.png", s.delay);
  }
  return fx;
}

}  // namespace

void load_missions_acid_mission_disposal(World& w) {
  TableRef m = derive_class(
      w, "Mission_Disposal", "Mission_Infinite",
      {{"MapTags", list_of({"disposal"})},
       {"Objectives", list_of({objective("Mission_Disposal_Obj_Unit", 1), objective("Mission_Disposal_Obj_Mnt", 1)})},
       {"BonusPool", list_of({BONUS_GRID, BONUS_MECHS, BONUS_KILL_FIVE, BONUS_BLOCK, BONUS_SELFDAMAGE, BONUS_DEBRIS})},
       {"DisposalId", -1},
       {"SpawnStartMod", 1},
       {"SpawnMod", 2},
       {"UseBonus", false}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  def(*m, kCountMountains, [](World& w, Table& self) { return count_mountains(w, self); });
  def(*m, kUpdateObjectives, [](World& w, Table& self) {
    bool mountains = call(w, self, kCountMountains).integer() > 0;
    add_line(w, "Mission_Disposal_Obj_Unit", unit_alive(w, self) ? host::OBJ_STANDARD : host::OBJ_FAILED);
    add_line(w, "Mission_Disposal_Obj_Mnt", mountains ? host::OBJ_STANDARD : host::OBJ_COMPLETE);
  });
  // The battle is held open only while there are mountains left and a launcher to clear them. Once
  // the launcher is dead, waiting could not bring its objective back, so the end is no longer
  // blocked.
  def(*m, Key("IsEndBlocked"), [](World& w, Table& self) {
    return call(w, self, kCountMountains).integer() > 0 && unit_alive(w, self);
  });
  def(*m, kGetCompletedObjectives, [](World& w, Table& self) {
    bool mountains = call(w, self, kCountMountains).integer() > 0;
    Value unit = objective_at(self, 1), mnt = objective_at(self, 2);
    // The two objectives are judged independently: a dead launcher with every mountain gone
    // returns the first as failed and the second as met.
    return list_of({unit_alive(w, self) ? unit : failed(unit), mountains ? failed(mnt) : mnt});
  });
  def(*m, kGetCompletedStatus, [](World& w, Table& self) {
    bool mountains = call(w, self, kCountMountains).integer() > 0;
    bool alive = unit_alive(w, self);
    // Both goals missed is a failure. With just one missed, the status names it: "Mountains" when
    // the launcher lives but mountains remain, "Disposal" when the mountains are gone but the
    // launcher is too.
    if (!alive && mountains) return std::string("Failure");
    if (mountains) return std::string("Mountains");
    if (!alive) return std::string("Disposal");
    return std::string("Success");
  });

  derive_pawn(w, "Disposal_Unit", "Pawn",
              {{"Health", 2},
               {"MoveSpeed", 0},
               {"Image", "terraformer2"},
               {"SkillList", list_of({"Disposal_Attack"})},
               {"DefaultTeam", host::TEAM_PLAYER},
               {"Pushable", false},
               {"NonGrid", true},
               {"IgnoreSmoke", true},
               {"Corporate", true},
               {"SoundLocation", "/support/disposal"}});
  TableRef atk = derive_skill(w, "Disposal_Attack", "Grenade_Base",
                              {{"Explosion", ""},
                               {"Icon", "weapons/structure_disposal.png"},
                               {"Class", "Unique"},
                               {"LaunchSound", "/support/disposal/attack"},
                               {"ImpactSound", "/support/disposal/attack_impact"},
                               {"IgnoreSmoke", true},
                               {"TipImage", scene({{"Unit", Point(2, 3)},
                                                   {"Target", Point(2, 1)},
                                                   {"Enemy", Point(2, 1)},
                                                   {"Enemy2", Point(3, 1)},
                                                   {"Mountain", Point(1, 1)},
                                                   {"CustomPawn", "Disposal_Unit"}})}});
  effect_hook(*atk, [](World& w, Table&, Point, Point p2) { return disposal_shot(w, p2); });
}

}  // namespace rules
