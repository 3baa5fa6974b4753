// `scripts/varnel/vn_weapons_enemy`: the attacks of the edition's Vek
// (starfish, mosquito, shaman and its totem, burnbug, bouncer, moth, dung
// beetle), the rock the dung beetle drops, and the tooltip skills of the
// edition's Psion leaders.
//
// As with the base Vek: the instant list plays when the Vek acts (smoke,
// totems, rocks), the queued list is the telegraphed blow. Each family's
// hooks sit on its first record and read the fields of the tier that runs.
#include <algorithm>
#include <string>

#include "scripts/global/pawn.h"
#include "scripts/prelude.h"
#include "scripts/global/skill.h"
#include "scripts/modules.h"
#include "scripts/weapons_base.h"

namespace rules {

using host::SkillEffect;
using host::SpaceDamage;

namespace {

// Names of the record fields that the hooks below read when they run. The spelling must match the
// text used in the field lists further down. kClass and kTipImage are only written here, and
// kCanSpawnRock names a hook, not a plain value.
const Key kClass("Class");
const Key kTipImage("TipImage");
const Key kDamage("Damage");
const Key kSoundBase("SoundBase");
const Key kSoundId("SoundId");
const Key kProjectile("Projectile");
const Key kMyPawn("MyPawn");
const Key kMyArtillery("MyArtillery");
const Key kWebbing("Webbing");
const Key kHitExplosion("HitExplosion");
const Key kBossFire("BossFire");
const Key kPullSound("PullSound");
const Key kRockCount("RockCount");
const Key kDeployed("Deployed");
const Key kCanSpawnRock("CanSpawnRock");

// The order is clockwise, and starfish_effect relies on that: the direction after each entry,
// found with turn(dir, 1), is its right-hand neighbour.
constexpr int kDirs[] = {host::DIR_UP, host::DIR_RIGHT, host::DIR_DOWN, host::DIR_LEFT};

// Adds clockwise quarter turns and wraps, so turn(3, 1) is 0 and turn(1, 2) is 3. Neither argument
// may be negative, because % keeps the sign. A value that stands for no direction also wraps into
// a real one, so callers test is_quarter_turn first.
int turn(int dir, int quarters) { return (dir + quarters) % 4; }

// The list type is spelled out because a bare braced list cannot be deduced through a template
// parameter.
core::Ref<host::PointList> own_tile(Point p) { return core::make<host::PointList>(std::initializer_list<Point>{p}); }

// A Vek attack: `Class` "Enemy" and its scene on top of the fields given.
TableRef enemy(World& w, std::string_view name, std::string_view base, Value tip, Fields fields) {
  TableRef r = derive_skill(w, name, base, fields);
  // Set after the given fields, so a Class or TipImage among them would be replaced. Tier-2
  // records pass through here too and therefore get their own scene instead of the inherited one.
  r->set(kClass, Value("Enemy"));
  // The tip came in by value, so moving from it leaves the caller's variable intact. The burnbug
  // and bouncer loaders count on this when they pass one scene to two records.
  r->set(kTipImage, std::move(tip));
  return r;
}

// ---- Effects -----------------------------------------------------------------

core::Ref<SkillEffect> starfish_effect(const Table& self, Point p1) {
  // Everything goes into the queued list, so the blow stays telegraphed until the attack resolves.
  // The diagonals are not tested against the board here.
  auto fx = new_effect();
  const std::string sound = field_text(self, kSoundBase) + "/attack";
  for (int dir : kDirs) {
    // Diagonals: up-right, down-right, down-left, up-left.
    SpaceDamage hit(p1 + dir_step(dir) + dir_step(turn(dir, 1)), field_int(self, kDamage));
    // The picture is chosen by the first of the two directions, so the up-right tile uses the "up"
    // one.
    hit.sAnimation = dir_anim("explostarfish_", dir);
    hit.sSound = sound;
    fx->AddQueuedDamage(hit);
  }
  return fx;
}

// Splits the attack over both lists: sound, optional web and smoke play at once, while the bite
// waits in the queue.
core::Ref<SkillEffect> mosquito_effect(const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const std::string sounds = field_text(self, kSoundBase);
  fx->AddDamage(host::SoundEffect(p2, sounds + "/attack_smoke"));
  // Both mosquito tiers run with Webbing false, so the hold applies only to a record that sets the
  // field itself.
  if (field_true(self, kWebbing)) fx->AddGrapple(p1, p2, "hold");
  // Zero damage: this entry only lays smoke on the target, ahead of the queued bite.
  SpaceDamage smoke(p2, 0);
  smoke.iSmoke = 1;
  fx->AddDamage(smoke);
  SpaceDamage bite(p2, field_int(self, kDamage));
  bite.sSound = sounds + "/attack";
  bite.sAnimation = dir_anim("explomosquito_", dir_between(p1, p2));
  fx->AddQueuedMelee(p1, bite);
  return fx;
}

// Nothing is queued, so the totem lands while the shaman acts. The shaman's own damage is zero
// everywhere; the harm comes later from the totem's attack.
core::Ref<SkillEffect> shaman_effect(const Table& self, Point p2) {
  auto fx = new_effect();
  SpaceDamage land(p2, 0);
  // The pawn travels by name, which is how tier 2 delivers "Totem2" through the same code.
  land.sPawn = field_text(self, kMyPawn);
  fx->AddArtillery(land, field_text(self, kMyArtillery));
  for (int dir : kDirs) fx->AddDamage(SpaceDamage(p2 + dir_step(dir), 0));
  return fx;
}

// The target p2 only gives the direction. The tile that is hit is the end of the projectile's
// flight, and the hit also pushes that way. The shot is queued before the totem's death, so it
// leaves before its shooter is removed.
core::Ref<SkillEffect> totem_effect(World& w, const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  SpaceDamage shot(GetProjectileEnd(w, p1, p2), field_int(self, kDamage), dir_between(p1, p2));
  shot.sAnimation = field_text(self, kHitExplosion);
  fx->AddQueuedProjectile(shot, field_text(self, kProjectile));
  // One shot, then the totem is gone.
  fx->AddQueuedDamage(SpaceDamage(p1, host::DAMAGE_DEATH));
  return fx;
}

// Walks from p1 to the first obstacle or the last tile of the board, hooks that tile, then either
// drags the catch next to the burnbug or drags the burnbug to the obstacle. In the tooltip scene,
// a burnbug on (2,2) aiming up finds the enemy on (2,0) and pulls it to (2,1); aiming down at the
// mountain on (2,4), it pulls itself to (2,3).
core::Ref<SkillEffect> burnbug_effect(World& w, const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "BurnbugAtk1:GetSkillEffect");
  // Without a board the effect is returned empty rather than null, so the caller still gets a
  // valid list.
  if (!board) return fx;
  const int dir = dir_between(p1, p2);
  // Without a direction the walk would never leave p1; facing off the board
  // the hook would land on the burnbug itself.
  if (!is_quarter_turn(dir) || !board->IsValid(p1 + dir_step(dir))) {
    w.log("BurnbugAtk1:GetSkillEffect: no line to hook along from " + p1.GetString() + " toward " +
          p2.GetString());
    return fx;
  }
  const Point step = dir_step(dir);
  // The check above has shown that this tile is on the board. If the walk runs off the edge,
  // stepping back once therefore never goes further back than p1 + step.
  Point t = p1 + step;
  while (board->IsValid(t) && !board->IsBlocked(t, host::PATH_PROJECTILE)) t += step;
  // Must be taken before t steps back, since afterwards t is a valid tile again and the two ways
  // of stopping look alike.
  const bool edge = !board->IsValid(t);
  if (edge) t -= step;

