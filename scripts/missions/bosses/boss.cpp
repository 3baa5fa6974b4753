// `scripts/missions/bosses/boss`: `Mission_Boss`, the base of every boss
// mission. It places one boss at the start and follows it by its pawn id,
// keeps a tower as its only bonus, forbids cracks and closes with "Tower",
// "Success" or "Boss".
//
// A boss counts as killed only when the host still knows it and reports it
// dead: one it could not place has no id here (`BossID` stays -1), and one
// that flew away at the mission's end is gone from the board, so neither a
// full board nor a retreat reads as a killed boss.
#include "scripts/missions/bosses/boss.h"

#include <string>
#include <utility>
#include <vector>

#include "host/objective.h"
#include "host/pawn_factory.h"
#include "scripts/global/pawn.h"
#include "scripts/missions/missions/mission_internal.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace bosses {

namespace {

// Builds the base record that boss missions derive from, and the helpers that write those missions
// and their pawns. StartBoss creates the pawn and stores its id in BossID; later calls look that
// id up on the board to find the boss or decide whether it died. The steps call one another
// through the mission's own methods, so a derived mission can replace one, such as GetBossPawn or
// IsBossDead, and the rest follow it. Loading needs Mission_Infinite first, and the single boss
// modules need Mission_Boss.
const Key kBossPawn("BossPawn"), kBossID("BossID"), kBossText("BossText");
const Key kGetBossPawn("GetBossPawn"), kIsBossDead("IsBossDead"), kStartBoss("StartBoss");
const Key kBlockPawns("BlockPawns"), kAddAsset("AddAsset"), kPawnFactory("PAWN_FACTORY");
const Key kDefaultTeam("DefaultTeam"), kMassive("Massive");

TableRef record_of(Fields fields) { return core::make<Table>(fields); }

// Asks the mission's own IsBossDead instead of calling killed directly. The goo mission replaces
// that method with a count of deaths, and the objective line, the closing status and the completed
// objectives all follow it through here.
bool boss_dead(World& w, Table& self) { return call(w, self, kIsBossDead).truthy(); }

// GetObjectives and GetCompletedObjectives both build their objective here, so the promised and
// the reported one carry the same text and number.
core::Ref<host::Objective> boss_objective(Table& self) {
  return core::make<host::Objective>(text_field(self, kBossText), 1);
}

// Asks GetBossPawn for the type, creates the pawn, places it, and only then records its id. A
// return before that leaves BossID at its default of -1, which killed never reports as a death.
void start(World& w, Table& self) {
  std::string type = call(w, self, kGetBossPawn).to_string();
  host::Board* b = board(w, "StartBoss");
  auto* factory = w.global(kPawnFactory).as<host::PawnFactory>();
  if (!b || !factory) {
    if (!factory) say(w, "StartBoss: no PAWN_FACTORY");
    return;
  }
  core::Ref<host::Unit> boss = factory->CreatePawn(w, type);
  // The creation test must come first, since AddPawn takes the dereferenced pawn. kNoTile as the
  // result means the board had no place for it.
  if (!boss || b->AddPawn(w, *boss) == host::kNoTile) {
    say(w, "StartBoss: the host could not place the boss " + type + "; it cannot be killed in this mission");
    // The failure is written to this mission itself, so no earlier id can stand for a boss that
    // was not placed. The status then ends as "Boss", or as "Tower" if the tower was lost.
    self.set(kBossID, Value(-1));
    return;
  }
  self.set(kBossID, Value(boss->GetId()));
  // The boss counts toward the scorpion limit.
  if (type == "ScorpionBoss") call(w, call(w, self, kGetSpawner), kModifyCount, {Value("Scorpion"), Value(1)});
}

// Shows the tip at the boss's tile in the player's first turn only. NextTurn also runs for other
// turns, so both the team and the turn count are tested, and a boss that is not alive on the board
// gives no tile and no tip.
void first_turn_tip(World& w, Table& self) {
  host::Game* g = w.game();
  if (!g || g->GetTeamTurn() != host::TEAM_PLAYER || g->GetTurnCount() != 1) return;
  Point tile = boss_tile(w, self);
  if (tile == host::kNoTile) return;
  g->AddTutorial("Tutorial_InfoButton", tile);
}

void boss_line(World& w, Table& self) {
  host::Game* g = game(w, "UpdateObjectives");
  if (!g) return;
  host::ObjectiveLine line;
  line.id = text_field(self, kBossText);
  // The base itself names no boss, so it has no boss line.
  if (line.id.empty()) return;
  // A living boss leaves the line open instead of failed; the failed form is made only in
  // GetCompletedObjectives.
  line.status = boss_dead(w, self) ? host::OBJ_COMPLETE : host::OBJ_STANDARD;
  g->AddObjective(line);
}

// The tower is tested before the boss, so a mission that killed its boss but lost the tower still
// closes with "Tower". With the tower standing, the boss alone decides between "Success" and
// "Boss".
std::string status(World& w, Table& self) {
  if (call(w, self, kGetBonusStatus, {Value(BONUS_ASSET), Value(true)}).integer() == host::OBJ_FAILED)
    return "Tower";
  return boss_dead(w, self) ? "Success" : "Boss";
}

// Shown texts of the bosses' records, for rows the text tables do not hold
// yet; a row already there is kept.
struct TextRow {
  const char* id;
  const char* name;
  const char* description;
};
// Each id gives two rows in Weapon_Texts: "BeetleAtkB" becomes "BeetleAtkB_Name" and
// "BeetleAtkB_Description". An id must therefore match its skill record exactly, and the three goo
// attacks need a row each although their words are the same.
constexpr TextRow kSkillTexts[] = {
    {"BeetleAtkB", "Flaming Charge", "Charge forward, setting every tile passed on fire, and strike the first obstacle."},
    {"FireflyAtkB", "Twin Spit", "Launch a projectile forward and another one behind."},
    {"HornetAtkB", "Long Sting", "Sting three tiles in a line."},
    {"ScorpionAtkB", "Web Storm", "Web every adjacent unit, then strike all of them, pushing them away."},
    {"BlobBossAtk", "Engulf", "Smother an adjacent tile, hitting mountains twice, then move onto it unless a mech stands there."},
    {"BlobBossAtkMed", "Engulf", "Smother an adjacent tile, hitting mountains twice, then move onto it unless a mech stands there."},
    {"BlobBossAtkSmall", "Engulf", "Smother an adjacent tile, hitting mountains twice, then move onto it unless a mech stands there."},
    {"SnowBossAtk", "Heavy Artillery", "Fire a shell that damages its target and the tiles on either side."},
    {"SnowBossAtk2", "Heavy Artillery", "Fire a shell that damages its target and the tiles on either side."},
    {"BossHeal", "Boss Heal", "Shield itself now and repair 5 health at its next attack."},
    {"SpiderBoss_Tooltip", "Egg Barrage", "Throws a clutch of eggs around itself after the Vek emerge."},
    {"SpiderlingHatch1", "Hatch", "The egg hatches into a spiderling."},
    {"Jelly_Boss_Tooltip", "Psion Overlord", "All other Vek gain health, regenerate and explode on death while it lives."},
    {"BlobberAtkB", "Volatile Blob", "Lob a blob that bursts on each of the next two turns."},
    {"BlobAtkB", "Bursting Blob", "Damage adjacent tiles and lose 1 health."},
    {"BouncerAtkB", "Wide Swipe", "Hit three tiles across, pushing them, and bounce back."},
    {"BurnbugAtkB", "Burning Hook", "Set fire around itself, then hook a target and pull."},
    {"CentipedeAtkB", "Acid Lance", "Fire acid that splashes beside the target and coats the tiles crossed."},
    {"CrabAtkB", "Fire Volley", "Shell a tile and rain fire on every tile in between."},
    {"DiggerAtkB", "Rock Burst", "Raise rocks around itself, then damage and push adjacent tiles."},
    {"DungAtkB", "Double Boulder", "Drop up to two exploding boulders, then strike."},
    {"LeaperAtkB", "Deadly Leap", "Leap onto a tile, killing whatever stands there and pushing its neighbours."},
    {"MosquitoAtkB", "Deadly Bite", "Web and smoke a target now, then kill it."},
    {"ScarabAtkB", "Pushing Shell", "Shell a tile and push every unit around it away."},
    {"ShamanAtkB", "Greater Totem", "Plant a totem that fires one pushing shot."},
    {"TotemAtkB", "Totem Shot", "Fire one pushing shot, then crumble."},
    {"StarfishAtkB1", "Star Burst", "Strike all four diagonals and push adjacent units away."},
};
// Here the pawn type itself is the key, with no suffix.
constexpr std::pair<const char*, const char*> kPawnTexts[] = {
    {"BlobB", "Volatile Blob"},
    {"BlobberBoss", "Blobber Leader"},
    {"BotBoss2", "Bot Overseer"},
    {"ShamanBoss", "Shaman Leader"},
};

// The edition bosses' objective lines; the leaper's names its sentence itself.
constexpr std::pair<const char*, const char*> kMissionTexts[] = {
    {"Mission_BlobberBoss_Obj", "Destroy the Blobber Leader"},
    {"Mission_BouncerBoss_Obj", "Destroy the Bouncer Leader"},
    {"Mission_BurnbugBoss_Obj", "Destroy the Burnbug Leader"},
    {"Mission_CentipedeBoss_Obj", "Destroy the Centipede Leader"},
    {"Mission_CrabBoss_Obj", "Destroy the Crab Leader"},
    {"Mission_DiggerBoss_Obj", "Destroy the Digger Leader"},
    {"Mission_DungBoss_Obj", "Destroy the Dung Beetle Leader"},
    {"Mission_MosquitoBoss_Obj", "Destroy the Mosquito Leader"},
    {"Mission_ScarabBoss_Obj", "Destroy the Scarab Leader"},
    {"Mission_ShamanBoss_Obj", "Destroy the Shaman Leader"},
    {"Mission_StarfishBoss_Obj", "Destroy the Starfish Leader"},
    {"Destroy the Leaper Leader", "Destroy the Leaper Leader"},
};

// Writes the text only where the table holds no text under that id, so running it again changes
// nothing. A table that is not defined is passed over without a message.
void add_missing_row(World& w, const char* table, const std::string& id, const char* text) {
  Table* t = w.global_table(table);
  if (!t) return;
  if (!t->get(Value(id)).is_text()) t->set(Value(id), Value(text));
}

void add_texts(World& w) {
  for (const TextRow& r : kSkillTexts) {
    add_missing_row(w, "Weapon_Texts", std::string(r.id) + "_Name", r.name);
    add_missing_row(w, "Weapon_Texts", std::string(r.id) + "_Description", r.description);
  }
  for (const auto& [id, name] : kPawnTexts) add_missing_row(w, "Pawn_Texts", id, name);
  for (const auto& [id, line] : kMissionTexts) add_missing_row(w, "Mission_Texts", id, line);
}

}  // namespace

