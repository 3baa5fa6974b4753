// Decks and drops: the weapon, pod-weapon and pilot decks of the campaign
// state, refilled from their lists when empty, and the draws by rarity
// that hand out their names.
#include "scripts/drops.h"
#include "scripts/prelude.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "host/services.h"
#include "scripts/campaign_support.h"
#include "scripts/global.h"
#include "scripts/modules.h"

namespace rules {

namespace {

// Keeps three draw piles on the campaign state and deals names from them. A draw refills the pile
// if it is empty, gives the usable names in it a rarity, lets random_drop choose one, and then
// takes that name out. A dealt weapon leaves the weapon pile and the pod pile together, while a
// dealt pilot is also written to the seen list. load_drops has to run before any of this, because
// it publishes the weapon lists that the piles are copied from and registers the operations for
// scripts. The pilot lists are only read here, so they must be defined elsewhere before the first
// pilot draw.
const Key kWeaponList("weapon_list"), kPodList("pod_list"), kVnWeaponList("vn_weapon_list"), kVnPodList("vn_pod_list");
const Key kWeaponDeck("WeaponDeck"), kPodWeaponDeck("PodWeaponDeck"), kPilotDeck("PilotDeck"),
    kSeenPilots("SeenPilots");
const Key kPilotList("PilotList"), kNewPilotList("New_PilotList");
const Key kSkill("Skill"), kGetRarity("GetRarity"), kPowerCost("PowerCost"), kClass("Class"), kRarity("Rarity");
const Key kIsMechClass("IsMechClass");

// Bounds the rerolls in random_drop, which would otherwise never end on an empty entry list. If
// only rarity 4 is left, a roll misses with chance 0.9, so all 101 miss about once in 42,000
// draws.
constexpr int kMaxRolls = 101;

// Keeps the order of `all` and compares whole names. The result holds views, not text, so it must
// not outlive the arrays passed in.
std::vector<std::string_view> without(std::span<const std::string_view> all,
                                      std::span<const std::string_view> dropped) {
  std::vector<std::string_view> out;
  for (std::string_view n : all)
    if (std::find(dropped.begin(), dropped.end(), n) == dropped.end()) out.push_back(n);
  return out;
}

TableRef list_of(std::span<const std::string_view> items) {
  TableRef t = core::new_table();
  for (std::string_view s : items) t->push(Value(s));
  return t;
}

// clang-format off
constexpr std::string_view kWeapons[] = {
    "Prime_Punchmech", "Prime_Lightning", "Prime_Lasermech", "Prime_ShieldBash", "Prime_Rockmech", "Prime_RightHook",
    "Prime_RocketPunch", "Prime_Shift", "Prime_Flamethrower", "Prime_Areablast", "Prime_Spear", "Prime_Leap",
    "Prime_SpinFist", "Prime_Sword", "Prime_Smash",
    "Brute_Tankmech", "Brute_Jetmech", "Brute_Mirrorshot", "Brute_PhaseShot", "Brute_Grapple", "Brute_Shrapnel",
    "Brute_Sniper", "Brute_Shockblast", "Brute_Beetle", "Brute_Unstable", "Brute_Heavyrocket", "Brute_Splitshot",
    "Brute_Bombrun", "Brute_Sonic",
    "Ranged_Artillerymech", "Ranged_Rockthrow", "Ranged_Defensestrike", "Ranged_Rocket", "Ranged_Ignite",
    "Ranged_ScatterShot", "Ranged_BackShot", "Ranged_Ice", "Ranged_SmokeBlast", "Ranged_Fireball",
    "Ranged_RainingVolley", "Ranged_Wide", "Ranged_Dual",
    "Science_Pullmech", "Science_Gravwell", "Science_Swap", "Science_Repulse", "Science_AcidShot", "Science_Confuse",
    "Science_SmokeDefense", "Science_Shield", "Science_FireBeam", "Science_FreezeBeam", "Science_LocalShield",
    "Science_PushBeam",
    "Support_Boosters", "Support_Smoke", "Support_Refrigerate", "Support_Destruct", "DeploySkill_ShieldTank",
    "DeploySkill_Tank", "DeploySkill_AcidTank", "DeploySkill_PullTank", "Support_Force", "Support_SmokeDrop",
    "Support_Repair", "Support_Missiles", "Support_Wind", "Support_Blizzard",
    "Passive_FlameImmune", "Passive_Electric", "Passive_Leech", "Passive_MassRepair", "Passive_Defenses",
    "Passive_Burrows", "Passive_AutoShields", "Passive_Psions", "Passive_Boosters", "Passive_Medical",
    "Passive_FriendlyFire", "Passive_ForceAmp", "Passive_CritDefense",
};

// Held apart from kWeapons because checkWeaponDeck adds these only when the host reports the new
// equipment, while getWeaponList gives both lists either way.
constexpr std::string_view kVnWeapons[] = {
    "Prime_Flamespreader", "Prime_WayTooBig", "Prime_PrismLaser", "Prime_TC_Punt", "Prime_TC_BendBeam",
    "Prime_TC_Feint", "Prime_KO_Crack",
    "Brute_KickBack", "Brute_Fracture", "Brute_PierceShot", "Brute_TC_GuidedMissile", "Brute_TC_Ricochet",
    "Brute_TC_DoubleShot", "Brute_KO_Combo",
    "Ranged_Crack", "Ranged_DeployBomb", "Ranged_Arachnoid", "Ranged_SmokeFire", "Ranged_TC_BounceShot",
    "Ranged_TC_DoubleArt", "Ranged_KO_Combo",
    "Science_RainingFire", "Science_MassShift", "Science_TelePush", "Science_Placer", "Science_TC_Control",
    "Science_TC_Enrage", "Science_TC_SwapOther", "Science_KO_Crack",
    "Support_Confuse", "Support_GridDefense", "Support_Waterdrill", "Support_TC_GridAtk", "Support_TC_Bombline",
    "Support_KO_GridCharger",
    "Passive_HealingSmoke", "Passive_FireBoost", "Passive_PlayerTurnShield", "Passive_VoidShock",
};

// The early weapons of each class never come in pods.
constexpr std::string_view kNotInPods[] = {
    "Prime_Punchmech", "Prime_Lightning", "Prime_Lasermech", "Prime_ShieldBash", "Prime_Rockmech", "Prime_RightHook",
    "Prime_RocketPunch", "Prime_Shift", "Prime_Flamethrower",
    "Brute_Tankmech", "Brute_Jetmech", "Brute_Mirrorshot", "Brute_PhaseShot", "Brute_Shrapnel", "Brute_Unstable",
    "Brute_Splitshot",
    "Ranged_Artillerymech", "Ranged_Rockthrow", "Ranged_Defensestrike", "Ranged_Rocket", "Ranged_Ignite",
    "Ranged_ScatterShot", "Ranged_BackShot", "Ranged_Wide",
    "Science_Pullmech", "Science_Gravwell", "Science_Swap", "Science_Repulse", "Science_AcidShot", "Science_Confuse",
};

// Names to subtract from kVnWeapons. An entry has to match exactly, since one that matches nothing
// there removes nothing.
constexpr std::string_view kVnNotInPods[] = {
    "Prime_Flamespreader", "Prime_TC_Punt", "Prime_KO_Crack",
    "Brute_KickBack", "Brute_PierceShot", "Brute_TC_Ricochet", "Brute_TC_DoubleShot",
    "Ranged_Crack", "Ranged_DeployBomb", "Ranged_Arachnoid", "Ranged_SmokeFire",
    "Science_RainingFire", "Science_MassShift", "Science_TC_Control", "Science_TC_SwapOther", "Science_KO_Crack",
};
// clang-format on

// The deck field of GAME as the record's own list (never the class's
// shared default).
Table* own_list(Table& game, const Key& field) { return game.rawget(Value(field.str())).table(); }

// Reads with get, so a list inherited from the class counts here, unlike in own_list. A missing
// field, a value that is not a table and a list of length 0 all count as empty.
bool deck_empty(const Table& game, const Key& field) {
  const Table* t = game.get(field.str()).table();
  return !t || t->length() == 0;
}

// A deck must be a copy because draws remove names from it; sharing the global list would shrink
// that list and every later refill. If the global is missing, the empty deck is stored and the
// next check tries again.
TableRef copy_list(World& w, const Key& global_name) {
  Value v = w.global(global_name);
  if (!v.is_table()) {
    w.log(std::string(global_name.view()) + " is not defined; the deck stays empty");
    return core::new_table();
  }
  return TableRef(copy_table(w, v).table());
}

}  // namespace

// Rarity is rolled before looking at what is available, and a rarity without entries costs a roll
// and is rolled again. The odds of the rarities present therefore keep their proportions: with
// only 1 and 3 in the deck, 40 to 20 becomes two thirds to one third. A name entered twice has
// twice the share within its rarity, and an entry with a rarity outside 1 to 4 cannot be chosen.
Value random_drop(World& w, const std::vector<DropEntry>& entries) {
  std::vector<Value> choices;
  for (int roll = 0; roll < kMaxRolls; ++roll) {
    int r = w.host().random_int(100);
    // The bounds add up the odds: 39 gives rarity 1, 40 and 69 give 2, 70 and 89 give 3, and 90
    // gives 4.
    int rarity = r < 40 ? 1 : r < 70 ? 2 : r < 90 ? 3 : 4;
    choices.clear();
    for (const DropEntry& e : entries)
      if (e.rarity == rarity) choices.push_back(e.name);
    if (!choices.empty()) {
      int i = w.host().random_int(static_cast<int>(choices.size()));
      // Holds the index inside the list whatever the host answers. The list is not empty here, so
      // the upper bound is at least 0, as std::clamp requires.
      return choices[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(choices.size()) - 1))];
    }
  }
  // Nil tells the draws that nothing was chosen, and they then return before removing anything.
  return {};
}

