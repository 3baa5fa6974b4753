// `scripts/missions/mission_train`: `Mission_Train`, a two-tile train that
// drives up the board and must survive, its two pawn types and its one
// skill. Derived missions change `Objectives`, `ObjectiveId`, `TrainPawn`
// and `TrainDamaged` (and any base field). The train runs, is wrecked (the
// wreck replaces it where it died) and may then be destroyed; there is no
// way back.
#include <string>

#include "host/objective.h"
#include "host/pawn_factory.h"
#include "host/point_list.h"
#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/missions/missions/mission_internal.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// `Train` holds the id of the unit that stands for the train now, first the running one, then its
// wreck, and `TrainStopped` tells which of the two it is. Read together they give the states the
// objectives use: still running, stopped with a living wreck, stopped with nothing left.
const Key kTrain("Train"), kTrainLoc("TrainLoc"), kTrainStopped("TrainStopped"), kTrainPawn("TrainPawn");
const Key kTrainDamaged("TrainDamaged"), kObjectiveId("ObjectiveId"), kIsTrainAlive("IsTrainAlive");
const Key kStopTrain("StopTrain"), kPawnFactory("PAWN_FACTORY");

// The unit's own tile, its front. Both pawn types add an extra space at offset (0, 1), so a train
// placed here covers (4, 6) and (4, 7).
constexpr Point kTrainStart{4, 6};

// A new unit of the type placed on the tile; its id, or -1 (logged).
int place_unit(World& w, const std::string& type, Point tile) {
  auto* factory = w.global(kPawnFactory).as<host::PawnFactory>();
  host::Board* b = board(w, "Mission_Train");
  if (!factory || !b) {
    if (!factory) say(w, "Mission_Train: no PAWN_FACTORY");
    return host::kNoUnit;
  }
  core::Ref<host::Unit> unit = factory->CreatePawn(w, type);
  if (!unit) return host::kNoUnit;
  // A refused tile is only logged and the caller still gets the unit's id, so -1 means that the
  // board, the factory or the unit itself was not to be had.
  if (b->AddPawn(w, *unit, tile) == host::kNoTile)
    say(w, "Mission_Train: " + type + " could not be placed at " + Value(tile).to_string());
  return unit->GetId();
}

// Follows whichever id `Train` holds, so after StopTrain it answers for the wreck and not for the
// train that ran. Without a board the answer is false.
bool train_alive(World& w, const Table& self) {
  host::Board* b = w.board();
  return b && b->IsPawnAlive(int_field(self, kTrain));
}

// Swaps the dead train for its wreck and stores the wreck's id in `Train`. The old unit is removed
// first because the wreck takes the same tiles. `TrainStopped` is set even when no wreck could be
// made, which keeps update_train from trying again on each update.
void stop_train(World& w, Table& self) {
  host::Board* b = board(w, "StopTrain");
  if (!b) return;
  // The wreck stands where the train died; the last tile an update saw can
  // lag behind its last move.
  Point wreck = self.get(kTrainLoc.str()).is_point() ? self.get(kTrainLoc.str()).point() : host::kNoTile;
  // When the board no longer holds the train, or its space is off the board, the tile stays the
  // one from `TrainLoc`.
  if (host::Unit* train = b->GetPawn(int_field(self, kTrain))) {
    if (b->IsValid(train->GetSpace())) wreck = train->GetSpace();
    b->RemovePawn(train->GetId());
  }
  self.set(kTrain, Value(place_unit(w, text_field(self, kTrainDamaged), wreck)));
  self.set(kTrainStopped, Value(true));
}

void update_train(World& w, Table& self) {
  // Both tests are needed: once the swap is done, the flag keeps a destroyed wreck from being
  // replaced by a new one.
  if (!call(w, self, kIsTrainAlive).truthy() && !self.get(kTrainStopped.str()).truthy()) {
    call(w, self, kStopTrain);
    return;
  }
  host::Board* b = w.board();
  host::Unit* unit = b ? b->GetPawn(int_field(self, kTrain)) : nullptr;
  if (!unit) return;
  // Kept fresh for stop_train to fall back on. The update that swaps in the wreck returns before
  // this, so the wreck's tile is recorded by the next one.
  self.set(kTrainLoc, Value(unit->GetSpace()));
  if (self.get(kTrainStopped.str()).truthy())
    unit->SetActive(false);
}

void train_objectives(World& w, Table& self) {
  host::Game* g = game(w, "Mission_Train");
  if (!g) return;
  host::ObjectiveLine line;
  line.id = text_field(self, kObjectiveId);
  line.category = host::REWARD_REP;
  line.value = 2;
  // The flag is tested first, so a train that has died but is not swapped yet still shows the
  // plain line. A living wreck shows the "_Damaged" text with 1 of the 2 lost; a destroyed one
  // keeps the plain id and is marked failed.
  if (self.get(kTrainStopped.str()).truthy()) {
    if (call(w, self, kIsTrainAlive).truthy()) {
      line.id += "_Damaged";
      line.lost = 1;
    } else {
      line.status = host::OBJ_FAILED;
    }
  }
  g->AddObjective(line);
}

Value train_completed(World& w, Table& self) {
  Value objectives = self.get(kObjectives.str());
  auto* o = objectives.as<host::Objective>();
  if (!o) {
    say(w, "Mission_Train: Objectives is no objective");
    return objectives;
  }
  // Unlike in train_objectives, the living test comes first: a dead train fails the objective even
  // if StopTrain has not run yet.
  if (!call(w, self, kIsTrainAlive).truthy()) return Value(o->Failed());
  if (!self.get(kTrainStopped.str()).truthy()) return objectives;
  // The half result takes its text from `ObjectiveId`, not from `Objectives`, so a derived mission
  // has to change the two together.
  return Value(core::make<host::Objective>(text_field(self, kObjectiveId) + "_PostDamaged", 1, 2));
}

