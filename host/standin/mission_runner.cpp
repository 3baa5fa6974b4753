#include "host/standin/mission_runner.h"

#include <algorithm>

#include "host/objective.h"
#include "host/services.h"
#include "host/standin/effect_player.h"
#include "host/standin/enemy_ai.h"

namespace host::standin {

namespace {

const core::Key kGAME("GAME"), kGetMission("GetMission"), kCallMethod("CallMethod");

char terrain_char(const Tile& t) {
  switch (t.terrain) {
    case TERRAIN_BUILDING: return t.health > 0 ? 'B' : 'b';
    case TERRAIN_MOUNTAIN: return 'M';
    case TERRAIN_WATER: return 'W';
    case TERRAIN_ACID: return 'A';
    case TERRAIN_LAVA: return 'L';
    case TERRAIN_HOLE: return 'H';
    case TERRAIN_FOREST: return 'F';
    case TERRAIN_SAND: return 'S';
    case TERRAIN_ICE: return 'I';
    case TERRAIN_GROUND: return 'G';
    default: return '.';
  }
}

// Takes a native Objective or any other value, which is printed through its own to_string. An
// Objective with text "Hold", parameters "a" and "b", rep 1 and potential 2 becomes "Hold (a, b):
// 1 of 2".
std::string objective_text(core::World& w, const core::Value& o) {
  if (auto* obj = o.as<Objective>()) {
    std::string s = obj->text;
    if (!obj->param1.empty() || !obj->param2.empty()) s += " (" + obj->param1 + ", " + obj->param2 + ")";
    return s + ": " + std::to_string(obj->rep) + " of " + std::to_string(obj->potential);
  }
  (void)w;
  return o.to_string();
}

}  // namespace

// Every tile starts as road and goes into the free list. take() removes the tile it draws, so no
// tile gets two features. The calls below take 8 + 3 + 2 + 2 = 15 tiles, so the board needs at
// least that many.
void lay_out_battle(core::World& w, Battle& battle) {
  Board& b = battle.board();
  std::vector<Point> free;
  Point size = b.GetSize();
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      b.SetTerrain({x, y}, TERRAIN_ROAD);
      free.push_back({x, y});
    }
  auto take = [&]() {
    size_t i = static_cast<size_t>(w.host().random_int(static_cast<int>(free.size())));
    Point p = free[i];
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(i));
    return p;
  };
  for (int i = 0; i < 8; ++i) b.set_building(take(), i < 2 ? 2 : 1);
  for (int i = 0; i < 3; ++i) b.set_mountain(take());
  for (int i = 0; i < 2; ++i) b.SetTerrain(take(), TERRAIN_WATER);
  for (int i = 0; i < 2; ++i) b.SetTerrain(take(), TERRAIN_FOREST);
}

std::vector<std::string> draw_board(const Board& board) {
  std::vector<std::string> rows;
  Point size = board.GetSize();
  for (int y = 0; y < size.y; ++y) {
    std::string row;
    for (int x = 0; x < size.x; ++x) {
      const Tile* t = board.tile({x, y});
      Unit* u = board.unit_at({x, y});
      // A living unit hides both the spawn mark and the terrain of its tile; under a dead one the
      // tile itself is drawn.
      if (u && !u->dead)
        row += u->mech ? 'm' : u->team == TEAM_ENEMY ? 'v' : 'n';
      else if (t->spawning)
        row += '*';
      else
        row += terrain_char(*t);
    }
    rows.push_back(row);
  }
  return rows;
}

// The squad comes from entries 3, 6 and 9 of the list that getStartingSquad returns. Entries that
// are not text are skipped, so the squad may be shorter than three; the built-in one is used only
// when none was found.
MissionRunner::MissionRunner(core::World& w, Battle& battle, core::Value mission, std::string name, Out out)
    : w_(w), battle_(battle), mission_(std::move(mission)), name_(std::move(name)), out_(std::move(out)) {
  core::Value squad_fn = w_.global(std::string_view("getStartingSquad"));
  if (squad_fn.is_function()) {
    core::Value list = w_.call(squad_fn, {core::Value(0)});
    if (const core::Table* t = list.table())
      for (int i : {3, 6, 9})
        if (t->get(i).is_text()) squad.emplace_back(t->get(i).text());
  }
  if (squad.empty()) squad = {"PunchMech", "TankMech", "ArtiMech"};
}