// One more than the cost, capped by sector, so costly weapons get easier to draw as the campaign
// goes on. A cost of 3 gives 4 in sector 1, 2 in sector 2 and 1 in any other sector.
int GetRarity(World& w, const Table& weapon) {
  int cost = static_cast<int>(campaign::num(weapon.get(kPowerCost.str())));
  switch (GetSector(w)) {
    case 1:
      return cost + 1;
    case 2:
      return std::min(2, cost + 1);
    default:
      return std::min(1, cost + 1);
  }
}

// The two decks run out and refill independently. The host's equipment switch matters only at a
// refill, so a change to it does not touch a deck that still has names.
void checkWeaponDeck(World& w) {
  Table* game = campaign::game_state(w, "checkWeaponDeck");
  if (!game) return;
  bool equipment = w.host().is_new_equipment();
  if (deck_empty(*game, kWeaponDeck)) {
    TableRef deck = copy_list(w, kWeaponList);
    if (equipment) {
      w.log("Including new weapons!\n");
      campaign::append(*deck, w.global_table(kVnWeaponList));
    }
    // Storing the copy on the record itself is what lets own_list find it later, as that looks
    // past inherited values.
    game->set(kWeaponDeck, Value(deck));
  }
  // After this refill a pod can give a weapon that was dealt before, even while the weapon deck
  // still lacks it.
  if (deck_empty(*game, kPodWeaponDeck)) {
    TableRef deck = copy_list(w, kPodList);
    if (equipment) {
      w.log("Including new weapons!\n");
      campaign::append(*deck, w.global_table(kVnPodList));
    }
    game->set(kPodWeaponDeck, Value(deck));
  }
}

