// The corporations: `Corp_Default` with the defaults every island shares,
// and the four island owners, each stating only what differs (pools,
// portrait, office, tileset, colour, music).
#include <array>
#include <initializer_list>
#include <string_view>

#include "scripts/campaign_support.h"
#include "scripts/prelude.h"
#include "scripts/global.h"
#include "scripts/islands.h"
#include "scripts/modules.h"

namespace rules {

using campaign::names;

namespace {

const Key kGLColor("GL_Color");

using Names = std::initializer_list<std::string_view>;

// One row of overrides for Corp_Default. The Names members only point at arrays made from the
// braces in the initializer. For kCorps these live as long as the table itself, but a CorpRow
// built in a function and returned would carry lists whose arrays are gone.
struct CorpRow {
  const char* name;
  const char* ceo_image;
  const char* ceo_personality;
  const char* office;
  const char* bark_name;
  const char* tileset;
  const char* environment;  // null: the default's
  const char* pilot;
  std::array<int, 3> color;
  Names unique_bosses;  // empty: the default's
  Names high;
  Names low;
  Names music;
  const char* map;
};

// Values are matched to CorpRow's fields by position. Most neighbours are plain strings, so two
// swapped entries still compile and show up only as a wrong portrait or tileset; a new field must
// go into each row at the same place.
const CorpRow kCorps[] = {
    {"Corp_Grass",
     "ceo_archive.png",
     "CEO_Grass",
     "archive",
     "Archive",
     "grass",
     "Temperate",
     "Pilot_Archive",
     {57, 87, 38},
     {},
     {"Mission_Volatile", "Mission_Train", "Mission_Satellite", "Mission_Tanks", "Mission_Armored_Train",
      "Mission_ForestFire"},
     {"Mission_Repair", "Mission_Survive", "Mission_Airstrike", "Mission_Artillery", "Mission_Mines", "Mission_Dam",
      "Mission_Tides"},
     {"/music/grass/combat_new", "/music/grass/combat_delta", "/music/grass/combat_gamma", "/music/sand/combat_guitar"},
     "/music/grass/map"},
    {"Corp_Desert",
     "ceo_rst.png",
     "CEO_Sand",
     "rust",
     "R.S.T.",
     "sand",
     nullptr,
     "Pilot_Rust",
     {182, 114, 76},
     {},
     {"Mission_Force", "Mission_Terraform", "Mission_Train", "Mission_Volatile"},
     {"Mission_Wind", "Mission_Bomb", "Mission_Survive", "Mission_Lightning", "Mission_Holes", "Mission_Solar",
      "Mission_Cataclysm", "Mission_Crack", "Mission_Filler", "Mission_Trapped", "Mission_Terratide"},
     {"/music/sand/combat_western", "/music/sand/combat_drovane", "/music/sand/combat_montage",
      "/music/sand/combat_new"},
     "/music/sand/map"},
    {"Corp_Snow",
     "ceo_pinnacle.png",
     "CEO_Snow",
     "pinnacle",
     "Pinnacle",
     "snow",
     nullptr,
     "Pilot_Pinnacle",
     {235, 235, 235},
     {"Mission_BotBoss"},
     {"Mission_BoomBots", "Mission_FreezeBots", "Mission_BotDefense", "Mission_Factory", "Mission_Hacking"},
     {"Mission_Shields", "Mission_Survive", "Mission_Reactivation", "Mission_SnowBattle", "Mission_Stasis",
      "Mission_FreezeMines", "Mission_FreezeBldg", "Mission_SnowStorm"},
     {"/music/snow/combat_ice", "/music/snow/combat_kelvorn", "/music/snow/combat_train", "/music/snow/combat_new"},
     "/music/snow/map"},
    {"Corp_Factory",
     "ceo_detritus.png",
     "CEO_Acid",
     "detritus",
     "Detritus",
     "acid",
     nullptr,
     "Pilot_Detritus",
     {83, 87, 98},
     {},
     {"Mission_Civilians", "Mission_Barrels", "Mission_Disposal", "Mission_Train", "Mission_AcidTank",
      "Mission_Missiles"},
     {"Mission_Survive", "Mission_Acid", "Mission_Power", "Mission_Belt", "Mission_BeltRandom", "Mission_Teleporter",
      "Mission_AcidStorm"},
     {"/music/acid/combat_new", "/music/acid/combat_synth", "/music/general/ominous_master",
      "/music/acid/combat_detritus"},
     "/music/acid/map"},
};

// Makes a new table on each call, so no two fields set through it share a list.
TableRef list_of(Names items) { return names(items); }

}  // namespace

// Builds the defaults first, then derives one record per row from them and publishes each under
// its global name. Fields no row sets, such as CEO_Name, Name, Bosses and the three asset lists,
// come from the defaults for all four.
void load_corporations(World& w) {
  // One flag serves all five colours made here, the default's and the four rows', so a host
  // without GL_Color causes a single log line per load.
  bool warned = false;
  auto color = [&](const std::array<int, 3>& c) { return campaign::ui_value(w, kGLColor, {c[0], c[1], c[2]}, warned); };

  TableRef def = core::new_table();
  // A list keeps duplicates: this one has four entries, with Str_Power at 1 and 4. A name_set
  // would merge them.
  def->set("PowAssets", Value(list_of({"Str_Power", "Str_Nimbus", "Str_Battery", "Str_Power"})));
  def->set("TechAssets", Value(list_of({"Str_Robotics", "Str_Research"})));
  def->set("RepAssets", Value(list_of({"Str_Bar", "Str_Clinic"})));
  // A corporation's own list replaces this one whole and does not add to it: Corp_Grass has no
  // Mission_Force, although the default does.
  def->set("Missions_High", Value(list_of({"Mission_Volatile", "Mission_Train", "Mission_Force"})));
  def->set("Missions_Low", Value(list_of({"Mission_Survive", "Mission_Wind"})));
  def->set("Bosses",
           Value(list_of({"Mission_BlobBoss", "Mission_SpiderBoss", "Mission_BeetleBoss", "Mission_HornetBoss",
                          "Mission_FireflyBoss", "Mission_ScorpionBoss", "Mission_JellyBoss"})));
  // An empty list, not an absent field, so a corporation without bosses of its own still gives
  // readers a table.
  def->set("UniqueBosses", Value(core::new_table()));
  def->set("CEO_Name", Value("Mr. Business"));
  def->set("CEO_Image", Value("ceo_portrait.png"));
  def->set("CEO_Personality", Value("Personality_CEO"));
  def->set("Color", color({200, 25, 25}));
  def->set("Office", Value("default"));
  def->set("Environment", Value(""));
  def->set("Pilot", Value("Pilot_Archive"));
  def->set("Name", Value("Fenzo Co"));
  def->set("Tileset", Value("grass"));
  def->set("Music", Value(list_of({"/music/grass/combat_delta", "/music/grass/combat_gamma"})));
  def->set("Map", Value(list_of({"/music/grass/map"})));
  // Runs after the last default is set, because getters come from the fields present here. A field
  // added only to the rows gets none, as with Bark_Name below.
  CreateClass(w, *def);
  w.set_global("Corp_Default", Value(def));

  for (const CorpRow& c : kCorps) {
    TableRef corp = core::new_table();
    corp->set("CEO_Image", Value(c.ceo_image));
    corp->set("CEO_Personality", Value(c.ceo_personality));
    corp->set("Office", Value(c.office));
    // Only the four carry it, so it has no getter.
    corp->set("Bark_Name", Value(c.bark_name));
    corp->set("Tileset", Value(c.tileset));
    // A null leaves the key unset, so the lookup reaches the default. Storing any value here would
    // hide it. Only Corp_Grass names an environment.
    if (c.environment) corp->set("Environment", Value(c.environment));
    corp->set("Pilot", Value(c.pilot));
    corp->set("Color", color(c.color));
    // The same rule for lists, with empty meaning unset. Only Corp_Snow passes the test, with
    // Mission_BotBoss.
    if (c.unique_bosses.size() > 0) corp->set("UniqueBosses", Value(list_of(c.unique_bosses)));
    corp->set("Missions_High", Value(list_of(c.high)));
    corp->set("Missions_Low", Value(list_of(c.low)));
    corp->set("Music", Value(list_of(c.music)));
    // Each row holds a single path, wrapped in a list of one to keep the shape that Map has in the
    // defaults.
    corp->set("Map", Value(list_of({c.map})));
    // Derives from the local `def`, not from the global, so def must be complete and through
    // CreateClass before this loop starts.
    w.set_global(c.name, Value(New(w, def, corp)));
  }
}

}  // namespace rules
