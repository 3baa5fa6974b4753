// `scripts/missions/mission_tutorial`: `Mission_Tutorial`, the scripted first
// battle. Scripted Vek come in the enemy phases of turns 0 to 3, one mech
// arrives in each of the player turns 1 to 3, and a lesson per turn blocks
// the end of the turn until it is done. A lesson whose mech is missing,
// dead, done for the turn, or moved away for good with no undo left stops
// blocking, so the turn can always end.
#include <string>

#include "host/objective.h"
#include "host/pawn_factory.h"
#include "host/services.h"
#include "scripts/missions/missions/mission_internal.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// `State` is the step of the current turn's lesson. It is -1 until the first player turn and goes
// back to 1 in each of the player turns 1 to 3, so the same number means different things in
// different turns.
const Key kPunchID("Punch_ID"), kTankID("Tank_ID"), kArtID("Art_ID"), kState("State");
const Key kTeachingUndo("TeachingUndo"), kTaughtUndo("TaughtUndo"), kUndoPawn("UndoPawn");
const Key kGameoverTip("GameoverTip"), kPawnFactory("PAWN_FACTORY");
const Key kAddUndoTip("AddUndoTip"), kUpdateTurnOne("UpdateTurnOne"), kUpdateTurnTwo("UpdateTurnTwo");
const Key kUpdateTurnThree("UpdateTurnThree");

// Stands in for a position where a tip belongs to no tile, and replaces the punch mech's priority
// target from turn 2 on.
constexpr Point kNowhere{-1, -1};

// The scripted tiles, as fields of the record.
struct TileField {
  const char* field;
  Point tile;
};
// The loader copies these into the mission's fields, and the code reads them back through
// tile_field, so a derived table can move them. PunchMech and Artillery share (1, 4) but arrive in
// different turns.
const TileField kTiles[] = {
    {"Firefly1", {3, 5}}, {"Firefly1_Target", {3, 6}}, {"Firefly2", {6, 1}}, {"Firefly2_Target", {6, 0}},
    {"Hornet1", {5, 4}},  {"Hornet1_Target", {4, 4}},  {"Hornet2", {6, 4}},  {"Hornet2_Target", {6, 3}},
    {"Hornet3", {5, 5}},  {"Hornet3_Target", {4, 5}},  {"PunchMech", {1, 4}}, {"Tank", {0, 2}},
    {"Artillery", {1, 4}},
};

// The Vek placed on fixed tiles, by enemy phase: type, tile field, target field.
struct Scripted {
  // `tile` and `target` are names of fields in kTiles, not unit types, and need not match `type`:
  // the row for turn 1 puts a Leaper1 on the "Firefly2" tile, (6, 1), aimed at (6, 0).
  int turn;
  const char* type;
  const char* tile;
  const char* target;
};
const Scripted kScripted[] = {
    {0, "Firefly1", "Firefly1", "Firefly1_Target"}, {1, "Leaper1", "Firefly2", "Firefly2_Target"},
    {2, "Hornet1", "Hornet1", "Hornet1_Target"},    {2, "Firefly1", "Hornet2", "Hornet2_Target"},
    {2, "Firefly1", "Hornet3", "Hornet3_Target"},
};

// A field that is missing or holds no point gives kNoTile, which spawn_mech takes to mean no
// target.
Point tile_field(const Table& self, std::string_view field) {
  Value v = self.get(Key(field).str());
  return v.is_point() ? v.point() : host::kNoTile;
}

bool flag(const Table& self, const Key& key) { return self.get(key.str()).truthy(); }

core::Ref<host::Unit> create(World& w, const std::string& type) {
  auto* factory = w.global(kPawnFactory).as<host::PawnFactory>();
  if (!factory) {
    say(w, "Mission_Tutorial: no PAWN_FACTORY");
    return nullptr;
  }
  return factory->CreatePawn(w, type);
}

// A scripted mech spawned on its entry tile and brought out at once: it is
// spawned after the phase's emergence and would otherwise wait a turn. Its
// id, or -1.
int spawn_mech(World& w, const std::string& type, Point tile, Point target = host::kNoTile) {
  host::Board* b = board(w, "Mission_Tutorial");
  // The unit is created only when there is a board to put it on, so the -1 covers a missing board,
  // factory or unit alike.
  core::Ref<host::Unit> mech = b ? create(w, type) : nullptr;
  if (!mech) return host::kNoUnit;
  mech->SetMech();
  if (target != host::kNoTile) mech->SetPriorityTarget(target);
  int id = mech->GetId();
  b->SpawnPawn(w, *mech, tile);
  // next_turn has made its own SpawnQueued call before player_phase gets here, so the mech needs
  // this second one.
  b->SpawnQueued(w);
  return id;
}

