// What the effect player does, played on the board and read after: deaths
// and what they bring, cracks, exchanges, webs, hatching, charges into
// liquids, two-tile units, pool emergence, and that kill prediction agrees
// with play.
#include "core/function.h"
#include "host/board.h"
#include "host/standin/effect_player.h"
#include "host/standin/pawn_factory.h"
#include "host/standin/script_reader.h"
#include "tests/host/standin_fixture.h"
#include "tests/support/board_fixture.h"

namespace rules::testing {
namespace {

using host::SkillEffect;
using host::SpaceDamageFields;
using host::standin::EffectPlayer;
using host::standin::Unit;
using host::standin::testing::hit;
using namespace host;  // the constants

class EffectPlay : public BoardTest {
 protected:
  EffectPlay() {
    pawn_type("PlayWalker", {{"Health", 3}, {"MoveSpeed", 3}, {"DefaultTeam", TEAM_ENEMY}});
    pawn_type("PlayFlyer", {{"Health", 2}, {"Flying", true}, {"DefaultTeam", TEAM_ENEMY}});
    pawn_type("PlayHeavy", {{"Health", 3}, {"Massive", true}, {"DefaultTeam", TEAM_ENEMY}});
    pawn_type("PlayBoomer", {{"Health", 1}, {"Explodes", true}, {"DefaultTeam", TEAM_ENEMY}});
    pawn_type("PlayTrain", {{"Health", 1},
                            {"Pushable", false},
                            {"DefaultTeam", TEAM_PLAYER},
                            {"ExtraSpaces", core::Value(core::TableRef(new core::Table{core::Value(Point(0, 1))}))}});
    pawn_type("PlayEgg", {{"Health", 1}, {"DefaultTeam", TEAM_ENEMY}});
    pawn_type("PlayHatchling", {{"Health", 1}, {"DefaultTeam", TEAM_ENEMY}});
    // A vat whose death floods its tile, as the acid vat's does.
    core::TableRef vat = pawn_type("PlayVat", {{"Health", 1}, {"IsDeathEffect", true}, {"DefaultTeam", TEAM_ENEMY}});
    vat->set("GetDeathEffect", core::Value(core::fn(
                                   [](core::World&, core::Table&, Point tile) {
                                     auto fx = core::make<SkillEffect>();
                                     SpaceDamageFields flood;
                                     flood.loc = tile;
                                     flood.iTerrain = TERRAIN_WATER;
                                     flood.iAcid = 1;
                                     fx->AddDamage(flood);
                                     return fx;
                                   },
                                   "PlayVat.GetDeathEffect")));
  }

