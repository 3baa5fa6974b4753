// The edition's acid and sand island missions on the stand-in board: the
// storm generator and its rain, the civilian trucks, the missile battery,
// the acid storm, the smoke tide, the rigged buildings and the gusts,
// played through the effect player; then each mission played whole and
// drawn by the island generator only while new missions are on.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "host/point_list.h"
#include "scripts/global/skill.h"
#include "tests/scripts/grass_snow_fixture.h"

namespace rules::testing {
namespace {

using core::TableRef;
using core::Value;
using rules::list_of;

// Shared by all the tests below. It adds ways to kill a unit through the damage path, to read
// objective lines as text and to run a skill for a chosen unit without firing it.
class EditionAcidSand : public GrassSnowMissionTest {
 protected:
  // PrepareVoiceEvent records "event" or "event #speaker".
  void record_speakers() {
    // Replaces the script global, so a test has to call this before the turn that speaks. The
    // entries pile up in voices until the test clears them.
    w.set_global("PrepareVoiceEvent", Value(core::raw_fn([this](core::World&, core::Args a) {
      std::string line = a.empty() ? std::string() : a[0].to_string();
      if (a.size() > 1 && a[1].is_number()) line += " #" + std::to_string(a[1].integer());
      voices.push_back(line);
      return Value();
    })));
  }
  // The kill is a normal death hit on the unit's tile, not a flag set by hand. A failed assertion
  // here leaves only this helper; the calling test runs on.
  void kill(int id) {
    host::standin::Unit* u = board().unit(id);
    ASSERT_NE(u, nullptr);
    host::SpaceDamageFields d;
    d.loc = u->space;
    d.iDamage = host::DAMAGE_DEATH;
    host::standin::EffectPlayer(w, board()).apply(d);
  }
  // Lines of one objective rebuild as "id p1 status value lost".
  std::vector<std::string> line_texts(const TableRef& m) {
    std::vector<std::string> out;
    for (const host::ObjectiveLine& l : lines(m))
      out.push_back(l.id + (l.has_params ? " " + l.param1 : "") + " s" + std::to_string(l.status) + " v" +
                    std::to_string(l.value) + " lost" + std::to_string(l.lost));
    return out;
  }
  std::vector<int> of_type(const std::string& type) {
    std::vector<int> out;
    for (int id : board().GetPawns(host::TEAM_ANY))
      if (board().unit(id)->type == type) out.push_back(id);
    return out;
  }
  // The effect a skill gives with the unit as `Pawn`.
  host::SkillEffect* effect_of_skill(const std::string& skill, host::standin::Unit* u, Point p2) {
    // The skill scripts find their unit in the global Pawn, so it is set for the call and put back
    // afterwards; otherwise later skills would run with this unit.
    Value old = w.global("Pawn");
    w.set_global("Pawn", Value(u));
    Value fx = w.method(w.global(skill), "GetSkillEffect", {Value(u->space), Value(p2)});
    w.set_global("Pawn", old);
    // The caller gets a raw pointer, so the value that holds the effect is stored in the fixture
    // and not dropped on return.
    kept_.push_back(fx);
    return fx.as<host::SkillEffect>();
  }
  std::vector<Point> area_of_skill(const std::string& skill, host::standin::Unit* u) {
    Value old = w.global("Pawn");
    w.set_global("Pawn", Value(u));
    Value area = w.method(w.global(skill), "GetTargetArea", {Value(u->space)});
    w.set_global("Pawn", old);
    const auto* l = area.as<host::PointList>();
    // The points are copied out, so nothing needs keeping. A result that is no point list comes
    // back as an empty area.
    return l ? l->points() : std::vector<Point>{};
  }
  // Holds the effects handed out by effect_of_skill for as long as the fixture lives.
  std::vector<Value> kept_;
};

// ---- Acid storm -----------------------------------------------------------------

TEST_F(EditionAcidSand, TheGeneratorReplacesABuildingAndItsRainCoatsEveryUnitUntilItDies) {
  // A row's position in the list is y and a letter's position in the row is x, so the buildings
  // are at (1,1) and (4,3).
  layout({"........",
          ".B......",
          "........",
          "....B..."});
  TableRef m = make("Mission_AcidStorm");
  EXPECT_EQ(m->get("Environment"), Value("Env_AcidStorm"));
  host_->queue_int(1);  // the second replaceable building, (4,3)
  op(m, "StartMission");
  // The rain begins at level 3, goes to 4 with the first update while the generator stands, and
  // drops to 0 at the update after its death.
  EXPECT_EQ(board().flow().weather.level, 3);
  EXPECT_EQ(board().flow().weather.kind, host::RAIN_ACID);
  EXPECT_EQ(board().flow().weather.size, Point(8, 8));
  const int gen = m->get("StormID").integer();
  ASSERT_NE(board().unit(gen), nullptr);
  EXPECT_EQ(board().unit(gen)->type, "Storm_Generator");
  EXPECT_EQ(board().unit(gen)->space, Point(4, 3));
  // The generator is a unit on the tile and the building there is gone, while the building not
  // drawn stays.
  EXPECT_FALSE(board().IsBuilding({4, 3}));
  EXPECT_TRUE(board().IsAcid({1, 1}));  // the building left stands in acid

  // Both units arrive after StartMission, so their acid can only come from the update that
  // follows.
  auto* mech = battle_->add_mech("PunchMech", {2, 2});
  auto* vek = unit("Scorpion1", {5, 5});
  op(m, "UpdateMission");
  EXPECT_EQ(board().flow().weather.level, 4);
  EXPECT_TRUE(mech->acid);
  EXPECT_TRUE(vek->acid);
  // While the generator lives the objective is open in play and counts as 0/1 if the mission ended
  // now.
  EXPECT_EQ(line_texts(m), std::vector<std::string>{"Mission_AcidStorm_Obj s0 v0 lost0"});
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_AcidStorm_Obj 0/1"});
  auto* late = unit("Firefly1", {6, 1});
  op(m, "UpdateMission");
  EXPECT_TRUE(late->acid);  // a unit that came later, at the next update

  kill(gen);
  // Placed after the kill but before the update, so it would be coated if the rain outlived the
  // generator by one update.
  auto* after = unit("Scorpion1", {6, 6});
  op(m, "UpdateMission");
  EXPECT_EQ(board().flow().weather.level, 0);
  EXPECT_FALSE(after->acid);
  EXPECT_TRUE(mech->acid);  // coatings already given stay
  EXPECT_EQ(line_texts(m), std::vector<std::string>{"Mission_AcidStorm_Obj s1 v0 lost0"});
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_AcidStorm_Obj 1/1"});
}

// The board is left without buildings. The mission logs this and still places a generator, and
// because that generator is alive the objective counts as 0/1 and the mission as a failure.
TEST_F(EditionAcidSand, WithoutABuildingToReplaceTheGeneratorStillStandsAndTheMissionIsNotWon) {
  TableRef m = make("Mission_AcidStorm");
  op(m, "StartMission");
  EXPECT_TRUE(logged("Mission_AcidStorm: no building to replace"));
  const int gen = m->get("StormID").integer();
  EXPECT_TRUE(alive(gen));
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_AcidStorm_Obj 0/1"});
  EXPECT_EQ(op(m, "GetCompletedStatus").to_string(), "Failure");
}

TEST_F(EditionAcidSand, TheStormIsAnnouncedOnTheFirstPlayerTurnAndItsTooltipCoatsOutOfSight) {
  record_speakers();
  TableRef m = make("Mission_AcidStorm");
  phase(0, host::TEAM_ENEMY);
  op(m, "NextTurn");
  phase(1, host::TEAM_PLAYER);
  op(m, "NextTurn");
  // One entry after two calls of NextTurn: the enemy phase of turn 0 is silent and the first
  // player turn speaks.
  EXPECT_EQ(voices, std::vector<std::string>{"Mission_ACID_Storm_Start"});

  // The value stays in fx to the end of the test, since the pointers taken from it below do not
  // keep the effect themselves.
  Value fx = w.method(w.global("Storm_Generator_Tooltip"), "GetSkillEffect", {Value(Point(2, 2)), Value(Point(2, 1))});
  ASSERT_NE(fx.as<host::SkillEffect>(), nullptr);
  // The units are placed after the effect is built, so it must work on tiles and not on units
  // found while building it.
  auto* a = unit("Scorpion1", {3, 1});
  auto* b = unit("Scorpion1", {2, 1});
  host::standin::EffectPlayer(w, board()).play(*fx.as<host::SkillEffect>());
  EXPECT_TRUE(a->acid && b->acid);
  // The coating costs no health, and each entry of the effect is hidden.
  EXPECT_EQ(a->health, a->max_health);
  for (const auto& e : fx.as<host::SkillEffect>()->effect) EXPECT_TRUE(e.damage.bHide);
}

// ---- Civilians ------------------------------------------------------------------

struct TruckCase {
  // The tiles of the "satellite" zone, from which the mission takes the places for its trucks.
  std::vector<Point> zone;
  // Trucks on the board after StartMission, which can be fewer than the two the mission wants.
  int placed;
  int lost;  // trucks killed of those placed
  // The line is in the form of line_texts, the result in that of completed, and the status is the
  // script's own word for the outcome.
  const char* line;
  const char* result;
  const char* status;
};

class CiviliansEnd : public EditionAcidSand, public ::testing::WithParamInterface<TruckCase> {};

// Kills the first c.lost trucks and checks four views of the outcome. With two placed and one
// killed, CountTanks gives 1, the line shows 1 with lost1, the result is 1/2 and the status
// "Partial".
TEST_P(CiviliansEnd, TheTrucksThatStandAreCountedShownAndJudged) {
  const TruckCase& c = GetParam();
  // The zone must be there before StartMission, which places the trucks.
  board().set_zone("satellite", c.zone);
  TableRef m = make("Mission_Civilians");
  op(m, "StartMission");
  std::vector<int> trucks = ids(m, "Trucks");
  // An assertion and not an expectation, because the loop below indexes the trucks by this count.
  ASSERT_EQ(static_cast<int>(trucks.size()), c.placed);
  for (int id : trucks) EXPECT_EQ(board().unit(id)->type, "VIP_Truck");
  for (int i = 0; i < c.lost; ++i) kill(trucks[static_cast<size_t>(i)]);
  EXPECT_EQ(op(m, "CountTanks").integer(), c.placed - c.lost);
  EXPECT_EQ(line_texts(m), std::vector<std::string>{c.line});
  EXPECT_EQ(completed(m), std::vector<std::string>{c.result});
  EXPECT_EQ(op(m, "GetCompletedStatus").to_string(), c.status);
}

// The two tiles are 8 steps apart, so both trucks find room.
const std::vector<Point> kRoomy{{1, 1}, {5, 5}};
// The tiles touch, so once one truck is placed the other tile is not valid for the second.
const std::vector<Point> kCramped{{1, 1}, {2, 1}};
// Losses count against the two trucks wanted, not against those placed: one placed and none killed
// still reads lost1 and 1/2. The line turns to status 2 only in the cases where no truck is left.
INSTANTIATE_TEST_SUITE_P(
    Trucks, CiviliansEnd,
    ::testing::Values(
        TruckCase{kRoomy, 2, 0, "Mission_Civilians_Obj_InGame 2 s0 v2 lost0", "Mission_Civilians_Obj 2/2", "Success"},
        TruckCase{kRoomy, 2, 1, "Mission_Civilians_Obj_InGame 1 s0 v2 lost1", "Mission_Civilians_Obj_Damaged 1/2",
                  "Partial"},
        TruckCase{kRoomy, 2, 2, "Mission_Civilians_Obj_InGame 0 s2 v2 lost2", "Mission_Civilians_Obj 0/2", "Failure"},
        // Room for one: the truck placed is kept and counted, the other is lost.
        TruckCase{kCramped, 1, 0, "Mission_Civilians_Obj_InGame 1 s0 v2 lost1", "Mission_Civilians_Obj_Damaged 1/2",
                  "Partial"},
        // Fewer zone tiles than Count: no truck at all.
        TruckCase{{{3, 3}}, 0, 0, "Mission_Civilians_Obj_InGame 0 s2 v2 lost2", "Mission_Civilians_Obj 0/2",
                  "Failure"}));

// The voice event carries the id of the truck that was placed. With an empty zone there is no
// speaker, and the event is left out altogether.
TEST_F(EditionAcidSand, TheFirstTruckPlacedSpeaksAndNoTruckMeansNoVoice) {
  record_speakers();
  board().set_zone("satellite", kCramped);
  TableRef m = make("Mission_Civilians");
  op(m, "StartMission");
  EXPECT_TRUE(logged("DEFEND MISSION: ERROR NO VALID SECOND SPACE"));
  std::vector<int> trucks = ids(m, "Trucks");
  ASSERT_EQ(trucks.size(), 1u);
  phase(1, host::TEAM_PLAYER);
  op(m, "NextTurn");
  EXPECT_EQ(voices, std::vector<std::string>{"Mission_Civilians_Start #" + std::to_string(trucks[0])});

  // Emptied by hand, so the truck's line from the first battle cannot be taken for one of the
  // second.
  voices.clear();
  new_battle();
  board().set_zone("satellite", {});
  TableRef none = make("Mission_Civilians");
  op(none, "StartMission");
  phase(1, host::TEAM_PLAYER);
  op(none, "NextTurn");
  EXPECT_TRUE(voices.empty());
}

TEST_F(EditionAcidSand, TheTruckDrivesThreeTilesAlongItsPathTwiceABattle) {
  // The M is a mountain on (3,2), directly between the truck on (2,2) and the tile (4,2).
  layout({"........",
          "........",
          "...M....",
          "........"});
  auto* truck = unit("VIP_Truck", {2, 2});
  // The truck has no movement of its own; it drives by using VIP_Truck_Move as a weapon.
  EXPECT_EQ(truck->GetMoveSpeed(), 0);
  std::vector<Point> area = area_of_skill("VIP_Truck_Move", truck);
  EXPECT_EQ(area, board().GetReachable({2, 2}, 3, truck->GetPathProf()));
  // (4,1) is 2 steps in x and 1 in y away, just within three. (4,2) would be 2 in a straight line,
  // but the way round goes (2,1), (3,1), (4,1), (4,2) and takes four.
  EXPECT_NE(std::find(area.begin(), area.end(), Point(4, 1)), area.end());
  EXPECT_EQ(std::find(area.begin(), area.end(), Point(4, 2)), area.end());  // four moves round the mountain
  EXPECT_EQ(std::find(area.begin(), area.end(), Point(3, 2)), area.end());

  ASSERT_TRUE(truck->FireWeapon(w, {4, 1}, 1));
  EXPECT_EQ(truck->space, Point(4, 1));
  ASSERT_TRUE(truck->FireWeapon(w, {4, 4}, 1));
  EXPECT_EQ(truck->space, Point(4, 4));
  // (4,5) is one step away and free, so range cannot be the reason for the refusal.
  EXPECT_FALSE(truck->FireWeapon(w, {4, 5}, 1));  // both uses spent
  EXPECT_EQ(truck->space, Point(4, 4));
}

// ---- Missiles -------------------------------------------------------------------

TEST_F(EditionAcidSand, TheBatteryStandsOnTheDisposalZoneWithoutAcid) {
  // A zone of one tile fixes where the battery stands, and the acid is put there first so that its
  // removal can be seen.
  board().set_zone("disposal", {{3, 3}});
  board().set_acid({3, 3});
  TableRef m = make("Mission_Missiles");
  op(m, "StartMission");
  const int id = m->get("DisposalId").integer();
  ASSERT_NE(board().unit(id), nullptr);
  EXPECT_EQ(board().unit(id)->space, Point(3, 3));
  EXPECT_EQ(board().unit(id)->type, "Missile_Unit");
  EXPECT_FALSE(board().IsAcid({3, 3}));
  // The number the shot counts in the tests below start from.
  EXPECT_EQ(board().unit(id)->GetShotsRemaining(w), 4);
}

struct ShotCase {
  // Shots from weapon 1, the shields, and from weapon 2, the damage. The battery has four in all,
  // so no case may ask for more.
  int shield_shots, damage_shots;
  const char* line;
  const char* result;
};

class MissilesEnd : public EditionAcidSand, public ::testing::WithParamInterface<ShotCase> {};

// The line shows the shots of both weapons added together, so shields count as much as damage.
TEST_P(MissilesEnd, ShotsFiredDecideTheLineAndTheResult) {
  const ShotCase& c = GetParam();
  board().set_zone("disposal", {{3, 3}});
  TableRef m = make("Mission_Missiles");
  op(m, "StartMission");
  host::standin::Unit* battery = board().unit(m->get("DisposalId").integer());
  unit("Scorpion1", {6, 6});
  // A refused shot ends the test at once, since the counts expected below would mean nothing after
  // it.
  for (int i = 0; i < c.shield_shots; ++i) ASSERT_TRUE(battery->FireWeapon(w, {6, 6}, 1));
  for (int i = 0; i < c.damage_shots; ++i) ASSERT_TRUE(battery->FireWeapon(w, {6, 6}, 2));
  EXPECT_EQ(line_texts(m), std::vector<std::string>{c.line});
  EXPECT_EQ(completed(m), std::vector<std::string>{c.result});
}

// In these cases the first number of the result is the total halved and rounded down: 1 shot gives
// 0/2, 2 and 3 give 1/2, 4 give 2/2. Only four shots turn the line to status 1 and drop the
// PostGame ending.
INSTANTIATE_TEST_SUITE_P(
    Shots, MissilesEnd,
    ::testing::Values(ShotCase{0, 1, "Mission_Missiles_Obj_InGame 1 s0 v2 lost0", "Mission_Missiles_Obj_PostGame 0/2"},
                      ShotCase{2, 1, "Mission_Missiles_Obj_InGame 3 s0 v2 lost0", "Mission_Missiles_Obj_PostGame 1/2"},
                      ShotCase{1, 1, "Mission_Missiles_Obj_InGame 2 s0 v2 lost0", "Mission_Missiles_Obj_PostGame 1/2"},
                      ShotCase{2, 2, "Mission_Missiles_Obj_InGame 4 s1 v2 lost0", "Mission_Missiles_Obj 2/2"}));

// Each shot names (6,6) but reaches units all over the board, whichever side they are on.
TEST_F(EditionAcidSand, TheBarragesHitEveryOtherUnitOfBothSidesButNeverTheBattery) {
  auto* battery = unit("Missile_Unit", {3, 3});
  auto* mech = battle_->add_mech("PunchMech", {1, 1});
  auto* truck = unit("VIP_Truck", {5, 1});
  auto* vek = unit("Scorpion1", {6, 6});
  ASSERT_TRUE(battery->FireWeapon(w, {6, 6}, 1));  // the shields
  EXPECT_TRUE(mech->shield && truck->shield && vek->shield);
  EXPECT_FALSE(battery->shield);
  // The shields of the first barrage are taken off so that the damage of the second shows up in
  // health.
  for (auto* u : {mech, truck, vek}) u->shield = false;

  ASSERT_TRUE(battery->FireWeapon(w, {6, 6}, 2));
  EXPECT_EQ(mech->health, mech->max_health - 1);
  // The same barrage that costs the mech and the Vek one health each is enough to destroy a truck.
  EXPECT_TRUE(truck->dead);
  EXPECT_EQ(vek->health, vek->max_health - 1);
  EXPECT_EQ(battery->health, battery->max_health);
  // Both weapons draw on one supply: 4 less one shot of each leaves 2.
  EXPECT_EQ(battery->GetShotsRemaining(w), 2);
}

TEST_F(EditionAcidSand, ShotsFiredStayCountedAfterTheBatteryIsDestroyedAndTheLineNeverFails) {
  board().set_zone("disposal", {{3, 3}});
  TableRef m = make("Mission_Missiles");
  op(m, "StartMission");
  const int id = m->get("DisposalId").integer();
  unit("Scorpion1", {6, 6});
  ASSERT_TRUE(board().unit(id)->FireWeapon(w, {6, 6}, 2));
  ASSERT_TRUE(board().unit(id)->FireWeapon(w, {6, 6}, 2));
  // Rebuilds the lines while the battery still stands, so the mission has seen both shots before
  // the unit is gone. The returned lines are not needed.
  lines(m);
  kill(id);
  // Two shots stay on the line, and its status is 0 and not 2 although no more can be fired.
  EXPECT_EQ(line_texts(m), std::vector<std::string>{"Mission_Missiles_Obj_InGame 2 s0 v2 lost0"});
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_Missiles_Obj_PostGame 1/2"});
}

// ---- Nano storm -----------------------------------------------------------------

TEST_F(EditionAcidSand, TheNanoStormBurnsItsSquareWithAcidAndSparesTheBuildingsAroundItsCentre) {
  // The building is one of the nine tiles around the centre (3,5), and the Vek on (2,6) is at a
  // corner of the same square.
  board().set_building({3, 4}, 2);
  host::standin::Unit* vek = unit("Scorpion1", {2, 6});
  TableRef m = make("Mission_NanoStorm");
  // Snow is set over the whole board first, so level 0 after BaseStart shows that the mission
  // clears weather it finds.
  board().SetWeather(2, host::RAIN_SNOW, {0, 0}, {8, 8}, -1);
  op(m, "BaseStart");
  EXPECT_EQ(board().flow().weather.level, 0);
  TableRef h(m->get("LiveEnvironment").table());
  ASSERT_TRUE(h);
  EXPECT_EQ(h->base(), w.global_table("Env_NanoStorm"));
  host_->queue_int(1);  // the centre (3,5)
  op(h, "Plan");
  EXPECT_EQ(h->get("LastLoc"), Value(Point(3, 5)));
  mark(h);
  // The square runs from (2,4) to (4,6), nine tiles; without the building that makes eight marks.
  EXPECT_EQ(marked().size(), 8u);
  EXPECT_EQ(mark_at({3, 4}), nullptr);
  op(h, "ApplyEffect");
  ASSERT_EQ(board().pending_effects().size(), 1u);
  // Point(2,4) is the corner of the square, the centre less one each way, and Point(3,3) is its
  // size.
  EXPECT_EQ(board().pending_effects()[0]->effect.index(1)->text, "Board:SetWeather(5,2,Point(2,4),Point(3,3),2)");
  play();
  EXPECT_TRUE(vek->acid);
  EXPECT_FALSE(vek->frozen);
  EXPECT_EQ(vek->health, vek->max_health - 1);
  // The building was given 2 health and keeps it, while the units and open ground of the square
  // are hit.
  EXPECT_EQ(board().tile({3, 4})->health, 2);
  EXPECT_TRUE(board().IsAcid({4, 6}));
}

// ---- Terratide ------------------------------------------------------------------

TEST_F(EditionAcidSand, TheSmokeTideRisesARowEachTurnFromASmokedBottomRow) {
  // Seven rows are given and the building is on (2,6), one row above the bottom row y = 7 that
  // BaseStart fills with smoke.
  layout({"........", "........", "........", "........", "........", "........", "..B....."});
  TableRef m = make("Mission_Terratide");
  op(m, "BaseStart");
  for (int x = 0; x < 8; ++x) EXPECT_TRUE(board().IsSmoke({x, 7})) << x;
  TableRef h(m->get("LiveEnvironment").table());
  ASSERT_TRUE(h);
  EXPECT_EQ(h->base(), w.global_table("Env_Terratide"));
  mark(h);
  // Row 6 has eight tiles, less the one with the building.
  EXPECT_EQ(marked().size(), 7u);
  EXPECT_EQ(mark_at({2, 6}), nullptr);  // a building is not marked
  ASSERT_NE(mark_at({0, 6}), nullptr);
  EXPECT_EQ(mark_at({0, 6})->tooltip, "terratide");
  EXPECT_EQ(mark_at({0, 6})->image, "varnel/combat/tile_icon/tile_terratide.png");
  auto* vek = unit("Scorpion1", {5, 6});
  op(h, "ApplyEffect");
  play();
  // The mark and the effect differ: the building's tile is not marked but gets smoke all the same.
  for (int x = 0; x < 8; ++x) EXPECT_TRUE(board().IsSmoke({x, 6})) << x;  // the building's tile too
  EXPECT_FALSE(vek->dead);
  EXPECT_EQ(vek->health, vek->max_health);
  EXPECT_TRUE(board().IsBuilding({2, 6}));

  op(m, "PlanEnvironment");
  // Index 2 stands for row 5, two above the bottom row. No building is in that row, so all eight
  // tiles are marked.
  EXPECT_EQ(h->get("Index"), Value(2));
  mark(h);
  EXPECT_EQ(marked().size(), 8u);
  EXPECT_NE(mark_at({0, 5}), nullptr);
  EXPECT_EQ(op(m, "GetTurnLimit"), Value(3));
}

// ---- Trapped buildings ----------------------------------------------------------

TEST_F(EditionAcidSand, TwoRiggedBuildingsStandApartWhenTheBoardAllowsIt) {
  layout({"........",
          ".BB.....",
          "........",
          "........",
          "........",
          ".....B.."});
  TableRef m = make("Mission_Trapped");
  // Each draw is an index into the buildings still left, so 0 three times works through the list:
  // (1,1) is taken, (2,1) touches it and is dropped, and (5,5) is next.
  host_->queue_int(0);  // (1,1)
  host_->queue_int(0);  // (2,1), beside it: drawn again
  host_->queue_int(0);  // (5,5)
  op(m, "StartMission");
  std::vector<int> rigged = of_type("Trapped_Building");
  ASSERT_EQ(rigged.size(), 2u);
  // Collected in a set, so the order in which the units were created does not matter.
  std::set<std::pair<int, int>> at;
  for (int id : rigged) at.insert({board().unit(id)->space.x, board().unit(id)->space.y});
  EXPECT_EQ(at, (std::set<std::pair<int, int>>{{1, 1}, {5, 5}}));
  EXPECT_TRUE(board().IsBuilding({2, 1}));
  EXPECT_FALSE(board().IsBuilding({1, 1}));
}

// A lone building gives one rigged unit. With a touching pair the second is taken although it is
// adjacent, because nothing else is left. With none the mission logs it and still places one.
TEST_F(EditionAcidSand, FewBuildingsGiveOneOrAnAdjacentPairAndNoneStillOneRiggedBuilding) {
  struct Case {
    std::vector<std::string_view> rows;
    size_t rigged;
    const char* log;
  } cases[] = {{{"........", ".B......"}, 1, ""},
               {{"........", ".BB....."}, 2, ""},  // the last tile left is taken, adjacent or not
               {{"........"}, 1, "Mission_Trapped: no building to replace"}};
  for (const Case& c : cases) {
    // Each case gets its own battle and an empty log, so units and messages of the case before
    // cannot count for this one.
    new_battle();
    w.clear_log();
    battle_->layout(std::span<const std::string_view>(c.rows));
    TableRef m = make("Mission_Trapped");
    op(m, "StartMission");
    EXPECT_EQ(of_type("Trapped_Building").size(), c.rigged) << c.rows.size();
    if (*c.log) { EXPECT_TRUE(logged(c.log)); }
  }
}

TEST_F(EditionAcidSand, TheBlastKillsTheRiggedBuildingAndItsNeighboursThatAreNoBuildings) {
  // The four buildings enclose (2,2) on every side, which leaves the rigged building's own tile as
  // the whole area.
  layout({"........",
          "..B.....",
          ".B.B....",
          "..B.....",
          "........",
          "........",
          "........",
          "........"});
  auto* boxed = unit("Trapped_Building", {2, 2});
  EXPECT_EQ(area_of_skill("Trapped_Explode", boxed), (std::vector<Point>{{2, 2}}));
  host::SkillEffect* fx = effect_of_skill("Trapped_Explode", boxed, {2, 2});
  ASSERT_NE(fx, nullptr);
  // Played with the building's own id as the owner, as it sets off its own blast.
  host::standin::EffectPlayer(w, board()).play(*fx, boxed->id);
  EXPECT_TRUE(boxed->dead);
  for (Point p : {Point(2, 1), Point(1, 2), Point(3, 2), Point(2, 3)}) EXPECT_TRUE(board().IsBuilding(p)) << p.GetString();

  // In a corner the area keeps the tiles off the board; the blast there
  // changes nothing, and the neighbours on the board die.
  auto* corner = unit("Trapped_Building", {0, 7});
  auto* vek = unit("Scorpion1", {1, 7});
  auto* mech = battle_->add_mech("PunchMech", {0, 6});
  // The neighbours come in the order up, right, down, left, with the unit's own tile last. (0,8)
  // and (-1,7) are off the board, so code that uses this area must cope with such points.
  EXPECT_EQ(area_of_skill("Trapped_Explode", corner),
            (std::vector<Point>{{0, 6}, {1, 7}, {0, 8}, {-1, 7}, {0, 7}}));
  fx = effect_of_skill("Trapped_Explode", corner, {1, 7});
  ASSERT_NE(fx, nullptr);
  host::standin::EffectPlayer(w, board()).play(*fx, corner->id);
  EXPECT_TRUE(corner->dead);
  EXPECT_TRUE(vek->dead);
  EXPECT_TRUE(mech->dead || mech->health < mech->max_health);
}

// ---- Wind -----------------------------------------------------------------------

TEST_F(EditionAcidSand, TheNextGustAvoidsTheLastGustsColumnsAndColumnsZeroSixAndSeven) {
  // Gathers the columns drawn over all seeds. Each draw is checked against 1, 3 and 5, and the set
  // at the end shows that each of the three does get drawn.
  std::set<int> used;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    new_battle(seed);
    TableRef h = hazard("Env_RandomWind");
    // Columns 2 and 4 are given as the last gust, which leaves 1, 3 and 5 of the columns 1 to 5.
    h->set("LastIndices", list_of({2, 4}));
    EXPECT_FALSE(op(h, "Plan").truthy());
    std::vector<int> cols = ids(h, "Indices");
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_NE(cols[0], cols[1]);
    for (int c : cols) {
      EXPECT_TRUE(c == 1 || c == 3 || c == 5) << c;
      used.insert(c);
    }
    const int dir = h->get("WindDir").integer();
    EXPECT_TRUE(dir == host::DIR_UP || dir == host::DIR_DOWN);
  }
  EXPECT_EQ(used, (std::set<int>{1, 3, 5}));
}

// The free columns are 1 to 5 without those of the last gust: after 1, 2, 3, 4 only 5 is left, and
// after all five none. Plan must then settle for fewer than two and log it, not go on drawing.
TEST_F(EditionAcidSand, ASavedLastGustOverMostColumnsPlansWhatIsLeftAndEnds) {
  struct Case {
    std::vector<int> last;
    std::vector<int> planned;
  } cases[] = {{{1, 2, 3, 4}, {5}}, {{1, 2, 3, 4, 5}, {}}, {{5, 2, 4, 1}, {3}}};
  for (const Case& c : cases) {
    w.clear_log();
    TableRef h = hazard("Env_RandomWind");
    TableRef last = core::new_table();
    for (int x : c.last) last->push(Value(x));
    h->set("LastIndices", Value(last));
    EXPECT_FALSE(op(h, "Plan").truthy());
    EXPECT_EQ(ids(h, "Indices"), c.planned);
    EXPECT_TRUE(logged("columns are free of the last gust"));
  }
  // With nothing planned the gust does nothing.
  TableRef h = hazard("Env_RandomWind");
  // All five usable columns are blocked, so the plan is empty; marking and applying it must work
  // and leave no effect waiting.
  h->set("LastIndices", list_of({1, 2, 3, 4, 5}));
  op(h, "Plan");
  mark(h);
  EXPECT_TRUE(marked().empty());
  EXPECT_FALSE(op(h, "ApplyEffect").truthy());
  EXPECT_TRUE(board().pending_effects().empty());
}

// BaseStart has made the live environment but Plan has not run, so there are no columns yet. The
// host may still ask for the effect, and applying it must add nothing.
TEST_F(EditionAcidSand, BeforeItsFirstPlanTheWindIsAnEffectThatDoesNothing) {
  TableRef m = make("Mission_Wind");
  op(m, "BaseStart");
  TableRef h(m->get("LiveEnvironment").table());
  ASSERT_TRUE(h);
  EXPECT_EQ(h->base(), w.global_table("Env_RandomWind"));
  EXPECT_TRUE(op(m, "IsEnvironmentEffect").truthy());
  EXPECT_FALSE(op(m, "ApplyEnvironmentEffect").truthy());
  EXPECT_TRUE(board().pending_effects().empty());
}

TEST_F(EditionAcidSand, AGustPushesTheUnitNearestItsLeadingEdgeFirst) {
  for (int dir : {host::DIR_UP, host::DIR_DOWN}) {
    SCOPED_TRACE(dir);
    new_battle();
    // Blowing up, the units stand on rows 1 and 2 and each moves by -1, to 0 and 1. Blowing down,
    // they stand on 6 and 5 and move by 1, to 7 and 6.
    const int lead = dir == host::DIR_UP ? 1 : 6, back = dir == host::DIR_UP ? 2 : 5, step = dir == host::DIR_UP ? -1 : 1;
    auto* front = unit("Scorpion1", {2, lead});
    auto* behind = unit("Scorpion1", {2, back});
    // Column 3 lies between the two blown columns, so this unit must neither move nor cause a
    // pause.
    auto* elsewhere = unit("Scorpion1", {3, 3});
    TableRef h = hazard("Env_RandomWind");
    // Columns and direction are set by hand in place of Plan, so the expected tiles are fixed.
    h->set("Indices", list_of({2, 4}));
    h->set("WindDir", Value(dir));
    mark(h);
    // Two columns of eight tiles each.
    EXPECT_EQ(marked().size(), 16u);
    ASSERT_NE(mark_at({4, 0}), nullptr);
    EXPECT_EQ(mark_at({4, 0})->tooltip, "wind");
    EXPECT_EQ(mark_at({4, 0})->image, std::string("varnel/combat/tile_icon/tile_wind_") +
                                          (dir == host::DIR_UP ? "up" : "down") + ".png");
    EXPECT_FALSE(op(h, "ApplyEffect").truthy());
    ASSERT_EQ(board().pending_effects().size(), 1u);
    const auto& fx = *board().pending_effects()[0];
    EXPECT_EQ(fx.iOwner, host::ENV_EFFECT);
    // Rows from the leading edge, column 2 then column 4; a pause only
    // after a row that held a unit.
    std::vector<std::string> entries;
    for (const auto& e : fx.effect)
      if (e.kind == host::EventKind::Damage)
        entries.push_back(e.tile().GetString() + (e.damage.fDelay > 0 ? " wait" : ""));
    ASSERT_EQ(entries.size(), 16u);
    const int first_row = dir == host::DIR_UP ? 0 : 7;
    EXPECT_EQ(entries[0], Point(2, first_row).GetString());
    EXPECT_EQ(entries[1], Point(4, first_row).GetString());
    // The front unit is one row in from the edge in both directions, |1 - 0| or |6 - 7|. With two
    // entries a row, index 1 * 2 + 1 = 3 is column 4 of that row, the last entry, which carries
    // the pause.
    const size_t lead_row = static_cast<size_t>(std::abs(lead - first_row));
    EXPECT_EQ(entries[lead_row * 2 + 1], Point(4, lead).GetString() + " wait");
    // One pause for the front unit's row and one for the row behind it; the unit in column 3 adds
    // none.
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const std::string& s) { return s.ends_with("wait"); }), 2);
    play();
    // Both moved one tile; had the one behind gone first, they would have bumped.
    EXPECT_EQ(front->space, Point(2, lead + step));
    EXPECT_EQ(behind->space, Point(2, back + step));
    EXPECT_EQ(front->health, front->max_health);
    EXPECT_EQ(behind->health, behind->max_health);
    EXPECT_EQ(elsewhere->space, Point(3, 3));
    // Applying the gust moves its columns to LastIndices, where the next Plan avoids them, and
    // empties Indices, so nothing stays marked.
    EXPECT_EQ(ids(h, "LastIndices"), (std::vector<int>{2, 4}));
    EXPECT_TRUE(ids(h, "Indices").empty());
    mark(h);
    EXPECT_TRUE(marked().empty());
  }
}