void spawn_vek(World& w, host::Board& b, const std::string& type, Point tile, Point target) {
  core::Ref<host::Unit> vek = create(w, type);
  if (!vek) return;
  vek->SetPriorityTarget(target);
  // Without movement the Vek stays on its scripted tile, from which the target was chosen; the
  // lessons and tips count on finding it there.
  vek->SetMoveSpeed(0);
  b.SpawnPawn(w, *vek, tile);
}

void enemy_phase(World& w, Table& self, host::Board& b, host::Game& g, int turn) {
  for (const Scripted& s : kScripted)
    if (s.turn == turn) spawn_vek(w, b, s.type, tile_field(self, s.tile), tile_field(self, s.target));
  if (turn == 2) g.ClearTips();
  if (turn != 3) return;
  g.ClearTips();
  // Counted before anything is added, since the count decides how many come: two Vek as a rule,
  // three if one enemy is left, four if none is. So with up to two enemies left the total comes to
  // four. These get no fixed tile or target.
  int before = b.GetEnemyCount();
  std::vector<std::string> types{"Firefly1", "Hornet1"};
  if (before <= 1) types.push_back("Firefly1");
  if (before == 0) types.push_back("Hornet1");
  for (const std::string& type : types)
    if (core::Ref<host::Unit> vek = create(w, type)) b.SpawnPawn(w, *vek);
}

void player_phase(World& w, Table& self, host::Game& g, int turn) {
  switch (turn) {
    // The punch mech does not arrive here: update_turn_one spawns it once these two tips are gone.
    // The turn is held at once, before the first update of the lesson.
    case 1:
      g.AddVerticalInterfaceTip("Tutorial_CombatPower", kNowhere, false);
      g.AddTip("Tutorial_CombatMonster", tile_field(self, "Firefly1"));
      self.set(kState, Value(1));
      g.BlockNextTurn();
      break;
    case 2:
      // The mech's id has to be stored before the lesson's updates run, because lesson_unit finds
      // the mech through it.
      self.set(kTankID, Value(spawn_mech(w, "TankMech", tile_field(self, "Tank"))));
      g.AddTip("Tutorial_CombatTank", tile_field(self, "Tank"));
      self.set(kState, Value(1));
      break;
    case 3:
      self.set(kArtID, Value(spawn_mech(w, "ArtiMech", tile_field(self, "Artillery"))));
      self.set(kState, Value(1));
      break;
    case 4:
      g.AddVerticalInterfaceTip("Tutorial_CombatComplete", kNowhere, false);
      g.AddVerticalInterfaceTip("Tutorial_CombatBonus", kNowhere, false);
      break;
    default: break;
  }
}

void next_turn(World& w, Table& self) {
  host::Board* b = board(w, "Mission_Tutorial");
  host::Game* g = game(w, "Mission_Tutorial");
  if (!b || !g) return;
  int turn = g->GetTurnCount();
  bool player = g->GetTeamTurn() == host::TEAM_PLAYER;
  if (!player) enemy_phase(w, self, *b, *g, turn);
  // Placed between the two phases on purpose: after enemy_phase, so that the Vek it has just
  // handed over are included, and before player_phase, whose mechs make their own call.
  b->SpawnQueued(w);
  if (player) player_phase(w, self, *g, turn);
}

// The lesson's mech, when it is on the board and alive.
host::Unit* lesson_unit(World& w, const Table& self, const Key& id) {
  host::Board* b = w.board();
  int n = int_field(self, id);
  // The living test guards the lookup, so the lessons treat a dead mech exactly like one that has
  // not arrived.
  return b && b->IsPawnAlive(n) ? b->GetPawn(n) : nullptr;
}

// Whether a lesson of that mech may hold the turn: only while the mech can
// still do what it teaches.
bool can_learn(const host::Unit* u) { return u && u->IsActive(); }

int state(const Table& self) { return int_field(self, kState); }