// The fields are set after AddPawn has registered the type, so a field given here wins over the
// enemy team or Massive. The result can be null, and callers that hook methods onto the pawn test
// it first.
TableRef boss_pawn(World& w, std::string_view name, Fields fields) {
  TableRef pawn = AddPawn(w, name, {{kDefaultTeam, host::TEAM_ENEMY}, {kMassive, true}});
  if (pawn)
    for (const auto& [key, value] : fields) pawn->set(key, value);
  return pawn;
}

// Derives the record from Mission_Boss and publishes it as a global under its name. Without the
// base it reports the fact and returns an empty reference, so a caller that adds methods must test
// the result before using it.
TableRef boss_mission(World& w, std::string_view name, Fields fields) {
  Table* base = w.global_table("Mission_Boss");
  if (!base) {
    say(w, std::string(name) + ": Mission_Boss is not defined; the mission is not made");
    return {};
  }
  TableRef m = New(w, TableRef(base), record_of(fields));
  w.set_global(name, Value(m));
  return m;
}

// Goes through the mission's StartBoss method, so a mission that defines its own is respected.
void start_boss(World& w, Table& self) { call(w, self, kStartBoss); }

// BlockPawns gets one argument, a list holding all the kinds, not one argument for each kind.
void block_pawns(World& w, Table& self, const std::vector<const char*>& kinds) {
  TableRef list = core::new_table();
  for (const char* k : kinds) list->push(Value(k));
  call(w, call(w, self, kGetSpawner), kBlockPawns, {Value(list)});
}