// Works the opposite way to the weapon decks: it starts from the full pilot list and takes the new
// pilots out when the equipment is off. PilotList must therefore already contain those of
// New_PilotList.
void checkPilotDeck(World& w) {
  Table* game = campaign::game_state(w, "checkPilotDeck");
  if (!game || !deck_empty(*game, kPilotDeck)) return;
  TableRef deck = copy_list(w, kPilotList);
  if (!w.host().is_new_equipment()) {
    w.log("Removing new pilots!");
    if (const Table* fresh = w.global_table(kNewPilotList))
      for (const Value& id : fresh->list()) remove_element(id, *deck);
  }
  game->set(kPilotDeck, Value(deck));
}

// Can be called repeatedly, because both checks leave a deck that still has names as it is.
void initializeDecks(World& w) {
  checkWeaponDeck(w);
  checkPilotDeck(w);
}

// The check comes first so that there are decks to remove from. Removing the last name leaves the
// deck empty, and the next check then refills it with that name included.
void removeWeapon(World& w, const Value& name) {
  checkWeaponDeck(w);
  Table* game = campaign::game_state(w, "removeWeapon");
  if (!game) return;
  if (Table* d = own_list(*game, kWeaponDeck)) remove_element(name, *d);
  if (Table* d = own_list(*game, kPodWeaponDeck)) remove_element(name, *d);
}

