// A world with the core module and the campaign's modules (game,
// corporations, squads, islands, drops, spawner and the edition's merges),
// a stand-in game whose squad classes and unlocked islands a test sets, and
// small fixture records: a few weapons and pilots, and a minimal mission
// class with `CreateMission` for the island generator to call.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/save_text.h"
#include "core/world.h"
#include "host/constants.h"
#include "host/content_values.h"
#include "host/standin/game.h"
#include "host/standin/services.h"
#include "host/standin/world.h"
#include "scripts/global.h"
#include "scripts/modules.h"

namespace rules::testing {

// The stand-in game, answering the two campaign queries as a test sets them.
class CampaignGame : public host::standin::Game {
 public:
  // Membership is the whole answer to the query: a test that assigns a smaller set, such as
  // {"Brute"}, makes "Prime" a class no mech has.
  std::set<std::string> classes{"Prime", "Brute", "Ranged", "Science", ""};  // IsMechClass
  std::set<int> unlocked;                                                    // IsIslandUnlocked
  bool answers = true;  // false: an older host without either query

  core::Value call(core::World& w, core::Str* name, core::Args args, bool& found) override {
    if (answers && name->view() == "IsMechClass") {
      found = true;
      return core::Value(classes.count(args.empty() ? std::string() : std::string(args[0].text())) > 0);
    }
    if (answers && name->view() == "IsIslandUnlocked") {
      found = true;
      return core::Value(!args.empty() && unlocked.count(args[0].integer()) > 0);
    }
    if (!answers && (name->view() == "IsMechClass" || name->view() == "IsIslandUnlocked")) {
      found = false;
      return {};
    }
    return host::standin::Game::call(w, name, args, found);
  }
};

// Copies the texts out, so a result taken before a draw stays as it was when the deck changes. A
// value that is not a table gives an empty vector.
inline std::vector<std::string> texts_of(const core::Value& list) {
  std::vector<std::string> out;
  if (const core::Table* t = list.table())
    for (const core::Value& v : t->list()) out.emplace_back(v.text());
  return out;
}

class CampaignTest : public ::testing::Test {
 protected:
  CampaignTest() : world_(host::standin::make_world()), w_(*world_), host_(host::standin::services(w_)) {
    w_.set_echo(false);
    host::register_content_values(w_);
    load_global(w_);
    // In list order.
    for (auto load :
         {&load_game, &load_corporations, &load_squad, &load_events, &load_islands, &load_drops, &load_spawner_backend,
          &load_spawner, &load_structures, &load_varnel_vn_spawner_backend, &load_varnel_vn_corporations})
      load(w_);
    game_ = core::make<CampaignGame>();
    set_game();
    // Drops what loading wrote, so `logged` and `logged_count` speak only of what the test itself
    // causes.
    w_.clear_log();
  }

  void set_game() { w_.call(w_.global("SetGame"), {core::Value(game_)}); }
  // Takes effect where the scripts next read the settings. A deck that still holds names keeps
  // them; the equipment switch shows at a refill, which gives 120 weapons with it on and 81 with
  // it off.
  void settings(bool enemies, bool missions, bool equipment) {
    host_->settings.new_enemies = enemies;
    host_->settings.new_missions = missions;
    host_->settings.new_equipment = equipment;
  }