// Runs on each update of player turn 1 and moves `State` from 1 to 7: wait for the tips, select
// the mech, move it, arm its weapon, punch, read the closing tip, done. The tests stand in order
// and read `State` afresh, so one update can pass several steps.
void update_turn_one(World& w, Table& self) {
  host::Game* g = game(w, "UpdateTurnOne");
  host::Board* b = board(w, "UpdateTurnOne");
  if (!g || !b) return;
  const Point start = tile_field(self, "PunchMech");
  const Point vek = tile_field(self, "Firefly1");
  const Point move_to = vek + host::VEC_LEFT;
  // The mech arrives only after the player has dismissed the opening tips. Setting 2 in the same
  // step keeps a second mech from being spawned.
  if (state(self) == 1 && !g->IsTip()) {
    self.set(kPunchID, Value(spawn_mech(w, "PunchMech", start, vek)));
    g->AddPermaTip("Tutorial_CombatMech", start);
    self.set(kState, Value(2));
  }
  host::Unit* punch = lesson_unit(w, self, kPunchID);
  bool stray = false;
  if (punch) {
    Point at = punch->GetSpace();
    // A mech still on its way passes over other tiles, so it counts as stray only when it is no
    // longer busy.
    stray = at != start && at != move_to && !punch->IsBusy();
    if (state(self) == 2 && punch->IsSelected() && !flag(self, kTeachingUndo)) {
      g->ClearTips();
      g->AddPermaTip("Tutorial_CombatMove", move_to);
      self.set(kState, Value(3));
    }
    // The undo lesson comes at most once, as `TaughtUndo` stays set afterwards. Going back to 2
    // makes the move tip appear again when the mech is selected after the undo.
    if (state(self) == 3 && !flag(self, kTaughtUndo) && !flag(self, kTeachingUndo) && stray) {
      g->ClearTips();
      call(w, self, kAddUndoTip);
      self.set(kUndoPawn, Value(punch->GetId()));
      self.set(kState, Value(2));
    }
    if (state(self) == 3 && punch->GetSpace() == move_to) {
      g->ClearTips();
      g->AddInterfaceTip("Tutorial_CombatWeapon", kNowhere, true);
      self.set(kState, Value(4));
    }
    // Either arming a weapon or dismissing the weapon tip moves the lesson on, so a player who
    // closes the tip early is not stuck.
    if (state(self) == 4 && (punch->GetArmedWeaponId() != 0 || !g->IsTip())) {
      g->ClearTips();
      g->AddPermaTip("Tutorial_CombatPunch", vek);
      self.set(kState, Value(5));
    }
  }
  // Outside the mech's block because this step watches the Vek's tile alone: it ends when no pawn
  // stands there, whether the Vek was pushed or killed. Until then the tile is marked anew on each
  // update.
  if (state(self) == 5) {
    if (b->IsPawnSpace(vek)) {
      b->MarkSpaceSimpleColor(vek, host::COLOR_YELLOW);
    } else {
      g->ClearTips();
      g->AddTip("Tutorial_CombatPush", vek + host::VEC_RIGHT);
      self.set(kState, Value(6));
    }
  }
  if (state(self) == 6 && !g->IsTip()) {
    g->AddInterfaceTip("Tutorial_CombatEnd", kNowhere, true);
    self.set(kState, Value(7));
  }
  int s = state(self);
  // 7 means the lesson is done, and 0 or less that it has not begun; neither holds the turn.
  if (s <= 0 || s == 7) return;
  // Before the mech arrives the lesson waits on the tips alone; after, only
  // while the mech can still get there: a stray move with no undo left, or
  // a mech done for the turn, can never finish it.
  bool lost = s >= 2 && (!can_learn(punch) || (s == 3 && flag(self, kTaughtUndo) && stray && !punch->IsUndoPossible()));
  // A lesson lets go of the turn by no longer making this call. At step 3, for example, a mech on
  // a wrong tile still holds it while an undo is possible, and stops doing so once the undo was
  // taught and is used up.
  if (!lost) g->BlockNextTurn();
}

// Lessons two and three: select the mech (then, for the tank, aim).
void update_select_lesson(World& w, Table& self, const Key& id, bool tank) {
  host::Game* g = game(w, "Mission_Tutorial");
  if (!g) return;
  host::Unit* mech = lesson_unit(w, self, id);
  // The tank ignores a running undo lesson; the artillery waits for it to end.
  if (mech && state(self) == 1 && mech->IsSelected() && (tank || !flag(self, kTeachingUndo))) {
    g->ClearTips();
    if (!g->IsTip()) self.set(kState, Value(2));
  }
  if (mech && tank && state(self) == 2 && mech->GetArmedWeaponId() != 0) {
    // The tip goes on a tile beside the mech: the one above it with a gamepad, the one to its
    // right otherwise.
    Point at = mech->GetSpace() + (w.host().is_gamepad() ? host::VEC_UP : host::VEC_RIGHT);
    g->AddPermaTip("Tutorial_CombatAiming", at);
    self.set(kState, Value(3));
  }
  // Fired or put away, the weapon is no longer armed, and the aiming tip goes in both cases.
  if (mech && tank && state(self) == 3 && mech->GetArmedWeaponId() == 0) {
    g->ClearTips();
    self.set(kState, Value(4));
  }
  // Only the selection holds the turn. From step 2 on the tank's aiming steps are advice, and the
  // player may end the turn without them.
  if (state(self) < 2 && can_learn(mech)) g->BlockNextTurn();
}