// Also records the pilot as seen, whether or not the deck held it. The id is appended without
// looking for it first, so removing the same pilot twice lists it twice.
void removePilot(World& w, const Value& id) {
  checkPilotDeck(w);
  Table* game = campaign::game_state(w, "removePilot");
  if (!game) return;
  if (Table* d = own_list(*game, kPilotDeck)) remove_element(id, *d);
  Table* seen = own_list(*game, kSeenPilots);
  if (!seen) {
    // Start an own list from what the record reads, never writing the class's.
    TableRef fresh = core::new_table();
    campaign::append(*fresh, game->get(kSeenPilots.str()).table());
    // The record must hold the new table before this block ends, because `seen` is a bare pointer
    // and `fresh` gives up its reference there.
    game->set(kSeenPilots, Value(fresh));
    seen = fresh.get();
  }
  seen->push(id);
}

// `pod` only selects the deck to draw from; the removal afterwards covers both. The result is nil
// when there is no campaign state or nothing could be drawn.
Value getWeaponDrop(World& w, bool pod) {
  checkWeaponDeck(w);
  Table* game = campaign::game_state(w, "getWeaponDrop");
  if (!game) return {};
  const Table* source = game->get((pod ? kPodWeaponDeck : kWeaponDeck).str()).table();
  std::vector<DropEntry> entries;
  // Gathered over the whole loop so that an unanswered class query is logged once per draw and not
  // once per weapon.
  bool asked = false, answered = true;
  if (source) {
    for (const Value& name : source->list()) {
      Value record = name.is_text() ? w.global(name.str()) : Value();
      // A name without a record of its own is passed over: it cannot be drawn, and it stays in the
      // deck.
      if (!record.is_table()) continue;
      bool found = false;
      Value mine = campaign::game_query(w, kIsMechClass, {record.table()->get(kClass.str())}, found);
      asked = true;
      answered = answered && found;
      // Weapons of a class the squad does not have all go to rarity 4 and so share the 10 percent
      // roll, whatever they cost. For the rest GetRarity is called through the record, so a weapon
      // may bring its own version.
      int rarity =
          (found && !mine.truthy()) ? 4 : static_cast<int>(campaign::num(w.method(record, kGetRarity.str(), {}), 4));
      entries.push_back({name, rarity});
    }
  }
  if (asked && !answered)
    w.log("getWeaponDrop: the host's Game:IsMechClass is not available; every class counts as the squad's");
  Value name = random_drop(w, entries);
  if (name.is_nil()) return {};
  removeWeapon(w, name);
  return name;
}

