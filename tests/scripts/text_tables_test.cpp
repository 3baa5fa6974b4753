// Every text id that the built content names resolves: skills, pawn types,
// pilots, squads, structures, corporations, hazards, tooltips, and the
// objective lines of every mission class played through. Base content finds
// its ids in the text tables or the localized texts; the edition's content
// (which adds no table rows of its own) in the localized texts or tables.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/objective.h"
#include "host/space_damage.h"
#include "host/standin/runner/mission_runner.h"
#include "host/standin/startup.h"
#include "scripts/modules.h"
#include "scripts/text.h"

namespace rules {
namespace {

using core::Table;
using core::Value;

bool derives_from(const Table* t, const Table* base) {
  for (const Table* b = t ? t->base() : nullptr; b; b = b->base())
    if (b == base) return true;
  return false;
}

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

const char* const kTables[] = {"Global_Texts", "Weapon_Texts", "Achievement_Texts", "Mission_Texts", "Pawn_Texts"};

// Where a text id is found: the host's localized texts or a table row that
// is not empty.
bool text_resolves(core::World& w, const std::string& id) {
  host::standin::Services& h = *host::standin::services(w);
  if (h.is_localized_text(id)) return !h.localized_text(id).empty();
  for (const char* t : kTables)
    if (Table* table = w.global_table(t))
      if (Value v = table->get(Value(id)); v.is_text() && !v.text().empty()) return true;
  return false;
}

// The host as it starts: every module, then its own localized texts.
class TextWalk : public ::testing::Test {
 protected:
  TextWalk() : started_(host::standin::start_rules(5, false)), w_(*started_.world), host_(host::standin::services(w_)) {}
  Table* record(std::string_view name) const { return w_.global_table(name); }
  host::standin::Started started_;
  core::World& w_;
  host::standin::Services* host_;

