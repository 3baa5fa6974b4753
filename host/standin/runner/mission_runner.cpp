#include "host/standin/runner/mission_runner.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "host/objective.h"
#include "host/services.h"
#include "host/standin/effect_player.h"
#include "host/standin/enemy_ai.h"
#include "maps/maphelper.h"

namespace host::standin {

namespace {

const core::Key kGAME("GAME"), kGetMission("GetMission"), kCallMethod("CallMethod"), kMapList("MAP_LIST"),
    kTags("tags");

bool has_text(const core::Table* list, std::string_view text) {
  if (!list) return false;
  for (const core::Value& v : list->list())
    if (v.is_text() && v.text() == text) return true;
  return false;
}

// Registered maps tagged `tag` for the sector, in registration order, that
// the vetoes leave.
std::vector<const MapData*> tagged_maps(core::World& w, std::string_view tag, const std::string& sector,
                                        const core::Table* vetoes) {
  std::vector<const MapData*> out;
  const core::Table* list = w.global_table(kMapList);
  if (!list) return out;
  for (const core::Value& v : list->list()) {
    if (!v.is_text() || has_text(vetoes, v.text())) continue;
    const MapData* m = find_map(v.text());
    const core::Table* record = w.global_table(v.text());
    const core::Table* tags = record ? record->get(kTags.str()).table() : nullptr;
    if (!m || !has_text(tags, tag)) continue;
    if (!sector.empty() && !has_text(tags, sector) && !has_text(tags, "any_sector")) continue;
    out.push_back(m);
  }
  return out;
}

char terrain_char(const Tile& t) {
  switch (t.terrain) {
    case TERRAIN_BUILDING: return t.health > 0 ? 'B' : 'b';
    case TERRAIN_MOUNTAIN: return 'M';
    case TERRAIN_WATER: return t.lava ? 'L' : t.acid ? 'A' : 'W';
    case TERRAIN_HOLE: return 'H';
    case TERRAIN_FOREST: return 'F';
    case TERRAIN_SAND: return 'S';
    case TERRAIN_ICE: return 'I';
    case TERRAIN_GROUND: return 'G';
    default: return '.';
  }
}

std::string objective_text(core::World& w, const core::Value& o) {
  if (auto* obj = o.as<Objective>()) {
    std::string s = obj->text;
    if (!obj->param1.empty() || !obj->param2.empty()) s += " (" + obj->param1 + ", " + obj->param2 + ")";
    return s + ": " + std::to_string(obj->rep) + " of " + std::to_string(obj->potential);
  }
  (void)w;
  return o.to_string();
}

// Tiles that the effects waiting on the board will take: a unit placed, a
// structure raised or a kill dealt there.
std::set<std::pair<int, int>> taken_by_effects(const Board& b) {
  std::set<std::pair<int, int>> out;
  for (const auto& fx : b.pending_effects())
    for (const EventList* list : {&fx->effect, &fx->q_effect})
      for (const EffectEvent& e : *list) {
        const SpaceDamageFields& d = e.damage;
        if (!b.on_board(d.loc)) continue;
        if (!d.sPawn.empty() || d.iTerrain == TERRAIN_BUILDING || d.iTerrain == TERRAIN_MOUNTAIN ||
            d.iDamage == DAMAGE_DEATH)
          out.insert({d.loc.x, d.loc.y});
      }
  return out;
}

core::Value call_global(core::World& w, const char* name, std::initializer_list<core::Value> args) {
  core::Value f = w.global(name);
  return f.is_function() ? w.call(f, args) : core::Value();
}

// The squad's pilots: the stand-in has no hangar, so the mechs are crewed
// in order by three of the base pilots, who then speak their lines.
void crew(core::World& w, Unit& u, size_t k) {
  static const char* const kCrew[] = {"Pilot_Original", "Pilot_Soldier", "Pilot_Youth"};
  const core::Table* pilot = w.global_table(kCrew[k % std::size(kCrew)]);
  if (!pilot || !u.personality.empty()) return;
  core::Value personality = pilot->get("Personality");
  if (personality.is_text()) u.personality = std::string(personality.text());
  core::Value name = call_global(w, "GetText", {pilot->get("Name")});
  if (name.is_text() && u.pilot_name.empty()) u.pilot_name = std::string(name.text());
}

// Whether a line names the unit ("#1" is not "#12").
bool names_unit(const std::vector<std::string>& lines, const Unit& u) {
  const std::string name = who(u);
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
    for (size_t at = l.find(name); at != l.npos; at = l.find(name, at + 1)) {
      const size_t end = at + name.size();
      if (end == l.size() || !std::isdigit(static_cast<unsigned char>(l[end]))) return true;
    }
    return false;
  });
}

}  // namespace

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
      if (u && !u->dead)
        row += u->mech ? 'm' : u->team == TEAM_ENEMY ? 'v' : 'n';
      else if (t->spawning)
        row += '*';
      else if (t->fire)
        row += '^';
      else
        row += terrain_char(*t);
    }
    rows.push_back(row);
  }
  return rows;
}

