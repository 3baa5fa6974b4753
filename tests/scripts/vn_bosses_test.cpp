// The edition's bosses: their missions and pawn types, the boss lists, the
// families the blobber and shaman missions bar, and each boss attack played
// on the board, from the attack itself and from the boss's own turn.
#include <string>
#include <vector>

#include "host/standin/effect_player.h"
#include "host/standin/enemy_ai.h"
#include "scripts/global/skill.h"
#include "tests/support/board_fixture.h"

namespace rules::testing {
namespace {

using core::Value;
using host::Point;

// Fixture for the boss tests. An attack can be played in two halves: play applies what happens at
// once and strike releases what was queued under the unit's id, so a test can look at the board
// between the two.
class EditionBossTest : public BoardTest {
 protected:
  EditionBossTest() {
    // The new game is set up before the test body runs, and whatever it logged is dropped so that
    // the log starts empty for the test.
    w.call(w.global("startNewGame"), {});
    w.clear_log();
  }
  // Creates the mission by class name with nil as the second argument, then runs BaseStart, which
  // puts the boss on the board and fills BossID. The result is a table for reading fields; wrap it
  // in Value again to call a method on it.
  core::TableRef started(std::string_view cls) {
    Value m = w.call(w.global("CreateMission"), {Value(cls), Value()});
    w.method(m, core::Str::intern("BaseStart"), {});
    return core::TableRef(m.table());
  }
  // The ASSERT leaves this helper, not the test that called it: a skill that returns no
  // SkillEffect is recorded as a failure and the test goes on with nothing played.
  void play(std::string_view skill, host::Unit* unit, Point p1, Point p2) {
    Value v = hook(skill, "GetSkillEffect", unit, {Value(p1), Value(p2)});
    const host::SkillEffect* fx = v.as<host::SkillEffect>();
    ASSERT_NE(fx, nullptr) << skill;
    host::standin::EffectPlayer(w, board()).play(*fx, unit->GetId());
  }
  // Needs an earlier play for the same unit. The player built here is a new one, so the queued
  // list is not kept in the player but found again through the unit's id.
  bool strike(host::Unit* unit) { return host::standin::EffectPlayer(w, board()).play_queued(unit->GetId()); }
  // The attack as the host plays it: the instant list now, the queued list at the attack.
  void attack(std::string_view skill, host::Unit* unit, Point p1, Point p2) {
    play(skill, unit, p1, p2);
    strike(unit);
  }
};

// One boss with what its mission table and its pawn table must hold. The field test walks the rows
// in a loop, and the start test takes one row per run.
struct EditionCase {
  const char* mission;
  const char* pawn;
  const char* text;
  // Expected GlobalSpawnMod of the mission: -2 for the blobber and shaman rows, -1 for the others.
  int global_mod;
  const char* name;  // empty: the default
  // Chooses the expected Tier: true asks for TIER_BOSS, false for TIER_NORMAL. The two rows with
  // false are also the two without a name of their own.
  bool boss_tier;
};

// A row added here is picked up by both tests that use the table. The pawn name also becomes part
// of a test name, so it must be unique and made of letters, digits or underscores.
const EditionCase kEdition[] = {
    {"Mission_BlobberBoss", "BlobberBoss", "Mission_BlobberBoss_Obj", -2, "", false},
    {"Mission_BouncerBoss", "BouncerBoss", "Mission_BouncerBoss_Obj", -1, "Bouncer Leader", true},
    {"Mission_BurnbugBoss", "BurnbugBoss", "Mission_BurnbugBoss_Obj", -1, "Burnbug Leader", true},
    {"Mission_CentipedeBoss", "CentipedeBoss", "Mission_CentipedeBoss_Obj", -1, "Centipede Leader", true},
    {"Mission_CrabBoss", "CrabBoss", "Mission_CrabBoss_Obj", -1, "Crab Leader", true},
    {"Mission_DiggerBoss", "DiggerBoss", "Mission_DiggerBoss_Obj", -1, "Digger Leader", true},
    {"Mission_DungBoss", "DungBoss", "Mission_DungBoss_Obj", -1, "Dung Beetle Leader", true},
    {"Mission_LeaperBoss", "LeaperBoss", "Destroy the Leaper Leader", -1, "Leaper Boss", true},
    {"Mission_MosquitoBoss", "MosquitoBoss", "Mission_MosquitoBoss_Obj", -1, "Mosquito Leader", true},
    {"Mission_ScarabBoss", "ScarabBoss", "Mission_ScarabBoss_Obj", -1, "Scarab Leader", true},
    {"Mission_ShamanBoss", "ShamanBoss", "Mission_ShamanBoss_Obj", -2, "", false},
    {"Mission_StarfishBoss", "StarfishBoss", "Mission_StarfishBoss_Obj", -1, "Starfish Leader", true},
};

TEST_F(EditionBossTest, EachMissionPlacesItsBossWhoseTypeHasTheEditionsFields) {
  const core::Table* pawn_base = w.global_table("Pawn");
  for (const EditionCase& c : kEdition) {
    SCOPED_TRACE(c.mission);
    const core::Table* m = w.global_table(c.mission);
    ASSERT_NE(m, nullptr);
    // Compares the tables themselves, so the mission must derive directly from Mission_Boss; a
    // class in between would fail.
    EXPECT_EQ(m->base(), w.global_table("Mission_Boss"));
    EXPECT_EQ(m->get("BossPawn"), Value(c.pawn));
    EXPECT_EQ(m->get("BossText"), Value(c.text));
    EXPECT_EQ(m->get("GlobalSpawnMod"), Value(c.global_mod));
    const core::Table* pawn = w.global_table(c.pawn);
    ASSERT_NE(pawn, nullptr);
    EXPECT_EQ(pawn->get("DefaultTeam"), Value(host::TEAM_ENEMY));
    EXPECT_EQ(pawn->get("ImageOffset"), Value(2));
    EXPECT_EQ(pawn->get("Massive"), Value(true));
    EXPECT_EQ(pawn->get("Tier"), Value(c.boss_tier ? host::TIER_BOSS : host::TIER_NORMAL));
    // Looks at the first character: an empty name means the pawn sets none, and the value read
    // must equal the one in the Pawn base table.
    if (*c.name) EXPECT_EQ(pawn->get("Name"), Value(c.name));
    else EXPECT_EQ(pawn->get("Name"), pawn_base->get("Name"));
    // Its attack is a record of the enemy class.
    Value skill = pawn->get("SkillList").table()->get(1);
    // Entry 1 is the first skill, as script lists count from 1. The entry is the name of a global
    // table, which is looked up here.
    const core::Table* atk = w.global_table(skill.text());
    ASSERT_NE(atk, nullptr) << skill.to_string();
    EXPECT_EQ(atk->get("Class"), Value("Enemy"));
  }
}

class EditionStartTest : public EditionBossTest, public ::testing::WithParamInterface<EditionCase> {};

// The status has to follow the boss's life: "Boss" while it stands, "Success" as soon as it is
// dead. No mission update runs between the killing damage and the second question, so the status
// is worked out when asked.
TEST_P(EditionStartTest, TheBossStandsOnTheBoardAndTheMissionClosesOnIt) {
  core::TableRef m = started(GetParam().mission);
  host::Unit* boss = board().GetPawn(m->get("BossID").integer());
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->GetType(), GetParam().pawn);
  EXPECT_EQ(w.method(Value(m), core::Str::intern("GetCompletedStatus"), {}), Value("Boss"));
  host::SpaceDamageFields death;
  death.loc = boss->GetSpace();
  death.iDamage = host::DAMAGE_DEATH;
  // The damage goes straight to the board instead of through an attack, which keeps the test
  // independent of any weapon.
  board().DamageSpace(w, death);
  EXPECT_EQ(w.method(Value(m), core::Str::intern("GetCompletedStatus"), {}), Value("Success"));
}

// Names each run after its pawn, for example BlobberBoss, so a failure shows the boss instead of
// an index.
INSTANTIATE_TEST_SUITE_P(Edition, EditionStartTest, ::testing::ValuesIn(kEdition),
                         [](const auto& info) { return std::string(info.param.pawn); });

// Ten of the twelve bosses in kEdition are in the list. The digger and the leaper have missions
// and pawns but must appear neither here nor in BossesList.
TEST_F(EditionBossTest, TheListsNameTenBossesAndNeitherTheDiggerNorTheLeaper) {
  Value list = w.call(w.global("getNewBosses"), {});
  std::vector<std::string> names;
  for (const Value& v : list.table()->list()) names.emplace_back(v.text());
  // Whole vectors are compared, so the order and the absence of duplicates are checked along with
  // the names.
  EXPECT_EQ(names, (std::vector<std::string>{"Mission_BlobberBoss", "Mission_BouncerBoss", "Mission_BurnbugBoss",
                                             "Mission_CentipedeBoss", "Mission_CrabBoss", "Mission_DungBoss",
                                             "Mission_MosquitoBoss", "Mission_ScarabBoss", "Mission_ShamanBoss",
                                             "Mission_StarfishBoss"}));
  for (const std::string& n : names) EXPECT_NE(w.global_table(n), nullptr) << n;
  const core::Table* elite = w.global_table("BossesList");
  ASSERT_NE(elite, nullptr);
  EXPECT_TRUE(elite->get("DiggerBoss").is_nil());
  EXPECT_TRUE(elite->get("LeaperBoss").is_nil());
}

TEST_F(EditionBossTest, TheBlobberAndShamanMissionsDrawNoBlobberSpiderOrShaman) {
  for (const char* cls : {"Mission_BlobberBoss", "Mission_ShamanBoss"}) {
    SCOPED_TRACE(cls);
    core::TableRef m = started(cls);
    // The starting Vek are waiting to emerge on the board.
    for (int id : board().GetPawns(host::TEAM_ENEMY)) {
      std::string type = board().GetPawn(id)->GetType();
      // The boss itself must be passed over: BlobberBoss and ShamanBoss begin with barred family
      // names and would fail the check below.
      if (type.find("Boss") != std::string::npos) continue;
      // rfind with position 0 matches at the start of the name alone: a type such as Blobber1
      // gives 0 and fails, while Scorpion2 gives npos and passes.
      for (const char* family : {"Blobber", "Spider", "Shaman"}) EXPECT_NE(type.rfind(family, 0), 0u) << type;
    }
    Value spawner = w.method(Value(m), core::Str::intern("GetSpawner"), {});
    // The spawner draws its pawns, so one clean draw would say little. Forty draws give a family
    // that was still allowed many chances to turn up.
    for (int i = 0; i < 40; ++i) {
      std::string type = w.method(spawner, core::Str::intern("NextPawn"), {}).to_string();
      for (const char* family : {"Blobber", "Spider", "Shaman"}) EXPECT_NE(type.rfind(family, 0), 0u) << type;
    }
  }
}

// ---- Attacks -------------------------------------------------------------------------

TEST_F(EditionBossTest, TheBlobberLeadersBlobBlastsTwiceAndIsGoneAfterTheSecond) {
  auto* blobber = unit("BlobberBoss", {3, 6});
  // Only the instant half is played, so the blob must stand on the target tile before any strike.
  play("BlobberAtkB", blobber, {3, 6}, {3, 3});
  host::Unit* blob = board().GetPawn(Point(3, 3));
  ASSERT_NE(blob, nullptr);
  EXPECT_EQ(blob->GetType(), "BlobB");
  std::vector<host::standin::Unit*> around{unit("Scorpion2", {3, 2}), unit("Scorpion2", {4, 3}),
                                           unit("Scorpion2", {3, 4}), unit("Scorpion2", {2, 3})};
  for (int blast = 1; blast <= 2; ++blast) {
    SCOPED_TRACE(blast);
    attack("BlobAtkB", blob, {3, 3}, {3, 3});
    // Each blast takes 2 from the neighbours' 5 health: 5 - 2 = 3 after the first and 5 - 4 = 1
    // after the second. They stay alive and in place, so the second blast finds the same four.
    for (auto* u : around) EXPECT_EQ(u->GetHealth(), 5 - 2 * blast);
  }
  EXPECT_TRUE(blob->IsDead());
  EXPECT_EQ(score("BlobAtkB", blob, {3, 3}, {3, 3}), 100);
}

// Facing (3,3) from (3,4), the swipe covers that tile and its two sides, x 2 to 4. Each target
// falls from 5 to 3 health and moves from y 3 to y 2, while the bouncer recoils from y 4 to y 5.
TEST_F(EditionBossTest, TheBouncerLeaderSwipesThreeTilesOneWayAndBouncesBack) {
  auto* bouncer = unit("BouncerBoss", {3, 4});
  std::vector<host::standin::Unit*> row{unit("Scorpion2", {2, 3}), unit("Scorpion2", {3, 3}), unit("Scorpion2", {4, 3})};
  attack("BouncerAtkB", bouncer, {3, 4}, {3, 3});
  const Point ends[] = {{2, 2}, {3, 2}, {4, 2}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(row[i]->GetHealth(), 3);
    EXPECT_EQ(row[i]->GetSpace(), ends[i]);
  }
  EXPECT_EQ(bouncer->GetSpace(), Point(3, 5));
}

// Fire lands on the three neighbours away from the attack, not on (3,4) in front. The grapple then
// draws the unit from (3,1) to that front tile and takes 3 of its 5 health.
TEST_F(EditionBossTest, TheBurnbugLeaderSetsFireAroundItselfBeforeItsGrapple) {
  auto* burnbug = unit("BurnbugBoss", {3, 5});
  auto* caught = unit("Scorpion2", {3, 1});
  attack("BurnbugAtkB", burnbug, {3, 5}, {3, 4});
  for (Point p : {Point(4, 5), Point(3, 6), Point(2, 5)}) EXPECT_TRUE(board().IsFire(p)) << p.GetString();
  EXPECT_EQ(caught->GetHealth(), 2);
  EXPECT_EQ(caught->GetSpace(), Point(3, 4));
}

// The shot flies up column 3 from (3,6) and meets the unit at (3,2). That unit and the two beside
// it each lose 3 of 5 health, and acid stays on the tiles flown over but not on the shooter's own.
TEST_F(EditionBossTest, TheCentipedeLeaderSplashesAcidOnBothSidesAndAlongItsShot) {
  auto* centipede = unit("CentipedeBoss", {3, 6});
  std::vector<host::standin::Unit*> hit{unit("Scorpion2", {3, 2}), unit("Scorpion2", {4, 2}), unit("Scorpion2", {2, 2})};
  attack("CentipedeAtkB", centipede, {3, 6}, {3, 5});
  for (auto* u : hit) {
    EXPECT_EQ(u->GetHealth(), 2) << u->GetSpace().GetString();
    EXPECT_TRUE(u->IsAcid());
  }
  for (Point p : {Point(3, 5), Point(3, 4), Point(3, 3)}) EXPECT_TRUE(board().IsAcid(p)) << p.GetString();
  EXPECT_FALSE(board().IsAcid({3, 6}));
  // A fellow Vek on the chosen tile is never shot at.
  unit("Scorpion1", {2, 6});
  EXPECT_EQ(score("CentipedeAtkB", centipede, {3, 6}, {2, 6}), -10);
}

// Of the seven target tiles, x 0 is the single one to the left, and nothing lies below because y 8
// is off the board. At distance 4 the target loses 2 health, and the three units between lose 1
// each.
TEST_F(EditionBossTest, TheCrabLeaderHitsTheTargetAndRainsOnTheTilesBetween) {
  auto* crab = unit("CrabBoss", {2, 6});
  std::vector<host::standin::Unit*> line{unit("Scorpion2", {2, 5}), unit("Scorpion2", {2, 4}), unit("Scorpion2", {2, 3})};
  auto* target = unit("Scorpion2", {2, 2});
  // 2 to 4 tiles along each line, on the board: three up, three right, one left.
  EXPECT_EQ(area("CrabAtkB", crab, {2, 6}).size(), 7u);
  attack("CrabAtkB", crab, {2, 6}, {2, 2});
  EXPECT_EQ(target->GetHealth(), 3);
  for (auto* u : line) EXPECT_EQ(u->GetHealth(), 4);
}

// Walls rise at once on the three free neighbours; the fourth is held by the Scorpion2. The blow
// comes with the strike, takes 3 of its 5 health and pushes it one tile away, to (3,1).
TEST_F(EditionBossTest, TheDiggerLeaderWallsItselfInThenThrowsItsNeighboursOutward) {
  auto* digger = unit("DiggerBoss", {3, 3});
  auto* up = unit("Scorpion2", {3, 2});
  play("DiggerAtkB", digger, {3, 3}, {3, 3});
  for (Point p : {Point(4, 3), Point(3, 4), Point(2, 3)}) {
    ASSERT_NE(board().GetPawn(p), nullptr);
    EXPECT_EQ(board().GetPawn(p)->GetType(), "Wall");
  }
  strike(digger);
  EXPECT_EQ(up->GetHealth(), 2);
  EXPECT_EQ(up->GetSpace(), Point(3, 1));
}

// The strike is left out, so both boulders must come from the instant part: one on the tile aimed
// at and one on the tile behind it.
TEST_F(EditionBossTest, TheDungLeaderDropsTwoBouldersBeforeItsBlow) {
  auto* dung = unit("DungBoss", {3, 5});
  play("DungAtkB", dung, {3, 5}, {3, 4});
  for (Point p : {Point(3, 4), Point(3, 3)}) {
    ASSERT_NE(board().GetPawn(p), nullptr) << p.GetString();
    EXPECT_EQ(board().GetPawn(p)->GetType(), "BombRock");
  }
}

TEST_F(EditionBossTest, TheLeaperLeaderKillsWhatStandsOnItsLandingAndThrowsTheNeighboursOff) {
  auto* leaper = unit("LeaperBoss", {3, 6});
  auto* victim = unit("Scorpion2", {3, 3});
  auto* side = unit("Scorpion2", {4, 3});
  auto* ahead = unit("Scorpion2", {3, 2});
  // Building the effect does not play it, so the leaper is still at (3,6) when attack builds it
  // again. The text must hold a crack on the tile it leaves.
  EXPECT_NE(effect("LeaperAtkB", leaper, {3, 6}, {3, 3}).find("(3,6) iCrack=1 sAnimation=\"ExploRepulse1\""),
            std::string::npos);
  attack("LeaperAtkB", leaper, {3, 6}, {3, 3});
  EXPECT_TRUE(victim->IsDead());
  EXPECT_EQ(leaper->GetSpace(), Point(3, 3));
  // The neighbours are moved one tile away from the landing at (3,3), and the one at the side
  // keeps its full 5 health.
  EXPECT_EQ(side->GetSpace(), Point(5, 3));
  EXPECT_EQ(side->GetHealth(), 5);
  EXPECT_EQ(ahead->GetSpace(), Point(3, 1));
}

TEST_F(EditionBossTest, TheMosquitoLeadersBiteKillsAndAMechIsWorthMost) {
  auto* mosquito = unit("MosquitoBoss", {3, 3});
  auto* prey = mech("PunchMech", {3, 2});
  // The bite on the mech's tile scores 10. Aiming at the empty tile (4,3) must score less.
  EXPECT_EQ(score("MosquitoAtkB", mosquito, {3, 3}, {3, 2}), 10);
  EXPECT_LT(score("MosquitoAtkB", mosquito, {3, 3}, {4, 3}), 10);
  play("MosquitoAtkB", mosquito, {3, 3}, {3, 2});
  // The smoke belongs to the instant half and is there while the bite is still pending; the kill
  // comes with the strike.
  EXPECT_TRUE(board().IsSmoke({3, 2}));
  strike(mosquito);
  EXPECT_TRUE(prey->IsDead());
}

TEST_F(EditionBossTest, TheScarabLeadersShellThrowsAllFourNeighboursAway) {
  auto* scarab = unit("ScarabBoss", {3, 7});
  auto* target = unit("Scorpion2", {3, 3});
  std::vector<host::standin::Unit*> around{unit("Scorpion2", {3, 2}), unit("Scorpion2", {4, 3}),
                                           unit("Scorpion2", {3, 4}), unit("Scorpion2", {2, 3})};
  attack("ScarabAtkB", scarab, {3, 7}, {3, 3});
  EXPECT_EQ(target->GetHealth(), 1);
  // In the same order as the units above: up, right, down, left. The unit in the middle takes 4
  // damage, while these move one tile outward unhurt.
  const Point ends[] = {{3, 1}, {5, 3}, {3, 5}, {1, 3}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(around[i]->GetSpace(), ends[i]);
    EXPECT_EQ(around[i]->GetHealth(), 5);
  }
  // Scored as the hit alone: a mech it would push changes nothing.
  const double alone = score("ScarabAtkB", scarab, {3, 7}, {5, 5});
  // The mech stands next to the target tile (5,5), so the shell would push it. The score must stay
  // equal to the one taken with that tile empty.
  mech("PunchMech", {5, 4});
  EXPECT_EQ(score("ScarabAtkB", scarab, {3, 7}, {5, 5}), alone);
}

// The totem is there after the instant half. Aimed at (2,3), its shot flies left along row 3 to
// the unit at (0,3), takes 2 of 5 health, and costs the totem its life.
TEST_F(EditionBossTest, TheShamanLeadersTotemShootsOnceAndDies) {
  auto* shaman = unit("ShamanBoss", {3, 6});
  play("ShamanAtkB", shaman, {3, 6}, {3, 3});
  host::Unit* totem = board().GetPawn(Point(3, 3));
  ASSERT_NE(totem, nullptr);
  EXPECT_EQ(totem->GetType(), "TotemB");
  auto* target = unit("Scorpion2", {0, 3});
  attack("TotemAtkB", totem, {3, 3}, {2, 3});
  EXPECT_EQ(target->GetHealth(), 3);
  EXPECT_TRUE(totem->IsDead());
}

TEST_F(EditionBossTest, TheStarfishLeaderHitsItsDiagonalsAndPushesItsNeighbours) {
  auto* starfish = unit("StarfishBoss", {3, 3});
  // The starfish has a single choice, its own tile, as the blow goes out in all directions from
  // where it stands.
  EXPECT_EQ(area("StarfishAtkB1", starfish, {3, 3}), (std::vector<Point>{{3, 3}}));
  auto* diagonal = unit("Scorpion2", {4, 4});
  auto* beside = unit("Scorpion2", {3, 4});
  attack("StarfishAtkB1", starfish, {3, 3}, {3, 3});
  // The diagonal unit drops from 5 to 2 health and is not asked about its tile; the one straight
  // below keeps its health and is pushed from (3,4) to (3,5).
  EXPECT_EQ(diagonal->GetHealth(), 2);
  EXPECT_EQ(beside->GetHealth(), 5);
  EXPECT_EQ(beside->GetSpace(), Point(3, 5));
  // Only the diagonal hits count: a mech it would push changes nothing.
  const double before = score("StarfishAtkB1", starfish, {3, 3}, {3, 3});
  mech("PunchMech", {2, 3});
  EXPECT_EQ(score("StarfishAtkB1", starfish, {3, 3}, {3, 3}), before);
}

// ---- Played turns ------------------------------------------------------------------------

struct TurnCase {
  const char* boss;
  Point boss_tile;
  // Placed so that the boss can reach the mech within one turn; a row whose mech is out of reach
  // fails on attacks().
  Point mech_tile;
};

class EditionTurnTest : public EditionBossTest, public ::testing::WithParamInterface<TurnCase> {};

// Here the AI picks the action, unlike the tests above that name skill and tiles. act leaves the
// blow queued, so strike is needed before the mech is looked at.
TEST_P(EditionTurnTest, TheBossPlaysATurnAgainstAMech) {
  const TurnCase& c = GetParam();
  auto* target = mech("PunchMech", c.mech_tile);
  auto* boss = unit(c.boss, c.boss_tile);
  host::standin::EnemyAi ai(w, board());
  host::standin::EnemyAction a = ai.act(*boss);
  EXPECT_TRUE(a.attacks()) << a.describe();
  strike(boss);
  // Struck, or thrown off its tile.
  EXPECT_TRUE(target->GetHealth() < target->GetMaxHealth() || target->GetSpace() != c.mech_tile) << a.describe();
}

// Ten of the twelve bosses. The blobber and the shaman are absent: their attacks above set down a
// blob or a totem, which would not hurt or move the mech within this one strike.
const TurnCase kTurns[] = {
    {"BouncerBoss", {3, 6}, {3, 4}},  {"BurnbugBoss", {3, 6}, {3, 2}}, {"CentipedeBoss", {3, 6}, {3, 2}},
    {"CrabBoss", {3, 6}, {3, 2}},     {"DiggerBoss", {3, 6}, {3, 4}},  {"DungBoss", {3, 6}, {3, 4}},
    {"LeaperBoss", {3, 6}, {3, 2}},   {"MosquitoBoss", {3, 6}, {3, 3}}, {"ScarabBoss", {3, 6}, {3, 2}},
    {"StarfishBoss", {3, 6}, {4, 4}},
};
INSTANTIATE_TEST_SUITE_P(Edition, EditionTurnTest, ::testing::ValuesIn(kTurns),
                         [](const auto& info) { return std::string(info.param.boss); });

}  // namespace
}  // namespace rules::testing
