// `scripts/missions/grass/mission_artillery`: an old artillery piece of the
// player's to keep alive; it fires two shells in a line, neither pushing.
#include <string>

#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// Places one allied artillery unit and makes its survival the mission's only objective. The id
// returned on placement is kept in the mission's table, and both the objective line and the final
// result read it through alive. The unit's weapon, `Archive_ArtShot`, builds its two shells in
// art_shot.
const Key kArtilleryId("ArtilleryId"), kDamage("Damage"), kUpShot("UpShot");

// One id goes in, so the count is 0 or 1, and 1 means the piece still lives.
bool alive(World& w, const Table& self) { return alive_count(w, {int_field(self, kArtilleryId)}) == 1; }

// The second shell lands one tile beyond the target, along the line of fire. In the weapon's own
// tip scene the unit at (2, 4) aims at (2, 2), so the shells hit (2, 2) and (2, 1), the tiles of
// the two enemies.
core::Ref<host::SkillEffect> art_shot(const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const int dir = dir_between(p1, p2);
  const std::string shell = field_text(self, kUpShot);
  host::SpaceDamage first(p2, field_int(self, kDamage));
  // With NO_DELAY the effect does not wait for this shell, so the second one is fired along with
  // it.
  fx->AddArtillery(first, shell, host::NO_DELAY);
  host::SpaceDamage second(p2 + dir_step(dir), field_int(self, kDamage));
  // Hides the second shell's path, so that the shot is shown with one arc to the chosen target.
  second.bHidePath = true;
  fx->AddArtillery(second, shell);
  return fx;
}

}  // namespace

void load_missions_grass_mission_artillery(World& w) {
  TableRef m = derive_class(w, "Mission_Artillery", "Mission_Auto",
                            {{"Name", "Artillery Support"},
                             {"ArtilleryId", -1},
                             {"Objectives", objective("Mission_Artillery_Obj", 1, 1)},
                             {"UseBonus", false}});
  // The id is written to the running mission and takes the place of the class's default of -1.
  def(*m, kStartMission,
      [](World& w, Table& self) { self.set(kArtilleryId, Value(place_pawn(w, "ArchiveArtillery"))); });
  def(*m, kNextTurn, [](World&, Table&) {});
  // While the battle runs the line is either open or failed. Success is reported only by
  // `GetCompletedObjectives`, since the piece can still be lost until the end.
  def(*m, kUpdateObjectives, [](World& w, Table& self) {
    add_line(w, objective_id(w, self), alive(w, self) ? host::OBJ_STANDARD : host::OBJ_FAILED);
  });
  def(*m, kGetCompletedObjectives,
      [](World& w, Table& self) { return alive(w, self) ? objective_done(w, self) : objective_failed(w, self); });

  // The unit leaves a corpse, so finding it on the board would not prove that it survived; the
  // objective therefore has to ask whether it is alive.
  AddPawn(w, "ArchiveArtillery",
          {{"Health", 2},
           {"MoveSpeed", 1},
           {"DefaultTeam", host::TEAM_PLAYER},
           {"Image", "ArtSupport1"},
           {"SkillList", list_of({"Archive_ArtShot"})},
           {"Massive", false},
           {"Corpse", true},
           {"Corporate", true},
           {"ImpactMaterial", host::IMPACT_METAL},
           {"SoundLocation", "/support/civilian_artillery/"}});

  // Both shells read `Damage` and `UpShot` from the skill's table, so a change to either value
  // applies to the whole salvo. Each shell deals the full 2.
  TableRef shot = derive_skill(w, "Archive_ArtShot", "LineArtillery",
                               {{"Range", RANGE_ARTILLERY},
                                {"Damage", 2},
                                {"Icon", "weapons/ranged_artillery.png"},
                                {"UpShot", "effects/shotup_tribomb_missile.png"},
                                {"Explosion", "ExploArt1"},
                                {"LaunchSound", "/support/civilian_artillery/fire"},
                                {"ImpactSound", "/impact/generic/explosion"},
                                {"Class", "Unique"},
                                {"TipImage", scene({{"Unit", Point(2, 4)},
                                                    {"Enemy", Point(2, 1)},
                                                    {"Enemy2", Point(2, 2)},
                                                    {"Target", Point(2, 2)},
                                                    {"CustomPawn", "ArchiveArtillery"}})}});
  effect_hook(*shot, [](World&, Table& self, Point p1, Point p2) { return art_shot(self, p1, p2); });
}

}  // namespace rules