const MapData* choose_map(core::World& w, const core::Value& mission, const std::string& sector_tag) {
  if (!mission.is_table()) return nullptr;
  core::Value named = w.has_method(mission, core::Str::intern("GetMap")) ? w.method(mission, "GetMap", {}) : core::Value();
  if (named.is_text() && !named.text().empty()) {
    if (const MapData* m = find_map(named.text())) return m;
    w.log("map " + named.to_string() + " of the mission's MapList is not a stand-in map; choosing by tag");
  }
  core::Value tag = w.has_method(mission, core::Str::intern("GetMapTag")) ? w.method(mission, "GetMapTag", {}) : core::Value();
  std::string wanted = tag.is_text() && !tag.text().empty() ? std::string(tag.text()) : "generic";
  const core::Table* vetoes = mission.table()->get("MapVetoes").table();
  std::vector<const MapData*> found = tagged_maps(w, wanted, sector_tag, vetoes);
  if (found.empty() && wanted != "generic") {
    w.log("no stand-in map is tagged \"" + wanted + "\"; playing a generic one");
    found = tagged_maps(w, "generic", sector_tag, vetoes);
  }
  if (found.empty()) return nullptr;
  int k = w.host().random_int(static_cast<int>(found.size()));
  return found[static_cast<size_t>(std::clamp(k, 0, static_cast<int>(found.size()) - 1))];
}

MissionRunner::MissionRunner(core::World& w, Battle& battle, core::Value mission, std::string name, Out out)
    : w_(w),
      battle_(battle),
      mission_(std::move(mission)),
      name_(std::move(name)),
      out_(std::move(out)),
      player_(std::make_unique<Player>(w, battle.board())) {
  core::Value squad_fn = w_.global(std::string_view("getStartingSquad"));
  if (squad_fn.is_function()) {
    core::Value list = w_.call(squad_fn, {core::Value(0)});
    if (const core::Table* t = list.table()) {
      for (int i : {3, 6, 9})
        if (t->get(i).is_text()) squad.emplace_back(t->get(i).text());
      // The squad's display name, which lines fill in for "#squad".
      core::Value name = call_global(w_, "GetText", {t->get(1)});
      if (battle.game().squad.empty() && name.is_text()) battle.game().squad = std::string(name.text());
    }
  }
  if (squad.empty()) squad = {"PunchMech", "TankMech", "ArtiMech"};
  player_->mission = [this] { return this->mission(); };
}

Player& MissionRunner::player() { return *player_; }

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

void MissionRunner::play_effects() {
  Board& b = battle_.board();
  // A unit sent aside while these play keeps off what they will take.
  b.reserved = taken_by_effects(b);
  EffectPlayer(w_, b).play_pending();
  b.reserved.clear();
}

void MissionRunner::settle() {
  play_effects();
  update();
  // What the update handed over (a dam's flood once the dam falls) lands
  // before the next unit acts, as the player's look-ahead has it.
  if (!battle_.board().pending_effects().empty()) {
    play_effects();
    update();
  }
}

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

void MissionRunner::update() {
  Board& b = battle_.board();
  Game& g = battle_.game();
  b.flow().marks.clear();
  call("BaseUpdate");
  g.begin_update();
  call("BaseObjectives");
  report();
}