  // The flames surround the burnbug, not the target, and are queued before the hook. One of the
  // four tiles is p1 + step, where a pulled unit comes to rest.
  if (field_true(self, kBossFire)) {
    for (int d : kDirs) {
      SpaceDamage flame(p1 + dir_step(d), 0);
      flame.iFire = 1;
      flame.sAnimation = "explo_fire1";
      fx->AddQueuedDamage(flame);
    }
  }
  // The flying hook itself does no damage. The damage follows as a separate entry on the same
  // tile, so it comes after the flight and before any pull.
  SpaceDamage hook(t, 0);
  hook.bHidePath = true;
  fx->AddQueuedProjectile(hook, "effects/shot_grapple");
  SpaceDamage hit(t, field_int(self, kDamage));
  hit.sSound = field_text(self, kPullSound);
  fx->AddQueuedDamage(hit);

  // May be null: the walk also stops at obstacles that are not pawns, and at the edge of the board
  // there may be nothing to catch.
  const host::Unit* caught = board->GetPawn(t);
  // A guarding pawn cannot be pulled and falls through to the next branch, where it counts as an
  // obstacle. The edge case also comes here, which keeps the burnbug in place when the hook meets
  // nothing.
  if (edge || (caught && !caught->IsGuarding())) {
    fx->AddQueuedCharge(board->GetSimplePath(t, p1 + step), host::FULL_DELAY);
  } else if (board->IsBlocked(t, host::PATH_GROUND)) {
    // It cannot move the obstacle, so it pulls itself up to it.
    fx->AddQueuedCharge(board->GetSimplePath(p1, t - step), host::FULL_DELAY);
  }
  return fx;
}

// The throw-back entry of the bouncer and the moth.
SpaceDamage recoil(Point p1, int dir) {
  // Half a turn from the attack direction: attacking in direction 1 throws the attacker toward 3.
  const int back = turn(dir, 2);
  SpaceDamage self_push(p1, 0, back);
  self_push.sAnimation = dir_anim("airpush_", back);
  return self_push;
}

// The recoil is queued ahead of the hit, so the attacker is pushed back first and the target is
// pushed the other way afterwards.
core::Ref<SkillEffect> bouncer_effect(const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const int dir = dir_between(p1, p2);
  // Without this test, recoil would wrap a missing direction into a real one and push the bouncer
  // somewhere arbitrary. The hit on p2 is queued in either case.
  if (is_quarter_turn(dir)) fx->AddQueuedDamage(recoil(p1, dir));
  SpaceDamage hit(p2, field_int(self, kDamage), dir);
  hit.sAnimation = "SwipeClaw2";
  hit.sSound = field_text(self, kSoundBase) + "/attack";
  fx->AddQueuedDamage(hit);
  return fx;
}

// Same order as the bouncer, recoil before the hit, but the blow is an artillery shot, so p2 may
// be several tiles away.
core::Ref<SkillEffect> moth_effect(const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const int dir = dir_between(p1, p2);
  if (is_quarter_turn(dir)) fx->AddQueuedDamage(recoil(p1, dir));
  fx->AddQueuedArtillery(SpaceDamage(p2, field_int(self, kDamage), dir), field_text(self, kProjectile));
  return fx;
}

// The default answer to the CanSpawnRock hook. Without a board it is false, so no rock is dropped
// or scored.
bool can_spawn_rock(World& w, Point t) {
  host::Board* board = board_for(w, "DungAtk1:CanSpawnRock");
  return board && !board->IsBlocked(t, host::PATH_PROJECTILE) && !board->IsPod(t) &&
         !board->IsTerrain(t, host::TERRAIN_HOLE) && !board->IsTerrain(t, host::TERRAIN_WATER);
}

// Through the record, so that a derived record may answer otherwise.
bool rock_fits(World& w, Table& self, Point t) { return call_hook(w, self, kCanSpawnRock, {Value(t)}).truthy(); }

// Rocks are dropped at once and the blow on p2 is queued, so a rock on p2 stands there until the
// blow falls on it. When p2 cannot take a rock, the blow is still queued and strikes whatever is
// there.
core::Ref<SkillEffect> dung_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const std::string sounds = "/enemy/" + field_text(self, kSoundId);
  const int dir = dir_between(p1, p2);
  // Only adds entries to the effect and leaves the board as it is, so the test for the second tile
  // sees the board before the first rock lands.
  auto drop = [&](Point at) {
    fx->AddSound(sounds + "/spawn_rock");
    SpaceDamage rock(at, 0);
    rock.sPawn = field_text(self, kDeployed);
    fx->AddDamage(rock);
  };
  if (rock_fits(w, self, p2)) {
    drop(p2);
    // The second rock goes one tile further along the same line and is tried only if the first one
    // fits. From (2,3) with target (2,2), it would land on (2,1). Both beetle tiers run with
    // RockCount 1, so this needs a record that sets 2.
    if (field_int(self, kRockCount) == 2 && is_quarter_turn(dir) && rock_fits(w, self, p2 + dir_step(dir)))
      drop(p2 + dir_step(dir));
  }
  SpaceDamage blow(p2, field_int(self, kDamage));
  blow.sSound = sounds + "/attack";
  blow.sAnimation = dir_anim("explorocker_", dir);
  fx->AddQueuedMelee(p1, blow);
  return fx;
}

