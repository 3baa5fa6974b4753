// The campaign state: `GameObject` and `GAME`, the start of a campaign
// (decks, rosters, bosses), its save text and reload, and the host's
// campaign hooks on pods, repair kits, city power, buildings and terrain.
#include "scripts/game.h"
#include "scripts/prelude.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/save_text.h"
#include "host/board.h"
#include "host/constants.h"
#include "host/game.h"
#include "host/services.h"
#include "scripts/campaign_support.h"
#include "scripts/global.h"
#include "scripts/modules.h"
#include "scripts/spawner.h"

namespace rules {

using campaign::call_global;
using campaign::names;

namespace {

// Builds and keeps the campaign state, a script table in the global GAME whose class is
// GameObject. load_game comes first and defines the class, its methods, the pod cards and the
// script globals. startNewGame then fills a new GAME with repair kits, decks, four island rosters
// and bosses, while LoadGame gives a table already read from a save its class back and has its
// missions reloaded. The questions about pods, kits, enemies and bosses work on that same table,
// and some change it: a pod draw takes a card from the deck, and a repair kit found is subtracted.
// Missing pieces are mostly logged and answered with an empty or default result.
const Key kGAME("GAME"), kGameObject("GameObject"), kPodCards("PodCards"), kValues("Values");
const Key kPodDeck("PodDeck"), kPilotDeck("PilotDeck"), kWeaponDeck("WeaponDeck"), kPodWeaponDeck("PodWeaponDeck");
const Key kSeenPilots("SeenPilots"), kRepairKits("RepairKits"), kMissions("Missions"), kEnemies("Enemies");
const Key kBosses("Bosses"), kIsland("Island"), kIslandField("island");
const Key kUniqueBosses("UniqueBosses"), kBossPawn("BossPawn"), kNextPhase("NextPhase");
const Key kFlying("FlyingEnemies"), kIslandLocks("IslandLocks");
const Key kInitializeDecks("initializeDecks"), kGetFinalEnemyLists("getFinalEnemyLists"), kGetNewBosses("getNewBosses");
const Key kCreateMission("CreateMission"), kReloadMissions("ReloadMissions");
const Key kCreateEffect("CreateEffect"), kIsIslandUnlocked("IsIslandUnlocked");

// The order matters: generateBossList uses entry i - 1 for island i.
constexpr const char* kCorporations[] = {"Corp_Grass", "Corp_Desert", "Corp_Snow", "Corp_Factory"};

// How many enemies of a category one island gets: 3 + 1 + 2 = 6 in all. An unknown category gives
// 0, so addEnemies adds nothing for it.
int category_count(std::string_view category) {
  if (category == "Core") return 3;
  if (category == "Leaders") return 1;
  if (category == "Unique") return 2;
  return 0;
}

// A fresh copy of one category of the roster lists.
TableRef fresh_category(World& w, std::string_view category) {
  Value lists = call_global(w, kGetFinalEnemyLists, {});
  Table* t = lists.table();
  Value list = t ? t->get(category) : Value();
  // A missing list becomes an empty one, which addEnemies then treats as a category with nothing
  // left.
  return list.is_table() ? TableRef(list.table()) : core::new_table();
}

Table* game_record(World& w, const Value& self, std::string_view who) {
  Table* g = self.table();
  if (!g) w.log(std::string(who) + ": called without the campaign state");
  return g;
}

TableRef create_pod_deck(World& w) {
  TableRef deck = core::new_table();
  const Table* cards = w.global_table(kPodCards);
  if (!cards) {
    w.log("createPodDeck: PodCards is not defined");
    return deck;
  }
  for (const Value& entry : cards->list()) {
    const Table* e = entry.table();
    if (!e) continue;
    // Position 1 is the card and position 2 its number of copies.
    Value card = e->rawget(Value(1));
    int copies = e->rawget(Value(2)).integer();
    // The copies of one card are the same record.
    for (int i = 0; i < copies; ++i) deck->push(card);
  }
  return deck;
}

Value get_pod_list(World& w, int sector) {
  TableRef out = core::new_table();
  Table* game = campaign::game_state(w, "getPodList");
  if (!game) return Value(out);
  // Sectors 2 and 3 give two pods, any other sector one.
  int pods = (sector == 2 || sector == 3) ? 2 : 1;
  for (int i = 0; i < pods; ++i) {
    // Reads the campaign's own field only, past any class default, so cards are not drawn from a
    // deck that belongs to GameObject.
    Table* deck = game->rawget(Value(kPodDeck.str())).table();
    if (!deck || deck->length() == 0) {
      TableRef fresh = create_pod_deck(w);
      // Stored in the campaign before use: that reference keeps the new deck alive once fresh goes
      // out of scope, and later pods draw from what is left.
      game->set(kPodDeck, Value(fresh));
      deck = fresh.get();
    }
    if (deck->length() == 0) break;  // no cards defined: logged above
    // The card leaves the deck, so it does not come back until the deck is empty and refilled.
    Value card = random_removal(w, *deck);
    if (card.is_table()) out->push(call_global(w, kCreateEffect, {card}, "the pod cannot become an effect"));
  }
  return Value(out);
}

int get_repair_kit(World& w, int sector, bool store) {
  Table* game = campaign::game_state(w, "getRepairKit");
  if (!game) return 0;
  int kits = game->get(kRepairKits.str()).integer();
  // Sector 0 gives no kit, and neither does a campaign that holds none.
  if (sector == 0 || kits <= 0) return 0;
  // Past sector 3 no chance is left by the count; a kit still held drops.
  int chances = std::max(1, (4 - sector) * 2 - (store ? 1 : 0));
  // In sector 1 outside a store there are (4 - 1) * 2 = 6 chances, so with 2 kits held a roll of 0
  // or 1 finds one; in a store there are 5. Each kit found lowers the count and with it the next
  // chance.
  if (w.host().random_int(chances) < kits) {
    game->set(kRepairKits, Value(kits - 1));
    return 1;
  }
  return 0;
}

// An unknown type gives nil, which a caller can tell from a known type with a chance of 0.
Value rain_chance(std::string_view type) {
  if (type == "grass" || type == "snow" || type == "acid") return Value(20);
  if (type == "sand" || type == "lava" || type == "volcano") return Value(0);
  return {};
}

int environment_chance(World& w, std::string_view type, int terrain) {
  if (type == "lava" || type == "volcano") return 0;
  if (terrain == host::TERRAIN_ACID) {
    // Acid tiles belong to the acid type alone; the other types answer 0 before a random number is
    // drawn.
    if (type != "acid") return 0;
    static constexpr int kAcid[] = {0, 0, 10, 20};
    // Two of the four slots are 0, so half of them mean no acid. The clamp keeps the index inside
    // the array whatever the host returns.
    return kAcid[std::clamp(w.host().random_int(4), 0, 3)];
  }
  bool easy = w.host().difficulty() == host::DIFF_EASY;
  struct Row {
    std::string_view type;
    int forest, sand, ice;
  };
  // Easy and other columns differ only for grass and sand.
  const Row rows[] = {
      {"grass", easy ? 10 : 16, 0, 0}, {"sand", 0, easy ? 10 : 16, 0}, {"snow", 10, 0, 75}, {"acid", 0, 0, 0}};
  // The row is picked by type and the column by terrain: a forest tile on grass gives 16, or 10 on
  // easy. A known type with a terrain outside the three columns falls through to the log, as an
  // unknown type does.
  for (const Row& r : rows) {
    if (r.type != type) continue;
    if (terrain == host::TERRAIN_FOREST) return r.forest;
    if (terrain == host::TERRAIN_SAND) return r.sand;
    if (terrain == host::TERRAIN_ICE) return r.ice;
  }
  w.log("Failed environment chance: terrain = " + std::string(type) + ", tile = " + std::to_string(terrain));
  return 0;
}

Value crack_chance(World& w, std::string_view type) {
  // Drawn before the type is looked at, so each call uses up one random number whatever the type.
  if (!w.host().random_bool(5)) return Value(0);
  if (type == "sand") return Value(7);
  if (type == "grass" || type == "snow" || type == "acid" || type == "lava" || type == "volcano") return Value(0);
  return {};
}

int bonus_money(World& w) {
  host::Game* game = w.game();
  // A missing game leaves power null, so the one test below covers both cases.
  host::Power* power = game ? game->GetPower() : nullptr;
  if (!power) {
    w.log("getBonusMoney: no game is set");
    return 0;
  }
  // A fraction is rounded up, never down.
  return static_cast<int>(std::ceil(static_cast<double>(power->GetValue())));
}

// Replaces a mission with its next phase in the same slot. For "Mission3" the record under 3 is
// read, the mission named by its NextPhase is created, and the result is stored under 3 again, so
// the name now leads to the new phase.
void create_next_phase(World& w, Table& game, const std::string& name) {
  std::optional<double> id = GetMissionId(name);
  Table* missions = game.get(kMissions.str()).table();
  Value mission = (id && missions) ? missions->get(Value(*id)) : Value();
  if (!mission.is_table()) {
    w.log("CreateNextPhase: no mission " + name);
    return;
  }
  Value next = mission.table()->get(kNextPhase.str());
  // A mission without a next phase is an ordinary case, so it returns without a log.
  if (!next.is_text() || next.text().empty()) return;
  Value made = call_global(w, kCreateMission, {next}, "the next phase is not made");
  if (made.is_table()) missions->set(Value(*id), made);
}

TableRef island_list(World& w, Table& game, const Value& island) {
  std::optional<int> i;
  if (island.is_number()) i = island.integer();
  // GetEnemies returns a new list, so the boss pawn pushed below does not end up in the stored
  // roster. With no sector given it uses the current one.
  TableRef list = GetEnemies(w, game, i, std::nullopt);
  std::string boss = GetBoss(w, game, island);
  const Table* record = boss.empty() ? nullptr : w.global_table(boss);
  if (!record) {
    if (!boss.empty()) w.log("GetIslandList: boss mission " + boss + " is not defined");
    return list;
  }
  Value pawn = record->get(kBossPawn.str());
  if (!pawn.is_nil()) list->push(pawn);
  return list;
}

bool has_entries(const Table* t) {
  Value k, v;
  // Asks for the first entry of any key. A length would count positions only and could miss
  // missions stored under other keys.
  return t && t->next(Value(), k, v);
}

void def_method(Table& cls, const char* name, core::FunctionRef f) { cls.set(name, Value(std::move(f))); }

// A saved field of the wrong kind reads as nothing where it is used (no
// kit, an empty deck that is refilled, no roster), so a changed save says
// so once here. The value stays, so the save loses nothing of what it held.
void check_saved_kinds(World& w, const Table& game) {
  auto say = [&](const Key& field, const Value& v, const char* wanted) {
    // A text is cut to 40 characters so that a damaged field cannot flood the log.
    std::string held = v.is_text() ? core::quote_text(v.text().substr(0, 40)) : v.to_string();
    w.log("LoadGame: the saved field " + std::string(field.view()) + " holds " + held + ", not " + wanted);
  };
  for (const Key* field : {&kPodDeck, &kPilotDeck, &kWeaponDeck, &kPodWeaponDeck, &kSeenPilots, &kMissions, &kEnemies,
                           &kBosses}) {
    // Reads only what the save itself held, so a class default is not mistaken for a saved value.
    // A missing field is fine and is not reported.
    Value v = game.rawget(Value(field->str()));
    if (!v.is_nil() && !v.is_table()) say(*field, v, "a list");
  }
  auto whole = [](const Value& v, double lo, double hi) {
    // The range is tested along with the fraction because these fields are later read as int: 2.5
    // and -1 kits are both reported.
    return v.is_number() && v.number() >= lo && v.number() <= hi && std::floor(v.number()) == v.number();
  };
  Value kits = game.rawget(Value(kRepairKits.str()));
  if (!kits.is_nil() && !whole(kits, 0, 2147483647.0)) say(kRepairKits, kits, "a whole number of kits");
  Value island = game.rawget(Value(kIsland.str()));
  // Rosters and bosses are made for islands 1 to 4, so any other number is reported.
  if (!island.is_nil() && !whole(island, 1, 4)) say(kIsland, island, "an island from 1 to 4");
}

}  // namespace

// Whether an enemy or boss may appear on an island. With a lock of 3 it may from island 3 on, and
// on earlier islands only if the campaign says island 2 is unlocked or the host has new enemies
// turned on.
bool isUnlocked(World& w, int island, const Value& name) {
  const Table* locks = w.global_table(kIslandLocks);
  Value lock_v = locks ? locks->get(name) : Value();
  // A name without a number in IslandLocks is treated as locked until island 4.
  int lock = lock_v.is_number() ? lock_v.integer() : 4;
  if (island >= lock) return true;
  bool found = false;
  if (campaign::game_query(w, kIsIslandUnlocked, {Value(lock - 1)}, found).truthy()) return true;
  return w.host().is_new_enemies();
}

// Tells whether a name may not join the list: both it and an entry fly, checkExclusiveList pairs
// it with an entry, or it is already there.
bool isExclusive(World& w, const Table& list, const Value& name) {
  const Table* flying = w.global_table(kFlying);
  bool name_flies = flying && flying->get(name).truthy();
  int n = list.length();
  for (int i = 1; i <= n; ++i) {
    Value entry = list.rawget(Value(i));
    // name_flies is true only when the flying table exists, so it also guards this use of the
    // pointer.
    if (name_flies && flying->get(entry).truthy()) return true;
    if (checkExclusiveList(name.text(), entry.text())) return true;
    if (entry == name) return true;
  }
  return false;
}

// Adds one category's share to the roster by moving random picks out of the shared list. A pick
// must fit with what the roster already holds and be unlocked on its island.
void addEnemies(World& w, Table& roster, Table& lists, std::string_view category) {
  // Counted from the present length, since each category is added on top of the earlier ones:
  // Leaders go from 3 to 4, Unique from 4 to 6.
  int target = roster.length() + category_count(category);
  int island = roster.get(kIslandField.str()).integer();
  bool just_restored = false;
  while (roster.length() < target) {
    // Read again on each turn, because the end of the loop may have put a restored list in its
    // place.
    Value shared_v = lists.get(category);
    if (!shared_v.is_table()) {
      TableRef fresh = core::new_table();
      lists.set(category, Value(fresh));
      shared_v = Value(fresh);
    }
    Table& shared = *shared_v.table();
    TableRef candidates = core::new_table();
    // Candidates go into a list of their own; refused names stay in the shared list, as they may
    // suit another island.
    for (const Value& e : shared.list())
      if (!isExclusive(w, roster, e) && isUnlocked(w, island, e)) candidates->push(e);
    if (candidates->length() > 0) {
      Value pick = random_element(w, *candidates);
      roster.push(pick);
      // Taken from the shared list, so the next island cannot get the same name until the category
      // is restored.
      remove_element(pick, shared);
      // The pick shows that the list still had something to offer, so running out later may
      // restore it once more.
      just_restored = false;
      continue;
    }
    // A restored list that still offers nothing never will: stop short.
    if (just_restored) {
      w.log("addEnemies: the category " + std::string(category) + " cannot fill the roster of island " +
            std::to_string(island));
      return;
    }
    // The full category replaces what was left, so names that earlier islands took can be drawn
    // again.
    lists.set(category, Value(fresh_category(w, category)));
    just_restored = true;
  }
}

// Draws one boss for each of the four islands from its corporation's two boss lists, plus the new
// bosses when the host has them on, and avoids one boss on two islands.
TableRef generateBossList(World& w) {
  TableRef list = core::new_table();
  std::vector<Value> chosen;
  auto was_chosen = [&](const Value& v) { return std::find(chosen.begin(), chosen.end(), v) != chosen.end(); };
  for (int i = 1; i <= 4; ++i) {
    TableRef candidates = core::new_table();
    if (const Table* corp = w.global_table(kCorporations[i - 1])) {
      campaign::append(*candidates, corp->get(kBosses.str()).table());
      campaign::append(*candidates, corp->get(kUniqueBosses.str()).table());
    } else {
      w.log(std::string("generateBossList: ") + kCorporations[i - 1] + " is not defined");
    }
    if (w.host().is_new_enemies()) campaign::append(*candidates, call_global(w, kGetNewBosses, {}).table());
    Value choice;
    // Unsuitable draws are thrown away until one fits or the pool is empty. After an empty pool
    // choice still holds the last draw, so the tests below can tell no candidates at all (nil)
    // from a boss already used.
    while (candidates->length() > 0) {
      choice = random_removal(w, *candidates);
      if (isUnlocked(w, i, choice) && !was_chosen(choice)) break;
    }
    if (!choice.is_text()) {
      w.log("generateBossList: no boss candidates for island " + std::to_string(i));
      choice = Value("Mission_SpiderBoss");
    } else if (was_chosen(choice)) {
      choice = Value("Mission_SpiderBoss");
      w.log("Failed to find unique boss for the corporation\n");
    }
    // A fallback is recorded too, so the draws of later islands pass over it.
    chosen.push_back(choice);
    list->set(i, choice);
  }
  return list;
}

void startNewGame(World& w) {
  Table* cls = w.global_table(kGameObject);
  TableRef game = cls ? New(w, TableRef(cls)) : core::new_table();
  if (!cls) w.log("startNewGame: GameObject is not defined");
  // Set before the rest is filled: initializeDecks gets no arguments and has to find the campaign
  // through the global, and isUnlocked asks the campaign while rosters are made.
  w.set_global(kGAME, Value(game));
  game->set(kRepairKits, Value(2 + w.host().random_int(3)));
  call_global(w, kInitializeDecks, {}, "the decks stay empty");
  // New tables belong to this campaign, so adding to them does not change the class defaults.
  game->set(kSeenPilots, Value(core::new_table()));
  game->set(kBosses, Value(core::new_table()));
  TableRef enemies = core::new_table();
  // Stored while still empty; the loop below fills the same table through enemies.
  game->set(kEnemies, Value(enemies));

  // One set of category lists for all four islands: a family taken by one
  // island is gone for the next until its list is restored.
  Value lists_v = call_global(w, kGetFinalEnemyLists, {}, "the rosters stay empty");
  TableRef lists = lists_v.is_table() ? TableRef(lists_v.table()) : core::new_table();
  for (int i = 1; i <= 4; ++i) {
    TableRef roster = core::new_table();
    // Must be set before addEnemies, which reads it to test unlocks. It is a named field, so it
    // does not count in the roster's length.
    roster->set(kIslandField, Value(i));
    // The order fixes each enemy's place in the roster, and GetEnemies cuts the roster from the
    // front: Core comes into play first, Unique last.
    for (std::string_view category : {"Core", "Leaders", "Unique"}) addEnemies(w, *roster, *lists, category);
    enemies->set(i, Value(roster));
  }
  game->set(kBosses, Value(generateBossList(w)));
}

std::string SaveGame(World& w) {
  Table* game = campaign::game_state(w, "SaveGame");
  if (!game) return {};
  std::vector<std::string> skipped;
  std::string text = core::save_text(*game, &skipped);
  // A value that cannot be written is left out and named in the log; the rest of the campaign is
  // still saved.
  for (const std::string& s : skipped) w.log("SaveGame: left out " + s);
  return text;
}

// Expects the saved table to be in GAME already; this step gives it back its behaviour and checks
// it, but does not read the text itself.
void LoadGame(World& w) {
  Value g = w.global(kGAME);
  Table* game = g.table();
  if (!game) {
    w.log("LoadGame: no campaign state was read");
    return;
  }
  if (Table* cls = w.global_table(kGameObject)) {
    // The read table is handed over as the instance, so the campaign gets its class on the very
    // table that GAME holds and no second one has to be stored.
    New(w, TableRef(cls), TableRef(game));
    drop_saved_operations(w, *game, "LoadGame");
  } else
    w.log("LoadGame: GameObject is not defined");
  check_saved_kinds(w, *game);
  Value missions = game->get(kMissions.str());
  Value reload = w.global(kReloadMissions);
  if (!missions.is_nil() && !missions.is_table()) {
    // Logged above; there are no missions to give classes to.
  } else if (reload.is_function()) {
    w.call(reload, {missions});
  } else if (has_entries(game->rawget(Value(kMissions.str())).table())) {
    w.log("ReloadMissions is not available: the saved missions keep only their fields");
  }
}

// Removes each "Mission" from the name, trims the rest and reads it as a number: "Mission3" gives
// 3, while "Mission_SpiderBoss" leaves "_SpiderBoss" and gives nothing.
std::optional<double> GetMissionId(std::string_view name) {
  std::string rest;
  static constexpr std::string_view kWord = "Mission";
  for (size_t i = 0; i < name.size();) {
    if (name.substr(i, kWord.size()) == kWord) {
      i += kWord.size();
    } else {
      rest += name[i++];
    }
  }
  size_t b = rest.find_first_not_of(" \t\n\r");
  // Nothing but blanks is left, as with plain "Mission", so there is no id.
  if (b == std::string::npos) return std::nullopt;
  size_t e = rest.find_last_not_of(" \t\n\r");
  rest = rest.substr(b, e - b + 1);
  char* end = nullptr;
  double d = std::strtod(rest.c_str(), &end);
  // The whole rest must be used up, so "3b" is refused. The finite test is needed because strtod
  // also accepts "inf" and "nan".
  if (!end || *end || !std::isfinite(d)) return std::nullopt;
  return d;
}

TableRef GetEnemies(World& w, const Table& game, std::optional<int> island, std::optional<int> sector) {
  // With no island given the first one is meant, not the current one.
  int i = island.value_or(1);
  int s = sector ? *sector : GetSector(w);
  TableRef out = core::new_table();
  const Table* all = game.get(kEnemies.str()).table();
  const Table* roster = all ? all->get(i).table() : nullptr;
  if (!roster) {
    w.log("GetEnemies: no roster for island " + std::to_string(i));
    return out;
  }
  // The roster opens up by sector: a full one of six shows 3 + 1 = 4 enemies in sector 1 and all
  // six in sector 3. The minimum keeps short rosters and later sectors within its length.
  int n = std::min(roster->length(), 3 + s);
  for (int k = 1; k <= n; ++k) out->push(roster->rawget(Value(k)));
  return out;
}

TableRef GetSpawnList(World& w, const Table& game, const Value& island) {
  // Island 5 has no stored roster and uses this fixed list. Jelly_Lava stands in it three times,
  // so an even draw takes it in 3 of 11 cases.
  if (island.is_number() && island.number() == 5)
    return names({"Firefly", "Hornet", "Scarab", "Scorpion", "Crab", "Beetle", "Digger", "Blobber", "Jelly_Lava",
                  "Jelly_Lava", "Jelly_Lava"});
  // Without a number the campaign's current island is used, and island 1 if that is not a number
  // either.
  Value i = island.is_number() ? island : game.get(kIsland.str());
  return GetEnemies(w, game, i.is_number() ? i.integer() : 1, GetSector(w));
}

std::string GetBoss(World& w, Table& game, const Value& island) {
  // Island 5 has no boss in the list; island_list takes the empty name as no boss and logs
  // nothing.
  if (island.is_number() && island.number() == 5) return {};
  const Table* bosses = game.get(kBosses.str()).table();
  if (!bosses || bosses->length() == 0) {
    TableRef made = generateBossList(w);
    // Stored so that later calls give the same bosses. The campaign's reference also keeps the
    // list alive for the pointer below.
    game.set(kBosses, Value(made));
    bosses = made.get();
  }
  Value r = island.is_nil() ? Value() : bosses->get(island);
  // Falls back in steps: the island asked for, then the current island, then the first entry.
  if (r.is_nil()) {
    Value current = game.get(kIsland.str());
    if (!current.is_nil()) r = bosses->get(current);
  }
  if (r.is_nil()) r = bosses->get(1);
  return std::string(r.text());
}

void load_game(World& w) {
  // Class defaults in their order; getters for all of these, none for
  // Bosses and Island, which only records set.
  TableRef cls = core::new_table();
  cls->set(kPodDeck, Value(core::new_table()));
  cls->set(kPilotDeck, Value(core::new_table()));
  cls->set(kWeaponDeck, Value(core::new_table()));
  cls->set(kPodWeaponDeck, Value(core::new_table()));
  cls->set(kSeenPilots, Value(core::new_table()));
  cls->set(kRepairKits, Value(2 + w.host().random_int(3)));
  cls->set(kMissions, Value(core::new_table()));
  cls->set(kEnemies, Value(core::new_table()));
  // Has to run after the defaults are set, since the getters are made from them, and before the
  // methods, since GetEnemies below must overwrite its getter.
  CreateClass(w, *cls);
  w.set_global(kGameObject, Value(cls));

  def_method(*cls, "GetMissionId",
             core::fn(
                 [](World&, Value, const std::string& name) -> Value {
                   std::optional<double> id = GetMissionId(name);
                   return id ? Value(*id) : Value();
                 },
                 "GetMissionId"));
  // Finds a mission by the same id rule as CreateNextPhase, so after a phase change the old name
  // returns the new phase.
  def_method(*cls, "GetMission",
             core::fn(
                 [](World&, Table& self, const std::string& name) -> Value {
                   std::optional<double> id = GetMissionId(name);
                   const Table* missions = self.get(kMissions.str()).table();
                   return (id && missions) ? missions->get(Value(*id)) : Value();
                 },
                 "GetMission"));
  // Takes self as a plain Value so that game_record can log a call made without the campaign.
  def_method(*cls, "CreateNextPhase",
             core::fn(
                 [](World& w, Value self, const std::string& name) {
                   if (Table* g = game_record(w, self, "CreateNextPhase")) create_next_phase(w, *g, name);
                 },
                 "CreateNextPhase"));
  def_method(*cls, "GetBoss",
             core::fn([](World& w, Table& self, Value island) { return GetBoss(w, self, island); }, "GetBoss"));
  def_method(
      *cls, "GetIslandList",
      core::fn([](World& w, Table& self, Value island) { return island_list(w, self, island); }, "GetIslandList"));
  def_method(
      *cls, "GetSpawnList",
      core::fn([](World& w, Table& self, Value island) { return GetSpawnList(w, self, island); }, "GetSpawnList"));
  // Replaces the getter of Enemies.
  def_method(*cls, "GetEnemies",
             core::fn([](World& w, Table& self, std::optional<int> island,
                         std::optional<int> sector) { return GetEnemies(w, self, island, sector); },
                      "GetEnemies"));

  // Ten pod cards as card and copies; one record per card.
  auto card = [](std::initializer_list<std::pair<Key, Value>> f) { return Value(core::make<Table>(f)); };
  TableRef pod_cards = core::new_table();
  pod_cards->push(Value(core::make<Table>(std::initializer_list<Value>{card({{"cores", 1}}), 3})));
  pod_cards->push(
      Value(core::make<Table>(std::initializer_list<Value>{card({{"weapon", "random"}, {"cores", 1}}), 4})));
  pod_cards->push(Value(core::make<Table>(std::initializer_list<Value>{card({{"pilot", "random"}, {"cores", 1}}), 3})));
  w.set_global(kPodCards, Value(pod_cards));

  // An existing table is kept and extended, so entries set elsewhere survive; the keys listed
  // below are overwritten.
  Table* values = w.global_table(kValues);
  if (!values) {
    TableRef t = core::new_table();
    w.set_global(kValues, Value(t));
    values = t.get();
  }
  for (auto [key, v] : std::initializer_list<std::pair<const char*, double>>{{"gravity", 3},
                                                                             {"x_velocity", 0.7},
                                                                             {"y_velocity", 18},
                                                                             {"laser_length", 0.5},
                                                                             {"pod_x", -7},
                                                                             {"pod_y", 11},
                                                                             {"pod_z", 300},
                                                                             {"pod_velocity", 0.7},
                                                                             {"pod_smoke", 0.9},
                                                                             {"xp_level_1", 25},
                                                                             {"xp_level_2", 50}})
    values->set(key, Value(v));

  w.def("startNewGame", [](World& w) { startNewGame(w); });
  w.def("SaveGame", [](World& w) { return SaveGame(w); });
  w.def("LoadGame", [](World& w) { LoadGame(w); });
  w.def("save_table", [](World&, Table& t) { return core::save_table(t); });
  w.def("isExclusive", [](World& w, Table& list, Value name) { return isExclusive(w, list, name); });
  w.def("isUnlocked", [](World& w, int island, Value name) { return isUnlocked(w, island, name); });
  w.def("generateBossList", [](World& w) { return generateBossList(w); });
  w.def("addEnemies", [](World& w, Table& roster, Table& lists, const std::string& category) {
    addEnemies(w, roster, lists, category);
  });
  w.def("createPodDeck", [](World& w) { return create_pod_deck(w); });
  w.def("getPodList", [](World& w, int sector) { return get_pod_list(w, sector); });
  w.def("getRepairKit", [](World& w, int sector, bool store) { return get_repair_kit(w, sector, store); });
  w.def("getCityPower", [](World&, Value) { return 7; });
  // Both rows add up to 100: 50, 50, 0, 0 for sectors 0 and 1, and 50, 40, 10, 0 for any other,
  // negative numbers included.
  w.def("getBuildingHealth", [](World&, int sector) {
    return sector <= 1 && sector >= 0 ? core::make<Table>(std::initializer_list<Value>{50, 50, 0, 0})
                                      : core::make<Table>(std::initializer_list<Value>{50, 40, 10, 0});
  });
  w.def("getBonusMoney", [](World& w) { return bonus_money(w); });
  w.def("getRainChance", [](World&, const std::string& type) { return rain_chance(type); });
  w.def("getEnvironmentChance",
        [](World& w, const std::string& type, int terrain) { return environment_chance(w, type, terrain); });
  w.def("getCrackChance", [](World& w, const std::string& type) { return crack_chance(w, type); });
  // Does nothing; it is defined so that a script calling it finds a function.
  w.def("drawCall", [](World&) {});
}

}  // namespace rules
