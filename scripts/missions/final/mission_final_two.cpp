// `scripts/missions/final/mission_final_two`: `Mission_Final_Cave`, the
// final battle's second phase in the caverns, and the bomb `BigBomb` that
// must stand until the end. Every bomb lost brings a new one and two more
// turns.
#include <string>

#include "scripts/battle_bounds.h"
#include "scripts/global/pawn.h"
#include "scripts/missions/final/final_shared.h"
#include "scripts/modules.h"

namespace rules {

using namespace final_battle;

namespace {

// Defines the second battle phase as the table `Mission_Final_Cave` and registers the pawn
// `BigBomb` it revolves around. start_cave sets the spawner, queues the opening scene and drops
// the first bomb; update_cave then looks for a standing bomb whenever the board is idle and drops
// another if there is none. Both go through add_bomb, which sets kBombPending; update_cave clears
// that flag once a bomb stands. The flag tells a bomb still on its way from one that was lost, and
// only the latter raises the turn limit.
const Key kMissionEnd("MissionEnd"), kIsEndBlocked("IsEndBlocked"), kSetSpawnIsland("SetSpawnIsland");
const Key kAddBomb("AddBomb"), kIsBomb("IsBomb"), kBombPending("BombPending");
constexpr const char* kRockImage = "effects/shotdown_rock.png";

// True outside the inner block of columns and rows 2 to 5: (2, 5) is inner, (1, 4) is not, since
// one outer coordinate is enough.
bool outer_rings(Point p) { return p.x <= 1 || p.y <= 1 || p.x >= 6 || p.y >= 6; }

// The bomb's tile when none is given: a free tile, preferably in the inner
// 4 by 4. A tile a unit holds or a Vek is about to emerge on is never a
// candidate, so the bomb always lands where it is dropped.
Point choose_bomb_tile(World& w, host::Board& b) {
  TableRef candidates = core::new_table();
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      const Point p(x, y);
      if (b.IsPawnSpace(p) || b.IsBuilding(p) || b.IsEnvironmentDanger(p) || b.IsSpawning(p)) continue;
      candidates->push(Value(p));
    }
  // With no free tile at all the bomb still gets a place, the fixed tile (4, 4), whatever holds
  // it.
  if (candidates->length() == 0) {
    say(w, "This can't happen. There aren't enough player units or buildings");
    return Point(4, 4);
  }
  // Each draw also takes the tile off the list, so the loop must end. If no inner tile is free,
  // the last outer tile drawn is returned, which still passed the checks above.
  Point tile = random_removal(w, *candidates).point();
  while (outer_rings(tile) && candidates->length() > 0) tile = random_removal(w, *candidates).point();
  return tile;
}

// Only queues the drop on the caller's effect; nothing falls until the caller hands that effect to
// the board. Without a board it neither queues a drop nor sets the pending flag.
void add_bomb(World& w, Table& self, host::SkillEffect& fx, std::optional<Point> tile) {
  host::Board* b = board(w, "Mission_Final_Cave:AddBomb");
  if (!b) return;
  host::SpaceDamageFields d;
  d.loc = tile ? *tile : choose_bomb_tile(w, *b);
  d.sPawn = "BigBomb";
  d.sSound = "/props/bomb_impact";
  d.iTerrain = host::TERRAIN_ROAD;
  fx.AddDropper(d, "units/mission/bomb.png");
  // Set when the drop is queued, not when it lands, so that an update in between does not count
  // the bomb as lost.
  self.set(kBombPending, Value(true));
}

// The spawner is adjusted before the board is asked for, so those changes hold even if the rest is
// skipped. All random tiles are drawn here, while the scene itself is queued and plays later.
void start_cave(World& w, Table& self) {
  Value spawner = call(w, self, kGetSpawner);
  call(w, spawner, kSetSpawnIsland, {Value(5)});
  call(w, spawner, kModifyCount, {Value("Scorpion"), Value(2)});
  call(w, spawner, kModifyCount, {Value("Leaper"), Value(2)});
  host::Board* b = board(w, "Mission_Final_Cave:StartMission");
  if (!b) return;
  TableRef pylons = zone_tiles(w, "pylons");
  TableRef drops = zone_tiles(w, "deployment");
  if (drops->length() < 4)
    say(w, "Mission_Final_Cave: the map's deployment zone has " + std::to_string(drops->length()) +
               " tiles, four are needed (the bomb's and one per mech)");
  // The bomb draws its tile before the mechs do. In a zone of three tiles the bomb and two mechs
  // get one, and the third mech is reported and left in place.
  std::optional<Point> bomb_tile;
  if (drops->length() > 0) bomb_tile = random_removal(w, *drops).point();
  // The random number is drawn before bomb_tile is tested, so a missing tile does not change how
  // many numbers this condition uses up.
  if (w.host().random_int(2) == 0 && bomb_tile) call(w, self, Key("SpawnPawn"), {Value(*bomb_tile)});

  const bool fast = fast_version(w);
  // From here on the scene is gathered in one effect, and the order of the calls is the order in
  // which it plays.
  auto fx = core::make<host::SkillEffect>();
  fx->AddDelay(2);
  fx->AddBoardShake(3);
  TableRef mountains = zone_tiles(w, "mountain");
  while (mountains->length() > 0) {
    const Point p = random_removal(w, *mountains).point();
    // The block applies at once while the rock is only queued, so no Vek is given this tile before
    // the rock comes down.
    b->BlockSpawn(p, host::BLOCKED_TEMP);
    host::SpaceDamageFields rock;
    rock.loc = p;
    rock.iDamage = host::DAMAGE_DEATH;
    fx->AddDropper(rock, kRockImage);
    fx->AddDelay(0.2);
  }
  fx->AddDelay(1);
  // The units with ids 0 to 2 are taken to be the mechs. Each tile is removed as it is drawn, so
  // no two mechs share one.
  for (int id = 0; id < 3; ++id) {
    if (drops->length() == 0) {
      say(w, "Mission_Final_Cave: no drop tile is left for mech " + std::to_string(id) + "; it stays where it stands");
      continue;
    }
    const Point tile = random_removal(w, *drops).point();
    // The move is written as a script so that it happens when the effect reaches it, after the
    // rocks, and not while the scene is being built.
    const std::string mech = "Board:GetPawn(" + std::to_string(id) + ")";
    fx->AddScript(mech + ":SetSpace(" + tile.GetString() + ") " + mech + ":SpawnAnimation()");
    fx->AddDelay(0.5);
  }
  fx->AddDelay(1);
  // The fast version drops the voice lines along with their waits, 3 here and 7 further down, but
  // keeps each drop.
  if (!fast) {
    fx->AddVoice("MissionFinal_Pylons", host::PAWN_ID_CEO);
    fx->AddDelay(3);
  }
  drop_pylons(w, *fx, pylons, true);
  if (!fast) {
    fx->AddVoice("MissionFinal_Bomb", host::PAWN_ID_MECH);
    fx->AddVoice("MissionFinal_BombResponse", host::PAWN_ID_CEO);
    fx->AddDelay(7);
  }
  fx->AddDelay(2);
  if (!bomb_tile) say(w, "Mission_Final_Cave: no deployment tile for the bomb; the bomb chooses its own");
  add_bomb(w, self, *fx, bomb_tile);
  b->AddEffect(*fx);
  spawn_boss(w, self, "Mission_Final_Cave:StartMission");
}

// A bomb that was handed over and has not landed yet is not lost: it is
// dropped again, but only a bomb that stood and is gone adds two turns.
void update_cave(World& w, Table& self) {
  host::Board* b = w.board();
  // A busy board may still be playing the drop, so the check for a bomb waits until it is idle.
  if (!b || b->IsBusy()) return;
  // A standing bomb clears the flag. From then on, an update that finds no bomb knows that one
  // stood and was lost.
  if (w.call(w.global(kIsBomb), {}).truthy()) {
    self.set(kBombPending, Value(false));
    return;
  }
  if (!self.get(kBombPending.str()).truthy()) {
    // The sum is made in long long so that adding 2 cannot overflow, and is then held to the range
    // 1 to kBattleTurns before it is narrowed to int. A limit of 4 becomes 6 if the range allows
    // it.
    long long limit = held_field(w, self, kTurnLimit, 1, kBattleTurns) + 2LL;
    self.set(kTurnLimit, Value(static_cast<int>(held(w, limit, 1, kBattleTurns, kTurnLimit.view()))));
  }
  auto fx = core::make<host::SkillEffect>();
  // No tile is given, so choose_bomb_tile picks one. The call also sets the pending flag again, so
  // one loss adds its two turns only once.
  add_bomb(w, self, *fx, std::nullopt);
  b->AddEffect(*fx);
}

// The mech travel is a script at the end of the effect, so it starts only after the voice line has
// had its 5.5 of delay.
void end_cave(World& w) {
  auto fx = core::make<host::SkillEffect>();
  fx->AddVoice("MissionFinal_BombArmed", host::PAWN_ID_CEO);
  fx->AddDelay(5.5);
  fx->AddScript("Board:StartMechTravel()");
  if (host::Board* b = board(w, "Mission_Final_Cave:MissionEnd")) b->AddEffect(*fx);
}

}  // namespace