  void play(const SkillEffect& fx, int owner = kNoUnit) { EffectPlayer(w, board()).play(fx, owner); }
  void play(const SpaceDamageFields& d) {
    SkillEffect fx;
    fx.AddDamage(d);
    play(fx);
  }
  // An effect of one movement of the kind along the path (a teleport from
  // its first tile to its last).
  static core::Ref<SkillEffect> path_effect(EventKind kind, const std::vector<Point>& path) {
    auto fx = SkillEffect::make();
    if (kind == EventKind::Charge) fx->AddCharge(path);
    if (kind == EventKind::Leap) fx->AddLeap(path);
    if (kind == EventKind::Move) fx->AddMove(path);
    if (kind == EventKind::Teleport) fx->AddTeleport(path.front(), path.back(), NO_DELAY);
    return fx;
  }
  void play_path(EventKind kind, std::vector<Point> path) { play(*path_effect(kind, path)); }
  // Plays the effect on `b` and checks what it adds to the trace: one line,
  // the unit's name and then `line`, or nothing when `line` is null.
  void expect_play_tells(host::standin::Board& b, const SkillEffect& fx, const Unit& u, const char* line) {
    const size_t before = b.flow().trace.size();
    EffectPlayer(w, b).play(fx);
    const auto& trace = b.flow().trace;
    const std::vector<std::string> added(trace.begin() + static_cast<std::ptrdiff_t>(before), trace.end());
    if (line)
      EXPECT_EQ(added, std::vector<std::string>{who(u) + line});
    else
      EXPECT_TRUE(added.empty()) << added.front();
  }
};

// ---- deaths ----

TEST_F(EffectPlay, ADeathEffectPlaysWhereTheUnitDied) {
  Unit* vat = unit("PlayVat", {3, 3});
  play(hit({3, 3}, 1));
  EXPECT_TRUE(vat->dead);
  EXPECT_EQ(board().GetTerrain({3, 3}), TERRAIN_WATER);
  EXPECT_TRUE(board().IsAcid({3, 3}));
  // Killed by script and by SetHealth, the same pipeline runs.
  Unit* second = unit("PlayVat", {5, 5});
  EXPECT_TRUE(host::standin::run_effect_script(w, "Board:GetPawn(Point(5,5)):Kill(true)"));
  EXPECT_TRUE(second->dead);
  EXPECT_EQ(board().GetTerrain({5, 5}), TERRAIN_WATER);
  Unit* third = unit("PlayVat", {6, 1});
  third->SetHealth(0);
  EXPECT_EQ(board().GetTerrain({6, 1}), TERRAIN_WATER);
}

TEST_F(EffectPlay, AnExplodingUnitHurtsItsFourNeighboursAndChains) {
  unit("PlayBoomer", {3, 3});
  Unit* left = unit("PlayWalker", {2, 3});
  Unit* other = unit("PlayBoomer", {4, 3});  // chains on to (5,3)
  Unit* far = unit("PlayWalker", {5, 3});
  building({3, 2}, 2);
  play(hit({3, 3}, 1));
  EXPECT_EQ(left->health, 2);
  EXPECT_TRUE(other->dead);
  EXPECT_EQ(far->health, 2);
  EXPECT_TRUE(board().IsDamaged({3, 2}));
  EXPECT_EQ(game().GetEventCount(EVENT_ENEMY_KILLED), 2);
}

// A pool of acid on the ground coats the unit that comes to stand in it and
// dries up; a flyer passes over it, and acid under ice waits for the ice.
TEST_F(EffectPlay, AnAcidPoolOnTheGroundCoatsWhoStandsInItAndDriesUp) {
  struct Case {
    const char* name;
    const char* type;
    int terrain;
    bool coated;
  };
  for (const Case& c : {Case{"walker on road", "PlayWalker", TERRAIN_ROAD, true},
                        Case{"walker on sand", "PlayWalker", TERRAIN_SAND, true},
                        Case{"flyer", "PlayFlyer", TERRAIN_ROAD, false},
                        Case{"walker on ice", "PlayWalker", TERRAIN_ICE, false}}) {
    SCOPED_TRACE(c.name);
    board().SetTerrain({3, 1}, c.terrain);
    SpaceDamageFields acid = hit({3, 1}, 0);
    acid.iAcid = EFFECT_CREATE;
    play(acid);
    ASSERT_TRUE(board().IsAcid({3, 1})) << "nobody stood there: the acid lies on the tile";
    Unit* u = unit(c.type, {1, 1});
    play_path(EventKind::Move, {{1, 1}, {2, 1}, {3, 1}});
    ASSERT_EQ(u->space, Point(3, 1));
    EXPECT_EQ(u->acid, c.coated);
    EXPECT_EQ(board().IsAcid({3, 1}), !c.coated);
    // It takes the hit a coated unit takes.
    if (c.terrain != TERRAIN_ICE) {
      play(hit({3, 1}, 1));
      EXPECT_EQ(u->health, u->max_health - (c.coated ? 2 : 1));
    }
    board().RemovePawn(u->id);
    board().SetAcid({3, 1}, false);
    board().SetTerrain({3, 1}, TERRAIN_ROAD);
  }
}

// A unit pushed into the pool is coated too.
TEST_F(EffectPlay, AUnitPushedIntoAnAcidPoolIsCoated) {
  SpaceDamageFields acid = hit({3, 3}, 0);
  acid.iAcid = EFFECT_CREATE;
  play(acid);
  Unit* u = unit("PlayWalker", {2, 3});
  play(hit({2, 3}, 0, DIR_RIGHT));
  ASSERT_EQ(u->space, Point(3, 3));
  EXPECT_TRUE(u->acid);
  EXPECT_FALSE(board().IsAcid({3, 3}));
}

TEST_F(EffectPlay, KillsOfAcidCoatedEnemiesCountApart) {
  Unit* coated = unit("PlayWalker", {1, 1});
  coated->acid = true;
  unit("PlayWalker", {2, 2});
  SkillEffect fx;
  fx.AddDamage(hit({1, 1}, DAMAGE_DEATH));
  fx.AddDamage(hit({2, 2}, DAMAGE_DEATH));
  play(fx);
  EXPECT_EQ(game().GetEventCount(EVENT_ENEMY_KILLED), 2);
  EXPECT_EQ(game().GetEventCount(EVENT_ACID_DESTROYED), 1);
}

TEST_F(EffectPlay, AHealingItemCountsARepairPickup) {
  item({2, 2}, "Item_Repair_Mine");
  Unit* mech_unit = unit("PlayWalker", {2, 1}, TEAM_PLAYER);
  mech_unit->health = 1;
  play(hit({2, 1}, 0, DIR_DOWN));
  EXPECT_EQ(mech_unit->space, Point(2, 2));
  EXPECT_EQ(mech_unit->health, 3);
  EXPECT_EQ(game().GetEventCount(EVENT_REPAIR_PICKUP), 1);
}

// A.C.I.D. laid on a tile with no unit on it, pooled on the ground or
// turning water acid, is told as smoke is, once per change; under a unit the
// unit's coat is told, and a structure's tile is not told.
TEST_F(EffectPlay, AcidLaidOnATileIsToldOncePerChange) {
  struct Case {
    const char* what;
    int terrain;   // of (2,2) before
    int acid;      // the entry's iAcid
    int lays;      // the entry's iTerrain, or keep
    bool before;   // the tile is acid before
    std::vector<std::string> lines;
  };
  const std::string at = "Point(2,2)";
  for (const Case& c : {
           Case{"a pool on the road", TERRAIN_ROAD, EFFECT_CREATE, kTerrainKeep, false, {"A.C.I.D. covers " + at}},
           Case{"water turned acid", TERRAIN_WATER, EFFECT_CREATE, kTerrainKeep, false, {"A.C.I.D. covers " + at}},
           Case{"acid water laid on water", TERRAIN_WATER, 0, TERRAIN_ACID, false, {"A.C.I.D. covers " + at}},
           Case{"a pool laid twice", TERRAIN_ROAD, EFFECT_CREATE, kTerrainKeep, true, {}},
           Case{"a pool cleared", TERRAIN_ROAD, EFFECT_REMOVE, kTerrainKeep, true, {"the A.C.I.D. at " + at + " clears"}},
           Case{"on a building", TERRAIN_BUILDING, EFFECT_CREATE, kTerrainKeep, false, {}},
       }) {
    SCOPED_TRACE(c.what);
    host::standin::Battle fresh(w);
    fresh.begin();
    if (c.terrain == TERRAIN_BUILDING)
      fresh.board().set_building({2, 2});
    else
      fresh.board().SetTerrain({2, 2}, c.terrain);
    if (c.before) fresh.board().set_acid({2, 2});
    SpaceDamageFields d = hit({2, 2}, 0);
    d.iAcid = c.acid;
    d.iTerrain = c.lays;
    fresh.board().flow().trace.clear();
    EffectPlayer(w, fresh.board()).apply(d);
    EXPECT_EQ(fresh.board().flow().trace, c.lines);
    if (c.terrain != TERRAIN_BUILDING) {
      EXPECT_EQ(fresh.board().IsAcid({2, 2}), c.acid != EFFECT_REMOVE);
    }
    fresh.end();
  }
  battle().begin();
  // Under a unit, the unit is coated and the tile is not told; the script's
  // Board:SetAcid tells a pool as the entry does.
  Unit* walker = unit("PlayWalker", {4, 4});
  EXPECT_TRUE(host::standin::run_effect_script(w, "Board:SetAcid(Point(4,4),true)"));
  EXPECT_EQ(board().flow().trace.back(), "PlayWalker #" + std::to_string(walker->id) + " is coated in A.C.I.D. at Point(4,4)");
  EXPECT_FALSE(traced("A.C.I.D. covers Point(4,4)"));
  EXPECT_TRUE(host::standin::run_effect_script(w, "Board:SetAcid(Point(5,5),true)"));
  EXPECT_EQ(board().flow().trace.back(), "A.C.I.D. covers Point(5,5)");
}

// A mine laid by an entry (the mine layer's step) or by a script (a
// minefield's start) is told, once, before it goes off under a unit.
TEST_F(EffectPlay, AMineIsToldWhenLaidBeforeItGoesOff) {
  SpaceDamageFields lay = hit({2, 2}, 0);
  lay.sItem = "Freeze_Mine";
  board().flow().trace.clear();
  play(lay);
  play(lay);  // laid again where it lies: nothing new
  EXPECT_EQ(board().GetItem({2, 2}), "Freeze_Mine");
  EXPECT_EQ(board().flow().trace, std::vector<std::string>{"Freeze_Mine is laid at Point(2,2)"});
  Unit* walker = unit("PlayWalker", {2, 1});
  play(hit({2, 1}, 0, DIR_DOWN));
  EXPECT_EQ(walker->space, Point(2, 2));
  EXPECT_TRUE(walker->frozen);
  EXPECT_EQ(board().GetItem({2, 2}), "");
  const auto& trace = board().flow().trace;
  const auto at = [&](const std::string& l) { return std::find(trace.begin(), trace.end(), l) - trace.begin(); };
  EXPECT_LT(at("Freeze_Mine is laid at Point(2,2)"), at("Freeze_Mine goes off at Point(2,2)"));
  EXPECT_LT(at("Freeze_Mine goes off at Point(2,2)"), static_cast<std::ptrdiff_t>(trace.size()));
  EXPECT_TRUE(host::standin::run_effect_script(w, "Board:SetItem(Point(5,5),\"Item_Mine\")"));
  EXPECT_EQ(trace.back(), "Item_Mine is laid at Point(5,5)");
  EXPECT_TRUE(host::standin::run_effect_script(w, "Board:SetItem(Point(5,5),\"\")"));
  EXPECT_EQ(trace.back(), "the Item_Mine at Point(5,5) is taken away");
  EXPECT_EQ(board().GetItem({5, 5}), "");
}

// Heals and shields are traced as damage is, so that a log which shows a
// unit taking more hits than its health also shows what kept it standing.
struct TracedStatusCase {
  const char* what;
  int health;          // the walker's health before (of 3)
  bool shielded;       // its shield before
  int damage;          // the entry's iDamage
  int shield;          // the entry's iShield
  const char* line;    // the trace line it gives, after the walker's name; null: none
  int health_after;
};

TEST_F(EffectPlay, HealsAndShieldsGainedOrLostAreTraced) {
  const TracedStatusCase cases[] = {
      {"a heal up to the maximum", 1, false, -5, 0, " heals 2 at Point(3,3)", 3},
      {"a heal of a unit at full health", 3, false, -5, 0, nullptr, 3},
      {"a shield given", 3, false, 0, EFFECT_CREATE, " is shielded at Point(3,3)", 3},
      {"a shield given twice", 3, true, 0, EFFECT_CREATE, nullptr, 3},
      {"a shield taken away", 3, true, 0, EFFECT_REMOVE, "'s shield is removed at Point(3,3)", 3},
  };
  for (const TracedStatusCase& c : cases) {
    SCOPED_TRACE(c.what);
    host::standin::Battle fresh(w);
    fresh.begin();
    Unit* walker = fresh.add("PlayWalker", {3, 3});
    walker->health = c.health;
    walker->shield = c.shielded;
    SpaceDamageFields d;
    d.loc = {3, 3};
    d.iDamage = c.damage;
    d.iShield = c.shield;
    SkillEffect fx;
    fx.AddDamage(d);
    expect_play_tells(fresh.board(), fx, *walker, c.line);
    EXPECT_EQ(walker->health, c.health_after);
    EXPECT_EQ(walker->shield, c.shield ? c.shield == EFFECT_CREATE : c.shielded);
    fresh.end();
  }
  battle().begin();
  // A building's shield, as the unit's.
  board().set_building({5, 5}, 1);
  SpaceDamageFields guard = hit({5, 5}, 0);
  guard.iShield = EFFECT_CREATE;
  play(guard);
  EXPECT_EQ(board().flow().trace.back(), "the building at Point(5,5) is shielded");
  play(hit({5, 5}, 1));
  EXPECT_EQ(board().flow().trace.back(), "the shield of the building at Point(5,5) takes the hit");
  EXPECT_EQ(board().tile({5, 5})->health, 1);
}

// An infection set and the heal that cures it are told, even a heal that
// finds the unit at full health, so an infected count follows from the log.
TEST_F(EffectPlay, AnInfectionAndTheHealThatCuresItAreTold) {
  Unit* walker = unit("PlayWalker", {3, 3});
  const std::string name = "PlayWalker #" + std::to_string(walker->id);
  walker->SetInfected(true);
  EXPECT_EQ(board().flow().trace.back(), name + " is infected at Point(3,3)");
  const size_t told = board().flow().trace.size();
  walker->SetInfected(true);
  EXPECT_EQ(board().flow().trace.size(), told) << "once";
  play(hit({3, 3}, -1));
  EXPECT_FALSE(walker->IsInfected());
  EXPECT_EQ(walker->health, 3);
  EXPECT_EQ(board().flow().trace.back(), name + " is no longer infected at Point(3,3)");
}

// A shield, ice or A.C.I.D. that a script gives or takes is told as the
// effect player tells its own, once per change, so a log shows why a hit is
// taken by a shield, doubled, or never dealt.
TEST_F(EffectPlay, StatusesAScriptSetsAreToldOncePerChange) {
  Unit* walker = unit("PlayWalker", {3, 3});
  const std::string name = "PlayWalker #" + std::to_string(walker->id);
  building({5, 5});
  struct Case {
    const char* script;
    const char* line;  // after the walker's name, or whole for the building; empty: nothing told
    bool whole;
  };
  for (const Case& c : {
           Case{"Board:AddShield(Point(3,3))", " is shielded at Point(3,3)", false},
           Case{"Board:GetPawn(Point(3,3)):SetShield(true)", "", false},
           Case{"Board:RemoveShield(Point(3,3))", "'s shield is removed at Point(3,3)", false},
           Case{"Board:GetPawn(Point(3,3)):SetFrozen(true)", " is frozen at Point(3,3)", false},
           Case{"Board:SetFrozen(Point(3,3),false)", " thaws at Point(3,3)", false},
           Case{"Board:GetPawn(Point(3,3)):SetAcid(true)", " is coated in A.C.I.D. at Point(3,3)", false},
           Case{"Board:SetAcid(Point(3,3),false)", " is no longer coated in A.C.I.D. at Point(3,3)", false},
           Case{"Board:AddShield(Point(5,5))", "the building at Point(5,5) is shielded", true},
           Case{"Board:AddShield(Point(5,5))", "", true},
           Case{"Board:RemoveShield(Point(5,5))", "the building at Point(5,5) loses its shield", true},
           Case{"Board:SetFrozen(Point(5,5),true)", "the building at Point(5,5) is frozen", true},
       }) {
    SCOPED_TRACE(c.script);
    const size_t before = board().flow().trace.size();
    EXPECT_TRUE(host::standin::run_effect_script(w, c.script));
    const auto& trace = board().flow().trace;
    const std::vector<std::string> added(trace.begin() + static_cast<std::ptrdiff_t>(before), trace.end());
    if (*c.line)
      EXPECT_EQ(added, std::vector<std::string>{c.whole ? std::string(c.line) : name + c.line});
    else
      EXPECT_TRUE(added.empty()) << added.front();
  }
  // The shield a script gave is what takes the next hit.
  EXPECT_TRUE(host::standin::run_effect_script(w, "Board:AddShield(Point(3,3))"));
  play(hit({3, 3}, 1));
  EXPECT_EQ(walker->health, 3);
  EXPECT_EQ(board().flow().trace.back(), name + "'s shield takes the hit");
  // A.C.I.D. an entry lays on a unit is told before the hit it doubles.
  SpaceDamageFields coat = hit({3, 3}, 0);
  coat.iAcid = EFFECT_CREATE;
  play(coat);
  EXPECT_EQ(board().flow().trace.back(), name + " is coated in A.C.I.D. at Point(3,3)");
  play(hit({3, 3}, 1));
  EXPECT_EQ(walker->health, 1);
  EXPECT_EQ(board().flow().trace.back(), name + " takes 2 damage at Point(3,3)");
  // A Vek coated before it emerges (the acid missions') is told so as it comes out.
  core::Ref<Unit> vek = host::standin::pawn_factory(w)->create(w, "PlayWalker");
  EXPECT_EQ(board().SpawnPawn(w, *vek, Point(6, 1)), vek->id);
  vek->SetAcid(true);
  EXPECT_EQ(EffectPlayer(w, board()).emerge(), 1);
  const std::string coated = "PlayWalker #" + std::to_string(vek->id) + " is coated in A.C.I.D. at Point(6,1)";
  EXPECT_EQ(told(coated), 1);
  EXPECT_EQ(board().flow().trace.back(), coated);
}

// ---- prediction agrees with play ----

struct DeadlyCase {
  const char* what;
  SpaceDamageFields entry;
  bool deadly;
};

TEST_F(EffectPlay, KillPredictionAgreesWithThePlay) {
  auto entry = [](int damage, int push = DIR_NONE) {
    SpaceDamageFields d;
    d.loc = {3, 3};
    d.iDamage = damage;
    d.iPush = push;
    return d;
  };
  SpaceDamageFields to_hole = entry(0);
  to_hole.iTerrain = TERRAIN_HOLE;
  SpaceDamageFields acid_then_bump = entry(1, DIR_RIGHT);
  acid_then_bump.iAcid = EFFECT_CREATE;
  const DeadlyCase cases[] = {
      {"a hit short of its health", entry(2), false},
      {"a hit of its health", entry(3), true},
      {"death", entry(DAMAGE_DEATH), true},
      {"a push into water", entry(0, DIR_DOWN), true},
      {"a push into a unit after a hit", entry(2, DIR_RIGHT), true},
      {"a push into a unit alone", entry(0, DIR_RIGHT), false},
      {"a push onto open ground", entry(2, DIR_UP), false},
      {"the ground opening under it", to_hole, true},
      {"acid before the bump doubles it", acid_then_bump, true},
      {"zero damage", entry(DAMAGE_ZERO), false},
  };
  for (const DeadlyCase& c : cases) {
    SCOPED_TRACE(c.what);
    host::standin::Battle fresh(w);
    fresh.begin();
    fresh.board().SetTerrain({3, 4}, TERRAIN_WATER);
    Unit* target = fresh.add("PlayWalker", {3, 3});
    fresh.add("PlayWalker", {4, 3});
    bool predicted = fresh.board().IsDeadly(w, c.entry, nullptr);
    EXPECT_EQ(predicted, c.deadly);
    SkillEffect fx;
    fx.AddDamage(c.entry);
    EffectPlayer(w, fresh.board()).play(fx);
    EXPECT_EQ(target->dead, predicted);
    fresh.end();
  }
  battle().begin();
}

TEST_F(EffectPlay, ShieldsAndIceAreForeseenAsThePlayTreatsThem) {
  Unit* shielded = unit("PlayWalker", {1, 1});
  shielded->shield = true;
  EXPECT_FALSE(board().IsDeadly(w, hit({1, 1}, DAMAGE_DEATH), nullptr));
  Unit* iced = unit("PlayWalker", {2, 2});
  iced->frozen = true;
  EXPECT_FALSE(board().IsDeadly(w, hit({2, 2}, 5), nullptr));
  play(hit({1, 1}, DAMAGE_DEATH));
  play(hit({2, 2}, 5));
  EXPECT_FALSE(shielded->dead);
  EXPECT_FALSE(iced->dead);
  EXPECT_FALSE(board().IsDeadly(w, hit({4, 4}, 5), nullptr)) << "no unit";
  EXPECT_FALSE(board().IsDeadly(w, hit({-1, 4}, 5), nullptr)) << "off the board";
}

// ---- tiles ----

TEST_F(EffectPlay, ACrackedTileBreaksTheNextTimeItIsDamaged) {
  SpaceDamageFields crack = hit({2, 2}, 1);
  crack.iCrack = EFFECT_CREATE;
  Unit* walker = unit("PlayWalker", {2, 2});
  Unit* flyer = unit("PlayFlyer", {5, 5});
  play(crack);
  EXPECT_TRUE(board().IsCracked({2, 2}));
  EXPECT_EQ(walker->health, 2) << "the cracking hit does not break it yet";
  play(hit({2, 2}, 1));
  EXPECT_EQ(board().GetTerrain({2, 2}), TERRAIN_HOLE);
  EXPECT_TRUE(walker->dead);
  // A flyer stays over its broken tile; cracked ice breaks into water.
  board().set_cracked({5, 5});
  board().SetTerrain({5, 5}, TERRAIN_ICE);
  play(hit({5, 5}, 1));
  EXPECT_EQ(board().GetTerrain({5, 5}), TERRAIN_WATER);
  EXPECT_FALSE(flyer->dead);
  // Structures cannot crack.
  building({6, 6});
  crack.loc = {6, 6};
  play(crack);
  EXPECT_FALSE(board().IsCracked({6, 6}));
}

// Every change an entry makes to a tile's ground is told once, before what
// it does to the unit there; an entry that leaves the ground as it was is
// not told.
TEST_F(EffectPlay, GroundAnEntryReshapesIsToldOnceBeforeWhatFallsThere) {
  struct Case {
    const char* what;
    void (*before)(host::standin::Board&);
    int terrain;
    const char* line;  // empty: nothing to tell
  };
  auto road = [](host::standin::Board&) {};
  for (const Case& c : {
           Case{"a chasm opens", road, TERRAIN_HOLE, "the tile at Point(2,2) turns into a chasm"},
           Case{"lava flows", road, TERRAIN_LAVA, "the tile at Point(2,2) turns into lava"},
           Case{"a pylon drops", road, TERRAIN_BUILDING, "a building is raised at Point(2,2)"},
           Case{"a ruin is rebuilt", [](host::standin::Board& b) { b.set_building({2, 2}, 0); }, TERRAIN_BUILDING,
                "a building is raised at Point(2,2)"},
           Case{"a mountain is levelled", [](host::standin::Board& b) { b.set_mountain({2, 2}); }, TERRAIN_ROAD,
                "the tile at Point(2,2) turns into road"},
           Case{"lava cools", [](host::standin::Board& b) { b.SetTerrain({2, 2}, TERRAIN_LAVA); }, TERRAIN_ROAD,
                "the tile at Point(2,2) turns into road"},
           Case{"the field turns to sand", road, TERRAIN_SAND, "the tile at Point(2,2) turns into sand"},
           Case{"a chasm is filled", [](host::standin::Board& b) { b.SetTerrain({2, 2}, TERRAIN_HOLE); }, TERRAIN_ROAD,
                "the tile at Point(2,2) turns into road"},
           Case{"a building dropped on one standing", [](host::standin::Board& b) { b.set_building({2, 2}); },
                TERRAIN_BUILDING, ""},
           Case{"road laid on road", road, TERRAIN_ROAD, ""},
       }) {
    SCOPED_TRACE(c.what);
    host::standin::Battle fresh(w);
    fresh.begin();
    c.before(fresh.board());
    SpaceDamageFields d = hit({2, 2}, 0);
    d.iTerrain = c.terrain;
    fresh.board().flow().trace.clear();
    EffectPlayer(w, fresh.board()).apply(d);
    const auto& trace = fresh.board().flow().trace;
    if (*c.line)
      EXPECT_EQ(trace, std::vector<std::string>{c.line});
    else
      EXPECT_TRUE(trace.empty()) << trace.front();
    fresh.end();
  }
  battle().begin();
  // Told before the fall, so a log says why the walker is gone.
  Unit* walker = unit("PlayWalker", {4, 4});
  SpaceDamageFields chasm = hit({4, 4}, 0);
  chasm.iTerrain = TERRAIN_HOLE;
  board().flow().trace.clear();
  play(chasm);
  EXPECT_TRUE(walker->dead);
  const auto& trace = board().flow().trace;
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace[0], "the tile at Point(4,4) turns into a chasm");
  EXPECT_EQ(trace[1], "PlayWalker #" + std::to_string(walker->id) + " falls into the hole at Point(4,4)");
  // Water an entry freezes turns into ice, told as the board's own freeze is.
  terrain({6, 6}, TERRAIN_WATER);
  SpaceDamageFields freeze = hit({6, 6}, 0);
  freeze.iFrozen = EFFECT_CREATE;
  play(freeze);
  EXPECT_EQ(board().GetTerrain({6, 6}), TERRAIN_ICE);
  EXPECT_EQ(told("the water at Point(6,6) freezes"), 1);
}

TEST_F(EffectPlay, AnEntryWithoutATileRunsItsScriptAndOneOffTheBoardNothing) {
  SpaceDamageFields none;  // no tile
  none.sScript = "Board:SetSmoke(Point(1,1),true)";
  play(none);
  EXPECT_TRUE(board().IsSmoke({1, 1}));
  SpaceDamageFields off = none;
  off.loc = {-1, 3};
  off.sScript = "Board:SetSmoke(Point(2,2),true)";
  play(off);
  EXPECT_FALSE(board().IsSmoke({2, 2}));
}

// ---- movement ----

struct EndCase {
  const char* what;
  EventKind kind;
  std::vector<Point> path;
  Point end;  // where the walker stands after; kNoTile: it died there
};

TEST_F(EffectPlay, EachMovementEndsWhereItsRuleSays) {
  // Column 1: water at (1,4), a hole at (2,4), a rock unit at (3,3).
  const EndCase cases[] = {
      {"a charge into water drowns", EventKind::Charge, {{1, 1}, {1, 2}, {1, 3}, {1, 4}}, kNoTile},
      {"a charge into a hole falls", EventKind::Charge, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}, kNoTile},
      {"a charge stops before a unit", EventKind::Charge, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}, {3, 2}},
      {"a leap into water drowns", EventKind::Leap, {{1, 2}, {1, 4}}, kNoTile},
      {"a walk cannot end in water", EventKind::Move, {{1, 3}, {1, 4}}, {1, 3}},
      {"a leap onto a unit does nothing", EventKind::Leap, {{3, 1}, {3, 3}}, {3, 1}},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    host::standin::Battle fresh(w);
    fresh.begin();
    fresh.board().SetTerrain({1, 4}, TERRAIN_WATER);
    fresh.board().SetTerrain({2, 4}, TERRAIN_HOLE);
    fresh.add("PlayWalker", {3, 3});
    Unit* walker = fresh.add("PlayWalker", c.path.front());
    EffectPlayer(w, fresh.board()).play(*path_effect(c.kind, c.path));
    if (c.end == kNoTile) {
      EXPECT_TRUE(walker->dead);
    } else {
      EXPECT_FALSE(walker->dead);
      EXPECT_EQ(walker->space, c.end);
    }
    fresh.end();
  }
  battle().begin();
}