void MissionRunner::report_units(const std::vector<std::string>& traced) {
  // Deaths the effect player traced are not written twice; these are the
  // ones that came another way (a script's Kill, a removal).
  auto told = [&](const std::string& name, const char* what) {
    return std::any_of(traced.begin(), traced.end(),
                       [&](const std::string& l) { return l.rfind(name + what, 0) == 0; });
  };
  std::set<int> now;
  for (const auto& u : battle_.board().units()) {
    if (!u->dead && u->placed()) {
      now.insert(u->id);
      // One set down another way (a mission's AddPawn, a wreck in place of
      // what it was) is told as the effect player tells its placements.
      if (started_ && !alive_.count(u->id) && !names_unit(traced, *u))
        write("  " + who(*u) + " placed at " + u->space.GetString());
      continue;
    }
    const std::string name = who(*u);
    if (alive_.count(u->id) && !told(name, " dies") && !told(name, " leaves the board"))
      write("  " + name + (u->dead ? " dies" : " leaves the board") +
            (u->space != kNoTile ? " at " + u->space.GetString() : ""));
  }
  for (int id : alive_) {
    std::string tag = " #" + std::to_string(id) + " leaves the board";
    bool traced_leave = std::any_of(traced.begin(), traced.end(), [&](const std::string& l) { return l.find(tag) != l.npos; });
    if (!battle_.board().unit(id) && !now.count(id) && !traced_leave) write("  unit" + tag);
  }
  alive_ = std::move(now);
}

void MissionRunner::report_ground(const std::vector<std::string>& traced) {
  const Board& b = battle_.board();
  const Point size = b.GetSize();
  std::vector<Ground> now;
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) now.push_back(ground(*b.tile({x, y})));
  if (started_ && ground_.size() == now.size())
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x) {
        const size_t i = static_cast<size_t>(y * size.x + x);
        if (now[i] == ground_[i]) continue;
        const Point p{x, y};
        // The effect player's lines of the tile (a structure's fall, sand
        // smoked, a crack broken, water frozen) already tell it.
        const std::string line = ground_told(*b.tile(p), p);
        const std::string at = " at " + p.GetString() + " ";
        const bool told = std::any_of(traced.begin(), traced.end(), [&](const std::string& l) {
          if (l == line || l.rfind("a building is raised at " + p.GetString(), 0) == 0 ||
              l.rfind("a mountain is raised at " + p.GetString(), 0) == 0)
            return true;
          for (const char* what : {"the tile", "the mountain", "the building", "the sand", "the cracked tile", "the water"})
            if (l.rfind(what + at, 0) == 0) return true;
          return false;
        });
        if (!told && (now[i].standing || now[i].terrain != TERRAIN_BUILDING)) write("  " + line);
      }
  // A structure told destroyed that stands again by the update's end was
  // raised again within it.
  if (started_)
    for (size_t i = 0; i < traced.size(); ++i) {
      const std::string& l = traced[i];
      if (l.size() < 13 || l.compare(l.size() - 13, 13, " is destroyed") != 0) continue;
      for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
          const Point p{x, y};
          const std::string at = p.GetString();
          if (l != "the mountain at " + at + " is destroyed" &&
              l.rfind("the building at " + at + " takes ", 0) != 0)
            continue;
          if (!b.IsBuilding(p) && !b.IsTerrain(p, TERRAIN_MOUNTAIN)) continue;
          const std::string raised = ground_told(*b.tile(p), p);
          if (std::find(traced.begin() + static_cast<std::ptrdiff_t>(i), traced.end(), raised) == traced.end())
            write("  " + raised);
        }
    }
  ground_ = std::move(now);
}

void MissionRunner::report() {
  Board& b = battle_.board();
  std::vector<std::string> traced = std::exchange(b.flow().trace, {});
  for (const std::string& line : traced) write("  " + line);
  const std::vector<std::string>& shown = battle_.game().log;
  for (; game_log_seen_ < shown.size(); ++game_log_seen_) write("  " + shown[game_log_seen_]);
  report_units(traced);
  report_ground(traced);
  std::string marks;
  for (const auto& [xy, m] : b.flow().marks) {
    marks += " Point(" + std::to_string(xy.first) + "," + std::to_string(xy.second) + ")";
    if (!m.tooltip.empty()) marks += " " + m.tooltip;
    if (m.flag == EFFECT_DEADLY) marks += " (deadly)";
    if (!m.image.empty()) marks += " [" + m.image + "]";
  }
  if (marks != last_marks_) {
    write(marks.empty() ? "  marks: none" : "  marks:" + marks);
    last_marks_ = marks;
  }
  std::string dangerous, icons;
  for (int x = 0; x < b.GetSize().x; ++x)
    for (int y = 0; y < b.GetSize().y; ++y) {
      if (b.IsDangerous({x, y})) dangerous += " " + Point(x, y).GetString();
      if (!b.tile({x, y})->icon.empty()) icons += " " + Point(x, y).GetString() + " " + b.tile({x, y})->icon;
    }
  if (dangerous != last_dangerous_) {
    write(dangerous.empty() ? "  dangerous tiles: none" : "  dangerous tiles:" + dangerous);
    last_dangerous_ = dangerous;
  }
  if (icons != last_icons_) {
    write(icons.empty() ? "  terrain icons: none" : "  terrain icons:" + icons);
    last_icons_ = icons;
  }
  std::string objectives;
  for (const ObjectiveLine& l : battle_.game().objectives) {
    objectives += " | " + l.id;
    if (l.has_params) objectives += " (" + l.param1 + (l.param2.empty() ? "" : ", " + l.param2) + ")";
    objectives += " \"" + objective_line_text(w_, l) + "\"";
    objectives += l.status == OBJ_FAILED ? " failed" : l.status == OBJ_COMPLETE ? " complete" : "";
  }
  // Once the battle is judged its closing objectives stand; the retreat
  // that follows changes no line.
  if (!judged_ && objectives != last_objectives_) {
    write(objectives.empty() ? "  objectives: none" : "  objectives:" + objectives.substr(2));
    last_objectives_ = objectives;
  }
  int limit = turn_limit();
  if (last_turn_limit_ >= 0 && limit != last_turn_limit_)
    write("  TurnLimit " + std::to_string(last_turn_limit_) + " -> " + std::to_string(limit));
  last_turn_limit_ = limit;
}