// ---- Scores --------------------------------------------------------------------

double shaman_score(World& w, Point p2) {
  // The tests run in order: no board gives 0, a border tile gives -10, and a negative deployment
  // score is passed on unchanged. Only a tile that gets through all of them is rated by what a
  // totem could do from it.
  host::Board* board = board_for(w, "ShamanAtk1:GetTargetScore");
  if (!board) return 0;
  if (on_border(*board, p2)) return -10;
  const double s = board->GetDeployLocScore(p2);
  if (s < 0) return s;
  // Rated as the tier-1 totem's best first shot.
  Table* totem = w.global_table("TotemAtk1");
  // The totem's record is looked up at scoring time, so the order in which the two records are
  // created does not matter to this hook.
  if (!totem) {
    w.log("ShamanAtk1:GetTargetScore: TotemAtk1 is missing, scored 0");
    return 0;
  }
  // Starting from 0 sets a floor: a tile from which every shot would score badly is rated 0, not
  // below. Each direction is tried as if the totem already stood on p2. The tier-2 shaman inherits
  // this and is rated by the tier-1 totem as well.
  double best = 0;
  for (int dir : kDirs) best = std::max(best, skill_target_score(w, *totem, p2, p2 + dir_step(dir)));
  return best;
}

// Builds a model of the expected blasts and scores that instead of the real effect, since the
// rock's explosion does not appear in the list dung_effect returns. The model is only scored and
// never handed back.
double dung_score(World& w, Table& self, Point p1, Point p2) {
  host::Board* board = board_for(w, "DungAtk1:GetTargetScore");
  if (!board) return 0;
  const Point step = dir_step(dir_between(p1, p2));
  auto model = new_effect();
  double bonus = 0;
  Point rock = p2;
  const int count = field_int(self, kRockCount);
  for (int i = 1; i <= count; ++i) {
    const double s = board->GetDeployLocScore(rock);
    // Stricter than dung_effect, which asks only rock_fits: here the deployment score must also be
    // positive for the rock to count.
    if (rock_fits(w, self, rock) && s > 0) {
      // The blow destroys the rock and its blast reaches the neighbours.
      model->AddQueuedDamage(SpaceDamage(rock, 1));
      for (int dir : kDirs) {
        const Point n = rock + dir_step(dir);
        // Skips the beetle's own tile and p2. For a rock on p2 that leaves three neighbours, so
        // one rock adds four entries of damage 1 and a bonus of 10. For a second rock it keeps p2
        // from being counted again as a neighbour.
        if (n != p1 && n != p2) model->AddQueuedDamage(SpaceDamage(n, 1));
      }
      bonus += 10;
    } else if (i == 1) {
      // No usable rock on the target: the blow is modelled as a plain hit on p2 without a bonus,
      // and tiles further on are not considered.
      model->AddQueuedDamage(SpaceDamage(rock, 1));
      break;
    }
    rock += step;
  }
  // The bonus counts only when the modelled damage is worth something by itself. With one rock, a
  // list score of 3 becomes 13, while 0 or less gives 0 however many rocks fit.
  const double e = own_score_list(w, self, model, true);
  return e > 0 ? e + bonus : 0;
}