// A unit an effect carries is told with the tile it ends on, as a push is,
// so a log never leaves a unit somewhere it did not say.
struct ToldMoveCase {
  const char* what;
  EventKind kind;
  std::vector<Point> path;
  const char* line;  // after the walker's name; null: nothing told
  Point end;
};

TEST_F(EffectPlay, AMovementAnEffectPlaysIsToldWithItsEnd) {
  // A rock unit at (3,3).
  const ToldMoveCase cases[] = {
      {"a leap", EventKind::Leap, {{1, 1}, {1, 5}}, " leaps from Point(1,1) to Point(1,5)", {1, 5}},
      {"a charge stopped by a unit", EventKind::Charge, {{3, 0}, {3, 1}, {3, 2}, {3, 3}},
       " charges from Point(3,0) to Point(3,2)", {3, 2}},
      {"a scripted walk", EventKind::Move, {{5, 1}, {5, 2}}, " is moved from Point(5,1) to Point(5,2)", {5, 2}},
      {"a teleport", EventKind::Teleport, {{6, 1}, {6, 6}}, " is teleported from Point(6,1) to Point(6,6)", {6, 6}},
      {"a leap onto a unit", EventKind::Leap, {{3, 1}, {3, 3}}, nullptr, {3, 1}},
  };
  for (const ToldMoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    host::standin::Battle fresh(w);
    fresh.begin();
    fresh.add("PlayWalker", {3, 3});
    Unit* walker = fresh.add("PlayWalker", c.path.front());
    expect_play_tells(fresh.board(), *path_effect(c.kind, c.path), *walker, c.line);
    EXPECT_EQ(walker->space, c.end);
    // The unit's own move is told by whoever moves it, once.
    const size_t told = fresh.board().flow().trace.size();
    SkillEffect back;
    back.AddMove({walker->space, c.path.front()});
    EffectPlayer(w, fresh.board()).play_own_move(back, walker->id);
    EXPECT_EQ(walker->space, c.path.front());
    EXPECT_EQ(fresh.board().flow().trace.size(), told);
    fresh.end();
  }
  battle().begin();
}