void update_mission(World& w, Table& self) {
  host::Game* g = game(w, "Mission_Tutorial");
  host::Board* b = w.board();
  if (!g) return;
  // Settled before the turn's lesson runs, so that the lesson sees the new flags in the same
  // update. The undo lesson ends when its tip is closed, the unit is gone, or there is nothing
  // left to undo, which is also the case once the player has undone the move.
  if (flag(self, kTeachingUndo)) {
    host::Unit* u = b ? b->GetPawn(int_field(self, kUndoPawn)) : nullptr;
    if (!g->IsTip() || !u || !u->IsUndoPossible()) {
      self.set(kTeachingUndo, Value(false));
      self.set(kTaughtUndo, Value(true));
      g->ClearTips();
    }
  }
  int turn = g->GetTurnCount();
  if (g->GetTeamTurn() == host::TEAM_PLAYER) {
    if (turn == 1) call(w, self, kUpdateTurnOne);
    if (turn == 2) call(w, self, kUpdateTurnTwo);
    if (turn == 3) call(w, self, kUpdateTurnThree);
  }
  // The target given at the spawn was the first Firefly's tile, which matters only for the lesson
  // of turn 1.
  if (turn >= 2)
    if (host::Unit* punch = b ? b->GetPawn(int_field(self, kPunchID)) : nullptr) punch->SetPriorityTarget(kNowhere);
  host::Power* power = g->GetPower();
  // The flag keeps the tip from being added again on each update while the power stays at 0.
  if (!flag(self, kGameoverTip) && power && power->GetValue() == 0) {
    g->AddVerticalInterfaceTip("Tutorial_CombatGameover", kNowhere, false);
    self.set(kGameoverTip, Value(true));
  }
}

// Without a board the answer is false, so the objective then counts as not met.
bool vek_gone(World& w) {
  host::Board* b = w.board();
  return b && b->GetEnemyCount() == 0;
}

}  // namespace

void load_missions_mission_tutorial(World& w) {
  w.set_global("TUT_ATTACKS", Value(0));
  w.set_global("TUT_COMBATMECH", Value(1));
  TableRef fields = core::make<Table>(std::initializer_list<std::pair<Key, Value>>{
      {kName, Value("Tutorial")},
      {kMapList, Value(core::make<Table>(std::initializer_list<Value>{Value("tutorial")}))},
      {kMapTags, Value("")},
      {kTurnLimit, Value(7)},
      {kSpawnStartMod, Value(-10)},
      {kUseBonus, Value(false)},
      {kPunchID, Value(host::kNoUnit)},
      {kTankID, Value(host::kNoUnit)},
      {kArtID, Value(host::kNoUnit)},
      {kState, Value(-1)},
      {kTeachingUndo, Value(false)},
      {kTaughtUndo, Value(false)},
      {kGameoverTip, Value(false)},
  });
  for (const TileField& t : kTiles) fields->set(Key(t.field), Value(t.tile));
  TableRef tutorial = New(w, TableRef(w.global_table(kMission)), fields);
  // Deliberately empty, so that the base's own start does not run: the units come from NextTurn,
  // phase by phase.
  def(*tutorial, kStartMission, [](World&, Table&) {});
  def(*tutorial, kNextTurn, [](World& w, Table& self) { next_turn(w, self); });
  def(*tutorial, kUpdateMission, [](World& w, Table& self) { update_mission(w, self); });
  def(*tutorial, kAddUndoTip, [](World& w, Table& self) {
    if (host::Game* g = game(w, "AddUndoTip")) g->AddInterfaceTip("Tutorial_CombatUndo", kNowhere, true);
    self.set(kTeachingUndo, Value(true));
  });
  def(*tutorial, kUpdateTurnOne, [](World& w, Table& self) { update_turn_one(w, self); });
  def(*tutorial, kUpdateTurnTwo, [](World& w, Table& self) { update_select_lesson(w, self, kTankID, true); });
  def(*tutorial, kUpdateTurnThree, [](World& w, Table& self) { update_select_lesson(w, self, kArtID, false); });
  def(*tutorial, kUpdateObjectives, [](World& w, Table&) {
    host::Game* g = game(w, "Mission_Tutorial");
    // The line shows from turn 4 on, when the lessons are over and the last Vek have been sent.
    if (!g || g->GetTurnCount() <= 3) return;
    host::ObjectiveLine line;
    line.id = "Bonus_Simple_Kill";
    line.status = vek_gone(w) ? host::OBJ_COMPLETE : host::OBJ_STANDARD;
    line.category = host::REWARD_REP;
    line.value = 1;
    g->AddObjective(line);
  });
  // Worth 1 when the Vek are gone, failed while any remain.
  def(*tutorial, kGetCompletedObjectives, [](World& w, Table&) {
    auto kill = core::make<host::Objective>("Bonus_Simple_Kill", 1);
    return vek_gone(w) ? Value(kill) : Value(kill->Failed());
  });
  w.set_global("Mission_Tutorial", Value(tutorial));
}

}  // namespace rules