// ---- Tooltip scenes ------------------------------------------------------------

Value melee_scene(Point unit, Point enemy_tile, Point target, const char* pawn) {
  // Shared by the mosquito, bouncer and moth. The first two stand next to the enemy, while the
  // moth is placed two tiles away to show its range.
  return scene({{"Unit", unit}, {"Enemy", enemy_tile}, {"Target", target}, {"CustomPawn", pawn}});
}
// Unit and target are the same tile because the starfish targets itself. The two enemies and the
// building stand on three of the four diagonals of (2,2), where the hits fall.
Value starfish_scene(const char* pawn) {
  return scene({{"Unit", Point(2, 2)}, {"Target", Point(2, 2)}, {"Enemy", Point(3, 3)}, {"Enemy2", Point(1, 3)},
                {"Building", Point(3, 1)}, {"CustomPawn", pawn}});
}
// Shows two actions: the shaman on (3,3) drops a totem on (3,1), then that tile becomes the origin
// of a shot along the row to the enemy on (1,1). The second target may be the tile beside the
// totem or the enemy's own, as the direction is the same.
Value shaman_scene(Point second_target, const char* pawn) {
  return scene({{"Unit", Point(3, 3)}, {"Target", Point(3, 1)}, {"Second_Origin", Point(3, 1)},
                {"Second_Target", second_target}, {"Enemy", Point(1, 1)}, {"CustomPawn", pawn}});
}
// The target is the adjacent tile, not the enemy: it only sets the direction, and the shot flies
// on to (2,1).
Value totem_scene(const char* pawn) {
  return scene({{"Unit", Point(2, 3)}, {"Enemy", Point(2, 1)}, {"Target", Point(2, 2)}, {"CustomPawn", pawn}});
}
// The rock lands on (2,2), which touches both the enemy on (2,1) and the building on (3,2), so the
// scene shows what its blast can reach.
Value dung_scene(const char* pawn) {
  return scene({{"Unit", Point(2, 3)}, {"Enemy", Point(2, 1)}, {"Building", Point(3, 2)}, {"Target", Point(2, 2)},
                {"CustomPawn", pawn}});
}