// Both ends of an exchange on the pads are told.
TEST_F(EffectPlay, AnExchangeOnThePadsTellsWhereEachUnitGoes) {
  board().AddTeleport({2, 2}, {6, 6});
  Unit* walker = unit("PlayWalker", {2, 1});
  Unit* waiting = unit("PlayWalker", {6, 6});
  play_path(EventKind::Move, {{2, 1}, {2, 2}});
  EXPECT_EQ(walker->space, Point(6, 6));
  EXPECT_EQ(waiting->space, Point(2, 2));
  const std::string a = "PlayWalker #" + std::to_string(walker->id), b = "PlayWalker #" + std::to_string(waiting->id);
  EXPECT_EQ(board().flow().trace.back(),
            a + " and " + b + " exchange places by the teleporter: " + a + " to Point(6,6), " + b + " to Point(2,2)");
}

// A frozen building or mountain takes its first hit on the ice; the ice
// coming and going is told, as a unit's is, so a count of freed buildings
// follows from the log.
TEST_F(EffectPlay, IceOnAStructureComesAndBreaksAndIsTold) {
  struct Case {
    const char* what;
    bool building;
    const char* frozen;  // the line freezing it gives
    const char* broken;  // the line its first hit gives
  };
  for (const Case& c : {Case{"a building", true, "the building at Point(3,3) is frozen",
                             "the ice on the building at Point(3,3) breaks"},
                        Case{"a mountain", false, "the mountain at Point(3,3) is frozen",
                             "the ice on the mountain at Point(3,3) breaks"}}) {
    SCOPED_TRACE(c.what);
    host::standin::Battle fresh(w);
    fresh.begin();
    if (c.building)
      fresh.board().set_building({3, 3}, 1);
    else
      fresh.board().set_mountain({3, 3}, 2);
    SpaceDamageFields freeze = hit({3, 3}, 0);
    freeze.iFrozen = EFFECT_CREATE;
    EffectPlayer(w, fresh.board()).apply(freeze);
    EXPECT_EQ(fresh.board().flow().trace.back(), c.frozen);
    EXPECT_TRUE(fresh.board().IsFrozen({3, 3}));
    EffectPlayer(w, fresh.board()).apply(hit({3, 3}, 1));
    EXPECT_EQ(fresh.board().flow().trace.back(), c.broken);
    EXPECT_FALSE(fresh.board().IsFrozen({3, 3}));
    EXPECT_EQ(fresh.board().tile({3, 3})->health, c.building ? 1 : 2) << "the ice took the hit";
    fresh.end();
  }
  battle().begin();
}