void MissionRunner::deploy() {
  Board& b = battle_.board();
  std::set<std::pair<int, int>> taken = taken_by_effects(b);
  auto free = [&](Point p) {
    return b.IsValid(p) && !b.IsBlocked(p, PATH_GROUND) && !b.tile(p)->pod && !b.IsSpawning(p) &&
           b.spawn_block(p) == 0 && !taken.count({p.x, p.y});
  };
  std::vector<Point> zone;
  for (Point p : b.GetZone("deployment"))
    if (free(p)) zone.push_back(p);
  if (zone.empty())
    for (int x = 1; x <= 3; ++x)
      for (int y = 0; y < b.GetSize().y; ++y)
        if (free({x, y})) zone.push_back({x, y});
  for (size_t k = 0; k < squad.size(); ++k) {
    const std::string& type = squad[k];
    if (zone.empty()) {
      write("  mech " + type + " could not be deployed: no free tile");
      continue;
    }
    size_t i = static_cast<size_t>(w_.host().random_int(static_cast<int>(zone.size())));
    Point p = zone[std::min(i, zone.size() - 1)];
    // The player sets the mech down where the Vek's first aims cost the least.
    if (options.player) p = player_->deployment(zone, p, [&](Point at) { return battle_.add_mech(type, at); });
    zone.erase(std::find(zone.begin(), zone.end(), p));
    Unit* u = battle_.add_mech(type, p);
    if (!u) {
      write("  mech " + type + " could not be deployed");
      continue;
    }
    crew(w_, *u, k);
    if (k < options.squad_health.size()) u->health = std::clamp(options.squad_health[k], 1, u->max_health);
    auto armed = options.weapons.find(u->id);
    if (armed != options.weapons.end()) Player::arm(*u, armed->second);
    std::string weapons;
    for (const std::string& n : player_->weapons(*u)) weapons += (weapons.empty() ? "" : ", ") + n;
    write("  mech " + who(*u) + " deployed at " + p.GetString() + ", health " +
          std::to_string(u->health) + (weapons.empty() ? "" : ", weapons " + weapons));
  }
}

void MissionRunner::start() {
  Board& b = battle_.board();
  Game& g = battle_.game();
  g.turn = 0;
  g.team_turn = TEAM_ENEMY;
  if (options.choose_map) {
    if (const MapData* m = choose_map(w_, mission(), options.sector_tag)) {
      lay_out_map(w_, battle_, *m);
      map_ = m->name;
    } else {
      w_.log("no stand-in map fits; a random layout");
      lay_out_battle(w_, battle_);
    }
  }
  write("start: " + call("GetName").to_string() + " (" + call("GetID").to_string() + "), " +
        std::to_string(turn_limit()) + " turns, hazard " + call("GetEnvironment").to_string() +
        (map_.empty() ? "" : ", map " + map_));
  last_turn_limit_ = turn_limit();
  call("BaseStart");
  // The effects the start handed over play once the squad stands, since a
  // later phase's start moves the mechs it carried over; the starting Vek
  // emerge after them, so what they placed (the final battle's bomb) blocks
  // a Vek drawn for its tile.
  if (options.deploy_mechs) deploy();
  play_effects();
  EffectPlayer(w_, b).emerge();
  update();
  call("BaseDeployment");
  update();
  tell_untold_units();
  write("board:");
  for (const std::string& row : draw_board(b)) write("  " + row);
  started_ = true;
  start_lines_.clear();
}