TEST_F(EditionAcidSand, AReloadedGustGoesOnFromItsSavedColumnsAndDirection) {
  // A plain table with no base, like one read from a save. ReloadMissions has to give it the base
  // Env_RandomWind before its methods can be called.
  TableRef env = core::new_table();
  env->set("Indices", list_of({3, 5}));
  env->set("LastIndices", list_of({1, 2}));
  env->set("WindDir", Value(host::DIR_UP));
  TableRef saved = core::new_table();
  saved->set("ID", Value("Mission_Wind"));
  saved->set("Environment", Value("Env_RandomWind"));
  saved->set("LiveEnvironment", Value(env));
  w.call(w.global("ReloadMissions"), {list_of({Value(saved)})});
  TableRef h(saved->get("LiveEnvironment").table());
  ASSERT_TRUE(h);
  EXPECT_EQ(h->base(), w.global_table("Env_RandomWind"));
  mark(h);
  EXPECT_EQ(marked().size(), 16u);
  ASSERT_NE(mark_at({5, 7}), nullptr);
  EXPECT_EQ(mark_at({5, 7})->image, "varnel/combat/tile_icon/tile_wind_up.png");
  auto* vek = unit("Scorpion1", {3, 4});
  op(h, "ApplyEffect");
  play();
  EXPECT_EQ(vek->space, Point(3, 3));
  // The gust just played replaces the saved 1 and 2, so the next plan may use 1, 2 and 4 but not 3
  // or 5.
  EXPECT_EQ(ids(h, "LastIndices"), (std::vector<int>{3, 5}));
  op(h, "Plan");
  for (int c : ids(h, "Indices")) EXPECT_TRUE(c == 1 || c == 2 || c == 4) << c;
}