TEST_F(EffectPlay, TwoTeleportsBackAndForthExchangeTwoUnits) {
  Unit* a = unit("PlayWalker", {1, 1});
  Unit* b = unit("PlayHeavy", {4, 4});
  SkillEffect fx;
  fx.AddTeleport({1, 1}, {4, 4}, NO_DELAY);
  fx.AddTeleport({4, 4}, {1, 1}, FULL_DELAY);
  play(fx);
  EXPECT_EQ(a->space, Point(4, 4));
  EXPECT_EQ(b->space, Point(1, 1));
  // Onto an empty tile the first teleport moves and the second brings it back.
  SkillEffect there_and_back;
  there_and_back.AddTeleport({4, 4}, {6, 6}, NO_DELAY);
  there_and_back.AddTeleport({6, 6}, {4, 4}, FULL_DELAY);
  play(there_and_back);
  EXPECT_EQ(a->space, Point(4, 4));
}

TEST_F(EffectPlay, TeleporterPadsSendAUnitToTheOtherEndAndExchange) {
  board().AddTeleport({2, 2}, {6, 6});
  Unit* walker = unit("PlayWalker", {2, 1});
  play(hit({2, 1}, 0, DIR_DOWN));
  EXPECT_EQ(walker->space, Point(6, 6));
  Unit* other = unit("PlayWalker", {3, 2});
  play(hit({3, 2}, 0, DIR_LEFT));
  EXPECT_EQ(other->space, Point(6, 6));
  EXPECT_EQ(walker->space, Point(2, 2));
}

