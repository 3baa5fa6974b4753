// Bonus objectives, objective lines, the objectives judged at the end with
// their reward counts, the completion status and the CEO's words.
#include <optional>
#include <vector>

#include "host/objective.h"
#include "host/services.h"
#include "scripts/missions/missions/mission_internal.h"

namespace rules::missions {

namespace {

// Gives the mission class its bonus objectives, from the draw to the reward and the spoken
// comment. PrepBonus puts an id into BonusObjs, and the later operations walk that list. The
// condition of each id is measured from the board and from mission counters, then turned into a
// status that the battle display, the end list and the closing dialog share. Steps such as
// GetBonusStatus are called through the mission object, so a subclass override is honoured. The
// kill and block counters are raised by BaseUpdate, so a status is only as current as the last
// update.
const Key kRep("rep"), kPotential("potential"), kCategory("category"), kTextId("text_id"), kSuccess("success");
const Key kFailed("Failed");

const char* const kBriefingPlaceholder =
    "This is a CEO mission briefing message. It is very atmospheric and exciting, giving you a closer look at the "
    "world and the mission you're about to engage in.";
const char* const kClosingPlaceholder =
    "This is a CEO mission closing message. It reflects on how well the mission just went. It has glowing praise, or "
    "possibly it's rather insulting of your skills.";

// Decides how bonus_status reads a condition. The ids listed here must be reached, while asset,
// grid, mechs and pacifist hold from the start and can only be lost. A new id needs a place in
// this split as well as a case in condition.
bool is_achieve(int bonus) {
  return bonus == BONUS_KILL || bonus == BONUS_BLOCK || bonus == BONUS_KILL_FIVE || bonus == BONUS_SELFDAMAGE ||
         bonus == BONUS_DEBRIS;
}

std::string num(int n) { return core::format_number(n); }

// Board counts for the bonus tests; without a board they read as nothing.
int enemy_count(World& w) {
  host::Board* b = board(w, "GetBonusStatus");
  return b ? b->GetEnemyCount() : 0;
}
int mech_damage(World& w) {
  host::Board* b = w.board();
  return b ? b->GetMechDamage() : 0;
}
int infected_count(World& w) {
  host::Board* b = w.board();
  return b ? b->GetInfectedCount() : 0;
}

int call_int(World& w, Table& self, const Key& op) { return call(w, self, op).integer(); }

// The reward category of the asset building's record.
int asset_category(World& w, const Table& self) {
  std::string asset = text_field(self, kAssetId);
  const Table* record = w.global_table(asset);
  // The record is the global table named by AssetId. A missing record or a Reward that is not a
  // number is logged and falls back to REWARD_REP, so the objective still gets a category.
  if (!record || !record->get(kReward.str()).is_number()) {
    say(w, "asset building \"" + asset + "\" has no Reward");
    return host::REWARD_REP;
  }
  return record->get(kReward.str()).integer();
}

// The condition of a bonus: for an achieve bonus whether it is reached, for
// an avoid bonus whether it has failed. Nothing for an unknown id.
std::optional<bool> condition(World& w, Table& self, int bonus) {
  switch (bonus) {
    case BONUS_ASSET: {
      // BaseStart stores AssetLoc only when the building found a tile. Without a point here the
      // asset reads as undamaged, so the bonus has not failed.
      Value loc = self.get(kAssetLoc.str());
      host::Board* b = w.board();
      return loc.is_point() && b && b->IsDamaged(loc.point());
    }
    case BONUS_KILL: return enemy_count(w) <= 0;
    // GetDamage is the grid power lost since deployment: a start of 7 and a present value of 4
    // give 3, which fails the bonus.
    case BONUS_GRID: return call_int(w, self, kGetDamage) >= 3;
    case BONUS_MECHS: return mech_damage(w) >= 4;
    case BONUS_BLOCK: return int_field(self, kBlockedSpawns) >= 3;
    // The target comes from GetKillBonus, so a subclass can move it. Reaching it exactly is
    // enough.
    case BONUS_KILL_FIVE: return int_field(self, kKilledVek) >= call_int(w, self, kGetKillBonus);
    case BONUS_DEBRIS: return call_int(w, self, kGetDebrisDestroyed) >= 2;
    case BONUS_SELFDAMAGE: return infected_count(w) == 0;
    // The comparison is strict because the limit itself is still allowed: with a limit of 5, the
    // fifth kill passes and the sixth fails.
    case BONUS_PACIFIST: return int_field(self, kKilledVek) > call_int(w, self, kGetPacifistCount);
    default: return std::nullopt;
  }
}

// During battle an undecided bonus stays OBJ_STANDARD, and at_end forces a verdict. With 2 spawns
// blocked, BONUS_BLOCK is standard in battle and failed at the end, while 3 complete it at once.
// With 2 grid damage, BONUS_GRID is standard in battle and complete at the end, while 3 fail it at
// once. An unknown id gives nil.
Value bonus_status(World& w, Table& self, int bonus, bool at_end) {
  std::optional<bool> c = condition(w, self, bonus);
  if (!c) return {};
  if (is_achieve(bonus)) return *c ? host::OBJ_COMPLETE : at_end ? host::OBJ_FAILED : host::OBJ_STANDARD;
  return *c ? host::OBJ_FAILED : at_end ? host::OBJ_COMPLETE : host::OBJ_STANDARD;
}

// Asks the mission object instead of calling bonus_status directly, so that an overridden
// GetBonusStatus also governs the lists, the dialog and the display.
int status_of(World& w, Table& self, int bonus, bool at_end) {
  return call(w, self, kGetBonusStatus, {Value(bonus), Value(at_end)}).integer();
}

// Each bonus is worth 1 out of a possible 1. This is the unfailed form; bonus_list swaps in
// Failed() when the bonus was missed.
core::Ref<host::Objective> objective(std::string id, std::string p1 = {}, std::string p2 = {}) {
  auto o = core::make<host::Objective>(std::move(id), std::move(p1), std::move(p2), 1, 1);
  return o;
}

Value bonus_objective(World& w, Table& self, int bonus) {
  switch (bonus) {
    case BONUS_KILL: return objective("Bonus_Simple_Kill");
    case BONUS_GRID: return objective("Bonus_Simple_Grid");
    case BONUS_DEBRIS: return objective("Bonus_Simple_Debris");
    case BONUS_MECHS: return objective("Bonus_Simple_Mechs");
    case BONUS_BLOCK: return objective("Bonus_Simple_Vek");
    case BONUS_PACIFIST: return objective("Bonus_Simple_Pacifist", num(call_int(w, self, kGetPacifistCount)), "");
    case BONUS_SELFDAMAGE: return objective("Bonus_Simple_SelfDamage");
    case BONUS_KILL_FIVE: return objective("Bonus_Simple_Kill_Five", num(call_int(w, self, kGetKillBonus)), "");
    case BONUS_ASSET: {
      // The parameter is a text id made from the asset name, and the category comes from the
      // asset's own record, so this bonus can pay in something other than the default.
      auto o = objective("Bonus_Simple_Asset", text_field(self, kAssetId) + "_Name", "");
      o->category = asset_category(w, self);
      return o;
    }
    default: say(w, "GetBonusObjective: unknown bonus " + num(bonus)); return {};
  }
}

// A single objective counts as a list of one; a list is copied.
TableRef objective_list(const Value& v) {
  // The result is a fresh table because callers append to it. Returning the mission's own table
  // would let bonus entries pile up in its Objectives with each call. Nil gives an empty list.
  TableRef out = core::new_table();
  if (const Table* t = v.table()) {
    for (const Value& o : t->list()) out->push(o);
  } else if (!v.is_nil()) {
    out->push(v);
  }
  return out;
}

// A field of an objective, a host value or a record.
int objective_field(World& w, const Value& o, const Key& key) {
  // Anything that is neither a host object nor a table counts as 0, so a stray entry adds nothing
  // to a sum.
  if (core::Object* obj = o.object()) return obj->get(w, key.str()).integer();
  if (const Table* t = o.table()) return t->get(key.str()).integer();
  return 0;
}

TableRef bonus_list(World& w, Table& self, bool at_end) {
  TableRef out = core::new_table();
  for (const Value& b : entries(self, kBonusObjs)) {
    Value o = call(w, self, kGetBonusObjective, {b});
    if (o.is_nil()) continue;
    // Only a failed bonus is replaced, since the objective as built already stands for success.
    // The status is asked for with at_end true, so an achieve bonus that was not reached counts as
    // failed here.
    if (at_end && status_of(w, self, b.integer(), true) == host::OBJ_FAILED) {
      if (auto* obj = o.as<host::Objective>()) o = Value(obj->Failed());
    }
    out->push(o);
  }
  return out;
}

TableRef objective_list_of(World& w, Table& self, bool primary_only) {
  TableRef out = objective_list(call(w, self, kGetObjectives));
  // Bonuses are added in their unfailed form, at_end being false, because this list tells what can
  // be earned and not what was earned.
  if (!primary_only) {
    Value bonus = call(w, self, kGetBonusList, {Value(false)});
    if (const Table* t = bonus.table())
      for (const Value& o : t->list()) out->push(o);
  }
  return out;
}

// Chooses at most one bonus from BonusPool. Unlocked ids that are also on the island list take
// precedence; with none of those, any unlocked id may be drawn. For a pool of grid, mechs and
// block and an island list holding only block, the choice is block.
void prep_bonus(World& w, Table& self, Table* island) {
  // The reset comes before the early return, so a mission that takes no bonus still ends up with
  // an empty list of its own rather than the one it inherits.
  self.set(kBonusObjs, Value(core::new_table()));
  std::vector<Value> pool = entries(self, kBonusPool);
  if (pool.empty() || !self.get(kUseBonus.str()).truthy()) return;
  // The reference shares the caller's table, so the removal below changes the island's list too. A
  // null island gets a temporary table, which leaves nothing preferred.
  TableRef list = island ? TableRef(island) : core::new_table();
  TableRef unlocked = core::new_table();
  TableRef preferred = core::new_table();
  for (const Value& b : pool) {
    if (!call(w, self, kIsUnlocked, {b}).truthy()) continue;
    unlocked->push(b);
    if (list_contains(*list, b)) preferred->push(b);
  }
  Value choice = random_element(w, *unlocked);
  // Replaces the general draw, which has been made by then in either case. Skipping that first
  // draw when something is preferred would change how many draws are made.
  if (preferred->length() > 0) choice = random_element(w, *preferred);
  // Taking the chosen id off the shared list keeps it from being preferred again for the next
  // mission made with the same list.
  remove_element(choice, *list);
  // The guard keeps nil out of BonusObjs when no id of the pool is unlocked.
  if (!choice.is_nil()) own_list(self, kBonusObjs)->push(choice);
}

void remove_bonus(World& w, Table& self) {
  // The test is on the pool, not on BonusObjs: a mission without a pool keeps whatever objectives
  // it was given.
  if (entries(self, kBonusPool).empty()) return;
  TableRef objs = own_list(self, kBonusObjs);
  Value removed = random_removal(w, *objs);
  // The asset name goes together with its bonus. If it stayed on the mission, BaseStart would
  // still place the building.
  if (removed.is_number() && removed.integer() == BONUS_ASSET) self.set(kAssetId, Value());
}

void add_debris(World& w, Table& self) {
  TableRef ids = core::new_table();
  // The new list is stored before anything can fail. On an early return it holds just the ids
  // placed so far, and GetDebrisDestroyed counts against those alone.
  self.set(kDebrisId, Value(ids));
  host::Board* b = board(w, "AddDebris");
  if (!b) return;
  TableRef candidates = core::new_table();
  // Candidates have both coordinates from 1 to 6, at most 36 tiles, so row 0 and column 0 stay
  // free of debris.
  for (int x = 1; x <= 6; ++x)
    for (int y = 1; y <= 6; ++y)
      if (!b->IsBlocked({x, y}, host::PATH_GROUND)) candidates->push(Value(Point(x, y)));
  for (int i = 0; i < 2; ++i) {
    if (candidates->length() == 0) {
      say(w, "AddDebris: no free tile for the debris");
      return;
    }
    // The tile is removed as it is drawn, so the second pass cannot pick it again.
    Point tile = random_removal(w, *candidates).point();
    // The unit is looked up on the tile that AddPawn reports, not on the one requested. Its id is
    // stored because later checks ask the board by id whether it is still alive.
    Point placed = b->AddPawn(w, "BonusDebris", tile);
    host::Unit* egg = placed == host::kNoTile ? nullptr : b->GetPawn(placed);
    if (egg) ids->push(Value(egg->GetId()));
  }
}

// The dialog line of the personality for the event; "" when none.
std::string dialog(World& w, const Value& personality, const std::string& event) {
  Value line = call_hook(w, "GetPilotDialog", {personality, Value(event)});
  return line.is_text() ? std::string(line.text()) : std::string();
}

// Draws candidates without repeat until one gives a line.
std::string first_line(World& w, const Value& personality, TableRef candidates) {
  // Each draw removes a candidate, so the loop ends even if no event has a line. The caller's
  // table is used up on the way, and an event pushed twice has two chances to be drawn.
  while (candidates->length() > 0) {
    std::string line = dialog(w, personality, random_removal(w, *candidates).to_string());
    if (!line.empty()) return line;
  }
  return {};
}

// Describes the first bonus that is not the asset and ignores those after it. At the end, a
// completed BONUS_GRID gives the text id Mission_GridHealth_Success with success true; before the
// mission it gives Mission_GridHealth_Briefing and no success field. With no such bonus the result
// is nil.
Value bonus_info(World& w, Table& self, bool at_end) {
  for (const Value& b : entries(self, kBonusObjs)) {
    int bonus = b.integer();
    if (bonus == BONUS_ASSET) continue;
    const char* base = nullptr;
    switch (bonus) {
      case BONUS_KILL:
      case BONUS_KILL_FIVE: base = "Mission_KillAll"; break;
      case BONUS_GRID: base = "Mission_GridHealth"; break;
      case BONUS_MECHS: base = "Mission_MechHealth"; break;
      case BONUS_BLOCK: base = "Mission_Block"; break;
      case BONUS_PACIFIST: base = "Mission_Pacifist"; break;
      case BONUS_SELFDAMAGE: base = "Mission_SelfDamage"; break;
      case BONUS_DEBRIS: base = "Mission_Debris"; break;
      default: say(w, "GetBonusInfo: unknown bonus " + num(bonus)); return {};
    }
    TableRef info = core::new_table();
    if (!at_end) {
      info->set(kTextId, Value(std::string(base) + "_Briefing"));
    } else {
      bool success = status_of(w, self, bonus, true) == host::OBJ_COMPLETE;
      info->set(kTextId, Value(std::string(base) + (success ? "_Success" : "_Failure")));
      info->set(kSuccess, Value(success));
    }
    return Value(info);
  }
  return {};
}

std::string ceo_briefing(World& w, Table& self, const Value& personality) {
  // A line written for this very mission wins outright. The draw among general lines happens only
  // when the personality has none.
  std::string line = dialog(w, personality, text_field(self, kID) + "_Briefing");
  if (!line.empty()) return line;
  TableRef candidates = core::new_table();
  // A boss mission uses the boss briefing only if BossGeneric is set as well.
  bool boss = self.get(kBossMission.str()).truthy() && self.get(kBossGeneric.str()).truthy();
  candidates->push(Value(boss ? "Mission_BossGeneric_Briefing" : "Mission_Generic_Briefing"));
  Value info = call(w, self, kGetBonusInfo, {Value(false)});
  if (const Table* t = info.table()) {
    // Pushed twice to weight the draw: two of the three candidates are the bonus briefing and one
    // is the generic line.
    candidates->push(t->get(kTextId.str()));
    candidates->push(t->get(kTextId.str()));
  }
  line = first_line(w, personality, candidates);
  return line.empty() ? kBriefingPlaceholder : line;
}

std::string ceo_closing(World& w, Table& self, const Value& personality) {
  // Heavy grid loss outranks every other comment, but only from 4 damage up and only if the
  // personality has such a line.
  if (call_int(w, self, kGetDamage) > 3) {
    std::string line = dialog(w, personality, "Mission_ExtremeDamage");
    if (!line.empty()) return line;
  }
  std::string status = call(w, self, kGetCompletedStatus).to_string();
  Value info = call(w, self, kGetBonusInfo, {Value(true)});
  const Table* bonus = info.table();
  // Overall success needs the mission's own objectives met and the described bonus achieved. With
  // no bonus to describe, the mission status decides alone.
  bool success = status == "Success" && (!bonus || bonus->get(kSuccess.str()).truthy());
  TableRef candidates = core::new_table();
  if (success) candidates->push(Value("Mission_Generic_Success"));
  // The bonus line joins only if it agrees with the overall result. A bonus achieved in a failed
  // mission is left out, so no praise is drawn for a loss.
  if (bonus && bonus->get(kSuccess.str()).truthy() == success) candidates->push(bonus->get(kTextId.str()));
  // False only when the mission succeeded but the bonus failed. The bonus failure line is then the
  // sole candidate, and the mission's own success line is not offered.
  if (success == (status == "Success")) {
    // When the primary objectives are worth more than 1 in total, the generic and bonus lines
    // gathered so far are thrown away, leaving the lines about the mission itself.
    if (call(w, self, kGetRewardCount, {Value(-1), Value(true)}).number() > 1) candidates = core::new_table();
    candidates->push(Value(text_field(self, kID) + "_" + status));
    if (self.get(kBossMission.str()).truthy()) candidates->push(Value("Mission_BossGeneric_" + status));
  }
  std::string line = first_line(w, personality, candidates);
  return line.empty() ? kClosingPlaceholder : line;
}

void base_objectives(World& w, Table& self) {
  // The mission's hook runs first so that its own lines are added ahead of the bonus lines.
  call(w, self, kUpdateObjectives);
  host::Game* g = game(w, "BaseObjectives");
  if (!g) return;
  for (const Value& b : entries(self, kBonusObjs)) {
    int bonus = b.integer();
    int status = status_of(w, self, bonus, false);
    host::ObjectiveLine line;
    line.status = status;
    // Fills the line being built for this bonus. has_params is set here, so a bonus shown without
    // parameters, such as BONUS_KILL, must not go through it.
    auto params = [&](std::string id, std::string p1, std::string p2 = {}) {
      line.id = std::move(id);
      line.param1 = std::move(p1);
      line.param2 = std::move(p2);
      line.has_params = true;
    };
    switch (bonus) {
      case BONUS_KILL: line.id = "Bonus_Kill"; break;
      case BONUS_GRID: params("Bonus_Grid", num(call_int(w, self, kGetDamage))); break;
      case BONUS_MECHS: params("Bonus_Mechs", num(mech_damage(w))); break;
      case BONUS_DEBRIS: params("Bonus_Debris", num(call_int(w, self, kGetDebrisDestroyed))); break;
      case BONUS_PACIFIST:
        params("Bonus_Pacifist", num(call_int(w, self, kGetPacifistCount)), num(int_field(self, kKilledVek)));
        break;
      case BONUS_SELFDAMAGE: params("Bonus_SelfDamage", num(infected_count(w))); break;
      case BONUS_BLOCK:
        params(w.host().is_large_font() ? "Bonus_Block_Large" : "Bonus_Block", num(int_field(self, kBlockedSpawns)));
        break;
      case BONUS_KILL_FIVE:
        params("Bonus_Kill_Five", num(call_int(w, self, kGetKillBonus)), num(int_field(self, kKilledVek)));
        break;
      case BONUS_ASSET:
        params("Bonus_Asset", text_field(self, kAssetId) + "_Name");
        // The asset line also carries a category and a value of 1, matching the reward of the
        // objective built in bonus_objective.
        line.category = asset_category(w, self);
        line.value = 1;
        break;
      // The continue belongs to the loop, not the switch, so an unknown id skips AddObjective and
      // no blank line is shown.
      default: say(w, "BaseObjectives: unknown bonus " + num(bonus)); continue;
    }
    g->AddObjective(line);
  }
}

}  // namespace

void define_bonus(World& w, Table& m) {
  (void)w;
  def(m, kIsUnlocked, [](World& w, Table&, int bonus) {
    // Self-damage, pacifist and debris are offered only when the host reports new missions; the
    // other ids are always unlocked.
    bool edition = bonus == BONUS_SELFDAMAGE || bonus == BONUS_PACIFIST || bonus == BONUS_DEBRIS;
    return !edition || w.host().is_new_missions();
  });
  def(m, kPrepBonus, [](World& w, Table& self, Table* list) { prep_bonus(w, self, list); });
  def(m, Key("RemoveBonus"), [](World& w, Table& self) { remove_bonus(w, self); });
  def(m, Key("AddAsset"), [](World&, Table& self, const std::string& name) {
    // Sets both halves of the asset bonus, the id and the building name. PrepBonus replaces
    // BonusObjs, so an asset added before it would lose its id.
    own_list(self, kBonusObjs)->push(Value(BONUS_ASSET));
    self.set(kAssetId, Value(name));
  });
  def(m, kAddDebris, [](World& w, Table& self) { add_debris(w, self); });
  def(m, kGetDebrisDestroyed, [](World& w, Table& self) {
    host::Board* b = w.board();
    int n = 0;
    // Without a board every recorded id counts as destroyed. A debris piece that was never placed
    // has no id and so is not counted.
    for (const Value& id : entries(self, kDebrisId))
      if (!b || !b->IsPawnAlive(id.integer())) ++n;
    return n;
  });
  def(m, kGetKillBonus, [](World& w, Table&) { return difficulty(w) == host::DIFF_EASY ? 5 : 7; });
  def(m, kGetPacifistCount, [](World& w, Table&) {
    int d = difficulty(w);
    return d == host::DIFF_UNFAIR ? 6 : d == host::DIFF_EASY ? 4 : 5;
  });
  def(m, kGetBonusStatus,
      [](World& w, Table& self, int bonus, bool at_end) { return bonus_status(w, self, bonus, at_end); });
  def(m, kGetBonusObjective, [](World& w, Table& self, int bonus) { return bonus_objective(w, self, bonus); });
  def(m, kGetBonusList, [](World& w, Table& self, bool at_end) { return bonus_list(w, self, at_end); });
  def(m, kGetBonusCompleted, [](World& w, Table& self) { return call(w, self, kGetBonusList, {Value(true)}); });
  def(m, kGetObjectives, [](World&, Table& self) { return self.get(kObjectives.str()); });
  def(m, kGetObjectiveList,
      [](World& w, Table& self, bool primary_only) { return objective_list_of(w, self, primary_only); });
  // Adds up what can be earned, not what was. For two objectives of potential 1, one in REWARD_REP
  // and one in REWARD_POWER, category -1 or nil gives 2 and REWARD_REP gives 1.
  def(m, kGetRewardCount, [](World& w, Table& self, Value category, bool primary_only) {
    Value list = call(w, self, kGetObjectiveList, {Value(primary_only)});
    bool all = category.is_nil() || (category.is_number() && category.number() == -1);
    int sum = 0;
    if (const Table* t = list.table())
      for (const Value& o : t->list())
        if (all || objective_field(w, o, kCategory) == category.integer()) sum += objective_field(w, o, kPotential);
    return sum;
  });
  def(m, kGetCompletedObjectives, [](World&, Table&) { return core::new_table(); });
  def(m, kGetCompletedStatus, [](World& w, Table& self) {
    TableRef done = objective_list(call(w, self, kGetCompletedObjectives));
    int rep = 0, potential = 0;
    for (const Value& o : done->list()) {
      rep += objective_field(w, o, kRep);
      potential += objective_field(w, o, kPotential);
    }
    // Equality is tested first, so an empty list, 0 of 0, is a success. Otherwise 0 of 2 is a
    // failure and 1 of 2 is partial.
    return std::string(rep == potential ? "Success" : rep == 0 ? "Failure" : "Partial");
  });
  def(m, Key("BaseCompletedObjectives"), [](World& w, Table& self) {
    // objective_list copies, so the bonuses appended below do not end up in the list the mission
    // returned.
    TableRef out = objective_list(call(w, self, kGetCompletedObjectives));
    Value bonus = call(w, self, kGetBonusCompleted);
    if (const Table* t = bonus.table())
      for (const Value& o : t->list()) out->push(o);
    return out;
  });
  def(m, kGetBonusInfo, [](World& w, Table& self, bool at_end) { return bonus_info(w, self, at_end); });
  def(m, Key("GetCeoBriefing"),
      [](World& w, Table& self, Value personality) { return ceo_briefing(w, self, personality); });
  def(m, Key("GetCeoClosing"),
      [](World& w, Table& self, Value personality) { return ceo_closing(w, self, personality); });
  def(m, Key("BaseObjectives"), [](World& w, Table& self) { base_objectives(w, self); });
}

void define_bonus_globals(World& w) {
  struct Id {
    const char* name;
    int value;
  };
  // Publishes each id as a global under its own name, so code that works through globals uses the
  // same numbers as the switches above.
  for (Id id : {Id{"BONUS_ASSET", BONUS_ASSET}, Id{"BONUS_KILL", BONUS_KILL}, Id{"BONUS_GRID", BONUS_GRID},
                Id{"BONUS_MECHS", BONUS_MECHS}, Id{"BONUS_BLOCK", BONUS_BLOCK}, Id{"BONUS_KILL_FIVE", BONUS_KILL_FIVE},
                Id{"BONUS_DEBRIS", BONUS_DEBRIS}, Id{"BONUS_SELFDAMAGE", BONUS_SELFDAMAGE},
                Id{"BONUS_PACIFIST", BONUS_PACIFIST}})
    w.set_global(std::string_view(id.name), Value(id.value));
  w.def("PowerObjective", [](World&, const std::string& id, int value, std::optional<int> potential) {
    // Without a potential the value serves as both, which makes the objective count as fully met.
    // A value of 1 with a potential of 2 describes a partly met one.
    auto o = core::make<host::Objective>(id, value, potential.value_or(value));
    o->category = host::REWARD_POWER;
    return o;
  });
  w.def("PowerObjectiveExt", [](World&, const std::string& id, const std::string& p1, const std::string& p2, int value,
                                std::optional<int> potential) {
    // Same defaulting as PowerObjective, with two text parameters passed through.
    auto o = core::make<host::Objective>(id, p1, p2, value, potential.value_or(value));
    o->category = host::REWARD_POWER;
    return o;
  });
}

}  // namespace rules::missions