// ---- Families ------------------------------------------------------------------

void load_starfish_and_mosquito(World& w) {
  TableRef starfish = enemy(w, "StarfishAtk1", "Skill", starfish_scene("Starfish1"),
                            {{"Damage", 1},
                             {"Name", "XXXx"},
                             {"Description", "XXXX"},
                             {"Explosion", ""},
                             {"LaunchSound", ""},
                             {"SoundBase", "/enemy/starfish_1"}});
  // The starfish hits around itself, so its own tile is the only one offered. This is also why the
  // effect hook ignores its second point.
  def_hook(*starfish, "GetTargetArea", [](World&, Table&, Point p) { return own_tile(p); });
  effect_hook(*starfish, [](World&, Table& self, Point p1, Point) { return starfish_effect(self, p1); });
  // Lists only what differs. The hooks come from the tier-1 record but receive the running record
  // as self, so the same code reads Damage 2 here.
  enemy(w, "StarfishAtk2", "StarfishAtk1", starfish_scene("Starfish2"),
        {{"Damage", 2}, {"SoundBase", "/enemy/starfish_2"}});

  TableRef mosquito = enemy(w, "MosquitoAtk1", "Skill", melee_scene({2, 2}, {2, 1}, {2, 1}, "Mosquito1"),
                            {{"Damage", 1},
                             {"PathSize", 1},
                             {"Range", 1},
                             {"Webbing", false},
                             {"LaunchSound", ""},
                             {"SoundBase", "/enemy/mosquito_1"}});
  effect_hook(*mosquito, [](World&, Table& self, Point p1, Point p2) { return mosquito_effect(self, p1, p2); });
  enemy(w, "MosquitoAtk2", "MosquitoAtk1", melee_scene({2, 2}, {2, 1}, {2, 1}, "Mosquito2"),
        {{"Damage", 3}, {"SoundBase", "/enemy/mosquito_2"}});
}