// Asks GAME again on each call, so the record may differ from one call to the next and should not
// be held across steps. The record given to the constructor serves when there is no name, no
// GetMission, or no table comes back.
core::Value MissionRunner::mission() const {
  if (!name_.empty()) {
    core::Value game = w_.global(kGAME);
    if (game.is_table() && w_.has_method(game, kGetMission.str())) {
      core::Value m = w_.method(game, kGetMission.str(), {core::Value(name_)});
      if (m.is_table()) return m;
    }
  }
  return mission_;
}

core::Value MissionRunner::call(const char* op, std::initializer_list<core::Value> args) {
  return w_.method(mission(), core::Str::intern(op), args);
}

int MissionRunner::turn_limit() { return call("GetTurnLimit").integer(); }

void MissionRunner::play_effects() { EffectPlayer(w_, battle_.board()).play_pending(); }

// The answer is kept until the effects are played, so the last call, the one that answers false,
// still gets its effects and both updates. Reaching the cap is written to the account and the
// mission goes on.
void MissionRunner::repeat(const char* op, const char* what) {
  for (int i = 0; i < kMaxRepeats; ++i) {
    bool more = call(op).truthy();
    update();
    play_effects();
    update();
    if (!more) return;
  }
  write(std::string("  ") + what + ": still not done after " + std::to_string(kMaxRepeats) + " calls; stopped");
}

// The order matters: marks are cleared before BaseUpdate so that those it sets are still there for
// report(), while events are cleared only after it, so BaseUpdate can still read what was counted
// since the last update.
void MissionRunner::update() {
  Board& b = battle_.board();
  Game& g = battle_.game();
  b.flow().marks.clear();
  call("BaseUpdate");
  g.events.clear();
  g.objectives.clear();
  call("BaseObjectives");
  report();
}

// Trace lines are written once and then dropped. Marks and objectives are built into one string
// each and written only when it differs from the last one written, so a steady board adds no
// lines.
void MissionRunner::report() {
  Board& b = battle_.board();
  for (const std::string& line : b.flow().trace) write("  " + line);
  b.flow().trace.clear();
  std::string marks;
  for (const auto& [xy, m] : b.flow().marks) {
    marks += " Point(" + std::to_string(xy.first) + "," + std::to_string(xy.second) + ")";
    if (!m.tooltip.empty()) marks += " " + m.tooltip;
    if (!m.image.empty()) marks += " [" + m.image + "]";
  }
  if (marks != last_marks_) {
    write(marks.empty() ? "  marks: none" : "  marks:" + marks);
    last_marks_ = marks;
  }
  std::string objectives;
  for (const ObjectiveLine& l : battle_.game().objectives) {
    objectives += " | " + l.id;
    if (l.has_params) objectives += " (" + l.param1 + (l.param2.empty() ? "" : ", " + l.param2) + ")";
    objectives += l.status == OBJ_FAILED ? " failed" : l.status == OBJ_COMPLETE ? " complete" : "";
  }
  if (objectives != last_objectives_) {
    // Each entry starts with " | ", so the list " | a | b" loses its first two characters and is
    // written as "  objectives: a | b".
    write(objectives.empty() ? "  objectives: none" : "  objectives:" + objectives.substr(2));
    last_objectives_ = objectives;
  }
}

// Turn and team are set before the first mission call, so its hooks already see turn 0 and the
// enemy's side. BaseDeployment waits until the mechs stand on the board.
void MissionRunner::start() {
  Board& b = battle_.board();
  Game& g = battle_.game();
  g.turn = 0;
  g.team_turn = TEAM_ENEMY;
  write("start: " + call("GetName").to_string() + " (" + call("GetID").to_string() + "), " +
        std::to_string(turn_limit()) + " turns, hazard " + call("GetEnvironment").to_string());
  call("BaseStart");
  EffectPlayer(w_, b).emerge();
  play_effects();
  update();
  // Deployment: columns 1 to 3.
  std::vector<Point> zone;
  for (int x = 1; x <= 3; ++x)
    for (int y = 0; y < b.GetSize().y; ++y)
      if (!b.IsBlocked({x, y}, PATH_GROUND) && !b.tile({x, y})->pod) zone.push_back({x, y});
  for (const std::string& type : squad) {
    if (zone.empty()) break;
    size_t i = static_cast<size_t>(w_.host().random_int(static_cast<int>(zone.size())));
    Point p = zone[i];
    // The tile leaves the zone even if add_mech then fails, so no later mech is tried on it. When
    // the zone runs out, the rest of the squad is left out.
    zone.erase(zone.begin() + static_cast<std::ptrdiff_t>(i));
    if (Unit* u = battle_.add_mech(type, p))
      write("  mech " + type + " #" + std::to_string(u->id) + " deployed at " + p.GetString());
    else
      write("  mech " + type + " could not be deployed");
  }
  call("BaseDeployment");
  update();
  write("board:");
  for (const std::string& row : draw_board(b)) write("  " + row);
}

