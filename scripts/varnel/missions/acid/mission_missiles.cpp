// `scripts/varnel/missions/acid/mission_missiles`: fire all four shots of a
// missile battery. Its two barrages hit every other unit on the board, the
// mechs and the Vek alike: one shields them, the other deals 1 damage.
#include "host/pawn_factory.h"
#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/modules.h"
#include "scripts/varnel/missions/edition_missions.h"

namespace rules {

using namespace missions;

namespace {

// Places one battery and scores the mission by how many of its shots were fired. The count is
// derived from the shots the unit has left and copied into ShotsUsed each time the objective line
// is refreshed, so it outlives the battery. The final result reads that stored copy. The loader
// also defines the battery's pawn and a family of barrage skills that share a common parent.
const Key kDisposalId("DisposalId"), kShotsUsed("ShotsUsed");
// Two weapons on Missile_Unit, each with Limited 2, make 4. Keep this in step with SkillList and
// those limits, since the count is found by subtracting from it.
constexpr int kShots = 4;

void start(World& w, Table& self) {
  host::Board* b = board(w, "Mission_Missiles:StartMission");
  auto* factory = w.global(std::string_view("PAWN_FACTORY")).as<host::PawnFactory>();
  if (!factory) say(w, "Mission_Missiles: no PAWN_FACTORY");
  // Needs both the board and the factory; lacking either, the unit stays null and the battery is
  // not placed.
  core::Ref<host::Unit> unit = b && factory ? factory->CreatePawn(w, "Missile_Unit") : nullptr;
  // Reset before the early return, so the field starts at 0 even when no unit was created.
  self.set(kShotsUsed, Value(0));
  if (!unit) return;
  self.set(kDisposalId, Value(unit->GetId()));
  Point tile = b->AddPawnInZone(w, *unit, "disposal");
  if (tile == host::kNoTile) {
    // The objective needs the battery: it stands where the host can put it.
    say(w, "Mission_Missiles: no room in the zone \"disposal\"; the battery goes where the host puts it");
    tile = b->AddPawn(w, *unit);
  }
  // Clears acid from the tile the battery ended up on, whichever of the two placements put it
  // there.
  if (tile != host::kNoTile) b->SetAcid(tile, false);
}

int shots_used(World& w, Table& self) {
  Value id = self.get(kDisposalId.str());
  // The stored count is renewed only while the battery lives. With 1 shot left it becomes 4 - 1 =
  // 3; if the battery is then destroyed, later calls skip this step and still return 3. The check
  // also makes sure the id is a number before it is read as one.
  if (id_alive(w, id))
    if (host::Unit* u = unit_of(w, id.integer()))
      self.set(kShotsUsed, Value(kShots - u->GetShotsRemaining(w)));
  return int_field(self, kShotsUsed);
}

Value completed(World& w, Table& self) {
  int shots = int_field(self, kShotsUsed);
  if (shots >= kShots) return objective_done(w, self);
  // Pays by halves: 4 shots were handled above as done, 2 or 3 earn 1 of 2, and 0 or 1 earn
  // nothing.
  return Value(core::make<host::Objective>("Mission_Missiles_Obj_PostGame", std::to_string(shots), "", shots >= 2 ? 1 : 0, 2));
}

}  // namespace

void load_varnel_missions_acid_mission_missiles(World& w) {
  TableRef m = derive_class(w, "Mission_Missiles", "Mission_Infinite",
                            {{"MapTags", list_of({"disposal"})},
                             {"Objectives", objective("Mission_Missiles_Obj", 2, 2)},
                             {"DisposalId", host::kNoUnit},
                             {"SpawnStartMod", 1},
                             {"SpawnMod", 2},
                             {"UseBonus", false},
                             {"ShotsUsed", 0}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  // This hook is what keeps ShotsUsed current, as completed() does not ask the unit again.
  def(*m, kUpdateObjectives, [](World& w, Table& self) {
    int shots = shots_used(w, self);
    add_line(w, "Mission_Missiles_Obj_InGame", std::to_string(shots), "",
             shots >= kShots ? host::OBJ_COMPLETE : host::OBJ_STANDARD, host::REWARD_REP, 2);
  });
  def(*m, kGetCompletedObjectives, [](World& w, Table& self) { return completed(w, self); });

  derive_pawn(w, "Missile_Unit", "Pawn",
              {{"Image", "missilebuilding"},
               {"Health", 2},
               {"MoveSpeed", 0},
               {"SkillList", list_of({"Missiles_Shield", "Missiles_OneDmg"})},
               {"DefaultTeam", host::TEAM_PLAYER},
               {"Pushable", false},
               {"Corporate", true},
               {"IgnoreSmoke", true},
               {"SoundLocation", "/support/disposal"}});
  // Common parent of the barrages below: FriendlyFire, the lack of upgrades and the preview scene
  // are set once here and inherited.
  derive_skill(w, "Missiles_Unit_Weapon", "Support_Missiles",
               {{"FriendlyFire", true},
                {"Upgrades", 0},
                {"TipImage", scene({{"Unit", Point(2, 2)},
                                    {"Enemy", Point(1, 2)},
                                    {"Enemy2", Point(4, 2)},
                                    {"Enemy4", Point(3, 3)},
                                    {"Friendly1", Point(3, 1)},
                                    {"Enemy3", Point(0, 1)},
                                    {"Target", Point(1, 2)},
                                    {"CustomPawn", "Missile_Unit"}})}});
  // Damage is 0, so this barrage shields without hurting; its damaging twin below sets no Shield.
  derive_skill(w, "Missiles_Shield", "Missiles_Unit_Weapon",
               {{"Icon", "varnel/weapons/Missiles_Shield.png"},
                {"Shield", true},
                {"Damage", 0},
                {"Limited", 2},
                {"FireSound", "/weapons/shield_barrage"},
                {"ImpactSound", "/props/shield_barrage_activated"},
                {"UpShot", "varnel/effects/shotup_swapother.png"}});
  derive_skill(w, "Missiles_OneDmg", "Missiles_Unit_Weapon",
               {{"Damage", 1},
                {"Limited", 2},
                {"FireSound", "/weapons/missile_barrage"},
                {"ImpactSound", "/impact/generic/explosion"}});
  // Barrages that load with the mission and that no unit carries.
  derive_skill(w, "Missiles_Fire", "Missiles_Unit_Weapon", {{"Fire", true}, {"Damage", 0}});
  derive_skill(w, "Missiles_Acid", "Missiles_Unit_Weapon", {{"Acid", true}, {"Damage", 0}});
  derive_skill(w, "Missiles_Smoke", "Missiles_Unit_Weapon", {{"Smoke", true}, {"Damage", 0}});
  // Derives straight from Support_Missiles, so the fields set in Missiles_Unit_Weapon do not reach
  // it.
  derive_skill(w, "Missiles_Ice", "Support_Missiles", {{"Ice", true}, {"Damage", 0}});
}

}  // namespace rules