void load_shaman_and_totem(World& w) {
  TableRef shaman = enemy(w, "ShamanAtk1", "LineArtillery", shaman_scene({2, 1}, "Shaman1"),
                          {{"OnlyEmpty", true},
                           {"ScoreNothing", 0},
                           {"MyPawn", "Totem1"},
                           {"MyArtillery", "varnel/effects/shotup_totem1.png"},
                           {"ImpactSound", "/enemy/shaman_1/attack_impact"},
                           {"LaunchSound", "/enemy/shaman_1/attack_launch"},
                           {"Explosion", ""}});
  effect_hook(*shaman, [](World&, Table& self, Point, Point p2) { return shaman_effect(self, p2); });
  def_hook(*shaman, "GetTargetScore", [](World& w, Table&, Point, Point p2) { return shaman_score(w, p2); });
  enemy(w, "ShamanAtk2", "ShamanAtk1", shaman_scene({1, 1}, "Shaman2"),
        {{"MyPawn", "Totem2"},
         {"MyArtillery", "varnel/effects/shotup_totem2.png"},
         {"ImpactSound", "/enemy/shaman_2/attack_impact"},
         {"LaunchSound", "/enemy/shaman_2/attack_launch"},
         {"Explosion", ""}});

  // PathSize 1 offers just the neighbouring tiles, which is enough to choose a direction. The real
  // length of the shot is worked out in totem_effect.
  TableRef totem = enemy(w, "TotemAtk1", "Skill", totem_scene("Totem1"),
                         {{"Damage", 1},
                          {"PathSize", 1},
                          {"Range", RANGE_PROJECTILE},
                          {"HitExplosion", "ExploFirefly1"},
                          {"Explosion", ""},
                          {"LaunchSound", "/enemy/totem_1/attack"},
                          {"ImpactSound", "/impact/dynamic/enemy_projectile"},
                          {"Projectile", "effects/shot_firefly"},
                          {"Icon", "weapons/enemy_firefly1.png"}});
  effect_hook(*totem, [](World& w, Table& self, Point p1, Point p2) { return totem_effect(w, self, p1, p2); });
  enemy(w, "TotemAtk2", "TotemAtk1", totem_scene("Totem2"),
        {{"Damage", 3},
         {"HitExplosion", "ExploFirefly2"},
         {"LaunchSound", "/enemy/totem_2/attack"},
         {"Projectile", "effects/shot_firefly2"}});
}