void MissionRunner::tell_untold_units() {
  for (const auto& u : battle_.board().units()) {
    if (u->dead || !u->placed()) continue;
    if (names_unit(start_lines_, *u)) continue;
    // What the mission gave it before it stood there (the stasis bots' ice)
    // is told with it, so its first turn follows from the log.
    std::string with;
    for (auto [on, what] : {std::pair{u->frozen, "frozen"}, std::pair{u->shield, "shielded"},
                            std::pair{u->acid, "coated in A.C.I.D."}, std::pair{u->fire, "on fire"}})
      if (on) with += std::string(", ") + what;
    write("  " + who(*u) + " stands at " + u->space.GetString() + with);
  }
}

void MissionRunner::player_phase(int turn) {
  Game& g = battle_.game();
  g.turn = turn;
  g.team_turn = TEAM_PLAYER;
  g.dismiss_tips();
  write("turn " + std::to_string(turn) + ", player: grid power " + std::to_string(g.power->GetValue()) +
        ", enemies " + std::to_string(battle_.board().GetEnemyCount()));
  EffectPlayer(w_, battle_.board()).burn(TEAM_PLAYER);
  call("BaseNextTurn");
  update();
  // What the turn's start handed over (the final battle's falling pylons)
  // lands on the board as the hook saw it.
  play_effects();
  update();
  if (!options.player) {
    write("  the mechs stand");
    return;
  }
  player_->act_all([&](const PlayerAction& a) {
    write("  " + a.describe());
    settle();
  });
}

void MissionRunner::enemy_phase(int turn) {
  Board& b = battle_.board();
  Game& g = battle_.game();
  g.turn = turn;
  g.team_turn = TEAM_ENEMY;
  g.dismiss_tips();
  write("turn " + std::to_string(turn) + ", enemy");
  if (turn > 0) EffectPlayer(w_, b).burn(TEAM_ENEMY);
  call("BaseNextTurn");
  update();
  // What the turn's start handed over (the final battle's falling pylons)
  // lands on the board as the hook saw it.
  play_effects();
  update();
  if (call("IsEnvironmentEffect").truthy()) {
    write("  the hazard strikes");
    repeat("ApplyEnvironmentEffect", "ApplyEnvironmentEffect");
    if (grid_down()) return;
  }
  if (turn > 0) {
    EffectPlayer player(w_, b);
    for (int id : player.queued_owners()) {
      auto what = queued_what_.find(id);
      auto q = b.flow().queued.find(id);
      // A unit gone, frozen or in smoke does not fire: the effect player says its attack is dropped.
      // (An earlier attack this phase may have called it off already.)
      if (what != queued_what_.end() && q != b.flow().queued.end() && player.drop_reason(id).empty()) {
        // The attack goes with its unit: one pushed since it aimed fires as far off as it was moved.
        auto [who, aimed] = what->second;
        const Unit* u = b.unit(id);
        Point shift = u->space - q->second.from;
        // One turned around fires at the mirror of its aim.
        const Point target = q->second.turned ? q->second.from + (q->second.from - aimed) : aimed;
        std::string at = (target + shift).GetString();
        if (q->second.turned)
          at += " (aimed at " + aimed.GetString() + ", turned around" + (shift != Point{0, 0} ? ", moved with it)" : ")");
        else if (shift != Point{0, 0})
          at += " (aimed at " + aimed.GetString() + ", moved with it)";
        // Where its hits land, when that is not the tile it fires at (a
        // burnbug's line runs on to the first thing in it).
        std::vector<Point> hits;
        for (const EffectEvent& e : q->second.events.events()) {
          if (!event_has_tile(e.kind) || e.IsMovement()) continue;
          if (!damage_kills(e.damage.iDamage) && damage_dealt(e.damage.iDamage) == 0) continue;
          const Point p = e.damage.loc + shift;
          if (b.IsValid(p) && std::find(hits.begin(), hits.end(), p) == hits.end()) hits.push_back(p);
        }
        if (!hits.empty() && hits != std::vector<Point>{target + shift}) {
          at += ", striking";
          for (Point p : hits) at += " " + p.GetString();
        }
        write("  queued attack fires: " + who + " at " + at);
      }
      player.play_queued(id);
      play_effects();
      update();
      if (grid_down()) return;
    }
    queued_what_.clear();
    int emerged = player.emerge();
    // What the mission hands over as they come out (a bomb dropped again)
    // lands before any Vek acts, on the board it was chosen on.
    if (emerged > 0 || !b.flow().trace.empty()) settle();
  }
  if (turn < turn_limit()) {
    EnemyAi(w_, b).act_all([&](const EnemyAction& a) {
      write("  " + a.describe());
      if (a.attacks()) queued_what_[a.id] = {a.type + " #" + std::to_string(a.id) + " " + a.weapon, a.target};
      settle();
    });
    repeat("PlanEnvironment", "PlanEnvironment");
    call("UpdateSpawning");
    // What it handed over (a boss's thrown eggs) lands before the turn ends.
    play_effects();
    update();
  }
}