TEST_F(EffectPlay, AWebHoldsItsTargetUntilTheWebberGoes) {
  Unit* webber = unit("PlayWalker", {1, 1});
  Unit* held = unit("PlayWalker", {1, 2}, TEAM_PLAYER);
  SkillEffect web;
  web.AddGrapple({1, 1}, {1, 2}, "hold");
  play(web);
  EXPECT_TRUE(held->IsGrappled());
  play_path(EventKind::Move, {{1, 2}, {2, 2}, {3, 2}});
  EXPECT_EQ(held->space, Point(1, 2));
  play(hit({1, 1}, DAMAGE_DEATH));
  EXPECT_TRUE(webber->dead);
  EXPECT_FALSE(held->IsGrappled());
  play_path(EventKind::Move, {{1, 2}, {2, 2}, {3, 2}});
  EXPECT_EQ(held->space, Point(3, 2));
  // A push carries a held unit off and the web lets go.
  unit("PlayWalker", {5, 1});
  SkillEffect again;
  again.AddGrapple({5, 1}, {5, 2}, "hold");
  Unit* second = unit("PlayWalker", {5, 2}, TEAM_PLAYER);
  play(again);
  play(hit({5, 2}, 0, DIR_DOWN));
  EXPECT_EQ(second->space, Point(5, 3));
  EXPECT_FALSE(second->IsGrappled());
  // The release is told of a unit that goes on living: one that dies in the
  // web is told dying, and not let go after.
  unit("PlayWalker", {6, 5});
  Unit* doomed = unit("PlayWalker", {6, 6}, TEAM_PLAYER);
  SkillEffect third;
  third.AddGrapple({6, 5}, {6, 6}, "hold");
  play(third);
  const std::string name = "PlayWalker #" + std::to_string(doomed->id);
  EXPECT_EQ(board().flow().trace.back(), name + " is held by PlayWalker #" + std::to_string(doomed->id - 1));
  play(hit({6, 6}, DAMAGE_DEATH));
  EXPECT_TRUE(doomed->dead);
  EXPECT_FALSE(doomed->IsGrappled());
  EXPECT_EQ(told(name + " dies"), 1);
  EXPECT_EQ(told(name + " is held no longer"), 0);
  EXPECT_EQ(told("PlayWalker #" + std::to_string(second->id) + " is held no longer"), 1);
}