void load_burnbug_bouncer_moth(World& w) {
  // Both burnbugs show the tier-1 scene.
  Value burnbug_tip = scene({{"Unit", Point(2, 2)}, {"Enemy", Point(2, 0)}, {"Target", Point(2, 1)},
                             {"Second_Origin", Point(2, 2)}, {"Second_Target", Point(2, 3)},
                             {"Mountain", Point(2, 4)}, {"CustomPawn", "Burnbug1"}});
  TableRef burnbug = enemy(w, "BurnbugAtk1", "Skill", burnbug_tip,
                           {{"Damage", 1},
                            {"PathSize", 1},
                            {"BossFire", false},
                            {"Fly", false},
                            {"LaunchSound", "/enemy/burnbug_1/attack_launch"},
                            {"PullSound", "/enemy/burnbug_1/attack_pull"},
                            {"Explosion", ""}});
  effect_hook(*burnbug, [](World& w, Table& self, Point p1, Point p2) { return burnbug_effect(w, self, p1, p2); });
  enemy(w, "BurnbugAtk2", "BurnbugAtk1", burnbug_tip,
        {{"Damage", 3},
         {"PathSize", 1},
         {"Fire", false},
         {"Fly", false},
         {"LaunchSound", "/enemy/beetle_1/attack_charge"},
         {"PullSound", "/enemy/burnbug_2/attack_pull"},
         {"Explosion", ""}});

  Value bouncer_tip = melee_scene({2, 2}, {2, 1}, {2, 1}, "Bouncer1");
  TableRef bouncer = enemy(w, "BouncerAtk1", "Skill", bouncer_tip,
                           {{"Damage", 1},
                            {"PathSize", 1},
                            {"Range", 1},
                            {"LaunchSound", ""},
                            {"SoundBase", "/enemy/bouncer_1"}});
  effect_hook(*bouncer, [](World&, Table& self, Point p1, Point p2) { return bouncer_effect(self, p1, p2); });
  enemy(w, "BouncerAtk2", "BouncerAtk1", bouncer_tip, {{"Damage", 3}, {"SoundBase", "/enemy/bouncer_2"}});

  // No target hook is defined here, so targeting is left to LineArtillery. Tier 2 does not set
  // Projectile and keeps firing the tier-1 shot picture.
  TableRef moth = enemy(w, "MothAtk1", "LineArtillery", melee_scene({2, 3}, {2, 1}, {2, 1}, "Moth1"),
                        {{"Damage", 1},
                         {"ArtillerySize", 5},
                         {"Explosion", "ExploArt1"},
                         {"ImpactSound", "/enemy/moth_1/attack_impact"},
                         {"LaunchSound", "/enemy/moth_1/attack_launch"},
                         {"Projectile", "effects/shotup_crab1.png"}});
  effect_hook(*moth, [](World&, Table& self, Point p1, Point p2) { return moth_effect(self, p1, p2); });
  enemy(w, "MothAtk2", "MothAtk1", melee_scene({2, 3}, {2, 1}, {2, 1}, "Moth2"),
        {{"Damage", 3},
         {"Explosion", "ExploArt2"},
         {"ImpactSound", "/enemy/moth_2/attack_impact"},
         {"LaunchSound", "/enemy/moth_2/attack_launch"}});
}

void load_dung(World& w) {
  // SoundId is only the middle of a path: dung_effect puts "/enemy/" in front and the sound's name
  // behind, so "dung_1" gives "/enemy/dung_1/attack".
  TableRef dung = enemy(w, "DungAtk1", "Skill", dung_scene("Dung1"),
                        {{"Damage", 1},
                         {"PathSize", 1},
                         {"RockCount", 1},
                         {"Deployed", "BombRock"},
                         {"SoundId", "dung_1"},
                         {"LaunchSound", ""}});
  def_hook(*dung, "GetTargetArea", [](World& w, Table&, Point p1) {
    auto area = new_points();
    host::Board* board = board_for(w, "DungAtk1:GetTargetArea");
    if (!board) return area;
    for (int dir : kDirs) {
      const Point n = p1 + dir_step(dir);
      // Looser than the rock test: occupied tiles and water stay valid targets, because the blow
      // can land where no rock fits. Pods and holes are ruled out for both.
      if (board->IsValid(n) && !board->IsPod(n) && !board->IsTerrain(n, host::TERRAIN_HOLE)) area->push_back(n);
    }
    return area;
  });
  // Registered as a hook rather than called directly, so that rock_fits can reach a derived
  // record's own answer.
  def_hook(*dung, "CanSpawnRock", [](World& w, Table&, Point t) { return can_spawn_rock(w, t); });
  effect_hook(*dung, [](World& w, Table& self, Point p1, Point p2) { return dung_effect(w, self, p1, p2); });
  def_hook(*dung, "GetTargetScore",
           [](World& w, Table& self, Point p1, Point p2) { return dung_score(w, self, p1, p2); });
  enemy(w, "DungAtk2", "DungAtk1", dung_scene("Dung2"), {{"Damage", 3}, {"SoundId", "dung_2"}});

  // The pawn that dung_effect drops by the name in Deployed. With Health 1, even the tier-1 blow
  // of 1 destroys it, and Explodes supplies the blast that dung_score models.
  AddPawn(w, "BombRock",
          {{"Health", 1},
           {"MoveSpeed", 0},
           {"Neutral", true},
           {"IsPortrait", false},
           {"Image", "rock2"},
           {"SoundLocation", "/support/bombrock/"},
           {"ImpactMaterial", host::IMPACT_ROCK},
           {"DefaultTeam", host::TEAM_NONE},
           {"Explodes", true}});
}

