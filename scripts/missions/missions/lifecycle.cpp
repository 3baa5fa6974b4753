// The mission lifecycle: the wrappers the engine host calls on a mission,
// the subclass hooks they call in a fixed order, the mission end, and the
// making and reloading of missions.
#include <algorithm>
#include <vector>

#include "host/services.h"
#include "scripts/battle_bounds.h"
#include "scripts/missions/missions/mission_internal.h"

namespace rules::missions {

namespace {

// Carries a mission from creation through battle to the evacuation. CreateMission derives an
// instance from a named class and initializes it; the Base wrappers then do the shared work and
// hand over to the subclass hook. Progress lives in fields of the mission table, such as the live
// hazard, the starting grid power and the event counters, which the bonus operations read.
// ReloadMissions ties saved tables back to their classes before they are used again.
const Key kMissionTutorial("Mission_Tutorial"), kActiveTutorial("Mission_ActiveTutorial");
const Key kEnvNull("Env_Null"), kTileTooltips("TILE_TOOLTIPS"), kGAME("GAME"), kGetSpawnList("GetSpawnList");
const Key kMaxLevel("max_level");

// Draws over an island's spawn list that find no family with an Alpha form
// give up after this many tries.
constexpr int kHardModDraws = 100;

// The hazard class named by `name`, or the base (logged) when the name is
// no hazard class.
TableRef hazard_class(World& w, const Value& name, std::string_view from) {
  Table* base = w.global_table(kEnvironmentClass);
  Value cls = name.is_text() ? w.global(name.text()) : Value();
  // The name may belong to a global of another kind, so its descent from the base is checked
  // before it is used as a class.
  if (derives_from(cls, base)) return TableRef(cls.table());
  say(w, std::string(from) + ": \"" + name.to_string() + "\" names no hazard class; using Environment");
  return TableRef(base);
}

Value live_hazard(Table& self) { return self.get(kLiveEnvironment.str()); }

// Readers of the limit go through here, so IsFinalTurn, PlanEnvironment and reloading work with
// the same held value.
int turn_limit(World& w, const Table& self) { return held_field(w, self, kTurnLimit, 1, kBattleTurns); }

int grid_power(World& w) {
  host::Game* g = w.game();
  host::Power* p = g ? g->GetPower() : nullptr;
  return p ? p->GetValue() : 0;
}

void base_start(World& w, Table& self) {
  // A new table per mission keeps the voiced events of one mission from silencing another's.
  self.set(kVoiceEvents, Value(core::new_table()));
  std::string asset = text_field(self, kAssetId);
  if (!asset.empty()) {
    const Table* record = w.global_table(asset);
    if (!record) {
      say(w, "BaseStart: no asset building record \"" + asset + "\"");
    } else if (host::Board* b = board(w, "BaseStart")) {
      Point tile = b->AddUniqueBuilding(w, text_field(*record, kImage));
      // AssetLoc is left unset when no tile was found. The asset condition and BaseUpdate both
      // test for a point before using it.
      if (tile != host::kNoTile) self.set(kAssetLoc, Value(tile));
    }
  }
  // The order from here on matters. The hazard exists before StartMission, so the hook can reach
  // it, and debris looks for free tiles after the mission has placed its own pieces. The starting
  // pawns come last, once the difficulty setup has adjusted the spawner.
  TableRef cls = hazard_class(w, self.get(kEnvironment.str()), "BaseStart");
  TableRef live = New(w, cls);
  self.set(kLiveEnvironment, Value(live));
  call(w, *live, kStart);
  call(w, self, kStartMission);
  call(w, self, kSetupDiffMod);
  for (const Value& b : entries(self, kBonusObjs))
    if (b.integer() == BONUS_DEBRIS) call(w, self, kAddDebris);
  call(w, self, kSpawnPawns, {call(w, self, kGetStartingPawns)});
}

void setup_easy(World& w) {
  host::Board* b = board(w, "SetupDiffMod");
  if (!b) return;
  TableRef buildings = core::new_table();
  for (Point p : b->GetBuildings()) buildings->push(Value(p));
  // Shields up to three buildings, fewer if the board has fewer. Each is removed from the list
  // when drawn, so the same entry is not shielded twice.
  for (int i = 0; i < 3 && buildings->length() > 0; ++i) {
    host::SpaceDamageFields shield;
    shield.loc = random_removal(w, *buildings).point();
    shield.iShield = 1;
    b->DamageSpace(w, shield);
  }
}

void setup_hard(World& w, Table& self) {
  Value list = call(w, w.global(kGAME), kGetSpawnList);
  const Table* families = list.table();
  Value spawner = call(w, self, kGetSpawner);
  const Table* spawner_t = spawner.table();
  const Table* max_level = spawner_t ? spawner_t->get(kMaxLevel.str()).table() : nullptr;
  auto has_alpha = [&](const Value& family) {
    // Only a max_level of exactly 1 rules out an Alpha form. A family without an entry, or a
    // spawner without the table, counts as having one.
    return !(max_level && max_level->get(family).is_number() && max_level->get(family).number() == 1);
  };
  // A list with no Alpha form among its families would be drawn from forever.
  bool any = false;
  if (families)
    for (const Value& f : families->list()) any = any || (f.is_text() && has_alpha(f));
  if (!any) {
    say(w, "SetupDiffMod: the island's spawn list has no family with an Alpha form; no Alpha added");
    return;
  }
  Value family;
  // Families without an Alpha form are drawn too and simply retried. The bound ends the loop even
  // if the suitable ones never come up.
  for (int i = 0; i < kHardModDraws && family.is_nil(); ++i) {
    Value drawn = random_element(w, *families);
    if (drawn.is_text() && has_alpha(drawn)) family = drawn;
  }
  if (family.is_nil()) {
    say(w, "SetupDiffMod: no family with an Alpha form drawn in " + std::to_string(kHardModDraws) + " draws");
    return;
  }
  // The spawner is told about the extra pawn, so its count for the family includes it. The pawn
  // type is the family name plus "2", for example Scorpion2.
  call(w, spawner, kModifyCount, {family, Value(1)});
  if (host::Board* b = board(w, "SetupDiffMod")) b->AddPawn(w, std::string(family.text()) + "2");
}

void setup_diff_mod(World& w, Table& self) {
  int mod = int_field(self, kDiffMod);
  if (mod == host::DIFF_MOD_EASY) setup_easy(w);
  if (mod == host::DIFF_MOD_HARD) setup_hard(w, self);
}

void base_deployment(World& w, Table& self) {
  // Taken before the hook runs, since GetDamage measures every later loss against this value.
  self.set(kPowerStart, Value(grid_power(w)));
  call(w, self, kStartDeployment);
  for (const Value& b : entries(self, kBonusObjs)) {
    // Mechs start out infected for this bonus, and it is complete once the infected count is 0.
    // Without this step it would be met from the outset.
    if (b.integer() != BONUS_SELFDAMAGE) continue;
    host::Board* brd = board(w, "BaseDeployment");
    if (!brd) break;
    for (int id : brd->GetPawns(host::TEAM_MECH))
      if (host::Unit* mech = brd->GetPawn(id)) mech->SetInfected(true);
  }
}

void base_next_turn(World& w, Table& self) {
  host::Game* g = w.game();
  // On the player's second turn, a reminder is voiced if the block bonus is active and no spawn
  // has been blocked yet.
  if (g && g->GetTeamTurn() == host::TEAM_PLAYER && g->GetTurnCount() == 2) {
    for (const Value& b : entries(self, kBonusObjs))
      if (b.integer() == BONUS_BLOCK && int_field(self, kBlockedSpawns) == 0)
        call_hook(w, "PrepareVoiceEvent", {Value("Mission_Block_Reminder")});
  }
  call(w, self, kNextTurn);
}

void base_update(World& w, Table& self) {
  // A mission whose hazard was never created gets an Env_Null one, so the MarkBoard call below has
  // something to act on.
  if (live_hazard(self).is_nil()) self.set(kLiveEnvironment, Value(New(w, TableRef(w.global_table(kEnvNull)))));
  call(w, live_hazard(self), kMarkBoard);
  for (const Value& b : entries(self, kBonusObjs)) {
    switch (b.integer()) {
      case BONUS_ASSET: {
        int status = call(w, self, kGetBonusStatus, {Value(BONUS_ASSET), Value(false)}).integer();
        std::string asset = text_field(self, kAssetId);
        if (Table* tips = w.global_table(kTileTooltips)) {
          // The tooltip follows the bonus status: while the building is undamaged the status is
          // standard and the present text is used; once damaged, the past text. It is stored under
          // the asset name, which is also the key given to MarkSpaceDesc.
          std::string tip = status == host::OBJ_STANDARD ? "Asset_Tile_Tip_Present" : "Asset_Tile_Tip_Past";
          tips->set(asset, Value(core::make<Table>(std::initializer_list<Value>{Value(asset + "_Name"), Value(tip)})));
        }
        Value loc = self.get(kAssetLoc.str());
        if (loc.is_point())
          if (host::Board* brd = board(w, "BaseUpdate")) brd->MarkSpaceDesc(loc.point(), asset);
        break;
      }
      case BONUS_BLOCK:
        // Blocked spawns and kills are counted only while a bonus that needs them is in BonusObjs,
        // so both fields stay untouched in other missions.
        if (host::Game* g = w.game()) count_up(w, self, kBlockedSpawns, g->GetEventCount(host::EVENT_SPAWNBLOCKED));
        break;
      case BONUS_KILL_FIVE:
      case BONUS_PACIFIST:
        if (host::Game* g = w.game()) count_up(w, self, kKilledVek, g->GetEventCount(host::EVENT_ENEMY_KILLED));
        break;
      default: break;
    }
  }
  // Runs last so that the subclass sees the counters already raised for this update.
  call(w, self, kUpdateMission);
}

void trigger_mission_event(World& w, Table& self, const std::string& name) {
  TableRef voiced = own_list(self, kVoiceEvents);
  // Each event name is voiced once per mission. It is recorded before the hook is called, and
  // later triggers of the same name stop here.
  if (list_contains(*voiced, Value(name))) return;
  voiced->push(Value(name));
  call_hook(w, "PrepareVoiceEvent", {Value(text_field(self, kID) + "_" + name), Value(-1), Value(-1), Value(100)});
}

// Builds the whole ending as one effect: voice, closing popup, hatching of surviving debris, then
// evacuation. Nothing happens on the board until AddEffect at the end, so the queries in between
// see the state before any of it.
void mission_end(World& w, Table& self) {
  host::Board* b = board(w, "MissionEnd");
  if (!b) return;
  auto fx = core::make<host::SkillEffect>();
  int enemies = b->GetEnemyCount();
  // With enemies left and RetreatEndingMessage off, no voice is added at all.
  if (enemies == 0)
    fx->AddVoice("MissionEnd_Dead", -1);
  else if (self.get(kRetreatEndingMessage.str()).truthy())
    fx->AddVoice("MissionEnd_Retreat", -1);

  int damage = call(w, self, kGetDamage).integer();
  // The tests run in order of weight. No damage is perfect even with enemies left, and more than 3
  // is bad even if all are dead. For 1 to 3, surviving enemies decide between Closing and
  // Closing_Dead.
  std::string pop = damage == 0   ? "Closing_Perfect"
                    : damage > 3  ? "Closing_Bad"
                    : enemies > 0 ? "Closing"
                                  : "Closing_Dead";
  fx->AddScript("Board:StartPopEvent(\"" + pop + "\")");

  // Hatched pawns are only queued, so the board scan below cannot see them. Their tiles are kept
  // here to evacuate them as well.
  std::vector<Point> noted;
  TableRef hatch = core::make<Table>(std::initializer_list<Value>{Value("Scorpion1"), Value("Firefly1"), Value("Leaper1")});
  for (const Value& bonus : entries(self, kBonusObjs)) {
    if (bonus.integer() != BONUS_DEBRIS) continue;
    for (const Value& id : entries(self, kDebrisId)) {
      if (!b->IsPawnAlive(id.integer())) continue;
      host::Unit* egg = b->GetPawn(id.integer());
      if (!egg) continue;
      Point t = egg->GetSpace();
      // The debris pawn is removed before the damage that spawns a new one on the same tile, so
      // the tile is free by then.
      fx->AddScript("Board:GetPawn(" + std::to_string(id.integer()) + "):Kill(false)");
      host::SpaceDamageFields hatched;
      hatched.loc = t;
      hatched.sPawn = random_element(w, *hatch).to_string();
      hatched.fDelay = 0.5;
      fx->AddDamage(hatched);
      noted.push_back(t);
    }
  }

  host::SpaceDamageFields leave;
  leave.bEvacuate = true;
  leave.fDelay = 0.5;
  int retreats = 0;
  Point size = b->GetSize();
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y)
      if (b->IsPawnTeam({x, y}, host::TEAM_ENEMY)) {
        leave.loc = {x, y};
        fx->AddDamage(leave);
        ++retreats;
      }
  // Comes after the hatching in the effect, so these pawns exist when their evacuation plays.
  for (Point t : noted) {
    leave.loc = t;
    fx->AddDamage(leave);
    ++retreats;
  }
  // Each retreat already waits 0.5, so this fills the sequence up to 4. With 3 retreats it adds
  // 2.5; from 8 on it adds nothing.
  fx->AddDelay(std::max(0.0, 4 - 0.5 * retreats));
  b->AddEffect(*fx);
}

// A class of the mission family by name, or the base (logged) when the name
// names none.
TableRef mission_class(World& w, const Value& name, std::string_view from) {
  Table* base = w.global_table(kMission);
  Value cls = name.is_text() ? w.global(name.text()) : Value();
  if (derives_from(cls, base)) return TableRef(cls.table());
  say(w, std::string(from) + ": \"" + name.to_string() + "\" names no mission class; using Mission");
  return TableRef(base);
}

Value create_mission(World& w, const Value& name, const Value& bonus_list) {
  TableRef cls = mission_class(w, name, "CreateMission");
  if (!cls) return {};
  TableRef mission = New(w, cls);
  // Set before Initialize so the hook can use it. The ID is also what ReloadMissions looks the
  // class up by, and it forms the prefix of the mission's dialog events.
  mission->set(kID, name.is_text() ? name : Value(""));
  call(w, *mission, kInitialize, {bonus_list});
  return Value(mission);
}

void reload_one(World& w, Table& saved) {
  TableRef cls = mission_class(w, saved.get(kID.str()), "ReloadMissions");
  // A record whose ID resolves to itself is left alone, since it would otherwise become its own
  // class.
  if (!cls || cls.get() == &saved) return;
  // Must come first: the reads and the CreateSpawner call below find inherited fields and
  // operations through this link.
  New(w, cls, TableRef(&saved));
  // The host reads the turn limit through its getter: a saved one is held
  // here, where it comes back.
  Value limit = saved.rawget(Value(kTurnLimit.str()));
  if (limit.is_number())
    if (int held = turn_limit(w, saved); held != limit.integer()) saved.set(kTurnLimit, Value(held));
  drop_saved_operations(w, saved, "ReloadMissions");
  call(w, saved, kCreateSpawner, {saved.rawget(Value(kSpawner.str()))});
  if (Table* spawner = saved.rawget(Value(kSpawner.str())).table()) drop_saved_operations(w, *spawner, "ReloadMissions");
  TableRef env = hazard_class(w, saved.get(kEnvironment.str()), "ReloadMissions");
  Value state = saved.rawget(Value(kLiveEnvironment.str()));
  // Saved hazard fields are kept and tied to the class named by Environment. If there are none,
  // the hazard starts afresh.
  TableRef fields = state.is_table() ? TableRef(state.table()) : core::new_table();
  if (!state.is_nil() && !state.is_table()) say(w, "ReloadMissions: a saved hazard that is no record is dropped");
  saved.set(kLiveEnvironment, Value(New(w, env, fields)));
  drop_saved_operations(w, *fields, "ReloadMissions");
}

}  // namespace

