// The snow bots' attacks: records, target areas, effects compared through
// the canonical dump, the mine layer's moves and their scores, and a few
// effects played on the stand-in board.
#include <algorithm>
#include <string>
#include <vector>

#include "host/standin/effect_player.h"
#include "tests/scripts/skill_fixture.h"

namespace rules::testing {
namespace {

using core::Value;
using host::Point;

// Adds play() to the shared fixture but places no unit itself. Each test sets actor to the bot it
// studies, on the tile that bot fires from, before it calls play(), because the hook call in there
// passes the actor along.
class SnowTest : public SkillTest {
 protected:
  // Builds the effect through the skill's own hook and then runs it on the test board, so the
  // changes stay for whatever the test checks or plays next. A missing effect ends only this
  // helper: a fatal assertion returns from the function it stands in, and the calling test goes
  // on.
  void play(std::string_view skill, Point p1, Point p2) {
    Value v = hook(skill, "GetSkillEffect", actor, {Value(p1), Value(p2)});
    const host::SkillEffect* effect = v.as<host::SkillEffect>();
    ASSERT_NE(effect, nullptr) << skill;
    host::standin::EffectPlayer(w, board()).play(*effect);
  }
};

// ---- Records ------------------------------------------------------------------

TEST_F(SnowTest, Records) {
  struct Case {
    const char* name;
    const char* base;
    int damage;
    const char* pawn;  // the tooltip's unit
  };
  // Tier 2 records derive from tier 1, so the bases form a chain: SnowlaserAtk2 leads to
  // SnowlaserAtk1, and that to Laser_Base.
  const Case cases[] = {
      {"SnowtankAtk1", "FireflyAtk1", 1, "Snowtank1"},   {"SnowtankAtk2", "SnowtankAtk1", 3, "Snowtank2"},
      {"SnowlaserAtk1", "Laser_Base", 2, "Snowlaser1"},  {"SnowlaserAtk2", "SnowlaserAtk1", 4, "Snowlaser2"},
      {"SnowartAtk1", "LineArtillery", 1, "Snowart1"},   {"SnowartAtk2", "SnowartAtk1", 3, "Snowart2"},
      {"SnowmineAtk1", "Skill", 0, "Snowmine1"},
  };
  for (const Case& c : cases) {
    core::Table& r = record(c.name);
    // Bases are compared by address: a separate table with equal fields would fail.
    EXPECT_EQ(r.base(), w.global_table(c.base)) << c.name;
    EXPECT_EQ(r.get("Damage"), Value(c.damage)) << c.name;
    EXPECT_EQ(r.get("Class"), Value("Enemy")) << c.name;
    EXPECT_EQ(r.get("Icon"), Value("weapons/skill_default.png")) << c.name;
    const core::Table* tip = r.get("TipImage").table();
    // Fatal because the next line reads through the pointer. A failure here also leaves the
    // remaining rows unchecked.
    ASSERT_NE(tip, nullptr) << c.name;
    EXPECT_EQ(tip->get("CustomPawn"), Value(c.pawn)) << c.name;
  }
  EXPECT_EQ(record("SnowtankAtk2").get("PathSize"), Value(1));
  EXPECT_EQ(record("SnowtankAtk1").get("Range"), Value(RANGE_PROJECTILE));
  EXPECT_EQ(record("SnowtankAtk1").get("Explosion"), Value("ExploAir2"));
  EXPECT_EQ(record("SnowlaserAtk2").get("LaserArt"), Value("effects/laser1"));
  EXPECT_EQ(record("SnowlaserAtk2").get("Queued"), Value(true));
  EXPECT_EQ(record("SnowartAtk2").get("ArtillerySize"), Value(5));
  EXPECT_EQ(record("SnowartAtk2").get("Projectile"), Value("effects/shot_artimech.png"));
  EXPECT_EQ(record("SnowmineAtk1").get("ScoreNothing"), Value(5));
  EXPECT_EQ(record("SnowlaserAtk1").get("TipImage").table()->get("Mountain"), Value(Point(2, 0)));
  // Each bot carries its tier's attack.
  for (const char* bot : {"Snowtank", "Snowlaser", "Snowart"})
    for (const char* tier : {"1", "2"}) {
      // Both names are put together from bot and tier: "Snowlaser" and "2" give the unit
      // Snowlaser2 and the attack SnowlaserAtk2.
      const std::string type = std::string(bot) + tier;
      const std::string attack = std::string(bot) + "Atk" + tier;
      const core::Table* skills = record(type).get("SkillList").table();
      ASSERT_NE(skills, nullptr) << type;
      // Skill lists count from 1, so this is the bot's first skill.
      EXPECT_EQ(skills->get(1), Value(attack)) << type;
    }
}

// ---- Snow tank ------------------------------------------------------------------

TEST_F(SnowTest, TankSetsFireWhereItsShotHitsAndPushesNothing) {
  // The mech stands four tiles up the bot's column. The target tile only gives the direction:
  // aimed at (3,5), the shot flies on through (3,4) and (3,3), and its entry names (3,2).
  actor = unit("Snowtank1", {3, 6});
  unit("TestMech", {3, 2});
  struct Case {
    const char* attack;
    Point target;
    std::string expected;
  };
  const Case cases[] = {
      {"SnowtankAtk1", {3, 5}, "queued projectile (3,2) image=\"effects/shot_mechtank\" iDamage=1 iFire=1\n"},
      {"SnowtankAtk2", {3, 5}, "queued projectile (3,2) image=\"effects/shot_mechtank\" iDamage=3 iFire=1\n"},
      // Nothing in the way: the last board tile, unit or not.
      {"SnowtankAtk1", {4, 6}, "queued projectile (7,6) image=\"effects/shot_mechtank\" iDamage=1 iFire=1\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(fx(c.attack, {3, 6}, c.target), c.expected) << c.attack;
  // The neighbours come in the order up, right, down, left. Vectors compare element by element, so
  // a changed direction order fails here as well.
  EXPECT_EQ(targets("SnowtankAtk1", {3, 6}), (std::vector<Point>{{3, 5}, {4, 6}, {3, 7}, {2, 6}}));

  // The shot to the right meets nobody and sets the last tile of the row alight, while the shot up
  // the column sets the mech itself on fire. The closing check holds the mech to (3,2), which a
  // push would have changed.
  play("SnowtankAtk1", {3, 6}, {4, 6});
  EXPECT_TRUE(board().IsFire({7, 6}));
  play("SnowtankAtk1", {3, 6}, {3, 5});
  EXPECT_TRUE(board().GetPawn(Point(3, 2))->IsFire());
  EXPECT_EQ(board().GetPawn(Point(3, 2))->GetSpace(), Point(3, 2));
}

// ---- Snow laser -------------------------------------------------------------------

TEST_F(SnowTest, LaserAimsOnlyAtAdjacentBoardTiles) {
  struct Case {
    Point from;
    std::vector<Point> expected;
  };
  // Neighbours off the board drop out and the rest keep their order. From (0,0), up and left would
  // be (0,-1) and (-1,0), so right and down remain.
  const Case cases[] = {
      {{0, 0}, {{1, 0}, {0, 1}}},
      {{7, 3}, {{7, 2}, {7, 4}, {6, 3}}},
      {{3, 3}, {{3, 2}, {4, 3}, {3, 4}, {2, 3}}},
  };
  for (const Case& c : cases) {
    actor = unit("Snowlaser1", c.from);
    EXPECT_EQ(targets("SnowlaserAtk1", c.from), c.expected) << c.from.GetString();
    EXPECT_EQ(targets("SnowlaserAtk2", c.from), c.expected) << c.from.GetString();
    // Takes the bot off the board before the next row places another, so that an earlier bot
    // cannot stand in a later one's way.
    actor->SetSpace({-1, -1});
  }
}

TEST_F(SnowTest, LaserBeamsDecayAndPassUnits) {
  struct Case {
    const char* name;
    const char* attack;
    Point p1, p2;
    std::string expected;
  };
  // Damage falls by one a tile but not below 1. The last tile reached is a projectile entry that
  // carries the beam's image; the tiles before it are plain damage entries.
  const Case cases[] = {
      {"tier 2 down a free column of seven tiles", "SnowlaserAtk2", {5, 0}, {5, 1},
       "queued damage (5,1) iDamage=4\n"
       "queued damage (5,2) iDamage=3\n"
       "queued damage (5,3) iDamage=2\n"
       "queued damage (5,4) iDamage=1\n"
       "queued damage (5,5) iDamage=1\n"
       "queued damage (5,6) iDamage=1\n"
       "queued projectile (5,7) image=\"effects/laser1\" iDamage=1\n"},
      // An allied bot in the way is hit and the beam goes on; the mountain ends it.
      {"tier 1 through an ally to a mountain", "SnowlaserAtk1", {0, 3}, {1, 3},
       "queued damage (1,3) iDamage=2\n"
       "queued damage (2,3) iDamage=1\n"
       "queued damage (3,3) iDamage=1\n"
       "queued projectile (4,3) image=\"effects/laser1\" iDamage=1\n"},
      {"a building next to it takes the full blow", "SnowlaserAtk2", {2, 6}, {2, 5},
       "queued projectile (2,5) image=\"effects/laser1\" iDamage=4\n"},
  };
  // These three stay for all rows, so their places must suit each beam: column 5 is free for the
  // first, row 3 holds the ally and then the mountain for the second, and the building touches the
  // third bot's tile.
  unit("Snowtank1", {2, 3});
  mountain({4, 3});
  building({2, 5});
  for (const Case& c : cases) {
    // One side is made a std::string so that the text is compared and not the addresses of two
    // literals.
    actor = unit(c.attack == std::string("SnowlaserAtk1") ? "Snowlaser1" : "Snowlaser2", c.p1);
    EXPECT_EQ(fx(c.attack, c.p1, c.p2), c.expected) << c.name;
    actor->SetSpace({-1, -1});
  }
}

TEST_F(SnowTest, LaserWithoutQueuedFiresAtOnce) {
  // The derived record changes Queued alone. The entry then loses its queued mark and gains a
  // start tile and a full delay. (7,5) is both the first tile and the edge, so it takes the whole
  // 2.
  derive_skill(w, "TestSnowlaser", "SnowlaserAtk1", {{"Queued", false}});
  actor = unit("Snowlaser1", {6, 5});
  EXPECT_EQ(fx("TestSnowlaser", {6, 5}, {7, 5}),
            "projectile (7,5) start=(6,5) image=\"effects/laser1\" delay=FULL_DELAY iDamage=2\n");
}

// ---- Snow artillery -----------------------------------------------------------------

TEST_F(SnowTest, ArtilleryReachesTwoToFiveTilesBlockedOrNot) {
  // From the corner only right and down have tiles. A blocker stands at distance 3 on each line;
  // its own tile and those behind it, at 4 and 5, must still be offered, while distance 1 must
  // not.
  actor = unit("Snowart1", {0, 0});
  unit("TestMech", {0, 3});
  mountain({3, 0});
  EXPECT_EQ(targets("SnowartAtk1", {0, 0}),
            (std::vector<Point>{{2, 0}, {3, 0}, {4, 0}, {5, 0}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}));
  EXPECT_EQ(targets("SnowartAtk2", {0, 0}), targets("SnowartAtk1", {0, 0}));
}

TEST_F(SnowTest, ArtilleryHitsTheTargetAndBothSidesAcrossTheLine) {
  struct Case {
    const char* attack;
    Point p1, p2;
    std::string expected;
  };
  // The side clockwise from the firing direction comes first: firing up at (3,2) gives (4,2) and
  // then (2,2), firing right at (5,3) gives (5,4) and then (5,2).
  const Case cases[] = {
      {"SnowartAtk1", {3, 6}, {3, 2},
       "queued artillery (3,2) image=\"effects/shot_artimech.png\" iDamage=1\n"
       "queued damage (4,2) iDamage=1\n"
       "queued damage (2,2) iDamage=1\n"},
      {"SnowartAtk2", {1, 3}, {5, 3},
       "queued artillery (5,3) image=\"effects/shot_artimech.png\" iDamage=3\n"
       "queued damage (5,4) iDamage=3\n"
       "queued damage (5,2) iDamage=3\n"},
      // Along the edge: the side off the board is added all the same.
      {"SnowartAtk1", {0, 6}, {0, 3},
       "queued artillery (0,3) image=\"effects/shot_artimech.png\" iDamage=1\n"
       "queued damage (1,3) iDamage=1\n"
       "queued damage (-1,3) iDamage=1\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(fx(c.attack, c.p1, c.p2), c.expected) << c.attack << " " << c.p2.GetString();

  derive_skill(w, "TestSnowart", "SnowartAtk1", {{"Queued", false}});
  EXPECT_EQ(fx("TestSnowart", {3, 6}, {3, 2}),
            "artillery (3,2) image=\"effects/shot_artimech.png\" iDamage=1\n"
            "damage (4,2) iDamage=1\n"
            "damage (2,2) iDamage=1\n");
}

TEST_F(SnowTest, ArtilleryAtTheEdgeHarmsOnlyTheBoard) {
  // Five health outlasts the 3 damage of the tier 2 shot, so both units live on with 5 - 3 = 2,
  // and the side tile is shown to take the full damage.
  pawn_type("TestSturdy", {{"DefaultTeam", host::TEAM_PLAYER}, {"Health", 5}});
  host::Unit* target = unit("TestSturdy", {0, 3});
  host::Unit* beside = unit("TestSturdy", {1, 3});
  actor = unit("Snowart2", {0, 6});
  play("SnowartAtk2", {0, 6}, {0, 3});
  EXPECT_EQ(target->GetHealth(), 2);
  EXPECT_EQ(beside->GetHealth(), 2);
  // The off-board side changes nothing and costs the AI nothing.
  EXPECT_EQ(score("SnowartAtk2", actor, {0, 6}, {0, 3}), 10);
}

// ---- Snow mine layer ------------------------------------------------------------------

TEST_F(SnowTest, MineLayerReachesThreeMovesByItsPathProfile) {
  actor = unit("Snowmine1", {3, 3});
  terrain({3, 2}, host::TERRAIN_WATER);
  // The area must equal the board's own answer for three moves. The counts below pin single tiles,
  // so the test does not rest on GetReachable alone.
  EXPECT_EQ(targets("SnowmineAtk1", {3, 3}), board().GetReachable({3, 3}, 3, actor->GetPathProf()));
  const std::vector<Point> area = targets("SnowmineAtk1", {3, 3});
  EXPECT_EQ(std::count(area.begin(), area.end(), Point(3, 2)), 0);
  // Exactly three moves: left to (2,3), then up through (2,2), passing beside the water.
  EXPECT_EQ(std::count(area.begin(), area.end(), Point(2, 1)), 1);
  EXPECT_EQ(std::count(area.begin(), area.end(), Point(3, 1)), 0);  // four moves round the water
  EXPECT_EQ(std::count(area.begin(), area.end(), Point(3, 7)), 0);  // four moves away
}

TEST_F(SnowTest, MineLayerLeavesAMineAndMoves) {
  actor = unit("Snowmine1", {3, 3});
  // The mine's entry comes before the move and names the start tile. The path lists the tiles
  // walked, the start included.
  EXPECT_EQ(fx("SnowmineAtk1", {3, 3}, {5, 3}),
            "damage (3,3) sItem=\"Freeze_Mine\"\n"
            "move (5,3) path=(3,3),(4,3),(5,3) delay=FULL_DELAY\n");
  // Choosing its own tile gives an empty effect, so a bot that stays lays no mine. A grappled bot
  // gets the same, even for a tile it could otherwise reach.
  EXPECT_EQ(fx("SnowmineAtk1", {3, 3}, {3, 3}), "");
  actor->grappled = true;
  EXPECT_EQ(fx("SnowmineAtk1", {3, 3}, {5, 3}), "");
}

TEST_F(SnowTest, TheMineIsLeftBehindNotWhereItStops) {
  actor = unit("Snowmine1", {3, 3});
  play("SnowmineAtk1", {3, 3}, {3, 5});
  EXPECT_EQ(actor->GetSpace(), Point(3, 5));
  EXPECT_EQ(board().GetItem({3, 3}), "Freeze_Mine");
  EXPECT_FALSE(board().IsItem({3, 5}));
}

TEST_F(SnowTest, AWebbedMineLayerStaysAndLaysNothing) {
  actor = unit("Snowmine1", {3, 3});
  actor->grappled = true;
  // The effect exists but has no entries, so play() gets past its null check and the board stays
  // as it was.
  play("SnowmineAtk1", {3, 3}, {3, 5});
  EXPECT_EQ(actor->GetSpace(), Point(3, 3));
  EXPECT_FALSE(board().IsItem({3, 3}));
  EXPECT_EQ(score("SnowmineAtk1", actor, {3, 3}, {3, 5}), 0);
}

TEST_F(SnowTest, MineLayerScores) {
  struct Case {
    const char* name;
    Point to;
    double expected;
  };
  // The three real moves are each two tiles long, so the scores differ by the tile alone. The 5
  // for a plain tile is the same number the record holds in ScoreNothing; staying put does not
  // earn it.
  const Case cases[] = {
      {"a move to a plain tile", {5, 3}, 5},
      {"staying put", {3, 3}, 0},
      {"a move onto a dangerous tile", {3, 1}, -10},
      {"a move onto a pod", {2, 2}, -100},
  };
  actor = unit("Snowmine1", {3, 3});
  dangerous({3, 1});
  pod({2, 2});
  for (const Case& c : cases) EXPECT_EQ(score("SnowmineAtk1", actor, {3, 3}, c.to), c.expected) << c.name;
}

}  // namespace
}  // namespace rules::testing
