// The dialog files the project ships, as the host starts with them: every
// personality and line event has lines, every tag is one the voice module
// fills, and a headless mission shows pilots' and the CEO's lines filled in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/standin/runner/mission_runner.h"
#include "host/standin/startup.h"
#include "scripts/personalities/personalities.h"

namespace rules {
namespace {

using core::Table;
using core::Value;

// The line events of the voice event table: its segments' events and the
// entries spoken as themselves, plus the missions' reminder.
const char* const kLineEvents[] = {
    "VekKilled_Self", "VekKilled_Obs", "BotKilled_Self", "BotKilled_Obs", "VekKilled_Vek", "DoubleVekKill_Self",
    "DoubleVekKill_Obs", "DoubleVekKill_Vek", "Bldg_Destroyed_Self", "Bldg_Destroyed_Obs", "Bldg_Destroyed_Vek",
    "MntDestroyed_Self", "MntDestroyed_Obs", "MntDestroyed_Vek", "Mech_Webbed", "Gamestart", "Ombrel_Start",
    "PodIncoming", "PodResponse", "PodDestroyed_Obs", "PodCollected_Self", "Pilot_Level_Self", "Pilot_Level_Obs",
    "Gameover_Start", "Gameover_Response", "Death_Main", "Death_Response", "Death_Response_Medical",
    "Death_Response_AI", "Bldg_Resisted", "PowerCritical", "Mission_Civilians_Start", "Mech_Repaired",
    "MissionEnd_Dead", "Mission_SnowStorm_FrozenMech", "Mech_ShieldDown", "Vek_Drown", "Vek_Fall",
    "MissionEnd_Retreat", "Mission_Civilians_OutOfGas", "Mission_Civilians_Drive", "Vek_Frozen",
    "Mission_Freeze_Mines_Vek", "Mission_Mines_Vek", "Mission_Satellite_Imminent", "Mission_Satellite_Launch",
    "Mission_Cataclysm_Falling", "Mission_Terraform_Attacks", "Mission_Airstrike_Incoming",
    "Mission_Lightning_Strike_Vek", "Mission_Factory_Spawning", "Mission_Reactivation_Thawed",
    "Mission_SnowStorm_FrozenVek", "Mission_Disposal_Activated", "Mission_Barrels_Destroyed",
    "Mission_Teleporter_Mech", "Mission_Belt_Mech", "Mission_Wind_Mech", "Mission_Trapped_Triggered",
    "Mech_Shielded", "Emerge_FailedMech", "Vek_Smoke", "Pilot_Selected", "Pilot_Undo", "Pilot_Moved",
    "Emerge_Detected", "Emerge_FailedVek", "Emerge_Success", "Mission_Block_Reminder",
};
// What only a pilot says: the CEO is never selected, moved or killed.
const std::set<std::string> kPilotOnly = {"Death_Main", "Pilot_Selected", "Pilot_Moved", "Pilot_Undo"};
// The CEO's briefing and closing events the mission base asks for.
const char* const kCeoEvents[] = {"Mission_Generic_Briefing", "Mission_BossGeneric_Briefing", "Mission_Generic_Success",
                                  "Mission_ExtremeDamage", "Mission_KillAll_Briefing", "Mission_Block_Success",
                                  "Mission_GridHealth_Failure", "Mission_BossGeneric_Failure"};

class DialogFiles : public ::testing::Test {
 protected:
  DialogFiles() : started_(host::standin::start_rules(3, false)), w_(*started_.world) {}
  bool logged(std::string_view part) const {
    return std::any_of(w_.log_lines().begin(), w_.log_lines().end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  // Gathers the ids used by the globals that descend from `base` at any depth, leaving out `base`
  // itself and records with an empty id. "Pilot" selects the Personality field; another base
  // selects CEO_Personality.
  std::vector<std::string> personalities(std::string_view base) {
    std::vector<std::string> out;
    Table* b = w_.global_table(base);
    w_.globals().each([&](const Value& k, const Value& v) {
      Table* t = v.table();
      if (!t || !k.is_text() || t == b) return;
      for (Table* p = t->base(); p; p = p->base())
        if (p == b) {
          Value id = t->get(std::string_view(base) == "Pilot" ? "Personality" : "CEO_Personality");
          if (id.is_text() && !id.text().empty()) out.emplace_back(id.text());
          // Leaves only the callback for this global; the walk over the others goes on.
          return;
        }
    });
    // unique drops only neighbouring repeats, so the sort must come first: B, A, B becomes A, B, B
    // and then A, B.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }
  // Corporations are found by the prefix of their global's name, not by a base. The ids come in
  // the order of the globals and may repeat, which only repeats a check.
  std::vector<std::string> corp_ceos() {
    std::vector<std::string> out;
    w_.globals().each([&](const Value& k, const Value& v) {
      if (k.is_text() && k.text().rfind("Corp_", 0) == 0 && v.is_table())
        if (Value id = v.table()->get("CEO_Personality"); id.is_text()) out.emplace_back(id.text());
    });
    return out;
  }
  host::standin::Started started_;
  core::World& w_;
};

TEST_F(DialogFiles, AreFoundAndReadWholeFromTheGameFolder) {
  EXPECT_FALSE(logged("File not found"));
  EXPECT_FALSE(logged("skipped"));
  Table* all = w_.global_table("Personality");
  ASSERT_TRUE(all);
  // rawget is used so that the personality needs an entry of its own in the table, and one that a
  // base might supply does not count.
  for (const std::string& p : personalities("Pilot")) EXPECT_TRUE(all->rawget(Value(p)).is_table()) << p;
  for (const std::string& c : corp_ceos()) EXPECT_TRUE(all->rawget(Value(c)).is_table()) << c;
  // The first column names a personality; the names row gives its display name.
  EXPECT_EQ(w_.call(w_.global("GetPersonalityName"), {Value("Original")}), Value("Marlo Venn"));
}

// Misses are collected and reported together, so one run names each gap as a personality and event
// pair. An empty text from GetPilotDialog counts as no line.
TEST_F(DialogFiles, EveryPersonalityHasALineForEveryEvent) {
  Value pick = w_.global("GetPilotDialog");
  std::vector<std::string> missing;
  for (const std::string& p : personalities("Pilot"))
    for (const char* e : kLineEvents)
      if (w_.call(pick, {Value(p), Value(e)}).to_string().empty()) missing.push_back(p + " " + e);
  for (const std::string& c : corp_ceos()) {
    for (const char* e : kLineEvents)
      if (!kPilotOnly.count(e) && w_.call(pick, {Value(c), Value(e)}).to_string().empty())
        missing.push_back(c + " " + e);
    for (const char* e : kCeoEvents)
      if (w_.call(pick, {Value(c), Value(e)}).to_string().empty()) missing.push_back(c + " " + e);
  }
  std::string all;
  for (const std::string& m : missing) all += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << all;
}

TEST_F(DialogFiles, EveryTagIsOneTheVoiceModuleFills) {
  // Takes the longest run of letters and underscores after '#', so "#squad's" gives squad, while
  // "#corp_x" gives corp_x, which is then reported as unknown.
  const std::regex tag("#([A-Za-z_]+)");
  // Compared with regex_match, so the whole tag has to fit: main_mech passes and main_mechs does
  // not. The pattern admits 24 names for the four speakers' roles, four for the CEO and four
  // single words.
  const std::regex known("(main|target|other|self)_(mech|full|first|second|last|reverse)|ceo_(full|first|last|second)|"
                         "corporation|corp|squad|saved_corp");
  Table* all = w_.global_table("Personality");
  ASSERT_TRUE(all);
  std::vector<std::string> bad;
  all->each([&](const Value& id, const Value& record) {
    record.table()->each([&](const Value& trigger, const Value& lines) {
      // A record also holds fields that are not lists of lines, and these are passed over.
      if (!lines.is_table()) return;
      for (const Value& line : lines.table()->list()) {
        // The regex iterators point into this string, so it has to be a copy that outlives the
        // loop below.
        const std::string s(line.text());
        for (auto it = std::sregex_iterator(s.begin(), s.end(), tag); it != std::sregex_iterator(); ++it)
          if (!std::regex_match((*it)[1].str(), known)) bad.push_back(id.to_string() + " " + trigger.to_string() + ": " + s);
        if (s.find('"') != std::string::npos) bad.push_back(id.to_string() + " keeps a quote: " + s);
      }
    });
  });
  std::string list;
  for (const std::string& b : bad) list += "\n  " + b;
  EXPECT_TRUE(bad.empty()) << list;
}

// A headless mission: pilots and the CEO speak, tags filled; objective
// lines show their English text.
TEST(HeadlessMission, ShowsPilotAndCeoLinesFilledAndObjectivesInEnglish) {
  // Totals over all four seeds. They guard the checks inside the loop, which would pass unnoticed
  // if no line of their kind turned up.
  int voices = 0, ceos = 0, objectives = 0;
  for (uint64_t seed = 1; seed <= 4; ++seed) {
    auto started = host::standin::start_rules(seed, false);
    core::World& w = *started.world;
    host::standin::Battle battle(w);
    battle.begin();
    w.call(w.global("startNewGame"), {});
    w.call(w.global("createIncidents"), {Value("Corp_Grass"), Value(0)});
    Value mission = w.method(w.global("GAME"), "GetMission", {Value("Mission1")});
    ASSERT_TRUE(mission.is_table());
    battle.game().corp.ceo_personality = "CEO_Grass";
    battle.game().corp.bark_name = "Corp_Grass_Name";
    host::standin::lay_out_battle(w, battle);
    std::vector<std::string> lines;
    host::standin::MissionRunner runner(w, battle, mission, "Mission1", [&](const std::string& l) { lines.push_back(l); });
    runner.play();
    // Each popup with a line is written once; one without a line shows nothing.
    const auto& shown = battle.game().log;
    // A popup without a line leaves an entry that ends in the space after its colon, so it is not
    // counted. back() is reached only after the prefix matched, when the entry cannot be empty.
    const auto said_lines = std::count_if(shown.begin(), shown.end(), [](const std::string& l) {
      return l.rfind("voice #", 0) == 0 && l.back() != ' ';
    });
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("  voice #", 0) == 0; }),
              said_lines);
    for (const std::string& l : lines) {
      if (l.rfind("  voice #", 0) == 0) {
        // The "voice #" prefix has a '#' itself, so only the part after the first colon is
        // searched. "  voice #2: Hold on" leaves " Hold on". Were there no colon, the whole line
        // would be taken and fail the next check.
        const std::string said = l.substr(l.find(':') + 1);
        EXPECT_EQ(said.find('#'), std::string::npos) << l;
        EXPECT_GT(said.size(), 2u) << l;
        ++voices;
      }
      if (l.rfind("  CEO: ", 0) == 0) {
        EXPECT_EQ(l.find('#'), std::string::npos) << l;
        EXPECT_EQ(l.find("This is a CEO mission"), std::string::npos) << l;
        EXPECT_EQ(l.find("_CEO_"), std::string::npos) << l;  // a text, not a line id
        ++ceos;
      }
      // The opening quote is part of the search, so the objective's text has to begin with these
      // English words.
      if (l.rfind("  objectives: ", 0) == 0 && l.find("\"Protect the ") != std::string::npos) ++objectives;
    }
  }
  EXPECT_GT(voices, 0);
  // One CEO line for each of the four seeds, so a second one in a mission fails as well as a
  // missing one.
  EXPECT_EQ(ceos, 4);
  EXPECT_GT(objectives, 0);
}

TEST(StandinEnglishTexts, AMalformedLineIsLoggedAndSkipped) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("english_" + std::to_string(::getpid()));
  fs::create_directories(dir / "host/standin");
  // Of the four lines only the third is good; its doubled backslash puts a backslash and an n in
  // the file, which loading turns into a line break. The temporary stream closes at the end of
  // this statement, before start_rules reads the file.
  std::ofstream(dir / "host/standin/english.txt") << "# comment\nno tab here\nGood_Id\tTwo\\nlines\n\tno id\n";
  host::standin::Settings settings;
  settings.working_dir = dir.string() + "/";
  auto started = host::standin::start_rules(1, false, &settings);
  host::standin::Services& h = *host::standin::services(*started.world);
  EXPECT_EQ(h.localized_text("Good_Id"), "Two\nlines");
  const auto& log = started.world->log_lines();
  // One entry for the line without a tab and one for the line without an id; the comment adds
  // none.
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) { return l.find("english.txt line") != std::string::npos; }),
            2);
  // Reached even when a check above fails, since EXPECT does not end the test.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rules