// Pilots carry their rarity as a plain Rarity field, with no adjustment for the sector. One whose
// field is not a number is left out of the draw.
Value getPilotDrop(World& w) {
  checkPilotDeck(w);
  Table* game = campaign::game_state(w, "getPilotDrop");
  if (!game) return {};
  std::vector<DropEntry> entries;
  if (const Table* deck = game->get(kPilotDeck.str()).table()) {
    for (const Value& id : deck->list()) {
      const Table* pilot = id.is_text() ? w.global(id.str()).table() : nullptr;
      Value rarity = pilot ? pilot->get(kRarity.str()) : Value();
      if (rarity.is_number()) entries.push_back({id, rarity.integer()});
    }
  }
  Value id = random_drop(w, entries);
  if (id.is_nil()) return {};
  // This also marks the pilot as seen, so isPilotSeen is true for it as soon as the draw returns.
  removePilot(w, id);
  return id;
}

// Only reads: it neither refills a deck nor creates the seen list, and without a campaign state it
// answers false.
bool isPilotSeen(World& w, const Value& id) {
  const Table* game = w.global("GAME").table();
  const Table* seen = game ? game->get(kSeenPilots.str()).table() : nullptr;
  return seen && list_contains(*seen, id);
}

// Builds a new table on each call, so a caller can change the result without touching the lists
// the decks are filled from.
TableRef getWeaponList(World& w) {
  TableRef out = core::new_table();
  campaign::append(*out, w.global_table(kWeaponList));
  campaign::append(*out, w.global_table(kVnWeaponList));
  return out;
}

// Skill has to be defined before this runs; otherwise its getter is not replaced and only the log
// tells of it.
void load_drops(World& w) {
  w.set_global(kWeaponList, Value(list_of(kWeapons)));
  // Pod lists are found by subtraction, so a weapon added to kWeapons also comes in pods unless
  // kNotInPods names it too.
  w.set_global(kPodList, Value(list_of(without(kWeapons, kNotInPods))));
  w.set_global(kVnWeaponList, Value(list_of(kVnWeapons)));
  w.set_global(kVnPodList, Value(list_of(without(kVnWeapons, kVnNotInPods))));

  // Replaces the getter that CreateClass made for Skill's Rarity field.
  if (Table* skill = w.global_table(kSkill))
    skill->set(kGetRarity, Value(core::fn([](World& w, Table& self) { return GetRarity(w, self); }, "GetRarity")));
  else
    w.log("drops: Skill is not defined; weapons have no GetRarity");

  // Scripts pass a list of pairs with the name at 1 and the rarity at 2, such as {"Prime_Spear",
  // 2}. Entries that are not tables are skipped.
  w.def("random_drop", [](World& w, Table& list) {
    std::vector<DropEntry> entries;
    for (const Value& e : list.list()) {
      const Table* t = e.table();
      if (t) entries.push_back({t->rawget(Value(1)), t->rawget(Value(2)).integer()});
    }
    return random_drop(w, entries);
  });
  w.def("getWeaponDrop", [](World& w, bool pod) { return getWeaponDrop(w, pod); });
  w.def("getPilotDrop", [](World& w) { return getPilotDrop(w); });
  w.def("isPilotSeen", [](World& w, Value id) { return isPilotSeen(w, id); });
  w.def("getWeaponList", [](World& w) { return getWeaponList(w); });
  w.def("initializeDecks", [](World& w) { initializeDecks(w); });
  w.def("checkWeaponDeck", [](World& w) { checkWeaponDeck(w); });
  w.def("checkPilotDeck", [](World& w) { checkPilotDeck(w); });
  w.def("removeWeapon", [](World& w, Value name) { removeWeapon(w, name); });
  w.def("removePilot", [](World& w, Value id) { removePilot(w, id); });
}

}  // namespace rules
