// The tutorial played to its end the way `rules_host tutorial` plays it: on
// its own map, through the mission runner and the stand-in's effect player,
// with the scripted player that follows each tip.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/constants.h"
#include "host/standin/startup.h"
#include "host/standin/world.h"
#include "scripts/text.h"
#include "tools/tutorial_command.h"

namespace {

using host::Point;

// What a phase left on the board.
struct Snapshot {
  int turn = 0;
  int team = 0;
  size_t lines_end = 0;  // the log up to here
  std::map<std::pair<int, int>, int> buildings;  // standing or not, by tile: health
  struct Seen {
    std::string type;
    Point space;
    int health = 0;
    bool dead = false;
  };
  std::map<int, Seen> units;  // by id
};

struct Played {
  int rc = -1;
  std::vector<std::string> lines;
  std::vector<Snapshot> phases;

  const Snapshot& after(int turn, int team) const {
    auto it = std::find_if(phases.begin(), phases.end(),
                           [&](const Snapshot& s) { return s.turn == turn && s.team == team; });
    EXPECT_NE(it, phases.end()) << "no phase " << turn << "/" << team;
    return it == phases.end() ? phases.front() : *it;
  }
  // The lines that phase wrote.
  std::vector<std::string> lines_of(int turn, int team) const {
    const Snapshot& s = after(turn, team);
    size_t begin = 0;
    for (const Snapshot& p : phases) {
      if (&p == &s) break;
      begin = p.lines_end;
    }
    return {lines.begin() + static_cast<long>(begin), lines.begin() + static_cast<long>(s.lines_end)};
  }
  bool wrote(std::string_view part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
  }
  std::string all() const {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
  }
};

// `meddle` may change the battle after each phase, before the snapshot.
Played play(const TutorialOptions& options, const TutorialWatch& meddle = {}) {
  Played p;
  p.rc = play_tutorial(
      1, options, [&](const std::string& line) { p.lines.push_back(line); },
      [&](int turn, int team, host::standin::Battle& battle) {
        if (meddle) meddle(turn, team, battle);
        Snapshot s;
        s.turn = turn;
        s.team = team;
        s.lines_end = p.lines.size();
        const host::standin::Board& b = battle.board();
        for (int x = 0; x < 8; ++x)
          for (int y = 0; y < 8; ++y)
            if (const host::standin::Tile* t = b.tile({x, y}); t && t->terrain == host::TERRAIN_BUILDING)
              s.buildings[{x, y}] = t->health;
        for (const auto& u : b.units()) s.units[u->id] = {u->type, u->space, u->health, u->dead};
        p.phases.push_back(std::move(s));
      });
  return p;
}

// The unit standing alive on a tile after a phase, or null.
const Snapshot::Seen* alive_at(const Snapshot& s, Point p) {
  for (const auto& [id, u] : s.units)
    if (!u.dead && u.space == p) return &u;
  return nullptr;
}

struct Switches {
  const char* name;
  TutorialOptions options;
  const char* aiming;  // where the aiming tip stands
};
void PrintTo(const Switches& s, std::ostream* os) { *os << s.name; }

class TutorialPlayed : public ::testing::TestWithParam<Switches> {};

TEST_P(TutorialPlayed, ScriptedVekAttackTheirTargetsAndThePunchPushesOntoFreeGround) {
  const Played p = play(GetParam().options);
  ASSERT_EQ(p.rc, 0) << p.all();
  std::vector<std::string> results;
  std::copy_if(p.lines.begin(), p.lines.end(), std::back_inserter(results),
               [](const std::string& l) { return l.starts_with("result: "); });
  EXPECT_EQ(results, std::vector<std::string>{"result: won"}) << p.all();

  // Each Vek of the first three groups stays on its tile and telegraphs an
  // attack on its priority target.
  struct Scripted {
    int turn;
    const char* line;
  };
  const Scripted scripted[] = {
      {0, "Firefly1 #3 stays at Point(3,5), attacks Point(3,6) with FireflyAtk1"},
      {1, "Leaper1 #5 stays at Point(6,1), attacks Point(6,0) with LeaperAtk1"},
      {2, "Hornet1 #7 stays at Point(5,4), attacks Point(4,4) with HornetAtk1"},
      {2, "Firefly1 #8 stays at Point(6,4), attacks Point(6,3) with FireflyAtk1"},
      {2, "Firefly1 #9 stays at Point(5,5), attacks Point(4,5) with FireflyAtk1"},
  };
  for (const Scripted& s : scripted) {
    std::vector<std::string> lines = p.lines_of(s.turn, host::TEAM_ENEMY);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(s.line) != l.npos; }))
        << "turn " << s.turn << ": " << s.line << "\n"
        << p.all();
  }

  // The first lesson's punch moves the Vek one tile right onto free ground:
  // it lives on there, hurt, and no building is touched.
  const Snapshot& start = p.after(0, host::TEAM_ENEMY);
  const Snapshot& punched = p.after(1, host::TEAM_PLAYER);
  EXPECT_TRUE(p.wrote("Firefly1 #3 is pushed from Point(3,5) to Point(4,5)")) << p.all();
  const Snapshot::Seen* vek = alive_at(punched, {4, 5});
  ASSERT_NE(vek, nullptr) << p.all();
  EXPECT_EQ(vek->type, "Firefly1");
  EXPECT_EQ(vek->health, start.units.at(3).health - 2);
  const Snapshot::Seen* punch = alive_at(punched, {2, 5});
  ASSERT_NE(punch, nullptr);
  EXPECT_EQ(punch->type, "PunchMech");
  EXPECT_EQ(punch->health, 3);
  EXPECT_EQ(punched.buildings, start.buildings) << p.all();
  for (const auto& [id, u] : punched.units) EXPECT_FALSE(u.dead) << u.type << " #" << id;

  // Pushed off its line, the Vek's shot misses the building it aimed at,
  // and the log tells where it went.
  EXPECT_EQ(p.after(1, host::TEAM_ENEMY).buildings.at({3, 6}), 1) << p.all();
  EXPECT_TRUE(p.wrote("queued attack fires: Firefly1 #3 FireflyAtk1 at Point(4,6) (aimed at Point(3,6), moved with it)"))
      << p.all();

  EXPECT_TRUE(p.wrote(std::string("tip: Tutorial_CombatAiming at ") + GetParam().aiming)) << p.all();
  EXPECT_EQ(p.wrote("tip: Tutorial_CombatUndo"), GetParam().options.wrong_move) << p.all();
  EXPECT_FALSE(p.wrote("the turn is still held")) << p.all();
}

