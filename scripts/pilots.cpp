// `scripts/pilots`: the `Pilot` class, the base game's pilot records, the
// droppable list, the corporate recruits, the crossover pilots and the
// random pilot names.
#include "scripts/pilots.h"
#include "scripts/prelude.h"

#include <iterator>
#include <memory>

#include "host/constants.h"
#include "scripts/global.h"
#include "scripts/modules.h"

namespace rules {

namespace {


// The class defaults and the records written by add_pilots share these keys; a field overrides its
// default only when both use the same key.
const Key kPilot("Pilot"), kPilotList("PilotList"), kId("Id");
const Key kHealthBonus("HealthBonus"), kMoveBonus("MoveBonus"), kSkills("Skills"), kPersonality("Personality");
const Key kSex("Sex"), kRarity("Rarity"), kPowerCost("PowerCost"), kCost("Cost"), kName("Name"), kSkill("Skill");
const Key kPortrait("Portrait"), kVoice("Voice"), kLanguage("Language"), kBlacklist("Blacklist");

// "male" pilots keep the default SEX_MALE.
constexpr PilotRow kPilots[] = {
    {.id = "Pilot_Original", .personality = "Original", .name = "Pilot_Original_Name", .skill = "Extra_XP",
     .voice = "/voice/ralph", .rarity = 1, .health_bonus = {2, 0}, .move_bonus = {0, 1}},
    {.id = "Pilot_Rust", .personality = "Rust", .sex = host::SEX_FEMALE, .voice = "/voice/rust", .rarity = 0,
     .cost = 1, .portrait = "npcs/sand1"},
    {.id = "Pilot_Archive", .personality = "Archive", .sex = host::SEX_FEMALE, .voice = "/voice/archive",
     .rarity = 0, .cost = 1, .portrait = "npcs/grass1"},
    {.id = "Pilot_Detritus", .personality = "Detritus", .sex = host::SEX_FEMALE, .voice = "/voice/detritus",
     .rarity = 0, .cost = 1, .portrait = "npcs/acid1"},
    {.id = "Pilot_Pinnacle", .personality = "Pinnacle", .sex = host::SEX_AI, .voice = "/voice/pinnacle",
     .rarity = 0, .cost = 1, .portrait = "npcs/ice1"},
    {.id = "Pilot_Artificial", .personality = "Artificial", .name = "Pilot_Artificial_Name", .voice = "/voice/ai",
     .rarity = 0},
    {.id = "Pilot_BeetleMech", .personality = "Vek", .sex = host::SEX_VEK, .skill = "Survive_Death", .rarity = 0,
     .blacklist = {"Invulnerable", "Popular"}},
    {.id = "Pilot_HornetMech", .personality = "Vek", .sex = host::SEX_VEK, .skill = "Survive_Death", .rarity = 0,
     .blacklist = {"Invulnerable", "Popular"}},
    {.id = "Pilot_ScarabMech", .personality = "Vek", .sex = host::SEX_VEK, .skill = "Survive_Death", .rarity = 0,
     .blacklist = {"Invulnerable", "Popular"}},
    {.id = "Pilot_Soldier", .personality = "Soldier", .name = "Pilot_Soldier_Name", .sex = host::SEX_FEMALE,
     .skill = "Disable_Immunity", .voice = "/voice/camila"},
    {.id = "Pilot_Youth", .personality = "Youth", .name = "Pilot_Youth_Name", .sex = host::SEX_FEMALE,
     .skill = "Youth_Move", .voice = "/voice/lily"},
    {.id = "Pilot_Warrior", .personality = "Warrior", .name = "Pilot_Warrior_Name", .sex = host::SEX_FEMALE,
     .skill = "Deploy_Anywhere", .voice = "/voice/gana", .power_cost = 1},
    {.id = "Pilot_Aquatic", .personality = "Aquatic", .name = "Pilot_Aquatic_Name", .skill = "Post_Move",
     .voice = "/voice/archimedes", .power_cost = 1},
    {.id = "Pilot_Medic", .personality = "Medic", .name = "Pilot_Medic_Name", .skill = "TimeTravel",
     .voice = "/voice/isaac"},
    {.id = "Pilot_Hotshot", .personality = "Hotshot", .name = "Pilot_Hotshot_Name", .skill = "Road_Runner",
     .voice = "/voice/henry"},
    {.id = "Pilot_Genius", .personality = "Genius", .name = "Pilot_Genius_Name", .sex = host::SEX_FEMALE,
     .skill = "Self_Shield", .voice = "/voice/bethany"},
    {.id = "Pilot_Miner", .personality = "Miner", .name = "Pilot_Miner_Name", .sex = host::SEX_FEMALE,
     .skill = "Double_Shot", .voice = "/voice/silica", .power_cost = 2},
    {.id = "Pilot_Recycler", .personality = "Recycler", .name = "Pilot_Recycler_Name", .skill = "Flying",
     .voice = "/voice/prospero", .power_cost = 1},
    {.id = "Pilot_Assassin", .personality = "Assassin", .name = "Pilot_Assassin_Name", .skill = "Armored",
     .voice = "/voice/abe"},
    {.id = "Pilot_Leader", .personality = "Leader", .name = "Pilot_Leader_Name", .sex = host::SEX_FEMALE,
     .skill = "Shifty", .voice = "/voice/chen"},
    {.id = "Pilot_Repairman", .personality = "Repairman", .name = "Pilot_Repairman_Name", .skill = "Power_Repair",
     .voice = "/voice/harold"},
    {.id = "Pilot_Thrane", .personality = "Thrane", .name = "Pilot_Thrane_Name", .skill = "Thrane_Skill",
     .voice = "/voice/trivvelkash", .rarity = 0},
    {.id = "Pilot_Graul", .personality = "Graul", .name = "Pilot_Graul_Name", .sex = host::SEX_FEMALE,
     .skill = "Graul_Skill", .voice = "/voice/sombrae", .rarity = 0, .blacklist = {"Health", "Skilled"}},
    {.id = "Pilot_Velari", .personality = "Velari", .name = "Pilot_Velari_Name", .sex = host::SEX_FEMALE,
     .skill = "Velari_Skill", .voice = "/voice/ulnor", .rarity = 0,
     .blacklist = {"Pain", "Skilled", "Regen", "Health"}},
};

// These ids must match rows of kPilots. All four rows set rarity 0, so the recruits stay out of
// PilotList and are reached through Pilot_Recruits instead.
constexpr std::string_view kRecruits[] = {"Pilot_Archive", "Pilot_Rust", "Pilot_Detritus", "Pilot_Pinnacle"};
// These three also have rarity 0 in kPilots and so are not in PilotList.
constexpr std::string_view kOmbrelPilots[] = {"Pilot_Thrane", "Pilot_Graul", "Pilot_Velari"};

// The fixed name pools.
constexpr std::string_view kSurnames[] = {
    "Brenner",   "Castellan", "Duarte",   "Eskildsen", "Farrow",    "Galvano", "Hesketh",
    "Iwobi",     "Jarlsson",  "Kovalenko", "Larkspur", "Mendoza",   "Nakashima", "Oyelaran",
    "Petrakis",  "Quennell",  "Rasmussen", "Szabo",    "Thackeray", "Ulloa",   "Varga",
    "Whitcombe", "Xiong",     "Yarrow",   "Zeller",
};
// Given names only: the hook joins one with an entry of kSurnames, which the male and female pools
// share.
constexpr std::string_view kFemaleNames[] = {
    "Adaeze", "Brigid", "Carmen", "Dagny", "Elif",   "Fenna",    "Greta",   "Hana",  "Ines",
    "Jolene", "Kalani", "Liesel", "Maren", "Nadia",  "Oona",     "Priya",   "Quilla", "Rosalind",
    "Saoirse", "Tamsin", "Ulrike", "Vesna", "Wren",  "Ximena",   "Yara",    "Zofia",
};
constexpr std::string_view kMaleNames[] = {
    "Anselm", "Bastian", "Cormac",  "Desmond", "Emeka",  "Florin",  "Gideon",  "Hamish", "Idris",
    "Jorge",  "Kenji",   "Lorcan",  "Matthias", "Nikolai", "Osric", "Pavel",   "Quentin", "Rafael",
    "Soren",  "Tobias",  "Umberto", "Viktor",  "Wendell", "Xander", "Yusuf",   "Zoltan", "Ambrose",
};
// With three names here, the fourth draw of this kind finds the pool empty and starts again from
// the full set.
constexpr std::string_view kVekNames[] = {"Skritch", "Vrokkal", "Thessik"};
constexpr std::string_view kAiNames[] = {
    "Axiom", "Beacon", "Cipher", "Dynamo", "Ember",  "Fulcrum", "Gyro",   "Helix", "Ion",
    "Jolt",  "Kernel", "Lumen",  "Matrix", "Nimbus", "Orbit",   "Pulsar", "Quartz",
};

// Empty entries are skipped because PilotRow's blacklist has four fixed slots: {"Health",
// "Skilled"} fills two and gives a list of two. Each call builds a new table, so drawing names out
// of one leaves the constant arrays whole.
TableRef text_list(std::span<const std::string_view> names) {
  TableRef list = core::new_table();
  for (std::string_view n : names)
    if (!n.empty()) list->push(Value(n));
  return list;
}

// These defaults answer for whatever a pilot record leaves unset. A new field of PilotRow needs
// its default here and its copy in add_pilots.
void make_pilot_class(World& w) {
  TableRef pilot(new Table{
      {kHealthBonus, Value(TableRef(new Table{0, 0}))},
      {kMoveBonus, Value(TableRef(new Table{0, 0}))},
      {kSkills, Value(TableRef(new Table{"", ""}))},
      {kPersonality, "Standard"},
      {kSex, host::SEX_MALE},
      {kRarity, 1},
      {kPowerCost, 0},
      {kCost, 1},
      {kName, ""},
      {kSkill, ""},
      {kPortrait, ""},
      {kVoice, ""},
      {kLanguage, ""},
      {kBlacklist, Value(core::new_table())},
  });
  CreateClass(w, *pilot);
  w.set_global(kPilot, Value(pilot));
}

// The current pools of GetRandomName, in refill order; they start empty.
struct NamePools {
  static constexpr int kCount = 5;
  // The order here must match the enum below, which indexes both arrays. A new pool needs an entry
  // in each and a larger kCount.
  std::span<const std::string_view> fixed[kCount] = {kVekNames, kAiNames, kSurnames, kFemaleNames, kMaleNames};
  TableRef current[kCount];
  enum { kVek, kAi, kSurname, kFemale, kMale };
};

// The name is removed from the pool, so it does not come up again until the pool has run out and
// been refilled. The pool must not be empty, which the hook sees to before it draws.
std::string draw(World& w, Table& pool) { return std::string(random_removal(w, pool).text()); }

void define_random_name(World& w) {
  // The pools belong to this world's hook, so each world (each run) starts them empty.
  auto pools = std::make_shared<NamePools>();
  // The slots need real tables, even if empty, because the hook asks each for its length before
  // filling it.
  for (TableRef& p : pools->current) p = core::new_table();
  // The lambda holds the shared pointer by value, so the pools live as long as the hook and keep
  // their state from call to call.
  w.def("GetRandomName", [pools](World& w, Value sex) -> std::string {
    NamePools& np = *pools;
    // All five pools are checked on every call, whichever sex was asked for, so none of the draws
    // below meets an empty pool.
    for (int i = 0; i < NamePools::kCount; ++i)
      if (np.current[i]->length() == 0) np.current[i] = text_list(np.fixed[i]);
    // This kind and the next have single-word names and return before the surname draw, so they
    // use up no surnames.
    if (sex == Value(host::SEX_VEK)) return draw(w, *np.current[NamePools::kVek]);
    if (sex == Value(host::SEX_AI)) return draw(w, *np.current[NamePools::kAi]);
    // The surname is drawn before the given name; swapping the two would make the same random
    // sequence produce other names.
    std::string surname = draw(w, *np.current[NamePools::kSurname]);
    // Anything other than SEX_MALE, nil included, ends up with the female pool.
    std::string given = draw(w, *np.current[sex == Value(host::SEX_MALE) ? NamePools::kMale : NamePools::kFemale]);
    return given + " " + surname;
  });
}

TableRef pilot_list(World& w) {
  TableRef list(w.global_table(kPilotList));
  // An existing list is kept and not emptied, so ids added earlier stay in it.
  if (!list) {
    list = core::new_table();
    w.set_global(kPilotList, Value(list));
  }
  return list;
}

}  // namespace

// The Pilot class must exist before this is called, since the new record derives from it. The
// script hook and add_pilots both end here, so the rules on ids and listing hold for either route.
void CreatePilot(World& w, const TableRef& data) {
  // The raw read takes only an Id set on the data itself. Null data gives nil and falls into the
  // same logged refusal as a missing or empty id.
  Value id = data ? data->rawget(Value(kId.str())) : Value();
  if (!id.is_text() || id.text().empty()) {
    w.log("CreatePilot: a pilot record needs a text Id; passed over");
    return;
  }
  TableRef pilot(w.global_table(kPilot));
  // The pilot is stored as a global under its own id, so a later record with the same id replaces
  // the earlier one.
  w.set_global(id.text(), Value(New(w, pilot, data)));
  // Only the record's own Rarity 0 keeps it out; an unset Rarity lists it.
  if (data->rawget(Value(kRarity.str())) != Value(0)) pilot_list(w)->push(id);
}

// Only the fields a row sets are written, which matters most for rarity: CreatePilot looks at the
// data's own value. Pilot_Rust sets 0 and is not listed, Pilot_Original sets 1 and is listed, and
// Pilot_Soldier sets none, so it is listed and has the class default of 1.
void add_pilots(World& w, std::span<const PilotRow> rows) {
  for (const PilotRow& p : rows) {
    TableRef data = core::new_table();
    data->set(kId, Value(p.id));
    if (!p.personality.empty()) data->set(kPersonality, Value(p.personality));
    if (!p.name.empty()) data->set(kName, Value(p.name));
    // Unset is -1 and not 0, because 0 is a value a row may really mean, as in a rarity of 0.
    if (p.sex != PilotRow::kUnset) data->set(kSex, Value(p.sex));
    if (!p.skill.empty()) data->set(kSkill, Value(p.skill));
    if (!p.voice.empty()) data->set(kVoice, Value(p.voice));
    if (p.rarity != PilotRow::kUnset) data->set(kRarity, Value(p.rarity));
    if (p.cost != PilotRow::kUnset) data->set(kCost, Value(p.cost));
    if (p.power_cost != PilotRow::kUnset) data->set(kPowerCost, Value(p.power_cost));
    if (!p.portrait.empty()) data->set(kPortrait, Value(p.portrait));
    // The first number alone decides whether the pair is written, so a row must give both: {2, 0}
    // writes 2 and 0.
    if (p.health_bonus[0] != PilotRow::kUnset)
      data->set(kHealthBonus, Value(TableRef(new Table{p.health_bonus[0], p.health_bonus[1]})));
    if (p.move_bonus[0] != PilotRow::kUnset)
      data->set(kMoveBonus, Value(TableRef(new Table{p.move_bonus[0], p.move_bonus[1]})));
    // Only the first slot is tested, so a blacklist has to be filled from the front.
    if (!p.blacklist[0].empty()) data->set(kBlacklist, Value(text_list(p.blacklist)));
    CreatePilot(w, data);
  }
}

TableRef GetOmbrelPilots() { return text_list(kOmbrelPilots); }

// The hook is looked up by name on each call, so a script that replaces the global changes the
// names given here too. It must have been defined by load_pilots first.
std::string GetRandomName(World& w, const Value& sex) {
  return std::string(w.call(w.global("GetRandomName"), {sex}).text());
}

NamePoolSizes name_pool_sizes() {
  // The values are matched by position to surnames, female, male, vek and ai. All are ints, so a
  // swapped pair would still compile.
  return {static_cast<int>(std::size(kSurnames)), static_cast<int>(std::size(kFemaleNames)),
          static_cast<int>(std::size(kMaleNames)), static_cast<int>(std::size(kVekNames)),
          static_cast<int>(std::size(kAiNames))};
}

// The order matters: the class comes first because each record made by add_pilots derives from it,
// and PilotList exists before any hook or row can add to it.
void load_pilots(World& w) {
  make_pilot_class(w);
  pilot_list(w);
  w.def("CreatePilot", [](World& w, Value data) {
    // The check comes before the table is wrapped, so a script passing a number or nil gets the
    // same log line as a record without an Id.
    if (!data.is_table()) {
      w.log("CreatePilot: a pilot record needs a text Id; passed over");
      return;
    }
    CreatePilot(w, TableRef(data.table()));
  });
  add_pilots(w, kPilots);
  w.set_global("Pilot_Recruits", Value(text_list(kRecruits)));
  w.def("GetOmbrelPilots", [](World&) { return GetOmbrelPilots(); });
  // Loading again defines a new hook with pools of its own, so names drawn before become available
  // again.
  define_random_name(w);
}

}  // namespace rules
