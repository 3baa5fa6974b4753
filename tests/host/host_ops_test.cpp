// The host operations that missions, bosses and edition weapons call: each
// one by name from an effect script and as typed C++, and what the board,
// unit or game reads after.
#include <functional>
#include <set>

#include "host/board.h"
#include "host/game.h"
#include "host/object_binding.h"
#include "host/standin/script_reader.h"
#include "host/unit.h"
#include "host/voice_values.h"
#include "tests/support/board_fixture.h"

namespace rules::testing {
namespace {

using host::standin::Unit;

// Runs a table of small cases, each in two routes through the same host call, and holds both
// routes to the same expected state. The fixture registers two unit types, Scene builds a new
// battle from them for each pass, and an OpCase row carries the script text, the C++ call and the
// check. The one test loops over the rows, prepares the few that need more than the common scene,
// runs one route and then the check. The names it met are afterwards compared with a hand-kept
// list, and that list with the script tables, so a row, the list and a binding have to change
// together.
class HostOps : public BoardTest {
 protected:
  // Both types are registered here because Scene adds its units by type name, so the names must be
  // known before a Scene is built.
  HostOps() {
    // Cases lean on these numbers: with 3 health, damage 3 is deadly and damage 2 is not, and
    // GetBaseMove expects 3. The enemy team matters too, since SetMech and SetTeam are checked by
    // the unit ending up on the player's team.
    pawn_type("OpsWalker", {{"Health", 3}, {"MoveSpeed", 3}, {"DefaultTeam", host::TEAM_ENEMY}});
    // The Gunner carries two skills so that FireWeapon and GetShotsRemaining have weapons to work
    // on. No name is given, and the GetMechName case expects "Unnamed Pawn" for it.
    pawn_type("OpsGunner", {{"Health", 3},
                            {"MoveSpeed", 3},
                            {"DefaultTeam", host::TEAM_PLAYER},
                            {"SkillList", core::Value(core::TableRef(new core::Table{"Prime_Punchmech", "Brute_Bombrun"}))}});
  }


 public:
  // A fresh battle: a Walker at (1,1), a Gunner mech at (3,3), a building
  // at (5,5), a mountain at (5,6), water at (6,6).
  struct Scene {
    // The world belongs to the fixture and is used again by each Scene, while the battle, its
    // board and its game are new each time.
    explicit Scene(core::World& w) : battle(w) {
      battle.begin();
      walker = battle.add("OpsWalker", {1, 1});
      // The id is copied at once because the cases that take the Walker off the board can't read
      // it from the unit afterwards.
      walker_id = walker->id;
      // The Gunner is the only mech in the scene, and several cases depend on that:
      // Game:GetPawn(0) and GetRandomVoice must both give the Gunner, and GetAnotherVoice(0,-1)
      // must find nobody. Adding a second mech here would upset them.
      gunner = battle.add_mech("OpsGunner", {3, 3});
      // ClearSpace, IsCrackable and AddShield all aim at this building, so moving it means
      // changing those rows.
      battle.board().set_building({5, 5}, 2);
      battle.board().set_mountain({5, 6});
      battle.board().SetTerrain({6, 6}, host::TERRAIN_WATER);
    }
    // Pairs with begin() in the constructor, so one pass's battle has ended before the next Scene
    // begins another in the same world.
    ~Scene() { battle.end(); }
    host::standin::Board& board() { return battle.board(); }
    host::standin::Game& game() { return battle.game(); }
    host::standin::Battle battle;
    // A plain pointer that is good only while the Walker stays on the board. After RemovePawn or
    // FlyAway a check must go by walker_id instead.
    Unit* walker = nullptr;
    int walker_id = -1;
    Unit* gunner = nullptr;
  };

