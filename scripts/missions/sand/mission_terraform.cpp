// `scripts/missions/sand/mission_terraform`: defend a terraformer and use it
// to turn the map's grassland into desert. Its blast kills what it covers
// and leaves sand, mountains excepted.
#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/missions/island_support.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

const Key kTerraformerId("TerraformerId"), kTerraformComplete("TerraformComplete");

// The id is -1 from the class until `start` stores a real one, so this is asked of -1 when no pawn
// could be created.
bool terraformer_alive(World& w, Table& self) { return pawn_alive(w, self.get(kTerraformerId.str())); }
bool complete(const Table& self) { return self.get(kTerraformComplete.str()).truthy(); }

void start(World& w, Table& self) {
  host::Board* b = board(w, "Mission_Terraform:StartMission");
  core::Ref<host::Unit> unit = b ? create_pawn(w, "Terraformer") : nullptr;
  if (!unit) return;
  // Stored before the pawn is placed, so the id is kept even if the zone has no room and the
  // function returns early.
  self.set(kTerraformerId, Value(unit->GetId()));
  Point tile = b->AddPawnInZone(w, *unit, "terraformer");
  if (tile == host::kNoTile) return;
  b->SetTerrain(tile, host::TERRAIN_ROAD);
  b->SetCracked(tile, false);
}

// Completion is a latch: once set, this returns at once, so the flag is never cleared and the
// descriptions are no longer refreshed.
void update(World& w, Table& self) {
  host::Board* b = board(w, "Mission_Terraform:UpdateMission");
  if (!b || complete(self)) return;
  bool grass_left = false;
  for (Point p : b->GetZone("grass")) {
    // Progress is judged by the tile's custom image, not its terrain. Sand alone would not count;
    // the SetCustomTile script in `terraform` is what moves a tile on.
    bool grass = b->GetCustomTile(p) == "ground_grass.png";
    // The loop goes on after the first grass tile because each tile in the zone still needs its
    // description. With no grass found at all, the mission counts as complete.
    grass_left = grass_left || grass;
    b->MarkSpaceDesc(p, grass ? "grassland" : "terraformed");
  }
  if (!grass_left) self.set(kTerraformComplete, Value(true));
}

// Covers two rows of three tiles, the first centred on the target and the second one step further
// on. From (2, 3) aimed at (2, 2), that is x from 1 to 3 at y = 2 and then at y = 1; the
// terraformer's own tile is left out.
core::Ref<host::SkillEffect> terraform(World& w, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* b = board_for(w, "Terraformer_Attack");
  int dir = dir_between(p1, p2);
  // Without a straight direction there is no ahead or sideways to work with, so the effect goes
  // back with nothing added here.
  if (!is_quarter_turn(dir)) return fx;
  // Adding 1 or 3 modulo 4 gives the two sideways directions and keeps them in range: direction 3
  // gives 0 and 2.
  Point ahead = dir_step(dir), right = dir_step((dir + 1) % 4), left = dir_step((dir + 3) % 4);
  fx->AddSound("/support/terraformer/attack_first");
  fx->AddBoardShake(1.5);
  fx->AddDelay(0.5);
  for (Point centre : {p2, p2 + ahead}) {
    fx->AddSound("/support/terraformer/attack_wave");
    for (Point tile : {centre + right, centre, centre + left}) {
      host::SpaceDamage d(tile, host::DAMAGE_DEATH);
      d.iSmoke = host::EFFECT_REMOVE;
      d.iFire = host::EFFECT_REMOVE;
      // Only the change of terrain is withheld from a mountain; the deadly damage, the clearing of
      // smoke and fire, and the script still apply to it.
      if (!(b && b->IsTerrain(tile, host::TERRAIN_MOUNTAIN))) d.iTerrain = host::TERRAIN_SAND;
      // Sent as a script so that the image changes when this tile's damage plays; `update` notices
      // it afterwards.
      d.sScript = "Board:SetCustomTile(" + tile.GetString() + ",\"\")";
      fx->AddDamage(d);
      fx->AddBounce(tile, -6);
    }
    fx->AddDelay(0.5);
  }
  return fx;
}

}  // namespace