void define_lifecycle(World& w, Table& m) {
  (void)w;
  def(m, Key("GetMap"), [](World& w, Table& self) -> Value {
    const Table* maps = self.get(kMapList.str()).table();
    int n = maps ? maps->length() : 0;
    if (n == 0) return {};
    // List positions start at 1, so the draw is shifted by one: 4 maps give positions 1 to 4.
    return maps->get(w.host().random_int(n) + 1);
  });
  def(m, Key("GetMapTag"), [](World& w, Table& self) -> Value {
    // MapTags may be a single tag or a list; a list gives a random entry on each call.
    Value tags = self.get(kMapTags.str());
    if (const Table* list = tags.table()) return random_element(w, *list);
    return tags;
  });
  def(m, Key("GetDiffMod"), [](World&, Table& self) { return self.get(kDiffMod.str()); });
  def(m, Key("BaseStart"), [](World& w, Table& self) { base_start(w, self); });
  def(m, kSetupDiffMod, [](World& w, Table& self) { setup_diff_mod(w, self); });
  def(m, Key("BaseDeployment"), [](World& w, Table& self) { base_deployment(w, self); });
  def(m, Key("BaseNextTurn"), [](World& w, Table& self) { base_next_turn(w, self); });
  def(m, Key("BaseUpdate"), [](World& w, Table& self) { base_update(w, self); });
  def(m, Key("ApplyEnvironmentEffect"), [](World& w, Table& self) -> bool {
    Value live = live_hazard(self);
    if (live.is_nil()) {
      say(w, "ApplyEnvironmentEffect: the mission has no hazard");
      return false;
    }
    return call(w, live, kApplyEffect).truthy();
  });
  def(m, Key("IsEndBlocked"), [](World&, Table&) { return false; });
  def(m, Key("IsNextPhase"), [](World&, Table& self) { return !text_field(self, kNextPhase).empty(); });
  def(m, Key("IsCracksAllowed"), [](World&, Table& self) { return !self.get(kBlockCracks.str()).truthy(); });
  def(m, Key("UndoMove"), [](World&, Table&, Value, Value) {});
  def(m, Key("Render"), [](World&, Table&) {});
  def(m, Key("GetChoiceEvent"), [](World&, Table&) {});
  // Empty defaults let the wrappers call these hooks on a mission that overrides none of them.
  for (const Key* hook : {&kStartMission, &kStartDeployment, &kNextTurn, &kUpdateMission, &kUpdateObjectives})
    def(m, *hook, [](World&, Table&) {});
  def(m, kInitialize, [](World& w, Table& self, Value list) { call(w, self, kPrepBonus, {list}); });
  // A grid that gained power counts as undamaged: a start of 5 and a present value of 7 give 0,
  // not -2.
  def(m, kGetDamage, [](World& w, Table& self) { return std::max(0, int_field(self, kPowerStart) - grid_power(w)); });
  def(m, Key("TriggerMissionEvent"),
      [](World& w, Table& self, const std::string& name) { trigger_mission_event(w, self, name); });
}

