#include "host/standin/effect_player.h"

#include <string>
#include <vector>

#include "host/skill_effect.h"
#include "tests/host/standin_fixture.h"

namespace host::standin::testing {
namespace {

// The player is bound to the base fixture's w and board, which exist by then because a base class
// is constructed before its derived members.
class StandinEffectPlayer : public StandinTest {
 protected:
  StandinEffectPlayer() : player(*w, board) {
    // Armored gets 3 health, the same as a Walker, so their rows in the damage table can be
    // compared directly.
    define("Armored", {{"DefaultTeam", TEAM_ENEMY}, {"Armor", true}, {"Health", 3}}, base);
    define("Heavy", {{"DefaultTeam", TEAM_ENEMY}, {"Massive", true}}, base);
    battle.begin();
  }

  // Wraps one entry in an effect without an owner, so even a single hit goes through the same
  // play() as a whole skill.
  void play(const SpaceDamageFields& d) {
    SkillEffect fx;
    fx.AddDamage(d);
    player.play(fx);
  }

  EffectPlayer player;
};

// The statuses are set on the unit just before the hit. health_after also gives the expected dead
// flag, so a case cannot ask for a living unit at 0.
struct DamageCase {
  const char* what;
  const char* type;
  bool shield, frozen, acid;
  int damage;
  int health_after;  // 0: dead
};

TEST_F(StandinEffectPlayer, DamageToUnitsFollowsShieldsIceAcidAndArmor) {
  // Units start at 3 health. Acid turns 1 damage into 2, leaving 1; armor turns 2 into 1, leaving
  // 2. DAMAGE_DEATH kills in spite of armor, and a heal of 5 at full health stays at 3.
  const DamageCase cases[] = {
      {"plain", "Walker", false, false, false, 2, 1},
      {"shield absorbs", "Walker", true, false, false, 2, 3},
      {"ice absorbs", "Walker", false, true, false, 2, 3},
      {"acid doubles", "Walker", false, false, true, 1, 1},
      {"armor lowers", "Armored", false, false, false, 2, 2},
      {"death takes all", "Armored", false, false, false, DAMAGE_DEATH, 0},
      {"zero deals none", "Walker", false, false, false, DAMAGE_ZERO, 3},
      {"heal up to the maximum", "Walker", false, false, false, -5, 3},
  };
  // Gives every case its own column in row 0, as the earlier units stay on the board. Eight cases
  // fill the eight columns, so a ninth would need another row.
  int x = 0;
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    Point p{x++, 0};
    Unit* u = battle.add(c.type, p);
    ASSERT_NE(u, nullptr);
    u->shield = c.shield;
    u->frozen = c.frozen;
    u->acid = c.acid;
    play(hit(p, c.damage));
    EXPECT_EQ(u->health, c.health_after);
    EXPECT_EQ(u->dead, c.health_after == 0);
    // Holds for every row: the status was either not set or used up by the hit it absorbed.
    EXPECT_FALSE(u->shield);
    EXPECT_FALSE(u->frozen);
  }
}

TEST_F(StandinEffectPlayer, AKillFreesTheTileAndCountsAnEnemyKill) {
  Unit* u = battle.add("Walker", {2, 2});
  play(hit({2, 2}, 5));
  // The unit is read after its death, so a kill must free the tile without destroying the Unit
  // object.
  EXPECT_TRUE(u->dead);
  EXPECT_FALSE(board.IsPawnSpace({2, 2}));
  EXPECT_EQ(battle.game().GetEventCount(EVENT_ENEMY_KILLED), 1);
}

TEST_F(StandinEffectPlayer, AHealCuresInfection) {
  Unit* u = battle.add("Walker", {2, 2});
  u->infected = true;
  u->health = 1;
  play(hit({2, 2}, -1));
  EXPECT_FALSE(u->infected);
  EXPECT_EQ(u->health, 2);
}

TEST_F(StandinEffectPlayer, BuildingDamageLowersTheGridAndMarksTheTileDamaged) {
  board.set_building({3, 3}, 2);
  board.set_building({4, 4}, 1);
  play(hit({3, 3}, 1));
  EXPECT_EQ(board.tile({3, 3})->health, 1);
  EXPECT_TRUE(board.IsDamaged({3, 3}));
  EXPECT_FALSE(board.IsDamaged({4, 4}));
  // One point of building damage costs one point of grid power, so 6 here means the grid started
  // at 7.
  EXPECT_EQ(battle.game().power->GetValue(), 6);

  SpaceDamageFields shield;
  shield.loc = {4, 4};
  shield.iShield = 1;
  // The shield is put on through the board itself, not the player, before the hits that test it.
  board.DamageSpace(*w, shield);
  // The shield takes this whole hit, all 3 damage, and is gone afterwards; only the second hit
  // reaches the building.
  play(hit({4, 4}, 3));
  EXPECT_EQ(board.tile({4, 4})->health, 1);
  EXPECT_FALSE(board.IsDamaged({4, 4}));
  play(hit({4, 4}, 3));
  EXPECT_EQ(board.tile({4, 4})->health, 0);
  // The grid loses what the building had left, not what was dealt: 3 damage on 1 health takes the
  // power from 6 to 5.
  EXPECT_EQ(battle.game().power->GetValue(), 5);
  // A building at 0 health drops out of the list, while the damaged one at (3,3) stays in it.
  EXPECT_EQ(board.GetBuildings(), std::vector<Point>({{3, 3}}));
}

// Each hit takes one of its two, and the log tells both.
TEST_F(StandinEffectPlayer, AMountainCrumblesToRoad) {
  board.set_mountain({1, 1}, 2);
  // The size of the hit does not matter: 3 damage still leaves the mountain standing with one to
  // go.
  play(hit({1, 1}, 3));
  EXPECT_TRUE(board.IsTerrain({1, 1}, TERRAIN_MOUNTAIN));
  // Stops the test here if nothing was traced, since back() on an empty vector is undefined.
  ASSERT_FALSE(board.flow().trace.empty());
  EXPECT_EQ(board.flow().trace.back(), "the mountain at Point(1,1) is damaged");
  play(hit({1, 1}, 1));
  EXPECT_TRUE(board.IsTerrain({1, 1}, TERRAIN_ROAD));
  EXPECT_EQ(board.flow().trace.back(), "the mountain at Point(1,1) is destroyed");
  EXPECT_EQ(battle.game().GetEventCount(EVENT_MOUNTAIN_DESTROYED), 1);
}

TEST_F(StandinEffectPlayer, PushesMoveOrBump) {
  // Rows are y and characters are x, so the building stands at (4,1), directly above b at (4,2).
  battle.layout({"........", "....B..."});
  Unit* a = battle.add("Walker", {3, 2});
  Unit* b = battle.add("Walker", {4, 2});
  Unit* c = battle.add("Walker", {0, 5});
  Unit* rock = battle.add("Rock", {6, 6});

  play(hit({3, 2}, 0, DIR_RIGHT));  // into b: both take 1
  EXPECT_EQ(a->space, Point(3, 2));
  EXPECT_EQ(a->health, 2);
  EXPECT_EQ(b->health, 2);

  // Up lowers y. The push is blocked, so b stays and takes 1 more, going from 2 to 1, and the
  // building is hurt too.
  play(hit({4, 2}, 0, DIR_UP));  // into the building
  EXPECT_EQ(b->space, Point(4, 2));
  EXPECT_EQ(b->health, 1);
  EXPECT_TRUE(board.IsDamaged({4, 1}));

  play(hit({4, 2}, 0, DIR_DOWN));  // free: moves, and the log says so
  EXPECT_EQ(b->space, Point(4, 3));
  EXPECT_EQ(board.flow().trace.back(), "Walker #" + std::to_string(b->id) + " is pushed from Point(4,2) to Point(4,3)");

  play(hit({0, 5}, 0, DIR_LEFT));  // toward the edge: nothing
  EXPECT_EQ(c->space, Point(0, 5));
  EXPECT_EQ(c->health, 3);

  play(hit({6, 6}, 0, DIR_UP));  // not pushable
  EXPECT_EQ(rock->space, Point(6, 6));
}

TEST_F(StandinEffectPlayer, LandingOnLiquidsAndHoles) {
  // Column 1 holds water, a hole and water, and the three units start in column 0, each pushed
  // right onto one of them. The Walker drowns, the Flyer stays above the hole and the Massive unit
  // stands in the water.
  battle.layout({".W..", ".H..", ".W.."});
  Unit* walker = battle.add("Walker", {0, 0});
  Unit* flyer = battle.add("Flyer", {0, 1});
  Unit* heavy = battle.add("Heavy", {0, 2});
  play(hit({0, 0}, 0, DIR_RIGHT));
  play(hit({0, 1}, 0, DIR_RIGHT));
  play(hit({0, 2}, 0, DIR_RIGHT));
  EXPECT_TRUE(walker->dead);
  EXPECT_FALSE(flyer->dead);
  EXPECT_EQ(flyer->space, Point(1, 1));
  EXPECT_FALSE(heavy->dead);
  EXPECT_EQ(heavy->space, Point(1, 2));
}

TEST_F(StandinEffectPlayer, StatusesTerrainItemsAndPlacedUnits) {
  battle.layout({"..W."});
  Unit* u = battle.add("Walker", {0, 0});
  SpaceDamageFields d;
  d.loc = {0, 0};
  d.iFire = EFFECT_CREATE;
  d.iAcid = EFFECT_CREATE;
  play(d);
  // Fire lands on both the unit and its tile, but acid goes to the unit alone when one is there to
  // take it.
  EXPECT_TRUE(u->fire);
  EXPECT_TRUE(board.IsFire({0, 0}));
  EXPECT_TRUE(u->acid);
  EXPECT_FALSE(board.IsAcid({0, 0}));

  SpaceDamageFields freeze;
  freeze.loc = {2, 0};
  freeze.iFrozen = EFFECT_CREATE;
  play(freeze);
  // Freezing an empty water tile changes its terrain to ice.
  EXPECT_TRUE(board.IsTerrain({2, 0}, TERRAIN_ICE));

  // One entry can carry smoke, terrain, an item and a unit together; all four must be in place
  // afterwards, the item included, although a unit now stands on it.
  SpaceDamageFields smoke;
  smoke.loc = {1, 0};
  smoke.iSmoke = EFFECT_CREATE;
  smoke.iTerrain = TERRAIN_FOREST;
  smoke.sItem = "Mine";
  smoke.sPawn = "Walker";
  play(smoke);
  EXPECT_TRUE(board.IsSmoke({1, 0}));
  EXPECT_TRUE(board.IsTerrain({1, 0}, TERRAIN_FOREST));
  EXPECT_EQ(board.GetItem({1, 0}), "Mine");
  ASSERT_NE(board.unit_at({1, 0}), nullptr);
  EXPECT_EQ(board.unit_at({1, 0})->type, "Walker");

  // A second unit cannot be placed on a taken tile.
  play(smoke);
  // Two are u and the first placed Walker; the repeated entry adds no third.
  EXPECT_EQ(board.GetPawns(TEAM_ENEMY).size(), 2u);
}

TEST_F(StandinEffectPlayer, ADamagedForestCatchesFireWithTheUnitOnIt) {
  battle.layout({"FFFF"});
  Unit* on = battle.add("Walker", {1, 0});
  play(hit({0, 0}, 1));
  play(hit({1, 0}, 1));
  // Only real damage lights a forest. Neither a push with DAMAGE_ZERO nor the heal below may start
  // a fire.
  play(hit({2, 0}, DAMAGE_ZERO, DIR_DOWN));  // pushes, deals nothing
  SpaceDamageFields heal = hit({3, 0}, -1);
  play(heal);
  EXPECT_TRUE(board.IsFire({0, 0}));
  EXPECT_TRUE(board.IsFire({1, 0}));
  EXPECT_TRUE(on->fire);
  EXPECT_FALSE(board.IsFire({2, 0}));
  EXPECT_FALSE(board.IsFire({3, 0}));
  // A burning forest keeps its terrain; fire is a separate state of the tile.
  EXPECT_TRUE(board.IsTerrain({0, 0}, TERRAIN_FOREST));
}

TEST_F(StandinEffectPlayer, AnItemGoesOffUnderAUnitThatComesOntoIt) {
  // The board stores just the item's name. What it does comes from the global table of that name,
  // whose Damage entry is played on the unit that arrives, so the global must be set before the
  // push.
  core::TableRef mine = core::new_table();
  mine->set("Damage", core::Value(core::make<SpaceDamage>(DAMAGE_DEATH)));
  w->set_global("Test_Mine", core::Value(mine));
  board.SetItem({2, 0}, "Test_Mine");
  Unit* u = battle.add("Walker", {1, 0});
  play(hit({1, 0}, 0, DIR_RIGHT));
  EXPECT_TRUE(u->dead);
  // The item is used up when it goes off.
  EXPECT_FALSE(board.IsItem({2, 0}));
}

TEST_F(StandinEffectPlayer, EvacuatedUnitsLeaveTheBoardForGoodAlive) {
  Unit* u = battle.add("Walker", {5, 5});
  int id = u->id;
  SpaceDamageFields d;
  d.loc = {5, 5};
  d.bEvacuate = true;
  play(d);
  EXPECT_EQ(board.GetPawn(id), nullptr);
  EXPECT_FALSE(board.IsPawnSpace({5, 5}));
  // Leaving is not dying: the id can no longer be looked up as a pawn, yet it counts as alive and
  // no kill is recorded.
  EXPECT_TRUE(board.IsPawnAlive(id));
  EXPECT_EQ(battle.game().GetEventCount(EVENT_ENEMY_KILLED), 0);
}

TEST_F(StandinEffectPlayer, ScriptsRunWhenTheirEventPlaysAndSeeTheBoardBusy) {
  std::vector<bool> busy;
  // The lambda keeps a reference to busy, so the vector has to outlive the script call made by
  // play_pending().
  w->def("NoteBusy", [&busy](core::World&, bool b) { busy.push_back(b); });
  SkillEffect fx;
  fx.AddScript("NoteBusy(Board:IsBusy()) Board:SetCustomTile(Point(2,3),\"flood_0.png\")");
  // AddEffect only stores the effect. The board counts as busy from here until play_pending() has
  // played it, which is what the script sees.
  board.AddEffect(fx);
  EXPECT_TRUE(board.IsBusy());
  EXPECT_EQ(player.play_pending(), 1);
  EXPECT_FALSE(board.IsBusy());
  EXPECT_EQ(busy, std::vector<bool>({true}));
  // Tiles are stored row by row, y * 8 + x, so Point(2,3) is index 26.
  EXPECT_EQ(board.flow().custom_tile[3 * 8 + 2], "flood_0.png");
}

TEST_F(StandinEffectPlayer, AChainOfEffectsThatNeverEndsIsStopped) {
  // Every run adds the next effect before it ends, so the list of pending effects never empties
  // and only kMaxChain ends the loop.
  w->def("Again", [this](core::World&) {
    SkillEffect fx;
    fx.AddScript("Again()");
    board.AddEffect(fx);
  });
  SkillEffect first;
  first.AddScript("Again()");
  board.AddEffect(first);
  EXPECT_EQ(player.play_pending(), EffectPlayer::kMaxChain);
  EXPECT_TRUE(logged("stopped after"));
  // What was still pending is dropped at the limit, or the board would stay busy for good.
  EXPECT_FALSE(board.IsBusy());
}

TEST_F(StandinEffectPlayer, AQueuedAttackWaitsForItsOwnerAndMovesWithIt) {
  Unit* vek = battle.add("Walker", {3, 3});
  Unit* mech = battle.add("Mech", {3, 4});
  Unit* other = battle.add("Walker", {4, 5});
  SkillEffect attack;
  // A queued entry is kept under the owner's id instead of being applied: the mech keeps its
  // health and the tile is only marked as targeted.
  attack.AddQueuedDamage(hit({3, 4}, 2));
  player.play(attack, vek->id);
  EXPECT_EQ(mech->health, 3);
  EXPECT_TRUE(board.IsTargeted({3, 4}));
  EXPECT_EQ(player.queued_owners(), std::vector<int>({vek->id}));

  // Pushed one tile right, the attack follows: it now lands on (4,4).
  play(hit({3, 3}, 0, DIR_RIGHT));
  EXPECT_FALSE(board.IsTargeted({3, 4}));
  EXPECT_TRUE(board.IsTargeted({4, 4}));
  // Moves the unit by hand, without an effect that could disturb the queue, so that the attack
  // finds it on the new target and takes 2 of its 3.
  other->space = {4, 4};
  EXPECT_TRUE(player.play_queued(vek->id));
  EXPECT_EQ(other->health, 1);
  EXPECT_EQ(mech->health, 3);
  EXPECT_FALSE(board.IsTargeted({4, 4}));
  // Playing a queue removes it, so a second call finds nothing.
  EXPECT_FALSE(player.play_queued(vek->id));
}

TEST_F(StandinEffectPlayer, ADeadOwnersAttackIsDroppedAndAnOwnerlessQueuePlaysAtOnce) {
  Unit* vek = battle.add("Walker", {3, 3});
  Unit* mech = battle.add_mech("Mech", {3, 4});
  SkillEffect attack;
  attack.AddQueuedDamage(hit({3, 4}, 1));
  player.play(attack, vek->id);
  play(hit({3, 3}, DAMAGE_DEATH));
  // The owner died before its attack came up, so nothing fires and the mech stays at 3.
  EXPECT_FALSE(player.play_queued(vek->id));
  EXPECT_EQ(mech->health, 3);

  SkillEffect hazard;
  // This owner is no unit and play() gets no unit id, so there is no later attack to wait for and
  // the queued entry lands at once.
  hazard.iOwner = ENV_EFFECT;
  hazard.AddQueuedDamage(hit({3, 4}, 1));
  player.play(hazard);
  EXPECT_EQ(mech->health, 2);
  EXPECT_EQ(board.GetMechDamage(), 1);
}

TEST_F(StandinEffectPlayer, AFlipTurnsTheQueuedAttackAround) {
  Unit* vek = battle.add("Walker", {3, 3});
  SkillEffect attack;
  attack.AddQueuedDamage(hit({3, 4}, 1, DIR_DOWN));
  player.play(attack, vek->id);
  play(hit({3, 3}, 0, DIR_FLIP));
  // The target is mirrored through the owner at (3,3), from one tile below to one tile above, and
  // the push direction turns with it.
  EXPECT_TRUE(board.IsTargeted({3, 2}));
  EXPECT_EQ(board.flow().queued.at(vek->id).events.index(1)->damage.iPush, DIR_UP);
}

TEST_F(StandinEffectPlayer, EmergingVekAreBlockedByUnitsOnTheirTile) {
  auto factory = pawn_factory(*w);
  core::Ref<Unit> a = factory->create(*w, "Walker");
  core::Ref<Unit> b = factory->create(*w, "Walker");
  // Spawning only reserves the tile and returns the unit's id; the unit is not on the board until
  // emerge().
  EXPECT_EQ(board.SpawnPawn(*w, *a, Point(2, 2)), a->id);
  EXPECT_EQ(board.SpawnPawn(*w, *b, Point(5, 5)), b->id);
  EXPECT_TRUE(board.IsSpawning({2, 2}));
  EXPECT_FALSE(board.IsPawnSpace({2, 2}));
  Unit* mech = battle.add("Mech", {5, 5});

  // Counts the units that came up: a does, b is held down by the mech, which pays 1 health for
  // blocking it.
  EXPECT_EQ(player.emerge(), 1);
  EXPECT_EQ(board.unit_at({2, 2}), a.get());
  EXPECT_FALSE(b->placed());
  EXPECT_EQ(mech->health, 2);
  EXPECT_EQ(battle.game().GetEventCount(EVENT_SPAWNBLOCKED), 1);
  EXPECT_FALSE(board.IsSpawning({2, 2}));
  // The mark is cleared on the blocked tile as well.
  EXPECT_FALSE(board.IsSpawning({5, 5}));
}

TEST_F(StandinEffectPlayer, TheHostPicksOnlyFreeUnblockedTilesToEmergeOn) {
  // One free tile in row 0; the rest is water.
  std::string water(8, 'W');
  // The three dry tiles are (0,0), (1,0) and (3,0). Each is ruled out in its own way: a temporary
  // block, a permanent one and a pod.
  battle.layout({"..W.WWWW", water, water, water, water, water, water, water});
  board.BlockSpawn({0, 0}, BLOCKED_TEMP);
  board.BlockSpawn({1, 0}, BLOCKED_PERM);
  board.BlockSpawn({1, 0}, BLOCKED_TEMP);  // a permanent block outlasts a temporary one
  board.set_pod({3, 0});
  auto factory = pawn_factory(*w);
  core::Ref<Unit> a = factory->create(*w, "Walker");
  EXPECT_EQ(board.SpawnPawn(*w, *a), kNoUnit);
  EXPECT_TRUE(logged("no tile left"));
  player.emerge();  // lifts the temporary block
  EXPECT_EQ(board.spawn_block({0, 0}), 0);
  EXPECT_EQ(board.spawn_block({1, 0}), BLOCKED_PERM);
  EXPECT_EQ(board.SpawnPawn(*w, *a), a->id);
  EXPECT_EQ(board.flow().pending.back().tile, Point(0, 0));
  // Naming the tile outright does not get around a permanent block.
  EXPECT_EQ(board.SpawnPawn(*w, *a, Point(1, 0)), kNoUnit);
}

TEST_F(StandinEffectPlayer, ZonesPlaceAndSpawnOnTheirOwnTiles) {
  board.set_zone("pad", {{6, 6}, {7, 7}});
  auto factory = pawn_factory(*w);
  core::Ref<Unit> a = factory->create(*w, "Walker");
  // The Rock takes one of the pad's two tiles, so a must go to (7,7), and the zone is then full
  // for b.
  battle.add("Rock", {6, 6});
  EXPECT_EQ(board.AddPawnInZone(*w, *a, "pad"), Point(7, 7));
  core::Ref<Unit> b = factory->create(*w, "Walker");
  EXPECT_EQ(board.SpawnPawnInZone(*w, *b, "pad"), kNoUnit);
  EXPECT_EQ(board.AddPawnInZone(*w, *b, "nowhere"), kNoTile);
  EXPECT_TRUE(logged("no free tile in zone \"nowhere\""));

  // The script forms take a zone name in place of the tile.
  board.set_zone("far", {{0, 7}});
  core::Value r = w->method(core::Value(battle.board_ref()), "AddPawn", {core::Value("Walker"), core::Value("far")});
  EXPECT_EQ(r, core::Value(Point(0, 7)));
}

TEST_F(StandinEffectPlayer, BoardCountsAndTileQueries) {
  battle.layout({"B.......", "........", "..B....."});
  Unit* m = battle.add("Mech", {1, 1});
  battle.add("Walker", {2, 1});
  battle.add("Minion", {3, 1});
  m->infected = true;
  EXPECT_EQ(board.GetPawnCount(TEAM_ENEMY), 2);
  // The Minion counts as an enemy but not as a major one.
  EXPECT_EQ(board.GetPawnCount(TEAM_ENEMY_MAJOR), 1);
  EXPECT_EQ(board.GetEnemyCount(), 2);
  EXPECT_EQ(board.GetInfectedCount(), 1);
  EXPECT_EQ(board.GetBuildings(), std::vector<Point>({{0, 0}, {2, 2}}));
  EXPECT_TRUE(board.IsEdge({0, 3}));
  EXPECT_TRUE(board.IsEdge({7, 7}));
  EXPECT_FALSE(board.IsEdge({1, 6}));
  // A point off the board is not an edge, even beside one.
  EXPECT_FALSE(board.IsEdge({8, 3}));
  // A tile is safe only while it has no unit, no fire and no deadly mark; each is tried in turn
  // below.
  EXPECT_TRUE(board.IsSafe({5, 5}));
  EXPECT_FALSE(board.IsSafe({1, 1}));  // a unit
  board.set_fire({5, 5});
  EXPECT_FALSE(board.IsSafe({5, 5}));
  board.MarkSpaceDesc({6, 6}, "danger", EFFECT_DEADLY);
  EXPECT_FALSE(board.IsSafe({6, 6}));
  board.MarkSpaceImage({6, 6}, "icon.png", core::Value("yellow"));
  EXPECT_EQ(board.flow().marks.at({6, 6}).image, "icon.png");
  Point unique = board.AddUniqueBuilding(*w, "str_bar1");
  EXPECT_TRUE(board.IsBuilding(unique));
  EXPECT_FALSE(board.IsEdge(unique));
}

}  // namespace
}  // namespace host::standin::testing