void load_missions_sand_mission_terraform(World& w) {
  TableRef m = derive_class(w, "Mission_Terraform", "Mission_Infinite",
                            {{"MapTags", list_of({"terraformer"})},
                             {"Objectives", list_of({objective("Mission_Terraform_Obj_Terra", 1),
                                                        objective("Mission_Terraform_Obj_Desert", 1)})},
                             {"TerraformerId", -1},
                             {"TerraformComplete", false},
                             {"SpawnMod", 1},
                             {"UseBonus", false}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  // Shown on the player's first turn, pointing at the tile where the terraformer stands.
  def(*m, kNextTurn, [](World& w, Table& self) {
    host::Game* g = w.game();
    host::Board* b = w.board();
    if (g && b && g->GetTeamTurn() == host::TEAM_PLAYER && g->GetTurnCount() == 1)
      g->AddTutorial("Tutorial_Terraform", b->GetPawnSpace(int_field(self, kTerraformerId)));
  });
  def(*m, kUpdateMission, [](World& w, Table& self) { update(w, self); });
  def(*m, kUpdateObjectives, [](World& w, Table& self) {
    bool alive = terraformer_alive(w, self);
    add_line(w, "Mission_Terraform_Obj_Terra", alive ? host::OBJ_STANDARD : host::OBJ_FAILED);
    // Completion is tested first, so losing the terraformer after the last grass is gone does not
    // fail this line. Before that, its loss does, as nothing is left to do the work.
    add_line(w, "Mission_Terraform_Obj_Desert",
             complete(self) ? host::OBJ_COMPLETE : alive ? host::OBJ_STANDARD : host::OBJ_FAILED);
  });
  // The battle is held open only while grass remains and the terraformer lives. Its loss lifts the
  // hold, because the desert could no longer be finished.
  def(*m, Key("IsEndBlocked"), [](World& w, Table& self) { return !complete(self) && terraformer_alive(w, self); });
  // The two results are judged apart: a terraformer lost after the work was done fails the first
  // and keeps the second.
  def(*m, kGetCompletedObjectives, [](World& w, Table& self) {
    Value terra = objective_at(self, 1), desert = objective_at(self, 2);
    return list_of({terraformer_alive(w, self) ? terra : failed(terra), complete(self) ? desert : failed(desert)});
  });
  // Survival outranks the desert here. A dead terraformer means "Failure" even when all the grass
  // is gone, and a living one with grass left means "Incomplete".
  def(*m, kGetCompletedStatus, [](World& w, Table& self) {
    if (!terraformer_alive(w, self)) return std::string("Failure");
    return std::string(complete(self) ? "Success" : "Incomplete");
  });

  AddPawn(w, "Terraformer",
          {{"Health", 2},
           {"MoveSpeed", 0},
           {"Image", "terraformer3"},
           {"SkillList", list_of({"Terraformer_Attack"})},
           {"DefaultTeam", host::TEAM_PLAYER},
           {"ImpactMaterial", host::IMPACT_METAL},
           {"SoundLocation", "/support/terraformer"},
           {"Pushable", false},
           {"NonGrid", true},
           {"Corporate", true},
           {"IgnoreSmoke", true},
           {"PilotDesc", "RST Corp \nTerraformer"}});
  // The preview mirrors the blast in `terraform`: aimed from (2, 3) at (2, 2), all enemies,
  // forests and the mountain lie inside the six tiles, so it also shows the mountain keeping its
  // terrain.
  TableRef atk = derive_skill(w, "Terraformer_Attack", "Skill",
                              {{"Range", 1},
                               {"PathSize", 1},
                               {"Explosion", ""},
                               {"Power", 0},
                               {"Icon", "weapons/structure_terraform.png"},
                               {"Class", "Unique"},
                               {"TipImage", scene({{"Unit", Point(2, 3)},
                                                   {"Target", Point(2, 2)},
                                                   {"Enemy", Point(2, 1)},
                                                   {"Enemy2", Point(3, 2)},
                                                   {"Mountain", Point(1, 2)},
                                                   {"Forest", Point(1, 1)},
                                                   {"Forest2", Point(3, 1)},
                                                   {"Forest3", Point(2, 2)},
                                                   {"CustomPawn", "Terraformer"}})}});
  effect_hook(*atk, [](World& w, Table&, Point p1, Point p2) { return terraform(w, p1, p2); });
}

}  // namespace rules