 protected:
  // The operation by name, as scripts reach it.
  core::Value by_name(const core::Value& self, const char* op, std::initializer_list<core::Value> args = {}) {
    return w.method(self, core::Str::intern(op), args);
  }
};

// One row of the table. It stands outside the fixture and names HostOps::Scene, which is why Scene
// is in a public section.
struct OpCase {
  // The operation's name, optionally followed by a space and a note, as in "SetAcid (unit)", which
  // tells the row apart from the board's SetAcid. Only the part before the space counts for
  // coverage.
  const char* op;
  const char* script;                           // an effect script that calls it
  // A std::function rather than a plain function pointer, because some rows capture the fixture to
  // reach its world. A query has its expectations in here, since there is no changed state to look
  // at later.
  std::function<void(HostOps::Scene&)> cxx;     // the same call as typed C++
  // Null for pure queries. Their script pass then shows that the call runs and logs nothing, and
  // the value itself is compared in cxx.
  std::function<void(HostOps::Scene&)> check;   // what the next query sees
};

TEST_F(HostOps, EveryOperationByNameAndFromCpp) {
  using S = HostOps::Scene;
  using P = Point;
  // Row order is free, since no pass sees the state another one left. Some typed calls take the
  // world as an extra first argument that the script form doesn't have, as SpawnQueued(w) against
  // Board:SpawnQueued(). A label may be tied to set-up in the loop below, so renaming SpawnQueued
  // or RemoveShield means changing it there as well.
  const OpCase cases[] = {
      // ---- Board ----
      {"RemovePawn", "Board:RemovePawn(Point(1,1))", [](S& s) { s.board().RemovePawn(P{1, 1}); },
       [](S& s) {
         // The unit is freed once taken off: only its id is asked about.
         EXPECT_EQ(s.board().GetPawn(P{1, 1}), nullptr);
         // GetPawn takes a tile or an id. Asking both ways shows the unit is gone from the board
         // altogether and not just from its tile.
         EXPECT_EQ(s.board().GetPawn(s.walker_id), nullptr);
         // Taking a unit off must not count as a kill, or missions that count dead enemies would
         // be credited for it.
         EXPECT_EQ(s.game().GetEventCount(host::EVENT_ENEMY_KILLED), 0) << "no death";
       }},
      {"ClearSpace", "Board:ClearSpace(Point(5,5))", [](S& s) { s.board().ClearSpace({5, 5}); },
       [](S& s) { EXPECT_EQ(s.board().GetTerrain({5, 5}), host::TERRAIN_ROAD); }},
      {"SetAcid", "Board:SetAcid(Point(1,1),true)", [](S& s) { s.board().SetAcid({1, 1}, true); },
       [](S& s) {
         // The Walker stands on (1,1), so one board call has to show up both on the tile and on
         // the unit there.
         EXPECT_TRUE(s.board().IsAcid({1, 1}));
         EXPECT_TRUE(s.walker->IsAcid());
       }},
      {"SetFrozen", "Board:SetFrozen(Point(1,1),true)", [](S& s) { s.board().SetFrozen({1, 1}, true); },
       [](S& s) {
         // The same pairing as for acid. The "SetFrozen (unit)" row goes the other way: it freezes
         // the Walker and reads the tile.
         EXPECT_TRUE(s.board().IsFrozen({1, 1}));
         EXPECT_TRUE(s.walker->IsFrozen());
       }},
      {"SetSmoke", "Board:SetSmoke(Point(2,2),true,true)", [](S& s) { s.board().SetSmoke({2, 2}, true); },
       [](S& s) { EXPECT_TRUE(s.board().IsSmoke({2, 2})); }},
      {"SetWall", "Board:SetWall(true,Point(2,2),DIR_RIGHT)", [](S& s) { s.board().SetWall(true, {2, 2}, host::DIR_RIGHT); },
       [](S& s) {
         // The wall was put on the right side of (2,2) and is asked for from the neighbour (3,2),
         // on its left. A wall lies between two tiles and must be found from either of them.
         EXPECT_TRUE(s.board().IsWall({3, 2}, host::DIR_LEFT, host::PATH_GROUND));
         // The same edge doesn't stop a flyer, so the path kind has to take part in the answer.
         EXPECT_FALSE(s.board().IsWall({3, 2}, host::DIR_LEFT, host::PATH_FLYER));
       }},
      {"IsWall", "Board:IsWall(Point(2,2),DIR_ANY,PATH_GROUND)",
       [](S& s) { EXPECT_FALSE(s.board().IsWall({2, 2}, host::DIR_ANY, host::PATH_GROUND)); }, nullptr},
      {"AddTeleport", "Board:AddTeleport(Point(0,0),Point(7,7))", [](S& s) { s.board().AddTeleport({0, 0}, {7, 7}); },
       [](S& s) { EXPECT_EQ(s.board().GetTeleportPair({7, 7}), (P{0, 0})); }},
      {"SpawnQueued", "Board:SpawnQueued()", [&](S& s) { s.board().SpawnQueued(w); },
       [](S& s) { EXPECT_NE(s.board().GetPawn(P{0, 7}), nullptr); }},
      {"MarkSpaceSimpleColor", "Board:MarkSpaceSimpleColor(Point(2,2),COLOR_YELLOW)",
       [](S& s) { s.board().MarkSpaceSimpleColor({2, 2}, host::COLOR_YELLOW); },
       [](S& s) { EXPECT_EQ(s.board().flow().marks.at({2, 2}).simple_color, host::COLOR_YELLOW); }},
      {"GetCustomTile", "Board:GetCustomTile(Point(2,2))",
       [](S& s) { EXPECT_EQ(s.board().GetCustomTile({2, 2}), ""); }, nullptr},
      {"SetTerrainIcon", "Board:SetTerrainIcon(Point(2,2),\"belt_0\")",
       [](S& s) { s.board().SetTerrainIcon({2, 2}, "belt_0"); },
       [](S& s) { EXPECT_EQ(s.board().GetTerrainIcon({2, 2}), "belt_0"); }},
      {"SetCracked", "Board:SetCracked(Point(2,2),true)", [](S& s) { s.board().SetCracked({2, 2}, true); },
       [](S& s) { EXPECT_TRUE(s.board().IsCracked({2, 2})); }},
      {"IsCracked", "Board:IsCracked(Point(2,2))", [](S& s) { EXPECT_FALSE(s.board().IsCracked({2, 2})); }, nullptr},
      {"IsCrackable", "Board:IsCrackable(Point(5,5))",
       [](S& s) {
         // The building stands on (5,5), which rules out a crack. The plain tile (2,2) is the
         // opposite case.
         EXPECT_FALSE(s.board().IsCrackable({5, 5}));
         EXPECT_TRUE(s.board().IsCrackable({2, 2}));
       },
       nullptr},
      {"SetWeather", "Board:SetWeather(2,RAIN_ACID,Point(0,0),Point(8,8),-1)",
       [](S& s) { s.board().SetWeather(2, host::RAIN_ACID, {0, 0}, {8, 8}, -1); },
       [](S& s) { EXPECT_EQ(s.board().flow().weather.kind, host::RAIN_ACID); }},
      {"StopWeather", "Board:StopWeather()", [](S& s) { s.board().StopWeather(); },
       [](S& s) { EXPECT_EQ(s.board().flow().weather.level, 0); }},
      {"RandomizeTerrain", "Board:RandomizeTerrain(TERRAIN_SAND,12)",
       [&](S& s) { s.board().RandomizeTerrain(w, host::TERRAIN_SAND, 12); },
       [](S& s) {
         // Counts over the whole 8 by 8 board by adding up the true answers. The tiles are drawn
         // at random, so only their number can be checked, not their places.
         int sand = 0;
         for (int x = 0; x < 8; ++x)
           for (int y = 0; y < 8; ++y) sand += s.board().IsTerrain({x, y}, host::TERRAIN_SAND);
         // Scene lays a building, a mountain and water but no sand, so the 12 tiles are the
         // operation's own. Sand added to Scene would shift this count.
         EXPECT_EQ(sand, 12);
       }},
      {"AddShield", "Board:AddShield(Point(5,5))", [](S& s) { s.board().AddShield({5, 5}); },
       [](S& s) { EXPECT_TRUE(s.board().flow().shielded[5 * 8 + 5]); }},
      {"RemoveShield", "Board:RemoveShield(Point(3,3))", [](S& s) { s.board().RemoveShield({3, 3}); },
       [](S& s) { EXPECT_FALSE(s.gunner->IsShield()); }},
      {"SetDangerous", "Board:SetDangerous(Point(2,2))", [](S& s) { s.board().SetDangerous({2, 2}); },
       [](S& s) { EXPECT_TRUE(s.board().IsDangerous({2, 2})); }},
      {"IsEnvironmentDanger", "Board:IsEnvironmentDanger(Point(2,2))",
       [](S& s) { EXPECT_FALSE(s.board().IsEnvironmentDanger({2, 2})); }, nullptr},
      {"IsDeadly", "Board:IsDeadly(SpaceDamage(Point(1,1),3),Pawn)",
       [&](S& s) {
         // One damage record is used for both questions, with only the amount changed between
         // them.
         host::SpaceDamageFields d;
         d.loc = {1, 1};
         d.iDamage = 3;
         // 3 damage against the Walker's 3 health is the exact limit, and it already counts as
         // deadly.
         EXPECT_TRUE(s.board().IsDeadly(w, d, s.gunner));
         d.iDamage = 2;
         // 2 damage would leave 1 health. The first question didn't hurt the Walker, as IsDeadly
         // only foretells the result.
         EXPECT_FALSE(s.board().IsDeadly(w, d, s.gunner));
       },
       nullptr},
      {"AddAlert", "Board:AddAlert(Point(1,1),\"Alert_Test\")", [](S& s) { s.board().AddAlert({1, 1}, "Alert_Test"); },
       [](S& s) { EXPECT_EQ(s.board().flow().trace.back(), "alert Alert_Test at Point(1,1)"); }},
      {"AddAnimation", "Board:AddAnimation(Point(1,1),\"splash\",ANIM_REVERSE)",
       [](S& s) { s.board().AddAnimation({1, 1}, "splash", host::ANIM_REVERSE); },
       [](S& s) { EXPECT_EQ(s.board().flow().trace.back(), "animation splash at Point(1,1) (backwards)"); }},
      {"StartShake", "Board:StartShake(0.5)", [](S& s) { s.board().StartShake(0.5); },
       [](S& s) { EXPECT_EQ(s.board().flow().trace.back(), "the board shakes for 0.5 s"); }},
      {"AddPawn", "Board:AddPawn(\"OpsWalker\")", [&](S& s) { s.board().AddPawn(w, "OpsWalker"); },
       [](S& s) { EXPECT_EQ(s.board().GetPawnCount(host::TEAM_ENEMY), 2); }},
      {"Crack", "Board:Crack(CRACK_TENTACLE)", [&](S& s) { s.board().Crack(w, host::CRACK_TENTACLE); },
       [](S& s) {
         int cracked = 0;
         for (int x = 0; x < 8; ++x)
           for (int y = 0; y < 8; ++y) cracked += s.board().IsCracked({x, y});
         // One tile must be cracked, wherever it lies; the test doesn't tie it to a place.
         EXPECT_EQ(cracked, 1);
       }},
      {"Slide", "Board:Slide(DIR_UP)", [&](S& s) { s.board().Slide(w, host::DIR_UP); },
       [](S& s) { EXPECT_EQ(s.board().flow().slide_dir, host::DIR_UP); }},
      {"StartMechTravel", "Board:StartMechTravel()", [&](S& s) { s.board().StartMechTravel(w); },
       [](S& s) { EXPECT_TRUE(s.board().flow().mech_travel); }},
      // ---- Units ----
      {"SetActive", "Board:GetPawn(Point(1,1)):SetActive(false)", [](S& s) { s.walker->SetActive(false); },
       [](S& s) { EXPECT_FALSE(s.walker->IsActive()); }},
      {"SetMissionCritical", "Board:GetPawn(Point(1,1)):SetMissionCritical(true)",
       [](S& s) { s.walker->SetMissionCritical(true); }, [](S& s) { EXPECT_TRUE(s.walker->IsMissionCritical()); }},
      {"SetPriorityTarget", "Board:GetPawn(Point(1,1)):SetPriorityTarget(Point(1,0))",
       [](S& s) { s.walker->SetPriorityTarget({1, 0}); },
       [](S& s) { EXPECT_EQ(s.walker->GetPriorityTarget(), (P{1, 0})); }},
      {"SetMoveSpeed", "Board:GetPawn(Point(1,1)):SetMoveSpeed(0)", [](S& s) { s.walker->SetMoveSpeed(0); },
       [](S& s) {
         // Both readings start at 3 from the unit type. Setting the speed has to change the
         // current value and the base value together.
         EXPECT_EQ(s.walker->GetMoveSpeed(), 0);
         EXPECT_EQ(s.walker->GetBaseMove(), 0);
       }},
      {"GetBaseMove", "Board:GetPawn(Point(1,1)):GetBaseMove()",
       [](S& s) { EXPECT_EQ(s.walker->GetBaseMove(), 3); }, nullptr},
      {"SetMech", "Board:GetPawn(Point(1,1)):SetMech()", [](S& s) { s.walker->SetMech(); },
       [](S& s) {
         EXPECT_TRUE(s.walker->IsMech());
         // The Walker's type makes it an enemy, so the player team seen here can only come from
         // SetMech.
         EXPECT_EQ(s.walker->GetTeam(), host::TEAM_PLAYER);
       }},
      {"SetTeam", "Board:GetPawn(Point(1,1)):SetTeam(TEAM_PLAYER)", [](S& s) { s.walker->SetTeam(host::TEAM_PLAYER); },
       [](S& s) { EXPECT_EQ(s.board().GetPawnTeam({1, 1}), host::TEAM_PLAYER); }},
      {"SetNeutral", "Board:GetPawn(Point(1,1)):SetNeutral(true)", [](S& s) { s.walker->SetNeutral(true); },
       [](S& s) { EXPECT_TRUE(s.walker->IsNeutral()); }},
      {"SetPowered", "Board:GetPawn(Point(1,1)):SetPowered(false)", [](S& s) { s.walker->SetPowered(false); },
       [](S& s) { EXPECT_FALSE(s.walker->IsPowered()); }},
      {"SetAcid (unit)", "Board:GetPawn(Point(1,1)):SetAcid(true)", [](S& s) { s.walker->SetAcid(true); },
       [](S& s) { EXPECT_TRUE(s.walker->IsAcid()); }},
      {"SetFrozen (unit)", "Board:GetPawn(Point(1,1)):SetFrozen(true)", [](S& s) { s.walker->SetFrozen(true); },
       [](S& s) { EXPECT_TRUE(s.board().IsFrozen({1, 1})); }},
      {"SetShield", "Board:GetPawn(Point(1,1)):SetShield(true)", [](S& s) { s.walker->SetShield(true); },
       [](S& s) { EXPECT_TRUE(s.walker->IsShield()); }},
      {"SetHealth", "Board:GetPawn(Point(1,1)):SetHealth(1)", [](S& s) { s.walker->SetHealth(1); },
       [](S& s) {
         EXPECT_EQ(s.walker->GetHealth(), 1);
         // 1 health out of 3 counts as damaged. The IsDamaged row covers the other side, a Walker
         // at full health.
         EXPECT_TRUE(s.walker->IsDamaged());
       }},
      {"IsDamaged", "Board:GetPawn(Point(1,1)):IsDamaged()", [](S& s) { EXPECT_FALSE(s.walker->IsDamaged()); },
       nullptr},
      {"IsCorpse", "Board:GetPawn(Point(1,1)):IsCorpse()", [](S& s) { EXPECT_FALSE(s.walker->IsCorpse()); }, nullptr},
      {"IsBurrower", "Board:GetPawn(Point(1,1)):IsBurrower()", [](S& s) { EXPECT_FALSE(s.walker->IsBurrower()); },
       nullptr},
      {"SetCustomAnim", "Board:GetPawn(Point(1,1)):SetCustomAnim(\"walker_flee\")",
       [](S& s) { s.walker->SetCustomAnim("walker_flee"); },
       [](S& s) { EXPECT_EQ(s.walker->GetCustomAnim(), "walker_flee"); }},
      {"FlyAway", "Board:GetPawn(Point(1,1)):FlyAway()", [](S& s) { s.walker->FlyAway(); },
       [](S& s) {
         // Goes by the stored id, as with RemovePawn, because the Walker pointer may no longer be
         // used once the unit has left.
         EXPECT_EQ(s.board().GetPawn(s.walker_id), nullptr);
         // The tile must be free again as well, so that another unit could stand there.
         EXPECT_FALSE(s.board().IsPawnSpace({1, 1}));
       }},
      {"SpawnAnimation", "Board:GetPawn(Point(1,1)):SpawnAnimation()", [](S& s) { s.walker->SpawnAnimation(); },
       [](S& s) { EXPECT_EQ(s.board().flow().trace.back().find("OpsWalker"), 0u); }},
      {"IsSelected", "Board:GetPawn(Point(1,1)):IsSelected()", [](S& s) { EXPECT_FALSE(s.walker->IsSelected()); },
       nullptr},
      {"IsBusy", "Board:GetPawn(Point(1,1)):IsBusy()", [](S& s) { EXPECT_FALSE(s.walker->IsBusy()); }, nullptr},
      {"IsWeaponArmed", "Board:GetPawn(Point(1,1)):IsWeaponArmed()",
       [](S& s) { EXPECT_FALSE(s.walker->IsWeaponArmed()); }, nullptr},
      {"GetArmedWeaponId", "Board:GetPawn(Point(1,1)):GetArmedWeaponId()",
       [](S& s) { EXPECT_EQ(s.walker->GetArmedWeaponId(), 0); }, nullptr},
      {"IsUndoPossible", "Board:GetPawn(Point(1,1)):IsUndoPossible()",
       [](S& s) { EXPECT_FALSE(s.walker->IsUndoPossible()); }, nullptr},
      {"FireWeapon", "Board:GetPawn(Point(3,3)):FireWeapon(Point(3,2),1)",
       [&](S& s) { EXPECT_TRUE(s.gunner->FireWeapon(w, {3, 2}, 1)); },
       [](S& s) { EXPECT_FALSE(s.board().flow().trace.empty()); }},
      {"GetShotsRemaining", "Board:GetPawn(Point(3,3)):GetShotsRemaining()",
       [&](S& s) { EXPECT_EQ(s.gunner->GetShotsRemaining(w), 1); }, nullptr},
      {"GetPersonality", "Board:GetPawn(Point(3,3)):GetPersonality()",
       [](S& s) { EXPECT_EQ(s.gunner->GetPersonality(), ""); }, nullptr},
      {"GetPilotName", "Board:GetPawn(Point(3,3)):GetPilotName(NAME_FIRST)",
       [](S& s) { EXPECT_EQ(s.gunner->GetPilotName(host::NAME_FIRST), ""); }, nullptr},
      {"GetPilotLanguage", "Board:GetPawn(Point(3,3)):GetPilotLanguage()",
       [](S& s) { EXPECT_EQ(s.gunner->GetPilotLanguage(), 0); }, nullptr},
      {"GetMechName", "Board:GetPawn(Point(3,3)):GetMechName()",
       [](S& s) { EXPECT_EQ(s.gunner->GetMechName(), "Unnamed Pawn"); }, nullptr},
      // ---- Game ----
      {"AddTutorial", "Game:AddTutorial(\"Tutorial_InfoButton\",Point(1,1))",
       [](S& s) { s.game().AddTutorial("Tutorial_InfoButton", {1, 1}); },
       [](S& s) { EXPECT_TRUE(s.game().IsTip()); }},
      {"AddTip", "Game:AddTip(\"Tip_Test\",Point(1,1))", [](S& s) { s.game().AddTip("Tip_Test", {1, 1}); },
       [](S& s) { EXPECT_TRUE(s.game().IsTip()); }},
      {"AddPermaTip", "Game:AddPermaTip(\"Tip_Test\",Point(1,1))", [](S& s) { s.game().AddPermaTip("Tip_Test", {1, 1}); },
       [](S& s) { EXPECT_TRUE(s.game().tips.at(0).permanent); }},
      {"AddInterfaceTip", "Game:AddInterfaceTip(\"Tip_Test\",Point(-1,-1),true)",
       [](S& s) { s.game().AddInterfaceTip("Tip_Test", {-1, -1}, true); },
       [](S& s) { EXPECT_EQ(s.game().tips.at(0).kind, "interface"); }},
      {"AddVerticalInterfaceTip", "Game:AddVerticalInterfaceTip(\"Tip_Test\",Point(-1,-1),false)",
       [](S& s) { s.game().AddVerticalInterfaceTip("Tip_Test", {-1, -1}, false); },
       [](S& s) { EXPECT_EQ(s.game().tips.at(0).kind, "vertical"); }},
      {"ClearTips", "Game:ClearTips()",
       [](S& s) {
         // A tip is put up first so that clearing has something to remove.
         s.game().AddPermaTip("Tip_Test", {1, 1});
         s.game().ClearTips();
       },
       [](S& s) { EXPECT_FALSE(s.game().IsTip()); }},
      {"IsTip", "Game:IsTip()", [](S& s) { EXPECT_FALSE(s.game().IsTip()); }, nullptr},
      {"BlockNextTurn", "Game:BlockNextTurn()", [](S& s) { s.game().BlockNextTurn(); },
       [](S& s) { EXPECT_TRUE(s.game().turn_blocked); }},
      {"ModifyPowerGrid", "Game:ModifyPowerGrid(SERIOUSLY_JUST_ONE)", [](S& s) { s.game().ModifyPowerGrid(1); },
       [](S& s) { EXPECT_EQ(s.game().GetPower()->GetValue(), 5); }},
      {"GetPawn (game)", "Game:GetPawn(0)", [&](S& s) { EXPECT_EQ(s.game().GetPawn(w, 0), s.gunner); }, nullptr},
      {"GetRandomVoice", "Game:GetRandomVoice()", [&](S& s) { EXPECT_EQ(s.game().GetRandomVoice(w), s.gunner); },
       nullptr},
      {"GetAnotherVoice", "Game:GetAnotherVoice(0,-1)",
       [&](S& s) { EXPECT_EQ(s.game().GetAnotherVoice(w, 0, -1), host::kNoUnit); }, nullptr},
      {"IsVoicePopup", "Game:IsVoicePopup()", [](S& s) { EXPECT_FALSE(s.game().IsVoicePopup()); }, nullptr},
      {"AddVoicePopup", "Game:AddVoicePopup(VoicePopup())",
       [&](S& s) { s.game().AddVoicePopup(w, core::Value(core::make<host::VoicePopup>())); },
       [](S& s) { EXPECT_TRUE(s.game().IsVoicePopup()); }},
      {"GetSavedCorp", "Game:GetSavedCorp()", [](S& s) { EXPECT_EQ(s.game().GetSavedCorp(), ""); }, nullptr},
  };

  // Collects the bare names met in the loop, for comparison with the list at the end.
  std::set<std::string> covered;
  for (const OpCase& c : cases) {
    // The expectations sit in the table's lambdas, far from this loop. The two traces add the
    // operation and the route to a failure message, which would otherwise show only the line
    // inside the lambda.
    SCOPED_TRACE(c.op);
    // Cuts the label at its first space: "SetAcid (unit)" has it at position 7 and gives
    // "SetAcid". With no space find returns npos, and substr then keeps the whole label. The board
    // and unit rows of one name thus become a single entry.
    covered.insert(std::string(c.op).substr(0, std::string(c.op).find(' ')));
    for (bool script : {true, false}) {
      SCOPED_TRACE(script ? "by script" : "from C++");
      // Built inside the inner loop so that the C++ pass doesn't start from what the script pass
      // changed. It is destroyed at the end of the pass, after the check has run.
      Scene s(w);
      // Gives the grid a known start for ModifyPowerGrid, which adds 1 and expects 5.
      s.game().power->SetValue(4);
      // SpawnQueued needs a unit waiting. It is sent to (0,7), the tile where that row's check
      // looks for it, so the two must stay alike.
      if (std::string(c.op) == "SpawnQueued") {
        core::Ref<host::Unit> made = host::standin::pawn_factory(w)->CreatePawn(w, "OpsWalker");
        s.board().SpawnPawn(w, *made, Point{0, 7});
      }
      // Sets the field directly so that there is a shield to take away. Without it the check would
      // also hold for a mech that never had one.
      if (std::string(c.op) == "RemoveShield") s.gunner->shield = true;
      // Comes after all set-up and right before the call, so that lines logged while the scene was
      // being built aren't blamed on the script.
      w.clear_log();
      if (script) {
        const core::Key kPawn("Pawn");
        // The IsDeadly script names Pawn as the attacker, so the global must hold a unit while the
        // script runs. The Gunner serves for all rows.
        w.set_global(kPawn, core::Value(s.gunner));
        EXPECT_TRUE(host::standin::run_effect_script(w, c.script)) << c.script;
        // Clears the global before the Scene goes, so that the world doesn't keep a reference to a
        // unit of a battle that has ended.
        w.set_global(kPawn, core::Value());
        // A script can run to its end and still have logged a complaint, so any line left in the
        // log fails the row, with its text in the message.
        for (const std::string& line : w.log_lines()) ADD_FAILURE() << c.script << " logged: " << line;
      } else {
        c.cxx(s);
      }
      // The same check follows either route, which is what forces the script binding and the typed
      // call to have the same effect.
      if (c.check) c.check(s);
    }
  }

  // Every operation of the three script tables added for this content has a case.
  const char* ops[] = {"RemovePawn", "ClearSpace", "SetAcid", "SetFrozen", "SetSmoke", "SetWall", "IsWall",
                       "AddTeleport", "SpawnQueued", "MarkSpaceSimpleColor", "GetCustomTile", "SetCracked",
                       "IsCracked", "IsCrackable", "SetWeather", "StopWeather", "RandomizeTerrain", "AddShield",
                       "RemoveShield", "SetDangerous", "IsEnvironmentDanger", "SetTerrainIcon", "IsDeadly",
                       "AddAlert", "AddAnimation", "StartShake", "AddPawn", "Crack", "Slide", "StartMechTravel",
                       "SetActive", "SetMissionCritical", "SetPriorityTarget", "SetMoveSpeed", "SetMech", "SetTeam",
                       "SetNeutral", "SetPowered", "SetShield", "SetHealth", "SetCustomAnim", "FlyAway",
                       "SpawnAnimation", "IsSelected", "IsBusy", "IsWeaponArmed", "GetArmedWeaponId",
                       "IsUndoPossible", "IsCorpse", "IsDamaged", "GetBaseMove", "IsBurrower", "FireWeapon",
                       "GetShotsRemaining", "GetPersonality", "GetPilotName", "GetPilotLanguage", "GetMechName",
                       "AddTutorial", "AddTip", "AddPermaTip", "AddInterfaceTip", "AddVerticalInterfaceTip",
                       "ClearTips", "IsTip", "BlockNextTurn", "ModifyPowerGrid", "GetRandomVoice", "GetAnotherVoice",
                       "IsVoicePopup", "AddVoicePopup", "GetSavedCorp", "GetPawn"};
  // Catches a row that was dropped or mislabelled. A new operation needs its name in the list
  // above as well as a row, or nothing here would ask for it.
  for (const char* op : ops) EXPECT_TRUE(covered.count(op)) << op << " has no case";
  for (const char* op : ops) {
    // One table out of the three is enough, because the list doesn't say whether a name belongs to
    // the board, a unit or the game.
    bool bound = host::Board::script_methods().has(op) || host::Unit::script_methods().has(op) ||
                 host::Game::script_methods().has(op);
    // Points out a name in the list that scripts can't reach, for instance after a method was
    // renamed in its table but not here.
    EXPECT_TRUE(bound) << op << " is not in a script table";
  }
}

}  // namespace
}  // namespace rules::testing