void MissionRunner::player_phase(int turn) {
  Game& g = battle_.game();
  g.turn = turn;
  g.team_turn = TEAM_PLAYER;
  write("turn " + std::to_string(turn) + ", player: grid power " + std::to_string(g.power->GetValue()) +
        ", enemies " + std::to_string(battle_.board().GetEnemyCount()));
  call("BaseNextTurn");
  update();
  write("  the mechs stand");
}

// Carries out what the previous enemy phase prepared, then prepares the next one. With a limit of
// 5, phases 0 to 4 prepare and phases 1 to 5 carry out; the last prepares nothing, since no phase
// would follow to play it.
void MissionRunner::enemy_phase(int turn) {
  Board& b = battle_.board();
  Game& g = battle_.game();
  g.turn = turn;
  g.team_turn = TEAM_ENEMY;
  write("turn " + std::to_string(turn) + ", enemy");
  call("BaseNextTurn");
  update();
  if (turn > 0) {
    if (call("IsEnvironmentEffect").truthy()) {
      write("  the hazard strikes");
      repeat("ApplyEnvironmentEffect", "ApplyEnvironmentEffect");
    }
    EffectPlayer player(w_, b);
    for (int id : player.queued_owners()) {
      // The saved text serves the account only: an attack with no entry here still fires, just
      // without its line.
      auto what = queued_what_.find(id);
      if (what != queued_what_.end()) write("  queued attack fires: " + what->second);
      player.play_queued(id);
      update();
    }
    // Emptied before the enemies act again, so that the texts of attacks already played do not mix
    // with the new ones.
    queued_what_.clear();
    int emerged = player.emerge();
    if (emerged > 0 || !b.flow().trace.empty()) update();
  }
  if (turn < turn_limit()) {
    EnemyAi(w_, b).act_all([&](const EnemyAction& a) {
      write("  " + a.describe());
      if (a.attacks()) queued_what_[a.id] = a.type + " #" + std::to_string(a.id) + " " + a.weapon + " at " + a.target.GetString();
      update();
    });
    repeat("PlanEnvironment", "PlanEnvironment");
    call("UpdateSpawning");
    update();
  }
}

MissionResult MissionRunner::finish() {
  MissionResult r;
  write("end");
  // A blocked end gets an update and is asked again, up to kMaxRepeats times; after that the
  // mission is ended all the same.
  for (int i = 0; i < kMaxRepeats && call("IsEndBlocked").truthy(); ++i) update();
  call("MissionEnd");
  update();
  play_effects();
  update();
  core::Value done = call("BaseCompletedObjectives");
  if (const core::Table* t = done.table())
    for (const core::Value& o : t->list()) r.objectives.push_back(objective_text(w_, o));
  for (const std::string& o : r.objectives) write("  objective " + o);
  r.status = call("GetCompletedStatus").to_string();
  write("  status: " + r.status);
  r.closing = call("GetCeoClosing", {core::Value(battle_.game().corp.ceo_personality)}).to_string();
  write("  CEO: " + r.closing);
  // Read after MissionEnd and its updates, so events raised while ending are included.
  r.pop_events = battle_.board().flow().pop_events;
  core::Value texts = w_.global(std::string_view("GetPopulationTexts"));
  for (const std::string& e : r.pop_events) {
    std::string line = texts.is_function() ? w_.call(texts, {core::Value(e), core::Value(1)}).to_string() : "";
    write("  closing " + e + (line.empty() ? "" : ": " + line));
  }
  r.next_phase = call("IsNextPhase").truthy();
  if (r.next_phase) write("  next phase: " + call("GetNextPhase").to_string());
  return r;
}

// The grid is checked only after an enemy phase, so the turn that brings it down is played out and
// counted: a loss in turn 3 of 5 gives turns = 3 and grid_down = true. finish() runs in either
// case, and as it returns a fresh result, these two fields are filled in afterwards.
MissionResult MissionRunner::play() {
  start();
  enemy_phase(0);
  int limit = turn_limit();
  int played = 0;
  bool down = false;
  for (int t = 1; t <= limit && !down; ++t) {
    player_phase(t);
    enemy_phase(t);
    played = t;
    down = battle_.game().power->GetValue() <= 0;
  }
  if (down) write("the grid is down: the game is lost");
  MissionResult r = finish();
  r.turns = played;
  r.grid_down = down;
  write("board:");
  for (const std::string& row : draw_board(battle_.board())) write("  " + row);
  return r;
}

}  // namespace host::standin