bool MissionRunner::board_clear() {
  Board& b = battle_.board();
  return b.GetEnemyCount() == 0 && b.flow().pending.empty();
}

bool MissionRunner::grid_down() const {
  const Game& g = battle_.game();
  return g.power && g.power->GetValue() <= 0;
}

MissionResult MissionRunner::finish() {
  MissionResult r;
  r.map = map_;
  for (int id = 0; id < 3; ++id) {
    Unit* u = battle_.board().unit(id);
    r.squad_health.push_back(u && u->mech && !u->dead ? u->health : 0);
  }
  if (grid_down()) {
    // The game is over: nothing of the mission's own end runs.
    r.grid_down = true;
    r.result = "lost: the grid is down";
    close(r);
    return r;
  }
  write("end");
  // The closing effect (the retreat) is built now and plays once the
  // battle is judged, on the board as it ended.
  call("MissionEnd");
  core::Value done = call("BaseCompletedObjectives");
  if (const core::Table* t = done.table())
    for (const core::Value& o : t->list()) r.objectives.push_back(objective_text(w_, o));
  for (const std::string& o : r.objectives) write("  objective " + o);
  r.status = call("GetCompletedStatus").to_string();
  write("  closing status: " + r.status);
  r.closing = call("GetCeoClosing", {core::Value(battle_.game().corp.ceo_personality)}).to_string();
  // A line id is shown as its text, tags filled; a text of its own as it is.
  core::Value text = call_global(w_, "GetDialogText", {core::Value(r.closing), core::Value(0)});
  write("  CEO: " + (text.is_text() && !text.text().empty() ? std::string(text.text()) : r.closing));
  judged_ = true;
  update();
  play_effects();
  update();
  r.pop_events = battle_.board().flow().pop_events;
  core::Value texts = w_.global(std::string_view("GetPopulationTexts"));
  for (const std::string& e : r.pop_events) {
    std::string line = texts.is_function() ? w_.call(texts, {core::Value(e), core::Value(1)}).to_string() : "";
    write("  closing " + e + (line.empty() ? "" : ": " + line));
  }
  r.next_phase = call("IsNextPhase").truthy();
  if (r.next_phase) write("  next phase: " + call("GetNextPhase").to_string());
  r.result = r.status == "Success" ? "won" : "not won: " + r.status;
  close(r);
  return r;
}

void MissionRunner::close(const MissionResult& r) {
  write("board:");
  for (const std::string& row : draw_board(battle_.board())) write("  " + row);
  // Only the battle's last phase says how the battle went.
  write((r.next_phase ? "phase result: " : "result: ") + r.result);
}

MissionResult MissionRunner::play() {
  start();
  enemy_phase(0);
  int played = 0;
  bool early = false;
  for (int t = 1; t <= turn_limit() && !grid_down(); ++t) {
    played = t;
    player_phase(t);
    if (grid_down()) break;
    enemy_phase(t);
    if (grid_down()) break;
    if (t < turn_limit() && board_clear() && !call("IsEndBlocked").truthy()) {
      write("no enemy is left after turn " + std::to_string(t) + " of " + std::to_string(turn_limit()) +
            ": the battle ends early");
      early = true;
      break;
    }
  }
  bool down = grid_down();
  if (down) write("the grid is down: the game is lost");
  if (!down && !early && call("IsEndBlocked").truthy())
    write("the mission still blocks its end (IsEndBlocked) at the turn limit; the battle ends");
  MissionResult r = finish();
  r.turns = played;
  r.ended_early = early;
  return r;
}

}  // namespace host::standin