TEST_F(EffectPlay, AnEggHatchesOnItsOwnTile) {
  const int egg = unit("PlayEgg", {4, 4})->id;  // the egg is gone once it hatches: keep its id only
  SkillEffect hatch;
  SpaceDamageFields birth = hit({4, 4}, 0);
  birth.sPawn = "PlayHatchling";
  hatch.AddQueuedDamage(birth);
  play(hatch, egg);
  ASSERT_TRUE(EffectPlayer(w, board()).play_queued(egg));
  EXPECT_EQ(board().GetPawn(egg), nullptr);
  host::Unit* born = board().GetPawn(Point(4, 4));
  ASSERT_NE(born, nullptr);
  EXPECT_EQ(born->GetType(), "PlayHatchling");
  EXPECT_EQ(game().GetEventCount(EVENT_ENEMY_KILLED), 0) << "hatching is no kill";
  // Someone else's placing on a taken tile still fails.
  SpaceDamageFields again = birth;
  play(again);
  EXPECT_EQ(board().GetPawnCount(TEAM_ENEMY), 1);
}

TEST_F(EffectPlay, ATwoTileUnitIsPlacedMovedAndBlockedAsOne) {
  Unit* train = unit("PlayTrain", {2, 2});
  EXPECT_EQ(board().GetPawn(Point(2, 3)), train);
  EXPECT_TRUE(board().IsBlocked({2, 3}, PATH_GROUND));
  // Its second tile takes hits for it.
  play(hit({2, 3}, 1));
  EXPECT_TRUE(train->dead);

  Unit* second = unit("PlayTrain", {5, 1});
  unit("PlayWalker", {5, 4});
  play_path(EventKind::Move, {{5, 1}, {5, 2}, {5, 3}});  // its second tile would be (5,4)
  EXPECT_EQ(second->space, Point(5, 1));
  play_path(EventKind::Charge, {{5, 1}, {5, 2}, {5, 3}});
  EXPECT_EQ(second->space, Point(5, 2)) << "the charge stops where both tiles fit";
  EXPECT_EQ(board().GetPawn(Point(5, 3)), second);
  // Its second tile over water drowns it.
  board().SetTerrain({6, 3}, TERRAIN_WATER);
  play_path(EventKind::Leap, {{5, 2}, {6, 2}});
  EXPECT_TRUE(second->dead);
}

TEST_F(EffectPlay, AVekClimbsOutOfAPoolButNotOutOfAWall) {
  board().SetTerrain({2, 2}, TERRAIN_WATER);
  board().SetAcid({2, 2}, true);
  core::Ref<host::Unit> made = host::standin::pawn_factory(w)->CreatePawn(w, "PlayWalker");
  board().SpawnPawn(w, *made, Point{2, 2});
  made->SetAcid(true);
  core::Ref<host::Unit> walled = host::standin::pawn_factory(w)->CreatePawn(w, "PlayWalker");
  board().SpawnPawn(w, *walled, Point{4, 4});
  mountain({4, 4});
  EXPECT_EQ(board().SpawnQueued(w), 1);
  EXPECT_EQ(board().GetPawn(Point(2, 2)), made.get());
  EXPECT_FALSE(made->IsDead());
  EXPECT_TRUE(made->IsAcid());
  EXPECT_EQ(board().GetPawn(Point(4, 4)), nullptr);
}

// ---- what the squad carries, what tiles are worth ----

TEST_F(EffectPlay, PassivesAreAnsweredFromTheSquadsWeapons) {
  pawn_type("PlayPassiveMech",
            {{"Health", 3},
             {"DefaultTeam", TEAM_PLAYER},
             {"SkillList", core::Value(core::TableRef(new core::Table{"Prime_Punchmech", "Passive_FriendlyFire_A"}))}});
  EXPECT_FALSE(w.host().is_passive_skill("Passive_FriendlyFire"));
  mech("PlayPassiveMech", {1, 1});
  EXPECT_TRUE(w.host().is_passive_skill("Passive_FriendlyFire"));
  EXPECT_TRUE(w.host().is_passive_skill("Passive_FriendlyFire_A"));
  EXPECT_FALSE(w.host().is_passive_skill("Passive_FriendlyFire_AB"));
  EXPECT_EQ(w.call(w.global("IsPassiveSkill"), {core::Value("Passive_FriendlyFire")}), core::Value(true));
  // An enemy carrying one counts for nothing.
  pawn_type("PlayPassiveVek", {{"DefaultTeam", TEAM_ENEMY},
                               {"SkillList", core::Value(core::TableRef(new core::Table{"Passive_Medical"}))}});
  unit("PlayPassiveVek", {5, 5});
  EXPECT_FALSE(w.host().is_passive_skill("Passive_Medical"));
}