// The train's move: up to two tiles up, stopped by the first tile that
// blocks ground units, which it crushes and is wrecked on.
core::Ref<host::SkillEffect> train_move(World& w, Point front) {
  auto fx = new_effect();
  host::Board* b = board_for(w, "Train_Move");
  if (!b) return fx;
  host::SkillEffect::Path path{front};
  for (int step = 1; step <= 2; ++step) {
    Point tile = front + host::VEC_UP * step;
    // Tiles past the edge are skipped without a crash: from (4, 1) the train reaches (4, 0) and
    // stops there, and from (4, 0) the effect stays empty.
    if (!b->IsValid(tile)) continue;
    // With the front on (4, 6) and (4, 4) blocked, the train charges to (4, 5), the blocker takes
    // deadly damage, and 1 damage lands on (4, 5), where the front now stands. That equals the
    // train's whole Health.
    if (b->IsBlocked(tile, host::PATH_GROUND)) {
      if (path.size() > 1) fx->AddQueuedCharge(path, host::FULL_DELAY);
      fx->AddQueuedDamage(host::SpaceDamage(tile, host::DAMAGE_DEATH));
      host::SpaceDamage crash(tile + host::VEC_DOWN, 1);
      crash.sImageMark = "combat/arrow_hit.png";
      fx->AddQueuedDamage(crash);
      return fx;
    }
    path.push_back(tile);
  }
  // The path begins with the train's own tile, so a size of 1 means that no tile ahead was open
  // and there is nothing to charge along.
  if (path.size() > 1) fx->AddQueuedCharge(path, host::FULL_DELAY);
  return fx;
}

void add_train_pawns(World& w) {
  Value extra = list_of({Value(Point(0, 1))});
  AddPawn(w, "Train_Pawn",
          {{"Health", 1}, {"Neutral", true}, {"Image", "train_dual"}, {"MoveSpeed", 0},
           {"SkillList", list_of({Value("Train_Move")})}, {"DefaultTeam", host::TEAM_PLAYER}, {"IgnoreSmoke", true},
           {"IgnoreFlip", true}, {"IgnoreFire", true}, {"ExtraSpaces", extra}, {"SoundLocation", "/support/train"},
           {"Pushable", false}, {"Corporate", true}, {"Corpse", true}});
  // The wreck has the same shape and Health as the train, but its skill list is empty, so it has
  // no Train_Move to drive with.
  AddPawn(w, "Train_Damaged",
          {{"Health", 1}, {"Neutral", true}, {"Image", "train_dual_damaged"}, {"MoveSpeed", 0},
           {"SkillList", list_of({})}, {"DefaultTeam", host::TEAM_PLAYER}, {"IgnoreFire", true},
           {"ExtraSpaces", list_of({Value(Point(0, 1))})}, {"SoundLocation", "/support/train"}, {"Pushable", false},
           {"Corporate", true}, {"Corpse", true}});
}

void add_train_move(World& w) {
  TableRef move = derive_skill(w, "Train_Move", "Skill",
                               {{"Class", "Enemy"},
                                {"AttackAnimation", "ExploArt2"},
                                {"LaunchSound", "/support/train/move"},
                                {"TipImage", scene({{"Unit", Point(2, 3)},
                                                    {"Enemy", Point(2, 1)},
                                                    {"Target", Point(2, 2)},
                                                    {"CustomPawn", "Train_Pawn"}})}});
  // The one target offered is the tile straight ahead. The effect ignores the chosen target and
  // works from the train's own tile, so the second step needs no target of its own.
  area_hook(*move, [](World&, Table&, Point p1) {
    auto area = new_points();
    area->push_back(p1 + host::VEC_UP);
    return area;
  });
  effect_hook(*move, [](World& w, Table&, Point p1, Point) { return train_move(w, p1); });
  def_hook(*move, "GetTargetScore", [](World&, Table&, Point, Point) { return 100; });
}

}  // namespace

void load_missions_mission_train(World& w) {
  add_train_pawns(w);
  add_train_move(w);
  // `Mission_Infinite` has to be in the globals before this runs, as it is looked up here and used
  // as the base.
  TableRef train = New(w, TableRef(w.global_table("Mission_Infinite")),
                       core::make<Table>(std::initializer_list<std::pair<Key, Value>>{
                           {kObjectives, Value(core::make<host::Objective>("Mission_Train_Obj", 2))},
                           {kObjectiveId, Value("Mission_Train_Obj")},
                           {kMapTags, list_of({Value("train")})},
                           {kTrain, Value(host::kNoUnit)},
                           {kTrainLoc, Value(host::kNoTile)},
                           {kTurnLimit, Value(3)},
                           {kTrainStopped, Value(false)},
                           {kUseBonus, Value(false)},
                           {kTrainPawn, Value("Train_Pawn")},
                           {kTrainDamaged, Value("Train_Damaged")},
                       }));
  def(*train, kStartMission, [](World& w, Table& self) {
    self.set(kTrain, Value(place_unit(w, text_field(self, kTrainPawn), kTrainStart)));
  });
  def(*train, kIsTrainAlive, [](World& w, Table& self) { return train_alive(w, self); });
  def(*train, kStopTrain, [](World& w, Table& self) { stop_train(w, self); });
  def(*train, kUpdateMission, [](World& w, Table& self) { update_train(w, self); });
  def(*train, kUpdateObjectives, [](World& w, Table& self) { train_objectives(w, self); });
  def(*train, kGetCompletedObjectives, [](World& w, Table& self) { return train_completed(w, self); });
  w.set_global("Mission_Train", Value(train));
}

}  // namespace rules
