// The per-mission enemy spawner: which family comes next (a weak deck of
// five cards), which form (an upgrade deck of five for Alphas, a rare boss
// form), bounded by per-family caps and the Alphas alive. The settings per
// difficulty and sector are shared records; a spawner holds only counters.
#include "scripts/spawner.h"
#include "scripts/prelude.h"

#include <algorithm>
#include <string>

#include "host/board.h"
#include "host/constants.h"
#include "host/services.h"
#include "host/unit.h"
#include "scripts/battle_bounds.h"
#include "scripts/campaign_support.h"
#include "scripts/global.h"
#include "scripts/modules.h"

namespace rules {

namespace {

const Key kSpawner("Spawner"), kSectorSpawners("SectorSpawners"), kGAME("GAME"), kGetSpawnList("GetSpawnList");
const Key kWeakPawns("WeakPawns"), kBossesList("BossesList");
const Key kMaxPawns("max_pawns"), kMaxLevel("max_level"), kNumWeak("num_weak"), kNumUpgrades("num_upgrades");
const Key kPawnCounts("pawn_counts"), kNumSpawns("num_spawns"), kNumBosses("num_bosses");
const Key kWeakRatio("curr_weakRatio"), kUsedBosses("used_bosses"), kUpgradeRatio("curr_upgradeRatio");
const Key kUpgradeStreak("upgrade_streak"), kUpgradeMax("upgrade_max"), kSpawnIsland("spawn_island");

// With num_weak 4 the weak deck starts as {4, 5}: four of five cards are weak, and once the strong
// card is drawn the rest, {4, 4}, can only give weak ones. So the mix holds within each run of
// five draws, not just on average.
constexpr int kDeckSize = 5;
// BlockPawns writes this as the family's count. The largest cap set below is 3, and so is the
// fallback, so count < cap fails.
constexpr int kBlocked = 5;  // above every cap

// The spawner's settings and counters, as a save may hand them back: each
// is held to what a battle can hold, so no count below wraps.
int setting(World& w, const Table& self, const Key& k) { return held_field(w, self, k, 0, kBoardUnits); }
int counter(World& w, const Table& self, const Key& k) { return held_field(w, self, k, 0, kBattleCount); }

// The record's own counts, made when absent.
Table& own_counts(Table& self) {
  // rawget looks at this record alone. A plain get would also find counts held by the settings
  // record or class behind it, and spawners would then add to each other's counts.
  Value v = self.rawget(Value(kPawnCounts.str()));
  if (Table* t = v.table()) return *t;
  TableRef t = core::new_table();
  // Once stored, the table is kept alive by the record, so the returned reference outlives the
  // local TableRef.
  self.set(kPawnCounts, Value(t));
  return *t;
}

// A deck as the record's own pair {cards of the kind left, cards left}.
Table& own_deck(Table& self, const Key& k) {
  // Raw for the same reason as in own_counts: a deck found in a parent record would be drawn down
  // by several spawners.
  Value v = self.rawget(Value(k.str()));
  if (Table* t = v.table()) return *t;
  // {0, 0} is an empty deck, so the refill test in NextPawn fires on the first draw.
  TableRef t = core::make<Table>(std::initializer_list<Value>{0, 0});
  self.set(k, Value(t));
  return *t;
}

int deck_at(World& w, const Table& deck, int i) { return held_number(w, deck, Value(i), 0, kDeckSize, "spawn deck"); }
void deck_set(Table& deck, int i, int n) { deck.set(i, Value(n)); }

// Reads through get, so a spawner finds the max_pawns and max_level tables of the Spawner class. A
// missing table or family gives the fallback: "Moth" has no max_pawns entry and is capped at 3.
int family_limit(const Table& self, const Key& table_key, const Value& family, int fallback) {
  const Table* t = self.get(table_key.str()).table();
  if (!t) return fallback;
  Value v = t->get(family);
  return v.is_number() ? v.integer() : fallback;
}

// A set that is not loaded counts as empty, so the name is simply not in it.
bool in_set(World& w, const Key& set, const Value& name) {
  const Table* t = w.global(set).table();
  return t && t->get(name).truthy();
}

// Jelly_Lava stays out of a mission's first few draws.
int lava_grace(World& w) {
  // SelectPawn compares this with num_spawns, the pawns handed out before this one. At 4, the
  // draws with 0 to 3 spawns behind them give Jelly_Lava a cap of 0, and from the fifth pawn on
  // its own cap of 1 applies.
  switch (w.host().difficulty()) {
    case host::DIFF_HARD:
      return 5;
    case host::DIFF_UNFAIR:
      return 6;
    default:
      return 4;
  }
}

// The campaign's spawn list for the spawner's island (or the current one).
TableRef campaign_spawn_list(World& w, const Table& self) {
  Value game = w.global(kGAME);
  if (!game.is_table() || !w.has_method(game, kGetSpawnList.str())) {
    w.log("Spawner: no campaign state to take a spawn list from");
    return core::new_table();
  }
  // This may be the campaign's own table rather than a copy, so the callers here just read it.
  Value list = w.method(game, kGetSpawnList.str(), {self.get(kSpawnIsland.str())});
  if (Table* t = list.table()) return TableRef(t);
  return core::new_table();
}

}  // namespace

// Sorts the list into families of the wanted kind that are below their cap and a backup of weak
// ones, then picks at random from the first of the two that has entries. It changes no counters;
// NextPawn does that once the family is known.
std::string Spawner_SelectPawn(World& w, Table& self, const Table& list, bool weak) {
  int n = list.length();
  if (n == 0) {
    w.log("Spawner: SelectPawn was given no families");
    return {};
  }
  // Null when SelectPawn is called on a spawner that has no counts yet; each family then counts as
  // 0.
  const Table* counts = self.get(kPawnCounts.str()).table();
  int spawned = counter(w, self, kNumSpawns);
  int grace = lava_grace(w);
  TableRef available = core::new_table(), backup = core::new_table();
  for (int i = 1; i <= n; ++i) {
    Value family = list.rawget(Value(i));
    int cap = family_limit(self, kMaxPawns, family, 3);
    if (family.text() == "Jelly_Lava" && spawned < grace) cap = 0;
    int count = counts ? counts->get(family).integer() : 0;
    bool is_weak = in_set(w, kWeakPawns, family);
    // The backup ignores counts and the wanted kind, but takes only weak families whose cap is not
    // 1. With Scorpion and Beetle in the list and two Beetles counted (cap 2), a strong draw finds
    // nothing available and falls back to Scorpion.
    if (is_weak == weak && count < cap)
      available->push(family);
    else if (is_weak && cap != 1)
      backup->push(family);
  }
  const Table* from = available.get();
  if (from->length() == 0) from = backup.get();
  if (from->length() == 0) {
    w.log("Spawner GAVE UP and gave a COMPLETELY RANDOM pawn. This SHOULD NOT HAPPEN. Please tell Tobrel");
    // Reached when both lists are empty, as with a weak draw from a list that holds just Spider,
    // which is strong. Caps and kind no longer matter here.
    from = &list;
  }
  return std::string(random_element(w, *from).text());
}

void Spawner_ModifyCount(World& w, Table& self, const Value& family, double amount) {
  if (!family.is_text()) {
    w.log("Spawner: ModifyCount needs a family name, got " + family.to_string());
    return;
  }
  Table& counts = own_counts(self);
  // Negative amounts give a family back. The floor at 0 keeps a surplus removal from raising its
  // allowance: 1 with -2 is stored as 0, not -1.
  double now = counts.get(family).number() + amount;
  counts.set(family, Value(std::max(0.0, now)));
}

// Overwrites the counts instead of adding to them. The block is an ordinary count that ModifyCount
// can still move: with a cap of 3, three removals take 5 to 2 and the family is available again.
void Spawner_BlockPawns(World& w, Table& self, const Value& families) {
  Table& counts = own_counts(self);
  if (families.is_text()) {
    counts.set(families, Value(kBlocked));
  } else if (const Table* t = families.table()) {
    int n = t->length();
    for (int i = 1; i <= n; ++i) counts.set(t->rawget(Value(i)), Value(kBlocked));
  } else {
    w.log("Spawner: BlockPawns needs a family name or a list of them, got " + families.to_string());
  }
}

// Tells Alphas by a '2' anywhere in the type name: "Hornet2" counts, "Hornet1" and "HornetBoss" do
// not. Without a board the answer is 0.
int Spawner_CountLivingUpgrades(World& w) {
  host::Board* board = w.board();
  if (!board) return 0;
  int alphas = 0;
  for (int id : board->GetPawns(host::TEAM_ENEMY)) {
    host::Unit* u = board->GetPawn(id);
    if (u && u->GetType().find('2') != std::string::npos) ++alphas;
  }
  return alphas;
}

// Draws a family and then its form, in that order because the form depends on the family's
// max_level. Counters and decks are written to self, so self must be a spawner of its own and not
// a shared settings record.
std::string Spawner_NextPawn(World& w, Table& self, const Table* given) {
  // The cast just lets a TableRef hold the list during the call; nothing below writes to it.
  TableRef list = given ? TableRef(const_cast<Table*>(given)) : campaign_spawn_list(w, self);
  if (list->length() == 0) {
    w.log("Spawner: NextPawn has no families to draw from");
    return {};
  }
  // Made before SelectPawn reads pawn_counts through get, so that it finds this spawner's counts
  // and not a parent's.
  own_counts(self);
  if (self.get(kWeakRatio.str()).is_nil()) {
    own_deck(self, kWeakRatio);
    own_deck(self, kUpgradeRatio);
    self.set(kUpgradeStreak, Value(0));
    self.set(kUsedBosses, Value(0));
  }
  Table& weak = own_deck(self, kWeakRatio);
  Table& up = own_deck(self, kUpgradeRatio);
  // Both decks lose one card per call, so they run out and are refilled together, after every
  // fifth pawn.
  if (deck_at(w, weak, 2) <= 0) {
    deck_set(weak, 1, setting(w, self, kNumWeak));
    deck_set(weak, 2, kDeckSize);
  }
  if (deck_at(w, up, 2) <= 0) {
    deck_set(up, 1, setting(w, self, kNumUpgrades));
    deck_set(up, 2, kDeckSize);
  }

  std::string family;
  // The chance is weak cards left over all cards left. The card decides which kind is asked for;
  // SelectPawn may still fall back to another kind, and the card is spent all the same.
  if (w.host().random_int(deck_at(w, weak, 2)) < deck_at(w, weak, 1)) {
    family = Spawner_SelectPawn(w, self, *list, true);
    deck_set(weak, 1, deck_at(w, weak, 1) - 1);
  } else {
    family = Spawner_SelectPawn(w, self, *list, false);
  }
  Value fam(family);
  int top = family_limit(self, kMaxLevel, fam, 2);

  int streak = counter(w, self, kUpgradeStreak);
  // With num_upgrades 4 the limit is 3: after three Alphas in a row the deck stands at {1, 2} and
  // the next pawn is held to form 1. That leaves {1, 1}, where all remaining cards are upgrades
  // and the streak rule gives way.
  int limit = std::max(1, setting(w, self, kNumUpgrades) - 1);
  bool streak_break = deck_at(w, up, 1) != deck_at(w, up, 2) && streak >= limit;
  std::string tier;
  // The random test stands first, so one number is drawn for each pawn whatever the other two
  // tests say.
  if (w.host().random_int(deck_at(w, up, 2)) < deck_at(w, up, 1) && top != 1 && !streak_break) {
    tier = "2";
    deck_set(up, 1, deck_at(w, up, 1) - 1);
    count_up(w, self, kUpgradeStreak, 1);
  } else {
    // A refused upgrade stays in the deck while the total still drops: {1, 3} becomes {1, 2}, so
    // the next pawn's chance rises from a third to a half. Upgrades left when the total reaches 0
    // are lost at the refill.
    tier = "1";
    self.set(kUpgradeStreak, Value(0));
  }
  // The totals drop only after both draws, since the chances and the streak test need the numbers
  // from before this card.
  deck_set(weak, 2, deck_at(w, weak, 2) - 1);
  deck_set(up, 2, deck_at(w, up, 2) - 1);
  // All forms of a family share one count, so a Hornet1 and a Hornet2 both use up the Hornet cap.
  Spawner_ModifyCount(w, self, fam, 1);

  // Comes after the deck and streak are settled, so a pawn lowered here has still spent its
  // upgrade card. An upgrade_max of 0 allows no Alpha at all, as the living count is never below
  // 0.
  if (Spawner_CountLivingUpgrades(w) >= setting(w, self, kUpgradeMax)) tier = "1";

  int used = counter(w, self, kUsedBosses);
  int bosses = setting(w, self, kNumBosses);
  // A boss replaces an Alpha, so whatever ruled out form 2 above rules out the boss as well.
  if (tier == "2" && used < bosses) {
    int chance = std::max(3 - bosses, 1);
    if (in_set(w, kBossesList, Value(family + "Boss"))) {
      // Spider is refused here although SpiderBoss is in BossesList; it stays "Spider2" and uses
      // up no boss.
      if (w.host().random_bool(chance) && family != "Spider") {
        tier = "Boss";
        count_up(w, self, kUsedBosses, 1);
      }
    }
  }
  // Counted last, so SelectPawn saw the number of pawns before this one.
  count_up(w, self, kNumSpawns, 1);
  return family + tier;
}

// The record found is shared by the spawners of that difficulty and sector. Build a spawner over
// it with New, as testSpawner does, before drawing from it.
Table* sector_spawner(World& w, int difficulty, int sector) {
  const Table* all = w.global(kSectorSpawners).table();
  const Table* by_sector = all ? all->get(difficulty).table() : nullptr;
  Table* entry = by_sector ? by_sector->get(sector).table() : nullptr;
  if (!entry)
    w.log("SectorSpawners has no settings for difficulty " + std::to_string(difficulty) + ", sector " +
          std::to_string(sector));
  return entry;
}

void load_spawner(World& w) {
  TableRef max_pawns = core::new_table();
  for (auto [family, cap] : std::initializer_list<std::pair<const char*, int>>{
           {"Scorpion", 3},  {"Firefly", 3},      {"Hornet", 3},      {"Beetle", 2},      {"Scarab", 2},
           {"Digger", 1},    {"Blobber", 1},      {"Spider", 1},      {"Leaper", 2},      {"Crab", 2},
           {"Centipede", 2}, {"Burrower", 2},     {"Snowmine", 1},    {"Snowlaser", 3},   {"Snowtank", 3},
           {"Snowart", 2},   {"Jelly_Health", 1}, {"Jelly_Regen", 1}, {"Jelly_Armor", 1}, {"Jelly_Explode", 1},
           {"Jelly_Lava", 1}})
    max_pawns->set(family, Value(cap));
  TableRef max_level = core::new_table();
  // Level 1 keeps these five at form 1, which also shuts them out of the boss forms. Families not
  // named here get the fallback of 2.
  for (const char* family : {"Jelly_Health", "Jelly_Regen", "Jelly_Armor", "Jelly_Explode", "Jelly_Lava"})
    max_level->set(family, Value(1));

  // Defaults in their order; CreateClass right after, so the operations
  // below get no getters.
  TableRef spawner = core::new_table();
  spawner->set(kMaxPawns, Value(max_pawns));
  spawner->set(kMaxLevel, Value(max_level));
  spawner->set(kNumWeak, Value(3));
  spawner->set(kNumUpgrades, Value(1));
  spawner->set(kNumSpawns, Value(0));
  spawner->set(kNumBosses, Value(0));
  spawner->set(kUpgradeStreak, Value(0));
  spawner->set(kUpgradeMax, Value(1));
  CreateClass(w, *spawner);
  w.set_global(kSpawner, Value(spawner));

  spawner->set(
      "NextPawn",
      Value(core::fn([](World& w, Table& self, Table* list) { return Spawner_NextPawn(w, self, list); }, "NextPawn")));
  spawner->set("SelectPawn", Value(core::fn([](World& w, Table& self, Table& list,
                                               bool weak) { return Spawner_SelectPawn(w, self, list, weak); },
                                            "SelectPawn")));
  spawner->set("BlockPawns",
               Value(core::fn([](World& w, Table& self, Value families) { Spawner_BlockPawns(w, self, families); },
                              "BlockPawns")));
  spawner->set("ModifyCount", Value(core::fn([](World& w, Table& self, Value family,
                                                double amount) { Spawner_ModifyCount(w, self, family, amount); },
                                             "ModifyCount")));
  spawner->set(
      "SetSpawnIsland",
      Value(core::fn([](World&, Table& self, Value island) { self.set(kSpawnIsland, island); }, "SetSpawnIsland")));
  spawner->set("CountLivingUpgrades",
               Value(core::fn([](World& w, Value) { return Spawner_CountLivingUpgrades(w); }, "CountLivingUpgrades")));

  // num_weak / num_upgrades / upgrade_max / num_bosses by difficulty, sector 1..4.
  struct Settings {
    int weak, upgrades, upgrade_max, bosses;
  };
  // Rows follow kDifficulties and columns are sectors 1 to 4. The last entry, {2, 5, 7, 1}, means
  // two weak cards in five, an upgrade on each card, no new Alpha while seven live, and one boss.
  static constexpr Settings kTable[4][4] = {
      {{4, 0, 0, 0}, {4, 0, 0, 0}, {4, 1, 2, 0}, {4, 2, 4, 0}},  // DIFF_EASY
      {{4, 0, 0, 0}, {4, 1, 2, 0}, {4, 2, 3, 0}, {3, 4, 5, 0}},  // DIFF_NORMAL
      {{4, 1, 1, 0}, {4, 2, 3, 0}, {3, 3, 5, 0}, {3, 5, 6, 0}},  // DIFF_HARD
      {{4, 2, 3, 0}, {3, 3, 4, 0}, {2, 5, 5, 0}, {2, 5, 7, 1}},  // DIFF_UNFAIR
  };
  static constexpr int kDifficulties[4] = {host::DIFF_EASY, host::DIFF_NORMAL, host::DIFF_HARD, host::DIFF_UNFAIR};
  TableRef sectors = core::new_table();
  for (int d = 0; d < 4; ++d) {
    TableRef row = core::new_table();
    for (int s = 0; s < 4; ++s) {
      const Settings& c = kTable[d][s];
      // Each record holds just these four settings and takes the caps and other defaults from the
      // Spawner class. push puts column s at index s + 1, the sector number.
      row->push(Value(New(
          w, spawner,
          core::make<Table>(std::initializer_list<std::pair<Key, Value>>{
              {kNumWeak, c.weak}, {kNumUpgrades, c.upgrades}, {kUpgradeMax, c.upgrade_max}, {kNumBosses, c.bosses}}))));
    }
    sectors->set(kDifficulties[d], Value(row));
  }
  w.set_global(kSectorSpawners, Value(sectors));

  // Debugging aid: a few picks of a fresh normal-difficulty spawner.
  w.def("testSpawner", [](World& w, std::optional<int> count, std::optional<int> sector) {
    int s = sector ? *sector : GetSector(w);
    Table* settings = sector_spawner(w, host::DIFF_NORMAL, s);
    if (!settings) return;
    // A spawner of its own, so the test's draws leave the shared settings untouched.
    TableRef test = New(w, TableRef(settings));
    TableRef list = campaign_spawn_list(w, *test);
    std::string line = "Spawn list:";
    for (const Value& v : list->list()) line += " " + v.to_string();
    w.log(line);
    int n = count ? *count : 6;
    for (int i = 0; i < n; ++i) w.log("Spawned: " + Spawner_NextPawn(w, *test, list.get()));
  });
}

}  // namespace rules