void load_missions_final_mission_final_two(World& w) {
  read_fast_version(w);
  AddPawn(w, "BigBomb",
          {{"Health", 4}, {"MoveSpeed", 0}, {"Neutral", true}, {"Corpse", false}, {"IgnoreFire", true},
           {"Image", "bomb1"}, {"DefaultTeam", host::TEAM_PLAYER}, {"IsPortrait", false}});
  TableRef mission = New(w, TableRef(w.global_table("Mission_Infinite")),
                         core::make<Table>(std::initializer_list<std::pair<Key, Value>>{
                             {kMapTags, list_of({Value("final_cave")})},
                             {kEnvironment, Value("Env_Final")},
                             {kSpawnStart, Value(3)},
                             {kSpawnStartEasy, Value(2)},
                             {kMaxEnemy, Value(7)},
                             {kMaxEnemyEasy, Value(6)},
                             {kSpawnMod, Value(1)},
                             {kUseBonus, Value(false)},
                             {"CustomTile", Value("tiles_lava")},
                             {"PhaseCount", Value(2)},
                             {kBombPending, Value(false)},
                             {kBossList, list_of({Value("BeetleBoss"), Value("FireflyBoss"), Value("HornetBoss")})},
                         }));
  def(*mission, kStartMission, [](World& w, Table& self) { start_cave(w, self); });
  // An empty method replaces what the mission would otherwise inherit for each new turn.
  def(*mission, kNextTurn, [](World&, Table&) {});
  def(*mission, kUpdateMission, [](World& w, Table& self) { update_cave(w, self); });
  def(*mission, kIsFinalTurn, [](World&, Table&) { return false; });
  def(*mission, kUpdateObjectives, [](World& w, Table&) { add_final_objective(w, "Mission_Final_Two_Obj"); });
  // The end is reported as blocked whatever the state of the bomb, and no turn is reported as the
  // final one.
  def(*mission, kIsEndBlocked, [](World&, Table&) { return true; });
  def(*mission, kMissionEnd, [](World& w, Table&) { end_cave(w); });
  // Lets scripts queue a bomb on an effect of their own, with or without a tile. A value that is
  // not an effect is reported, and the pending flag stays as it was.
  def(*mission, kAddBomb, [](World& w, Table& self, Value effect, std::optional<Point> tile) {
    auto* fx = effect.as<host::SkillEffect>();
    if (!fx) {
      say(w, "Mission_Final_Cave:AddBomb: an effect expected");
      return;
    }
    add_bomb(w, self, *fx, tile);
  });
  w.set_global("Mission_Final_Cave", Value(mission));
}

}  // namespace rules