  bool resolves(const std::string& id) { return text_resolves(w_, id); }
  // Records of a kind: every global table derived from the base.
  std::vector<std::pair<std::string, Table*>> derived(const char* base) {
    std::vector<std::pair<std::string, Table*>> out;
    Table* b = record(base);
    w_.globals().each([&](const Value& k, const Value& v) {
      if (k.is_text() && derives_from(v.table(), b)) out.emplace_back(std::string(k.text()), v.table());
    });
    return out;
  }
  void need(const std::string& what, const std::string& id) {
    if (!resolves(id)) missing_.insert(id + "  (" + what + ")");
  }
  void report() {
    std::string all;
    for (const std::string& m : missing_) all += "\n  " + m;
    EXPECT_TRUE(missing_.empty()) << missing_.size() << " text ids resolve nowhere:" << all;
  }
  // The id a skill record shows: an upgraded form shows its weapon's rows.
  std::string skill_id(const std::string& name) {
    for (const char* tail : {"_AB", "_A", "_B"})
      if (ends_with(name, tail)) {
        std::string base = name.substr(0, name.size() - std::string_view(tail).size());
        if (record(base)) return base;
      }
    return name;
  }
  std::set<std::string> missing_;
};

// An objective's text says what its mission rewards: the robots to keep
// frozen and alive, the friendly robots and the factories to protect, the
// kills that count, the goal's number, what is left at the end; no bomb
// before there is one.
TEST_F(TextWalk, ObjectiveTextsSayWhatTheirMissionsReward) {
  struct Case {
    const char* id;
    const char* says;
    const char* never;
  };
  const Case cases[] = {
      {"Mission_FreezeBots_Obj", "Freeze both Bots", "Destroy"},
      {"Mission_FreezeBots_Obj_Post_Failed", "1 frozen", "Destroy"},
      {"Mission_FreezeBots_Obj_InGame_Both", "keep them alive", "Destroy"},
      {"Mission_FreezeBots_Obj_InGame_Remain", "alive and frozen", "Destroy"},
      {"Mission_BotDefense_Obj", "friendly Trap-Bots", "building"},
      {"Mission_BotDefense_Obj_Post_Fail", "1 Bot lost", "building"},
      {"Mission_BotDefense_Obj_InGame_Fail", "Trap-Bots (1 lost)", "building"},
      {"Mission_Factory_Objective", "Protect", "Destroy"},
      {"Mission_Factory_Objective_InGame", "Protect", "Destroy"},
      {"Mission_AcidTank_Obj", "coated in A.C.I.D.", "Tank"},
      {"Mission_AcidTank_Obj_PostGame", "coated in A.C.I.D.", "Tank"},
      {"Mission_AcidTank_Obj_InGame", "coated", "Tank"},
      {"Mission_Barrels_Obj_PostGame", "1 left", "some"},
      {"Mission_FreezeBldg_Obj", "Free 5", "the frozen"},
      {"Mission_FreezeBldg_Obj_InGame", "Free 5", "the frozen"},
      {"Mission_FreezeBldg_Obj_InGame_Large", "Free 5", "the frozen"},
      {"Mission_Final_Obj", "Vek", "Bomb"},
      {"Mission_Final_Two_Obj", "Fission Bomb", "detonat"},
      {"Env_Volcano_Text", "lava", "lava rocks"},
      {"Env_Final_Text", "tentacles", "lava rocks"},
  };
  for (const Case& c : cases) {
    const std::string text = GetText(w_, c.id);
    EXPECT_NE(text.find(c.says), std::string::npos) << c.id << ": " << text;
    EXPECT_EQ(text.find(c.never), std::string::npos) << c.id << ": " << text;
  }
}

TEST_F(TextWalk, EverySkillHasANameAndADescription) {
  for (const auto& [name, t] : derived("Skill")) {
    const std::string id = skill_id(name);
    need(name, id + "_Name");
    need(name, id + "_Description");
  }
  report();
}

TEST_F(TextWalk, EveryPawnTypeHasADisplayName) {
  const Value unnamed = record("Pawn")->get("Name");
  for (const auto& [name, t] : derived("Pawn")) {
    Value own = t->get("Name");
    if (own.is_text() && own != unnamed) {
      // A text id has an underscore; anything else is a literal display name.
      if (std::string(own.text()).find('_') != std::string::npos) need(name, std::string(own.text()));
      continue;
    }
    // A mech's bonus loadout shows the mech's name.
    std::string id = ends_with(name, "_Bonus") ? name.substr(0, name.size() - 6) : name;
    need(name, id);
  }
  report();
}

TEST_F(TextWalk, PilotsSquadsStructuresCorporationsAndHazards) {
  for (const auto& [name, t] : derived("Pilot")) {
    Value n = t->get("Name");
    if (n.is_text() && std::string(n.text()).find('_') != std::string::npos) need(name, std::string(n.text()));
  }
  Value squads = w_.global("getStartingSquad");
  for (int i = 0; i < 14; ++i) {
    Value held = w_.call(squads, {Value(i)});
    Table* squad = held.table();
    if (squad && squad->get(1).is_text()) need("squad " + std::to_string(i), std::string(squad->get(1).text()));
  }
  for (const char* s : {"Str_Research", "Str_Robotics", "Str_Bar", "Str_Tower", "Str_Power", "Str_Clinic",
                        "Str_Shield", "Str_Nimbus", "Str_Battery", "Str_Combat"})
    need(s, std::string(s) + "_Name");
  w_.globals().each([&](const Value& k, const Value& v) {
    if (!k.is_text() || !v.is_table()) return;
    std::string name(k.text());
    if (name.rfind("Corp_", 0) == 0 && v.table()->get("Bark_Name").is_text())
      for (const char* tail : {"_Name", "_CEO_Name", "_Environment"}) need(name, name + tail);
  });
  std::vector<std::pair<std::string, Table*>> hazards = derived("Environment");
  for (const auto& [name, t] : hazards) {
    // The framework's hazard bases show no texts of their own.
    if (name == "Env_Null" || name == "Env_Attack" || name == "Env_LandChange" || name == "Env_Flooding") continue;
    // A hazard without rows of its own shows those of the nearest base
    // class that has them (the belt kinds show the belts' rows).
    std::string shown = name;
    for (const Table* b = t->base(); b && !resolves(shown + "_Name"); b = b->base())
      for (const auto& [base_name, bt] : hazards)
        if (bt == b && resolves(base_name + "_Name")) shown = base_name;
    need(name, shown + "_Name");
    need(name, shown + "_Text");
  }
  for (const char* tips : {"TILE_TOOLTIPS", "STATUS_TOOLTIPS"})
    record(tips)->each([&](const Value& k, const Value& v) {
      Table* row = v.table();
      const bool filled = row && row->get(1).is_text() && !row->get(1).text().empty() && row->get(2).is_text() &&
                          !row->get(2).text().empty();
      if (!filled) missing_.insert(std::string(tips) + " row " + k.to_string());
    });
  report();
}

// Every mission class is made and played through; each objective line of
// every update, its parameters that are no count, and each objective at the
// end, name an id that resolves.
TEST(TextWalkMissions, EveryObjectiveLineOfEveryMissionResolves) {
  auto started = host::standin::start_rules(5, false);
  core::World& w = *started.world;
  auto resolves = [&](const std::string& id) { return text_resolves(w, id); };
  std::vector<std::string> classes;
  Table* base = w.global_table("Mission");
  w.globals().each([&](const Value& k, const Value& v) {
    if (k.is_text() && derives_from(v.table(), base)) classes.emplace_back(k.text());
  });
  ASSERT_FALSE(classes.empty());
  std::set<std::string> missing;
  for (const std::string& cls : classes) {
    host::standin::Battle battle(w);
    battle.begin();
    w.call(w.global("startNewGame"), {});
    Value mission = w.call(w.global("CreateMission"), {Value(cls)});
    if (!mission.is_table()) {
      missing.insert(cls + " cannot be made");
      continue;
    }
    host::standin::lay_out_battle(w, battle);
    host::standin::MissionRunner runner(w, battle, mission, "", [](const std::string&) {});
    auto collect = [&] {
      for (const host::ObjectiveLine& l : battle.game().objectives) {
        if (!resolves(l.id)) missing.insert(l.id + "  (" + cls + ")");
        // A parameter is a count or a text id.
        for (const std::string* p : {&l.param1, &l.param2})
          if (!p->empty() && p->find_first_not_of("-0123456789") != std::string::npos && !resolves(*p))
            missing.insert(*p + "  (" + cls + ")");
      }
    };
    runner.start();
    collect();
    runner.enemy_phase(0);
    collect();
    const int limit = runner.turn_limit();
    for (int t = 1; t <= limit && battle.game().power->GetValue() > 0; ++t) {
      runner.player_phase(t);
      collect();
      runner.enemy_phase(t);
      collect();
    }
    const Value done = w.method(runner.mission(), "BaseCompletedObjectives", {});
    if (Table* list = done.table())
      for (const Value& o : list->list())
        if (auto* obj = o.as<host::Objective>(); obj && !resolves(obj->text))
          missing.insert(obj->text + "  (" + cls + ", at the end)");
    battle.end();
  }
  std::string all;
  for (const std::string& m : missing) all += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << missing.size() << " objective ids resolve nowhere:" << all;
}

// Every tile tooltip id that content marks has a row with a title and a text:
// the ids that each mission class marks while it is played (its hazard
// included), with the switches that no record turns on turned on, and the
// tile items' tooltips. A row a mission writes names text ids; they resolve.
TEST(TextWalkMissions, EveryTileTooltipThatContentMarksHasATitleAndAText) {
  auto started = host::standin::start_rules(1, false);
  core::World& w = *started.world;
  auto resolves = [&](const std::string& id) { return text_resolves(w, id); };
  std::map<std::string, std::string> marked;  // id, and what marked it first
  std::vector<std::pair<std::string, std::string>> classes;  // name, hazard
  Table* base = w.global_table("Mission");
  w.globals().each([&](const Value& k, const Value& v) {
    if (k.is_text() && derives_from(v.table(), base))
      classes.emplace_back(k.text(), v.table()->get("Environment").to_string());
  });
  ASSERT_FALSE(classes.empty());
  auto play = [&](const std::string& cls, const std::string& note) {
    host::standin::Battle battle(w);
    battle.begin();
    w.call(w.global("startNewGame"), {});
    Value mission = w.call(w.global("CreateMission"), {Value(cls)});
    ASSERT_TRUE(mission.is_table()) << cls;
    host::standin::MissionRunner runner(w, battle, mission, "", [&](const std::string&) {
      for (const auto& [xy, m] : battle.board().flow().marks)
        if (!m.tooltip.empty()) marked.emplace(m.tooltip, cls + note);
    });
    runner.play();
    battle.end();
  };
  for (const auto& [cls, hazard] : classes) play(cls, "");
  // A hazard's mode that no record switches on still marks its tiles.
  struct Switch {
    const char* hazard;
    const char* field;
  };
  for (const Switch& s : {Switch{"Env_RandomWind", "Freeze"}}) {
    Table* hazard = w.global_table(s.hazard);
    ASSERT_TRUE(hazard) << s.hazard;
    const Value was = hazard->get(s.field);
    hazard->set(s.field, Value(true));
    for (const auto& [cls, env] : classes)
      if (env == s.hazard) play(cls, std::string(" with ") + s.field);
    hazard->set(s.field, was);
  }
  w.globals().each([&](const Value& k, const Value& v) {
    const Table* t = v.table();
    if (t && t->get("Damage").as<host::SpaceDamage>() && t->get("Tooltip").is_text())
      marked.emplace(t->get("Tooltip").to_string(), "the item " + k.to_string());
  });

  std::set<std::string> missing;
  for (const auto& [id, by] : marked) {
    Value row = w.call(w.global("GetTileTooltip"), {Value(id)});
    const Table* t = row.table();
    std::string title = t ? t->get(1).to_string() : "", text = t ? t->get(2).to_string() : "";
    const bool filled = !title.empty() && !text.empty() && title != id && text != "NOT FOUND";
    // A text id (a word with an underscore) must resolve; plain text stands.
    auto shown = [&](const std::string& e) { return e.find('_') == std::string::npos || resolves(e); };
    if (!filled || !shown(title) || !shown(text)) missing.insert(id + "  (" + by + "): " + title + " / " + text);
  }
  std::string all;
  for (const std::string& m : missing) all += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << missing.size() << " of " << marked.size() << " tile tooltips have no text:" << all;
}

}  // namespace
}  // namespace rules