void define_lifecycle_after(World& w, Table& m) {
  (void)w;
  // The final turn is one before the limit: with a limit of 4 it is turn 3.
  def(m, kIsFinalTurn, [](World& w, Table& self) { return turn_count(w) == turn_limit(w, self) - 1; });
  def(m, Key("IsEnvironmentEffect"), [](World& w, Table& self) -> bool {
    Value live = live_hazard(self);
    return !live.is_nil() && call(w, live, kIsEffect).truthy();
  });
  def(m, Key("PlanEnvironment"), [](World& w, Table& self) -> bool {
    Value live = live_hazard(self);
    // Planning stops when the count equals the limit, one turn later than IsFinalTurn: with a
    // limit of 4 the hazard may still plan on turn 3 but not on turn 4.
    if (turn_count(w) == turn_limit(w, self) || live.is_nil()) return false;
    return call(w, live, kPlan).truthy();
  });
  def(m, Key("MissionEnd"), [](World& w, Table& self) { mission_end(w, self); });
}

void define_mission_hooks(World& w) {
  w.def("CreateMission", [](World& w, Value name, Value list) { return create_mission(w, name, list); });
  w.def("CreateTutorial", [](World& w) {
    TableRef cls = mission_class(w, Value(kMissionTutorial.str()), "CreateTutorial");
    if (!cls) return;
    TableRef tutorial = New(w, cls);
    // The tutorial is made global before Initialize, so code run from there can already find it.
    w.set_global(kActiveTutorial, Value(tutorial));
    call(w, *tutorial, kInitialize);
  });
  w.def("ReloadMissions", [](World& w, Table* list) {
    if (!list) return;
    std::vector<Value> saved;
    // The entries are copied out first, so the reloads, which write to tables, do not run while
    // the list is being walked.
    list->each([&](const Value&, const Value& v) { saved.push_back(v); });
    for (const Value& v : saved) {
      if (Table* t = v.table())
        reload_one(w, *t);
      else
        say(w, "ReloadMissions: an entry that is no mission record is passed over");
    }
  });
}

}  // namespace rules::missions