// The edition Psions' previews; their tiles are those of the demo board.
void load_psion_tooltips(World& w) {
  // Uses derive_skill directly, since enemy() would replace the "Passive" class.
  TableRef spider = derive_skill(w, "Jelly_Spider_Tooltip", "Skill",
                                 {{"Class", "Passive"},
                                  {"PathSize", 5},
                                  {"TipImage", scene({{"Unit", Point(2, 3)},
                                                      {"Friendly", Point(2, 1)},
                                                      {"Target", Point(2, 1)},
                                                      {"Enemy1", Point(1, 1)},
                                                      {"CustomPawn", "Jelly_Spider1"},
                                                      {"Length", 6}})}});
  effect_hook(*spider, [](World&, Table&, Point, Point p2) {
    auto fx = new_effect();
    // The origin is fixed to the demo tile of Enemy1 rather than the acting unit: the Psion on
    // (2,3) stands by while another Vek strikes the friendly unit on (2,1). Moving a tile in the
    // scene means changing this point too.
    fx->AddMelee(Point(1, 1), SpaceDamage(p2, 3));
    return fx;
  });

  TableRef fire = derive_skill(w, "Jelly_Fire_Tooltip", "Skill",
                               {{"Class", "Passive"},
                                {"PathSize", 1},
                                {"TipImage", scene({{"Unit", Point(2, 2)},
                                                    {"Target", Point(2, 1)},
                                                    {"Fire1", Point(2, 1)},
                                                    {"CustomPawn", "Jelly_Fire1"}})}});
  effect_hook(*fire, [](World&, Table&, Point, Point p2) { return rising_vek_preview(p2); });

  TableRef boost = derive_skill(w, "Jelly_Boost_Tooltip", "Skill",
                                {{"Class", "Passive"},
                                 {"PathSize", 5},
                                 {"TipImage", scene({{"Friendly", Point(1, 1)},
                                                     {"Unit", Point(2, 3)},
                                                     {"Target", Point(2, 1)},
                                                     {"Enemy1", Point(2, 1)},
                                                     {"CustomPawn", "Jelly_Boost1"},
                                                     {"Length", 6}})}});
  effect_hook(*boost, [](World&, Table&, Point, Point p2) {
    auto fx = new_effect();
    // As in the spider preview, (1,1) is tied to the scene, but here it is the Friendly tile,
    // which strikes the enemy on (2,1) for 2.
    fx->AddMelee(Point(1, 1), SpaceDamage(p2, 2));
    return fx;
  });
}

}  // namespace

// Within each family the tier-1 record is created before the tier-2 record that names it as its
// base, and that order has to be kept. The families do not derive from one another.
void load_varnel_vn_weapons_enemy(World& w) {
  load_starfish_and_mosquito(w);
  load_shaman_and_totem(w);
  load_burnbug_bouncer_moth(w);
  load_dung(w);
  load_psion_tooltips(w);
}

}  // namespace rules