  core::Value call(std::string_view name, std::initializer_list<core::Value> args = {}) {
    return w_.call(w_.global(name), args);
  }
  core::Value method(const core::Value& self, std::string_view name, std::initializer_list<core::Value> args = {}) {
    return w_.method(self, name, args);
  }
  // Looked up on each call, so a test that replaces GAME gets the current table. The deck helpers
  // of the drops tests use the result unchecked and need a started campaign.
  core::Table* game_table() const { return w_.global_table("GAME"); }
  core::Value field(std::string_view record, std::string_view name) const {
    const core::Table* t = w_.global_table(record);
    return t ? t->get(name) : core::Value();
  }
  bool logged(std::string_view part) const {
    return std::any_of(w_.log_lines().begin(), w_.log_lines().end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  int logged_count(std::string_view part) const {
    return static_cast<int>(std::count_if(w_.log_lines().begin(), w_.log_lines().end(),
                                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }

  // A weapon record derived from Skill.
  void weapon(std::string_view name, std::string_view cls, int power_cost) {
    core::TableRef t = core::make<core::Table>(
        std::initializer_list<std::pair<core::Key, core::Value>>{{"Class", cls}, {"PowerCost", power_cost}});
    // The record itself has just two fields. Methods such as GetRarity are reached through this
    // base, so Skill must be loaded before a weapon is made.
    t->set_base(core::TableRef(w_.global_table("Skill")));
    w_.set_global(name, core::Value(t));
  }
  // Pilot records of rarity 1, listed in PilotList; `fresh` ones also in New_PilotList.
  void pilots(std::initializer_list<std::string_view> ids, std::initializer_list<std::string_view> fresh = {}) {
    core::TableRef list = core::new_table(), new_list = core::new_table();
    for (std::string_view id : ids) {
      w_.set_global(id, core::Value(core::make<core::Table>(
                            std::initializer_list<std::pair<core::Key, core::Value>>{{"Id", id}, {"Rarity", 1}})));
      list->push(core::Value(id));
    }
    // These ids get no record here and are not added to PilotList, so a fresh pilot has to be
    // named in `ids` as well.
    for (std::string_view id : fresh) new_list->push(core::Value(id));
    w_.set_global("PilotList", core::Value(list));
    w_.set_global("New_PilotList", core::Value(new_list));
  }

  // A minimal mission framework: missions reward power by their class's
  // `PowerReward`, one reputation per bonus objective, and one of its
  // category for an asset building. `CreateMission` makes unknown classes
  // from the base, as the framework does.
  void mission_fixture() {
    using core::Table;
    using core::TableRef;
    using core::Value;
    using core::World;
    // Defaults for the classes below. A field that a class leaves out is read through its base, so
    // Mission_Two, which sets none, still has PowerReward 1.
    TableRef base =
        core::make<Table>(std::initializer_list<std::pair<core::Key, Value>>{{"ID", ""},
                                                                             {"AssetId", ""},
                                                                             {"DiffMod", host::DIFF_MOD_NONE},
                                                                             {"BlockEasy", false},
                                                                             {"PowerReward", 1},
                                                                             {"NextPhase", ""},
                                                                             {"Environment", "Env_Null"}});
    base->set("Initialize", Value(core::fn(
                                [](World& w, Table& self, Table* free) {
                                  TableRef objs = core::new_table();
                                  // The kind is drawn out of the caller's own table, so missions
                                  // created with the same `free` share one shrinking pool. A null
                                  // or empty pool falls back to kind 2.
                                  if (free && free->length() > 0)
                                    objs->push(random_removal(w, *free));
                                  else
                                    objs->push(Value(2));  // BONUS_KILL: any kind but the asset
                                  // Stored on the mission and not on its class; otherwise missions
                                  // of one class would add to and remove from the same list.
                                  self.set("BonusObjs", Value(objs));
                                },
                                "Initialize")));
    base->set("AddAsset", Value(core::fn(
                              [](World&, Table& self, const std::string& name) {
                                // Needs the list that Initialize makes. Without it the asset's
                                // name is still stored, but no objective 1 is added and
                                // GetRewardCount pays nothing for the asset.
                                Table* objs = self.get("BonusObjs").table();
                                if (objs) objs->push(Value(1));
                                self.set("AssetId", Value(name));
                              },
                              "AddAsset")));
    base->set("RemoveBonus", Value(core::fn(
                                 [](World& w, Table& self) {
                                   Table* objs = self.get("BonusObjs").table();
                                   if (!objs || objs->length() == 0) return;
                                   // Objective 1 and AssetId have to go together. From {2, 1},
                                   // drawing 1 leaves {2} and clears the name, while drawing 2
                                   // leaves {1} and keeps it.
                                   if (random_removal(w, *objs) == Value(1)) self.set("AssetId", Value(""));
                                 },
                                 "RemoveBonus")));
    // Category -1 asks for the total. With PowerReward 2, objectives {2, 1} and an asset whose
    // Reward is power, the power count is 2 + 1 = 3, reputation is 1 and the total is 4.
    base->set("GetRewardCount", Value(core::fn(
                                    [](World& w, Table& self, int category) {
                                      double n = 0;
                                      if (category == host::REWARD_POWER || category == -1)
                                        n += self.get("PowerReward").number();
                                      const Table* objs = self.get("BonusObjs").table();
                                      for (const Value& b : objs ? objs->list() : std::vector<Value>{}) {
                                        if (b != Value(1)) {
                                          if (category == host::REWARD_REP || category == -1) n += 1;
                                          continue;
                                        }
                                        const Table* asset = w.global_table(self.get("AssetId").text());
                                        // With no record under AssetId the category becomes -2, so
                                        // the objective counts in the -1 total but in no category
                                        // from 0 up.
                                        int cat = asset ? asset->get("Reward").integer() : -2;
                                        if (category == cat || category == -1) n += 1;
                                      }
                                      return n;
                                    },
                                    "GetRewardCount")));
    w_.set_global("TestMissionBase", Value(base));
    auto derive = [&](std::string_view name, std::initializer_list<std::pair<core::Key, Value>> f) {
      TableRef t = core::make<Table>(f);
      t->set_base(base);
      w_.set_global(name, Value(t));
      return t;
    };
    derive("Mission_Volatile", {{"PowerReward", 2}});
    derive("Mission_Train", {{"PowerReward", 2}});
    derive("Mission_Tanks", {{"PowerReward", 2}});
    derive("Mission_FreezeBldg", {{"BlockEasy", true}});
    derive("Mission_Two", {});
    derive("Mission_One", {{"NextPhase", "Mission_Two"}});
    for (const char* boss :
         {"Mission_BlobBoss", "Mission_SpiderBoss", "Mission_BeetleBoss", "Mission_HornetBoss", "Mission_FireflyBoss",
          "Mission_ScorpionBoss", "Mission_JellyBoss", "Mission_BotBoss", "Mission_BlobberBoss", "Mission_BouncerBoss",
          "Mission_BurnbugBoss", "Mission_CentipedeBoss", "Mission_CrabBoss", "Mission_DungBoss",
          "Mission_MosquitoBoss", "Mission_ScarabBoss", "Mission_ShamanBoss", "Mission_StarfishBoss"}) {
      // Cuts the eight characters of "Mission_", so each name in this list has to begin with that
      // prefix.
      std::string pawn = std::string(boss).substr(8);  // "HornetBoss"
      TableRef b = derive(boss, {{"BossPawn", pawn}, {"BossMission", true}});
      // Replaces the base's Initialize for bosses. The pool argument is ignored, so a boss takes
      // no kind from it, and the empty list must be set before AddAsset pushes to it. The result
      // is {1} with AssetId "Str_Tower".
      b->set("Initialize", Value(core::fn(
                               [](World& w, Table& self, Value) {
                                 self.set("BonusObjs", Value(core::new_table()));
                                 w.method(Value(&self), "AddAsset", {Value("Str_Tower")});
                               },
                               "Initialize")));
    }
    // The requested name is kept as ID even when the base stands in for an unknown class.
    // Initialize runs last because it is found through the base set just before. A null pool is
    // passed on as nil.
    w_.def("CreateMission", [](World& w, const std::string& name, Table* free) -> Value {
      Value cls = w.global(name);
      if (!cls.is_table()) cls = w.global("TestMissionBase");
      TableRef m = core::new_table();
      m->set_base(TableRef(cls.table()));
      m->set("ID", Value(name));
      w.method(Value(m), "Initialize", {free ? Value(free) : Value()});
      return Value(m);
    });
  }

  // Members are initialised in this order, and w_ and host_ are taken from the world, so it has to
  // stay first. game_ comes last and is released before the world is destroyed.
  std::unique_ptr<core::World> world_;
  core::World& w_;
  host::standin::Services* host_;
  core::Ref<CampaignGame> game_;
};

}  // namespace rules::testing