TEST_F(EffectPlay, DeployScoresRewardOpenSafeTiles) {
  EXPECT_EQ(board().GetDeployLocScore({3, 3}), 5);
  mountain({3, 2});
  unit("PlayWalker", {4, 3});
  EXPECT_EQ(board().GetDeployLocScore({3, 3}), 3);
  EXPECT_EQ(board().GetDeployLocScore({0, 0}), 3) << "a corner has two neighbours";
  fire({5, 5});
  EXPECT_EQ(board().GetDeployLocScore({5, 5}), -10);
}

TEST_F(EffectPlay, ADestroyedBuildingIsNoBuildingButStillBlocks) {
  building({2, 2}, 1);
  play(hit({2, 2}, 1));
  EXPECT_FALSE(board().IsBuilding({2, 2}));
  EXPECT_TRUE(board().IsBlocked({2, 2}, PATH_GROUND));
  EXPECT_TRUE(board().GetBuildings().empty());
  EXPECT_EQ(board().GetDistanceToBuilding({0, 0}), board().no_distance());
}

// ---- limited uses, the grid, tips ----

TEST_F(EffectPlay, LimitedUsesAreCountedPerBattle) {
  pawn_type("PlayBomber", {{"Health", 3},
                           {"DefaultTeam", TEAM_PLAYER},
                           {"SkillList", core::Value(core::TableRef(new core::Table{"Brute_Bombrun", "Prime_Punchmech"}))}});
  Unit* bomber = mech("PlayBomber", {1, 4});
  EXPECT_EQ(bomber->GetShotsRemaining(w), 1);
  EXPECT_TRUE(bomber->FireWeapon(w, {1, 2}, 1));
  EXPECT_EQ(bomber->GetShotsRemaining(w), 0);
  EXPECT_FALSE(bomber->FireWeapon(w, {1, 4}, 1));
  EXPECT_TRUE(logged("no use of Brute_Bombrun left"));
  EXPECT_TRUE(bomber->FireWeapon(w, {bomber->space.x, bomber->space.y - 1}, 2)) << "unlimited weapons fire on";
  EXPECT_FALSE(bomber->FireWeapon(w, {1, 1}, 3));
  // A new battle gives the uses back.
  host::standin::Battle next(w);
  next.begin();
  next.board().place(core::Ref<Unit>(bomber), {3, 3});
  EXPECT_EQ(bomber->GetShotsRemaining(w), 1);
  next.end();
  battle().begin();
}

TEST_F(EffectPlay, TheGridStaysWithinZeroAndItsMaximum) {
  game().power->SetValue(6);
  EXPECT_TRUE(host::standin::run_effect_script(w, "Game:ModifyPowerGrid(SERIOUSLY_JUST_ONE)"));
  EXPECT_TRUE(host::standin::run_effect_script(w, "Game:ModifyPowerGrid(SERIOUSLY_JUST_ONE)"));
  EXPECT_EQ(game().GetPower()->GetValue(), 7);
  game().ModifyPowerGrid(-9);
  EXPECT_EQ(game().GetPower()->GetValue(), 0);
}

TEST_F(EffectPlay, TipsLastTheirPhaseOrUntilCleared) {
  game().turn = 1;
  game().AddTip("Tip_A", {1, 1});
  EXPECT_TRUE(game().IsTip());
  game().team_turn = TEAM_ENEMY;  // the player read it and ended the phase
  EXPECT_FALSE(game().IsTip());
  game().AddPermaTip("Tip_B", {2, 2});
  game().turn = 3;
  EXPECT_TRUE(game().IsTip());
  game().dismiss_tips();
  EXPECT_EQ(game().tips.size(), 1u);
  game().ClearTips();
  EXPECT_FALSE(game().IsTip());
  EXPECT_EQ(game().log.size(), 2u);
}

TEST_F(EffectPlay, BoardTracesAndWeatherAreKept) {
  board().SetWeather(1, RAIN_SNOW, {0, 0}, {8, 8}, -1);
  EXPECT_EQ(board().flow().weather.turns, -1);
  board().SetWeather(0, RAIN_SNOW, {0, 0}, {8, 8}, -1);
  EXPECT_EQ(board().flow().weather.level, 0) << "level 0 ends it";
  board().AddAlert({3, 3}, "Alert_X");
  board().StartShake(2);
  ASSERT_GE(board().flow().trace.size(), 2u);
  EXPECT_EQ(board().flow().trace.back(), "the board shakes for 2 s");
}

TEST_F(EffectPlay, ClearAndRemoveTakeUnitsOffWithoutADeath) {
  const int vat = unit("PlayVat", {2, 2})->id;
  board().RemovePawn(Point{2, 2});
  EXPECT_EQ(board().GetPawn(vat), nullptr) << "taken off the board, not killed";
  EXPECT_EQ(board().GetTerrain({2, 2}), TERRAIN_ROAD) << "no death effect";
  EXPECT_EQ(game().GetEventCount(EVENT_ENEMY_KILLED), 0);
  mountain({4, 4});
  item({4, 4}, "Item_Mine");
  unit("PlayWalker", {5, 5});
  board().ClearSpace({4, 4});
  board().ClearSpace({5, 5});
  EXPECT_EQ(board().GetTerrain({4, 4}), TERRAIN_ROAD);
  EXPECT_FALSE(board().IsItem({4, 4}));
  EXPECT_FALSE(board().IsPawnSpace({5, 5}));
  // Liquids stay.
  board().SetTerrain({6, 6}, TERRAIN_WATER);
  board().ClearSpace({6, 6});
  EXPECT_EQ(board().GetTerrain({6, 6}), TERRAIN_WATER);
}

TEST_F(EffectPlay, WallsStopGroundUnitsButNotFlyers) {
  board().SetWall(true, {2, 2}, DIR_RIGHT);
  Unit* walker = unit("PlayWalker", {2, 2});
  play(hit({2, 2}, 0, DIR_RIGHT));
  EXPECT_EQ(walker->space, Point(2, 2));
  EXPECT_EQ(walker->health, 3) << "a wall is no bump";
  std::vector<Point> path = board().GetPath({2, 2}, {3, 2}, PATH_GROUND);
  EXPECT_GT(path.size(), 2u) << "the way goes round";
  EXPECT_EQ(board().GetPath({2, 2}, {3, 2}, PATH_FLYER).size(), 2u);
  board().SetWall(false, {3, 2}, DIR_LEFT);
  EXPECT_FALSE(board().IsWall({2, 2}, DIR_ANY, PATH_GROUND));
}

}  // namespace
}  // namespace rules::testing
