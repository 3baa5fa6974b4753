// The enemy AI's hot path as an engine runs it: for one Vek, every tile it
// can reach times every target of its attack, each effect built and scored
// with GetTargetScore, plus ScorePositioning of the tile. Everything goes
// through the script-facing hooks, as the host calls them.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/world.h"
#include "host/point_list.h"
#include "host/standin/world.h"
#include "scripts/global.h"
#include "scripts/global/skill.h"
#include "scripts/modules.h"
#include "scripts/weapons_base.h"

namespace {

using core::Table;
using core::Value;
using core::World;
using host::Point;

const core::Key kDamage("Damage"), kPush("Push"), kFire("Fire"), kFreeze("Freeze"), kAcid("Acid");
const core::Key kProjectile("Projectile"), kGetTargetArea("GetTargetArea"), kGetTargetScore("GetTargetScore");
const core::Key kMove("Move"), kScorePositioning("ScorePositioning");

// A board of five units and a few buildings, and the attacks an enemy has:
// a queued projectile at a neighbouring line (as the firefly's), a queued
// melee (as the scorpion's), and the mech's punch.
struct Scene {
  std::unique_ptr<World> world = host::standin::make_world(11);
  World& w = *world;
  host::standin::Battle battle{w};
  host::standin::Unit* vek = nullptr;

  Scene() {
    w.set_echo(false);
    rules::load_global(w);
    rules::load_weapons_base(w);
    for (auto [name, team, speed] : {std::tuple{"BenchVek", host::TEAM_ENEMY, 3},
                                     std::tuple{"BenchMech", host::TEAM_PLAYER, 3}})
      w.set_global(name, Value(core::make<Table>(rules::Fields{{"DefaultTeam", team}, {"MoveSpeed", speed}})));

    core::TableRef spit = rules::derive_skill(
        w, "BenchSpit", "Skill",
        {{"PathSize", 1}, {"Damage", 1}, {"Push", 0}, {"Projectile", "effects/shot_firefly"}, {"Class", "Enemy"}});
    rules::def_hook(*spit, "GetSkillEffect", [](World& w, Table& self, Point p1, Point p2) {
      auto fx = rules::new_effect();
      const int dir = rules::dir_between(p1, p2);
      host::SpaceDamage hit(rules::GetProjectileEnd(w, p1, p2), rules::field_int(self, kDamage));
      if (rules::field_on(self, kPush)) hit.iPush = dir;
      hit.iFire = rules::field_int(self, kFire);
      hit.iFrozen = rules::field_int(self, kFreeze);
      hit.iAcid = rules::field_int(self, kAcid);
      fx->AddQueuedProjectile(hit, rules::field_text(self, kProjectile));
      return fx;
    });
    core::TableRef claw = rules::derive_skill(w, "BenchClaw", "Skill", {{"PathSize", 1}, {"Damage", 1}});
    rules::def_hook(*claw, "GetSkillEffect", [](World&, Table& self, Point p1, Point p2) {
      auto fx = rules::new_effect();
      host::SpaceDamage hit(p2, rules::field_int(self, kDamage), rules::dir_between(p1, p2));
      hit.sAnimation = "SwipeClaw2";
      fx->AddQueuedMelee(p1, hit);
      return fx;
    });
    rules::derive_skill(w, "BenchTank", "TankDefault", {{"Class", "Enemy"}});

    battle.layout({"........",
                   "..B..B..",
                   "........",
                   ".....M..",
                   "..B.....",
                   "........",
                   "......B.",
                   "........"});
    vek = battle.add("BenchVek", {4, 4});
    battle.add("BenchVek", {6, 2});
    battle.add_mech("BenchMech", {2, 2});
    battle.add_mech("BenchMech", {4, 6});
    battle.add_mech("BenchMech", {1, 5});
    battle.begin();
    w.set_global("Pawn", Value(vek));
  }

  // The tiles the unit may end on: its Move skill's area when there is one,
  // else the board's reach, and its own tile.
  std::vector<Point> reachable() {
    std::vector<Point> tiles{vek->GetSpace()};
    Value move = w.global(kMove);
    std::vector<Point> reach;
    if (move.is_table()) {
      host::points_of(w, w.method(move, kGetTargetArea.str(), {Value(vek->GetSpace())}), reach, "bench");
    } else {
      reach = battle.board().GetReachable(vek->GetSpace(), vek->GetMoveSpeed(), vek->GetPathProf());
    }
    tiles.insert(tiles.end(), reach.begin(), reach.end());
    return tiles;
  }

  // The whole decision: the best (tile, target) by attack score plus tile score.
  double decide(const Value& weapon, int& evaluated) {
    const Point start = vek->GetSpace();
    const Value positioning = w.global(kScorePositioning);
    const Value self(vek);
    double best = -1e9;
    evaluated = 0;
    for (Point tile : reachable()) {
      vek->SetSpace(tile);
      const double place = w.call(positioning, {Value(tile), self}).number();
      Value area = w.method(weapon, kGetTargetArea.str(), {Value(tile)});
      const auto* targets = area.as<host::PointList>();
      if (!targets) continue;
      for (Point target : *targets) {
        const double s = w.method(weapon, kGetTargetScore.str(), {Value(tile), Value(target)}).number() + place;
        ++evaluated;
        if (s > best) best = s;
      }
    }
    vek->SetSpace(start);
    return best;
  }
};

void decision(benchmark::State& state, const char* weapon_name) {
  Scene scene;
  const Value weapon = scene.w.global(weapon_name);
  int evaluated = 0;
  for (auto _ : state) benchmark::DoNotOptimize(scene.decide(weapon, evaluated));
  state.counters["tiles"] = static_cast<double>(scene.reachable().size());
  state.counters["scored"] = evaluated;
  if (!scene.w.log_lines().empty()) state.SkipWithError(scene.w.log_lines().front().c_str());
}

void BM_EnemyDecision_QueuedProjectile(benchmark::State& state) { decision(state, "BenchSpit"); }
BENCHMARK(BM_EnemyDecision_QueuedProjectile)->Unit(benchmark::kMicrosecond);

void BM_EnemyDecision_TankLine(benchmark::State& state) { decision(state, "BenchTank"); }
BENCHMARK(BM_EnemyDecision_TankLine)->Unit(benchmark::kMicrosecond);

void target_score(benchmark::State& state, const char* weapon_name, Point p1, Point p2) {
  Scene scene;
  const Value weapon = scene.w.global(weapon_name);
  const Value a(p1), b(p2);
  for (auto _ : state) benchmark::DoNotOptimize(scene.w.method(weapon, kGetTargetScore.str(), {a, b}));
  if (!scene.w.log_lines().empty()) state.SkipWithError(scene.w.log_lines().front().c_str());
}

// A hit on the mech at (4,6) from the tile above it.
void BM_GetTargetScore_QueuedMelee(benchmark::State& state) { target_score(state, "BenchClaw", {4, 5}, {4, 6}); }
BENCHMARK(BM_GetTargetScore_QueuedMelee);
void BM_GetTargetScore_Punch(benchmark::State& state) { target_score(state, "Punch", {4, 5}, {4, 6}); }
BENCHMARK(BM_GetTargetScore_Punch);

}  // namespace
