// `scripts/varnel/missions/grass/mission_armored_train`: the train mission
// with an armored train that never stops. It runs the flow of
// `Mission_Train` with its own pawn types and texts; its move tests nothing:
// it kills whatever stands on the two tiles ahead and drives on two tiles.
#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// Builds the train's attack as a queue of steps and defines the pawns, the skill and the mission
// that use it. The skill offers a single target, the tile ahead, and the effect extends it by one
// more tile. The mission itself adds no hooks: it derives from Mission_Train and swaps in its own
// pawn names and objective through fields. Those names are plain strings and must match the ones
// given to AddPawn.
core::Ref<host::SkillEffect> armored_move(World& w, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* b = board_for(w, "Armored_Train_Move");
  // The path begins with the train's own tile and ends up three points long: p1, p2 and the tile
  // beyond p2.
  host::SkillEffect::Path path{p1};
  for (Point tile : {p2, p2 + host::VEC_UP}) {
    path.push_back(tile);
    // Queued ahead of the charge, so both tiles are struck before the train enters them.
    fx->AddQueuedDamage(host::SpaceDamage(tile, host::DAMAGE_DEATH));
    // A wreck already lying there would stop the charge; it is flown away.
    host::Unit* there = b ? b->GetPawn(tile) : nullptr;
    // Whether a wreck lies there is checked while the effect is being built, but its removal is
    // queued with the other steps. Without a board this check is skipped and the damage and charge
    // are still queued.
    if (there && there->IsDead()) fx->AddQueuedScript("Board:GetPawn(" + tile.GetString() + ",false):FlyAway()");
  }
  fx->AddQueuedCharge(path, host::FULL_DELAY);
  return fx;
}

void add_pawns(World& w) {
  AddPawn(w, "Train_Armored",
          {{"Health", 1}, {"Neutral", true}, {"Image", "train_armored"}, {"MoveSpeed", 0},
           {"SkillList", list_of({"Armored_Train_Move"})}, {"DefaultTeam", host::TEAM_PLAYER},
           {"IgnoreSmoke", true}, {"IgnoreFlip", true}, {"IgnoreFire", true},
           {"ExtraSpaces", list_of({Value(Point(0, 1))})}, {"SoundLocation", "/support/train"},
           {"Pushable", false}, {"Corporate", true}, {"Corpse", true}, {"Armor", true}});
  // The damaged form has an empty SkillList and MoveSpeed 0, so it has no means of its own to
  // drive on.
  AddPawn(w, "Train_Armored_Damaged",
          {{"Health", 1}, {"Neutral", true}, {"IgnoreFire", true}, {"Image", "train_armored_damaged"},
           {"MoveSpeed", 0}, {"SkillList", list_of({})}, {"DefaultTeam", host::TEAM_PLAYER}, {"Corpse", true},
           {"SoundLocation", "/support/train"}, {"ExtraSpaces", list_of({Value(Point(0, 1))})},
           {"Pushable", false}, {"Corporate", true}, {"Armor", true}});
}

void add_move(World& w) {
  TableRef move = derive_skill(w, "Armored_Train_Move", "Skill",
                               {{"Class", "Enemy"},
                                {"AttackAnimation", "ExploArt2"},
                                {"LaunchSound", "/support/train_armored/move"},
                                {"TipImage", scene({{"Unit", Point(2, 3)},
                                                    {"Enemy", Point(2, 1)},
                                                    {"Target", Point(2, 2)},
                                                    {"CustomPawn", "Train_Armored"}})}});
  area_hook(*move, [](World&, Table&, Point p1) {
    auto area = new_points();
    // As this is the only tile offered, p2 in armored_move is the one directly ahead of p1.
    area->push_back(p1 + host::VEC_UP);
    return area;
  });
  effect_hook(*move, [](World& w, Table&, Point p1, Point p2) { return armored_move(w, p1, p2); });
  // The score is the same for any target, since there is just one to choose.
  def_hook(*move, "GetTargetScore", [](World&, Table&, Point, Point) { return host::DAMAGE_DEATH; });
}

}  // namespace

void load_varnel_missions_grass_mission_armored_train(World& w) {
  add_pawns(w);
  add_move(w);
  derive_class(w, "Mission_Armored_Train", "Mission_Train",
               {{"Objectives", objective("Mission_ArmoredTrain_Obj", 2, 2)},
                {"ObjectiveId", "Mission_ArmoredTrain_Obj"},
                {"TrainPawn", "Train_Armored"},
                {"TrainDamaged", "Train_Armored_Damaged"},
                {"SpawnMod", 1}});
}

}  // namespace rules