// Every tip the tutorial shows has an English title and text, so the
// player never reads a bare text id.
TEST_P(TutorialPlayed, EveryTipShownHasATitleAndAText) {
  const Played p = play(GetParam().options);
  ASSERT_EQ(p.rc, 0) << p.all();
  std::set<std::string> shown;
  for (const std::string& l : p.lines)
    if (size_t at = l.find("tip: "); at != l.npos) {
      std::string id = l.substr(at + 5);
      shown.insert(id.substr(0, id.find_first_of(" ,")));
    }
  ASSERT_TRUE(shown.contains("Tutorial_CombatEnd")) << p.all();
  auto started = host::standin::start_rules(1);
  for (const std::string& id : shown)
    for (const char* part : {"_Title", "_Text"}) {
      const std::string text = rules::GetText(*started.world, id + part);
      EXPECT_FALSE(text.empty()) << id << part;
      EXPECT_EQ(text.find("Tutorial_"), text.npos) << id << part << ": " << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Switches, TutorialPlayed,
                         ::testing::Values(Switches{"plain", {}, "Point(1,2)"},
                                           Switches{"wrong_move", {.wrong_move = true}, "Point(1,2)"},
                                           Switches{"gamepad", {.gamepad = true}, "Point(0,1)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TutorialLost, AGridThatFallsInThePlayersTurnEndsTheGameThere) {
  const Played p = play({}, [](int turn, int team, host::standin::Battle& battle) {
    if (turn == 1 && team == host::TEAM_PLAYER) battle.game().power->SetValue(0);
  });
  EXPECT_EQ(p.rc, 1);
  EXPECT_TRUE(p.wrote("the grid is down: the tutorial is lost")) << p.all();
  EXPECT_TRUE(p.wrote("result: lost: the grid is down")) << p.all();
  EXPECT_FALSE(p.wrote("turn 1, enemy")) << p.all();
  EXPECT_FALSE(p.wrote("CEO:")) << p.all();
  EXPECT_EQ(p.phases.size(), 2u);
}

}  // namespace