// This replaces the StartMission inherited from Mission_Boss, so it has to place the boss itself
// before it bars the kinds.
void start_then_block(Table& mission, std::initializer_list<const char*> kinds) {
  // The kinds are copied into a vector because the array behind an initializer_list ends with the
  // caller's expression, while the method runs much later. Capturing the list itself would leave
  // dangling pointers.
  std::vector<const char*> barred(kinds);
  def(mission, kStartMission, [barred](World& w, Table& self) {
    start_boss(w, self);
    block_pawns(w, self, barred);
  });
}

// Both tests are needed: not being alive is no proof of death for an id the board does not know,
// so GetPawn has to find the unit first.
bool killed(World& w, int id) {
  host::Board* b = w.board();
  return b && b->GetPawn(id) && !b->IsPawnAlive(id);
}

// Reads the id that StartBoss stored. A dead boss gives kNoTile even if its unit is still known to
// the board.
Point boss_tile(World& w, const Table& self) {
  host::Board* b = w.board();
  int id = int_field(self, kBossID);
  return b && b->IsPawnAlive(id) ? b->GetPawnSpace(id) : host::kNoTile;
}

}  // namespace bosses

// If Mission_Infinite is absent, Mission_Boss is never published, and each later boss_mission call
// then reports that and makes nothing.
void load_missions_bosses_boss(World& w) {
  Table* infinite = w.global_table("Mission_Infinite");
  if (!infinite) {
    say(w, "Mission_Boss: Mission_Infinite is not defined; no boss missions");
    return;
  }
  TableRef boss = New(w, TableRef(infinite),
                      bosses::record_of({{"BossPawn", ""},
                                         {"BossID", -1},
                                         {"BossText", ""},
                                         {"BossMission", true},
                                         {"BossGeneric", true},
                                         {"BlockCracks", true}}));
  w.set_global("Mission_Boss", Value(boss));
  bosses::add_texts(w);
  Table& m = *boss;
  // The mission gets a new bonus list of its own, replacing any inherited one, before the tower is
  // asked for through AddAsset.
  def(m, kInitialize, [](World& w, Table& self, Value) {
    self.set(kBonusObjs, Value(core::new_table()));
    call(w, self, bosses::kAddAsset, {Value("Str_Tower")});
  });
  def(m, kGetRewardCount, [](World&, Table&, Value, Value) { return 2; });
  def(m, kGetObjectives, [](World&, Table& self) { return bosses::boss_objective(self); });
  def(m, bosses::kGetBossPawn, [](World&, Table& self) { return self.get(bosses::kBossPawn.str()); });
  // The default rule follows the single pawn in BossID. A mission whose boss is more than one unit
  // has to replace it.
  def(m, bosses::kIsBossDead, [](World& w, Table& self) { return bosses::killed(w, int_field(self, bosses::kBossID)); });
  def(m, kGetCompletedStatus, [](World& w, Table& self) { return bosses::status(w, self); });
  def(m, bosses::kStartBoss, [](World& w, Table& self) { bosses::start(w, self); });
  // A mission with more to do at its start replaces this method and must call start_boss itself,
  // or no boss is placed.
  def(m, kStartMission, [](World& w, Table& self) { bosses::start_boss(w, self); });
  def(m, kNextTurn, [](World& w, Table& self) { bosses::first_turn_tip(w, self); });
  def(m, kUpdateObjectives, [](World& w, Table& self) { bosses::boss_line(w, self); });
  // The same objective is returned as it is for a dead boss, or in its failed form otherwise.
  // Here, unlike in the running line, a living boss counts as a failure.
  def(m, kGetCompletedObjectives, [](World& w, Table& self) -> Value {
    if (text_field(self, bosses::kBossText).empty()) return Value(core::new_table());
    auto o = bosses::boss_objective(self);
    return Value(bosses::boss_dead(w, self) ? o : o->Failed());
  });
}

}  // namespace rules