// The name Mission_Wind must lead to the record based on Mission_Infinite, which has no objective
// of its own.
TEST_F(EditionAcidSand, TheEditionWindMissionTakesTheNameOverFromTheCriticalBuildingOne) {
  const core::Table* wind = w.global_table("Mission_Wind");
  ASSERT_NE(wind, nullptr);
  EXPECT_EQ(wind->base(), w.global_table("Mission_Infinite"));
  EXPECT_EQ(wind->get("Environment"), Value("Env_RandomWind"));
  TableRef m = make("Mission_Wind");
  EXPECT_TRUE(completed(m).empty());
  // A missing Objectives table and an empty one both count as none.
  EXPECT_EQ(m->get("Objectives").table() ? m->get("Objectives").table()->length() : 0, 0);
}

// ---- The island generator and whole missions -------------------------------------

TEST_F(EditionAcidSand, IslandsDrawTheseMissionsOnlyWhileNewMissionsAreOn) {
  const std::set<std::string> ours{"Mission_AcidStorm", "Mission_Civilians", "Mission_Missiles", "Mission_Terratide",
                                   "Mission_Trapped",   "Mission_Wind",      "Mission_NanoStorm"};
  for (bool on : {true, false}) {
    host_->settings.new_missions = on;
    std::set<std::string> seen;
    for (uint64_t seed = 1; seed <= 25; ++seed) {
      // Reseeded before the new game, so each round draws from its own random sequence.
      host_->reseed(seed);
      w.call(w.global("startNewGame"), {});
      // Missions are collected from these two islands, and the list is read again after each call
      // of createIncidents.
      for (auto [corp, island] : {std::pair{"Corp_Desert", 1}, std::pair{"Corp_Factory", 3}}) {
        w.call(w.global("createIncidents"), {Value(corp), Value(island)});
        const core::Table* ms = w.global_table("GAME")->get("Missions").table();
        ASSERT_NE(ms, nullptr);
        for (const Value& mv : ms->list()) {
          std::string id(mv.table()->get("ID").text());
          // Other missions drawn for the islands are of no interest here.
          if (!ours.count(id)) continue;
          seen.insert(id);
          // Made from the class itself, not from the base a missing class gives.
          EXPECT_EQ(mv.table()->base(), w.global_table(id)) << id;
        }
      }
    }
    if (on) {
      std::set<std::string> pooled = ours;
      // Mission_NanoStorm is not expected from the generator. It stays in ours, so if it were
      // drawn the comparison would fail.
      pooled.erase("Mission_NanoStorm");
      EXPECT_EQ(seen, pooled);
    } else {
      // The message is built only when the check fails, so begin() is not read from an empty set.
      EXPECT_TRUE(seen.empty()) << *seen.begin();
    }
  }
}

TEST_F(EditionAcidSand, EveryMissionPlaysToItsEnd) {
  // Lists all seven missions by hand. Mission_NanoStorm is among them although the islands do not
  // draw it, so this is what gets it played whole.
  const WholeCase cases[] = {{"Mission_AcidStorm", "Mission_AcidStorm_Obj"},
               {"Mission_Civilians", "Mission_Civilians_Obj_InGame"},
               {"Mission_Missiles", "Mission_Missiles_Obj_InGame"},
               {"Mission_NanoStorm", "objectives:"},
               {"Mission_Terratide", "objectives:"},
               {"Mission_Trapped", "Trapped_Building"},
               {"Mission_Wind", "objectives:"}};
  expect_each_plays_to_its_end(cases, 2);
}

}  // namespace
}  // namespace rules::testing
