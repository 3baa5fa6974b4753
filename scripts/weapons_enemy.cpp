// `scripts/weapons_enemy`: the attacks of the base game's Vek, one record per
// family and tier, and the tooltip skills of the base Psion leaders.
//
// What an attack puts in the instant list happens when the Vek acts (webs,
// thrown blobs and eggs, boulders); the queued list is its telegraphed blow,
// carried out in its next attack phase. Each family's hooks sit on its
// first record and read the fields of whichever tier runs them.
#include <string>
#include <vector>

#include "scripts/global/skill.h"
#include "scripts/prelude.h"
#include "scripts/modules.h"
#include "scripts/weapons_base.h"

namespace rules {

using host::SkillEffect;
using host::SpaceDamage;

namespace {

// Field names of the skill records, kept as keys so that the hooks can look them up in `self`.
// `self` is the record being run and not the one the hook was installed on, so one function serves
// a whole family: the spiderling hook deals 1 for SpiderlingAtk1 and 2 for SpiderlingAtk2. A name
// here has to match the spelling in the records further down, as nothing ties the two together at
// compile time.
const Key kDamage("Damage");
const Key kPush("Push");
const Key kWeb("Web");
const Key kAcid("Acid");
// Holds two kinds of value. The firefly records keep a number, which is copied into `iFire`; the
// beetle records keep a boolean, which is read with `field_true`.
const Key kFire("Fire");
const Key kFreeze("Freeze");
const Key kFly("Fly");
const Key kTargetBehind("TargetBehind");
const Key kType("Type");
const Key kSoundBase("SoundBase");
const Key kSoundId("SoundId");
const Key kProjectile("Projectile");
const Key kMyPawn("MyPawn");
const Key kMyArtillery("MyArtillery");
const Key kSpiderType("SpiderType");
const Key kInnerDamage("InnerDamage");
const Key kOuterDamage("OuterDamage");
const Key kOuterExplosion("OuterExplosion");
const Key kBombSize("BombSize");
const Key kGetSkillEffect("GetSkillEffect");

// The four sides of a tile. Loops over this list add entries to an effect, so its order is also
// the order in which those entries stand in the list.
constexpr int kDirs[] = {host::DIR_UP, host::DIR_RIGHT, host::DIR_DOWN, host::DIR_LEFT};

// A push field is on when it is true or the number 1 (the digger writes a
// boolean, the others 0 or 1).
bool push_on(const Table& self) {
  // Testing the type first keeps each accessor to the kind of value it is meant for. A number
  // other than 1, such as 2, counts as off, and so does a value that is neither boolean nor
  // number.
  Value v = self.get(kPush.str());
  return v.is_bool() ? v.as_bool() : (v.is_number() && v.number() == 1);
}

// Turns a direction by quarter turns, wrapping at 4: direction 3 turned by 1 is 4 % 4 = 0, and
// turned by 3 is 6 % 4 = 2. The two sides of a line are therefore 1 and 3. Pass 3 and not -1 for
// the second side, since % keeps the sign in C++ and direction 0 would come out as -1.
int turn(int dir, int quarters) { return (dir + quarters) % 4; }

// A sound at that point of the sequence, added as an entry.
host::SoundEffect sound_at(Point tile, std::string path) { return host::SoundEffect(tile, std::move(path)); }

// ---- Effects ---------------------------------------------------------------

core::Ref<SkillEffect> spiderling_effect(const Table& self, Point p1, Point p2) {
  // The blow goes into the queued list alone, so nothing happens at the moment of targeting.
  // Damage is the one field that sets the tiers apart here.
  auto fx = new_effect();
  fx->AddQueuedMelee(p1, SpaceDamage(p2, field_int(self, kDamage)));
  return fx;
}

// Splits the attack in two: the web takes hold at once, through the instant list, while the claw
// blow waits in the queued list. The leaper records run this as well and inherit the scorpion's
// Web, so they also hold their target.
core::Ref<SkillEffect> scorpion_effect(const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const std::string sounds = field_text(self, kSoundBase);
  // The web's sound is added ahead of the grapple so that it is heard as the web goes out. With
  // Web off the instant list stays empty and just the queued blow is left.
  if (field_on(self, kWeb)) {
    fx->AddDamage(sound_at(p2, sounds + "/attack_web"));
    fx->AddGrapple(p1, p2, "hold");
  }
  // A push goes away from the attacker, along the line from p1 to p2. `DIR_NONE` makes it a blow
  // without a push, which is what Push 0 in the scorpion record gives.
  SpaceDamage hit(p2, field_int(self, kDamage), field_on(self, kPush) ? dir_between(p1, p2) : host::DIR_NONE);
  hit.sAnimation = "SwipeClaw2";
  hit.iAcid = field_int(self, kAcid);
  hit.sSound = sounds + "/attack";
  fx->AddQueuedMelee(p1, hit);
  return fx;
}

// Hits the target tile and the tile on either side of it, across the line of attack. Striking
// (2,2) from (2,3) also hits (1,2) and (3,2), each for the full damage.
core::Ref<SkillEffect> burrower_effect(const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const int dir = dir_between(p1, p2);
  // The burrower's SoundBase ends in a slash, so the bare word is added: "/enemy/burrower_1/"
  // gives "/enemy/burrower_1/attack". The scorpion's base has no final slash and its effect adds
  // "/attack" instead; a record moved from one family to the other needs its base changed to suit.
  const std::string sound = field_text(self, kSoundBase) + "attack";
  for (Point tile : {p2, p2 + dir_step(turn(dir, 1)), p2 + dir_step(turn(dir, 3))}) {
    SpaceDamage hit(tile, field_int(self, kDamage));
    hit.sSound = sound;
    fx->AddQueuedDamage(hit);
  }
  return fx;
}

// A stinger blow on p2 that can reach one tile further. The animation name is built from the
// direction, so the sting is drawn along the line of attack.
core::Ref<SkillEffect> hornet_effect(const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const int dir = dir_between(p1, p2);
  SpaceDamage hit(p2, field_int(self, kDamage));
  hit.iAcid = field_int(self, kAcid);
  hit.sAnimation = dir_anim("explohornet_", dir);
  fx->AddQueuedMelee(p1, hit, 0.25);
  // The same hit is given a new place one step on, so damage, acid and animation carry over. From
  // (2,3) against (2,2) the second entry falls on (2,1), the tile of `Enemy2` in the HornetAtk2
  // scene. It is a plain damage entry, because the melee move has already been queued.
  if (field_true(self, kTargetBehind)) {
    hit.loc = p2 + dir_step(dir);
    fx->AddQueuedDamage(hit);
  }
  return fx;
}

// Lobs a shell at p2. The Type field chooses the reach: 2 also hits the tile behind p2, as seen
// from the shooter, for the same damage, and any other value hits p2 alone. A crab at (2,4) aiming
// at (2,1) hits (2,1) and (2,0); a scarab in the same place hits just (2,1).
core::Ref<SkillEffect> crab_effect(const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const int damage = field_int(self, kDamage);
  fx->AddQueuedArtillery(SpaceDamage(p2, damage), field_text(self, kProjectile));
  if (field_int(self, kType) == 2) fx->AddQueuedDamage(SpaceDamage(p2 + dir_step(dir_between(p1, p2)), damage));
  return fx;
}

// Fires along the line from p1 through p2 and splashes to both sides of where the shot stops. p2
// gives the direction and need not be the tile that is hit.
core::Ref<SkillEffect> centipede_effect(World& w, const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const int dir = dir_between(p1, p2);
  const Point end = GetProjectileEnd(w, p1, p2);
  SpaceDamage hit(end, field_int(self, kDamage));
  hit.iAcid = field_int(self, kAcid);
  fx->AddQueuedProjectile(hit, field_text(self, kProjectile));
  // The sides are taken at the stopping tile and not at p2, so the splash follows the shot. A shot
  // up column 2 that stops at (2,1) also hits (1,1) and (3,1), with the same damage and acid as
  // the middle. These entries come after the projectile in the queue.
  for (int side : {1, 3}) {
    hit.loc = end + dir_step(turn(dir, side));
    fx->AddQueuedDamage(hit);
  }
  return fx;
}

// A single shot that hits the tile where it stops. Push, fire, freeze and acid all come from the
// record, so a variant needs other field values and no code of its own; FireflyAtk_Acid is made
// that way.
core::Ref<SkillEffect> firefly_effect(World& w, const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const int dir = dir_between(p1, p2);
  SpaceDamage hit(GetProjectileEnd(w, p1, p2), field_int(self, kDamage),
                  field_on(self, kPush) ? dir : host::DIR_NONE);
  hit.iFire = field_int(self, kFire);
  hit.iFrozen = field_int(self, kFreeze);
  hit.iAcid = field_int(self, kAcid);
  fx->AddQueuedProjectile(hit, field_text(self, kProjectile));
  return fx;
}

// Works out where the run ends, queues the charge up to there and then, if something stood in the
// way, a blow on it. `end` is the tile that is struck and `stop`, one step before it, is where the
// beetle comes to rest. The cases below move `end` so that this one subtraction fits them all.
core::Ref<SkillEffect> beetle_effect(World& w, const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "BeetleAtk1:GetSkillEffect");
  const int dir = dir_between(p1, p2);
  if (!board) return fx;
  // Without a direction, or facing off the board, there is no line to run
  // along (and the trail's walk toward the stop would never meet it).
  if (!is_quarter_turn(dir) || !board->IsValid(p1 + dir_step(dir))) {
    w.log("BeetleAtk1:GetSkillEffect: no line to charge along from " + p1.GetString() + " toward " +
          p2.GetString());
    return fx;
  }
  const Point step = dir_step(dir);
  // The same profile serves the search for the end and the test whether that tile is blocked. Keep
  // the two alike, or the run could be taken for free when the search had stopped at an obstacle,
  // or the reverse.
  const int profile = field_true(self, kFly) ? host::PATH_PROJECTILE : host::PATH_GROUND;
  const bool fire = field_true(self, kFire);
  Point end = GetProjectileEnd(w, p1, p2, profile);
  bool hit = true;
  // With a free line up column 2, `end` is (2,0), the step moves it to (2,-1), and `stop` comes
  // back to (2,0). The beetle then stands on the last tile, and no blow is queued for the tile off
  // the board.
  if (!board->IsBlocked(end, profile)) {
    // Free to the edge: it runs off the last tile.
    hit = false;
    end += step;
  } else if (board->IsValid(end) && !board->IsPawnSpace(end) &&
             (board->IsTerrain(end, host::TERRAIN_WATER) || board->IsTerrain(end, host::TERRAIN_HOLE))) {
    // Nothing to hit: it charges into the water or the hole.
    hit = false;
    end += step;
  }
  // In the hit case `end` has not been moved, so this is the tile in front of the obstacle: from
  // (2,4) with an enemy on (2,1), the beetle stops on (2,2). If the obstacle is right next to the
  // beetle, `stop` equals p1 and it strikes from where it stands.
  const Point stop = end - step;
  // Without fire the queue waits for the whole charge, so the blow falls on arrival. With fire it
  // does not wait, and the trail entries that follow, each with its own short delay, play while
  // the beetle is running.
  fx->AddQueuedCharge(board->GetSimplePath(p1, stop), fire ? host::NO_DELAY : host::FULL_DELAY);
  if (fire) {
    // Lights the tiles the beetle leaves, from its starting tile up to but not including `stop`. A
    // run from (2,4) to (2,2) lights (2,4) and (2,3). The damage is 0, so the entries bring fire
    // and no hit. The loop ends on equality, so `stop` has to lie on the line ahead of p1, which
    // the checks at the top are there to ensure.
    for (Point t = p1; t != stop; t += step) {
      SpaceDamage trail(t, 0);
      trail.iFire = 1;
      trail.fDelay = 0.1;
      fx->AddQueuedDamage(trail);
    }
  }
  // The blow comes last, after the charge and any trail, and pushes its target on in the direction
  // of the run.
  if (hit) {
    SpaceDamage blow(end, field_int(self, kDamage), dir);
    blow.sAnimation = "ExploAir2";
    blow.sSound = "/enemy/beetle_1/attack_impact";
    fx->AddQueuedDamage(blow);
  }
  return fx;
}

// Raises walls around itself at once and queues a blow on all four neighbours. The blow does not
// depend on whether a wall was raised, so the new walls are struck along with whatever else stands
// there.
core::Ref<SkillEffect> digger_effect(World& w, const Table& self, Point p1) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "DiggerAtk1:GetSkillEffect");
  const std::string sounds = "/enemy/" + field_text(self, kSoundId);
  const int damage = field_int(self, kDamage);
  const bool push = push_on(self);
  for (int dir : kDirs) {
    const Point n = p1 + dir_step(dir);
    // A wall needs a free tile: not blocked, not water and not holding a pod, which it would
    // otherwise be placed upon. Without a board none of this can be asked, so no wall is raised,
    // but the four blows are still queued.
    if (board && !board->IsBlocked(n, host::PATH_PROJECTILE) && !board->IsTerrain(n, host::TERRAIN_WATER) &&
        !board->IsPod(n)) {
      // One entry does both jobs: it plays the sound and, through `sPawn`, puts the wall on the
      // tile. With SoundId "digger_1" the sound is "/enemy/digger_1/attack_queued", while the
      // later blow uses "/enemy/digger_1/attack".
      host::SoundEffect wall = sound_at(n, sounds + "/attack_queued");
      wall.sPawn = "Wall";
      fx->AddDamage(wall);
    }
    // With Push on, each neighbour is driven straight away from the digger, as the direction is
    // that of the neighbour itself.
    SpaceDamage hit(n, damage, push ? dir : host::DIR_NONE);
    hit.sAnimation = dir_anim("explorocker_", dir);
    hit.sSound = sounds + "/attack";
    fx->AddQueuedDamage(hit);
  }
  return fx;
}

// A thrower's shell: it lands on p2 and puts `MyPawn` there.
void throw_pawn(const Table& self, SkillEffect& fx, Point p2) {
  // The shell does 0 damage, so it brings the pawn without hurting the tile. It goes into the
  // instant list, which means the pawn is on the board before the queued attacks are carried out.
  SpaceDamage land(p2, 0);
  land.sPawn = field_text(self, kMyPawn);
  fx.AddArtillery(land, field_text(self, kMyArtillery));
}

// Throws the blob and adds entries of 0 damage on the four tiles around it. The real blast is the
// blob's own attack, made by `blob_effect` once the blob acts.
core::Ref<SkillEffect> blobber_effect(const Table& self, Point p2) {
  auto fx = new_effect();
  throw_pawn(self, *fx, p2);
  for (int dir : kDirs) fx->AddDamage(SpaceDamage(p2 + dir_step(dir), 0));
  return fx;
}

// Blows up on its own tile, then outwards in four straight arms. The middle uses InnerDamage and
// the arms OuterDamage; both blob records set the inner value to `DAMAGE_DEATH`, so the blob goes
// with its blast.
core::Ref<SkillEffect> blob_effect(const Table& self, Point p1) {
  auto fx = new_effect();
  SpaceDamage inner(p1, field_int(self, kInnerDamage));
  inner.sSound = "/impact/generic/explosion_large";
  inner.bHideIcon = true;
  fx->AddQueuedDamage(inner);
  const int outer = field_int(self, kOuterDamage);
  const int size = field_int(self, kBombSize);
  const std::string anim = field_text(self, kOuterExplosion);
  // Each arm is BombSize tiles long and diagonals are left out: size 1 hits 4 tiles, size 2 would
  // hit 8, and size 0 leaves just the middle. Nothing cuts an arm short, so a tile behind an
  // obstacle is hit too.
  for (int dir : kDirs)
    for (int k = 1; k <= size; ++k) {
      SpaceDamage blast(p1 + dir_step(dir) * k, outer);
      blast.sAnimation = dir_anim(anim, dir);
      fx->AddQueuedDamage(blast);
    }
  return fx;
}

core::Ref<SkillEffect> spider_effect(const Table& self, Point p2) {
  auto fx = new_effect();
  // The egg is thrown first because the webs start from the tile it lands on. They run from p2 and
  // not from the spider, so it is the egg that holds its four neighbours.
  throw_pawn(self, *fx, p2);
  for (int dir : kDirs) fx->AddGrapple(p2, p2 + dir_step(dir), "hold");
  return fx;
}

// Queues the new pawn on the egg's own tile, with 0 damage. SpiderType names what comes out, so
// another egg can hatch something else through its record alone.
core::Ref<SkillEffect> hatch_effect(const Table& self, Point p1) {
  auto fx = new_effect();
  SpaceDamage hatch(p1, 0);
  hatch.sPawn = field_text(self, kSpiderType);
  fx->AddQueuedDamage(hatch);
  return fx;
}

// ---- Scores ----------------------------------------------------------------

double centipede_score(World& w, Table& self, Point p1, Point p2) {
  host::Board* board = board_for(w, "CentipedeAtk1:GetTargetScore");
  if (!board) return 0;
  // A fellow Vek next to it may not have moved yet.
  if (board->GetPawnTeam(p2) == host::TEAM_ENEMY) return -10;
  // Asks the record for its effect by name instead of calling `centipede_effect`, so a record that
  // replaces the hook is scored by what it would really do. If the hook gives back no effect, the
  // score is 0.
  Value made = call_hook(w, self, kGetSkillEffect, {Value(p1), Value(p2)});
  core::Ref<SkillEffect> fx(effect_of(made));
  return fx ? own_score_list(w, self, fx, true) : 0;
}

// Rates a landing tile in steps. The border is refused with -10, and a tile with a negative deploy
// score keeps that score; what is left is rated by the harm a blob could do from there.
double blobber_score(World& w, Table& self, Point p2) {
  host::Board* board = board_for(w, "BlobberAtk1:GetTargetScore");
  if (!board) return 0;
  if (on_border(*board, p2)) return -10;
  const double s = board->GetDeployLocScore(p2);
  if (s < 0) return s;
  // Scored as the blob's later blast.
  auto blast = new_effect();
  // This effect is built for scoring and is not carried out. It uses 2 in the middle and 1 on each
  // side for both blobber tiers, whatever blob they throw.
  blast->AddQueuedDamage(SpaceDamage(p2, 2));
  for (int dir : kDirs) blast->AddQueuedDamage(SpaceDamage(p2 + dir_step(dir), 1));
  return own_score_list(w, self, blast, true);
}

// Rates a landing tile by what the egg's webs would touch. A tile with a negative deploy score is
// passed back as it is, before any neighbour is counted.
double spider_score(World& w, Point p2) {
  host::Board* board = board_for(w, "SpiderAtk1:GetTargetScore");
  if (!board) return 0;
  const double s = board->GetDeployLocScore(p2);
  if (s < 0) return s;
  double sum = 0;
  // Each neighbour counts once, by the first test that fits, so a tile with a pawn of either side
  // is not looked at for a building. A player unit gives 5, a building 2, any other tile on the
  // board 1, and a fellow Vek takes off 2. One of each makes 5 + 2 + 1 - 2 = 6. A neighbour off
  // the board adds nothing, so edge tiles tend to score lower.
  for (int dir : kDirs) {
    const Point n = p2 + dir_step(dir);
    const int team = board->GetPawnTeam(n);
    if (team == host::TEAM_ENEMY)
      sum -= 2;
    else if (team == host::TEAM_PLAYER)
      sum += 5;
    else if (board->IsBuilding(n))
      sum += 2;
    else if (board->IsValid(n))
      sum += 1;
  }
  return sum;
}

// ---- Tooltip scenes ----------------------------------------------------------

Value unit_target(Point unit, Point enemy, Point target, const char* pawn) {
  // The plain scene with one attacker and one victim. `pawn` is the pawn type shown as the
  // attacker, so each tier can show its own unit.
  return scene({{"Unit", unit}, {"Enemy", enemy}, {"Target", target}, {"CustomPawn", pawn}});
}
Value melee_scene(const char* pawn) { return unit_target({2, 2}, {2, 1}, {2, 1}, pawn); }
// The second enemy stands beside the target, at (3,2), to show that the blow spreads sideways.
Value burrower_scene(const char* pawn) {
  return scene({{"Unit", Point(2, 3)}, {"Enemy", Point(2, 2)}, {"Enemy2", Point(3, 2)}, {"Target", Point(2, 2)},
                {"CustomPawn", pawn}});
}
// The shell passes over the enemy at (2,2), lands on the building at (2,1) and also hits the enemy
// behind it at (2,0), which shows the two-tile reach of Type 2.
Value crab_scene(const char* pawn) {
  return scene({{"Unit", Point(2, 4)}, {"Enemy", Point(2, 2)}, {"Enemy2", Point(2, 0)}, {"Building", Point(2, 1)},
                {"Target", Point(2, 1)}, {"CustomPawn", pawn}});
}
// Here the building at (2,2) lies under the shell's path and is left alone, as Type 1 hits just
// the target at (2,1).
Value scarab_scene(const char* pawn) {
  return scene({{"Unit", Point(2, 4)}, {"Enemy", Point(2, 1)}, {"Building", Point(2, 2)}, {"Target", Point(2, 1)},
                {"CustomPawn", pawn}});
}
// The target is the tile next to the shooter, which is enough to give the direction; the shot
// itself runs on to the enemy at (2,1).
Value shooter_scene(const char* pawn) {
  return scene({{"Unit", Point(2, 3)}, {"Enemy", Point(2, 1)}, {"Target", Point(2, 2)}, {"CustomPawn", pawn}});
}
// As with the shooters, the target (2,3) just gives the direction. The beetle runs to (2,2) and
// strikes the enemy on (2,1).
Value beetle_scene(const char* pawn) {
  return scene({{"Unit", Point(2, 4)}, {"Target", Point(2, 3)}, {"Enemy", Point(2, 1)}, {"CustomPawn", pawn}});
}
// The target is the digger's own tile, to match its target area. The enemy and the building are
// both neighbours, so both are struck.
Value digger_scene(const char* pawn) {
  return scene({{"Unit", Point(2, 2)}, {"Enemy", Point(2, 1)}, {"Building", Point(3, 2)}, {"Target", Point(2, 2)},
                {"CustomPawn", pawn}});
}
// Both enemies touch the landing tile (2,1), so they are in reach of what is thrown there. The
// second action starts from that tile and is aimed at it as well.
Value thrower_scene(const char* pawn) {
  return scene({{"Unit", Point(2, 3)}, {"Target", Point(2, 1)}, {"Second_Origin", Point(2, 1)},
                {"Second_Target", Point(2, 1)}, {"Enemy", Point(3, 1)}, {"Enemy2", Point(2, 0)},
                {"CustomPawn", pawn}});
}
// All three bystanders are direct neighbours of the blob, so a blast of size 1 reaches each of
// them.
Value blob_scene(const char* pawn) {
  return scene({{"Unit", Point(2, 2)}, {"Target", Point(2, 2)}, {"Enemy", Point(2, 1)}, {"Building", Point(1, 2)},
                {"Enemy2", Point(2, 3)}, {"CustomPawn", pawn}});
}

// ---- Families ----------------------------------------------------------------

void load_melee(World& w) {
  // In each family the first record is made and given its hooks, and the tiers are then derived
  // from it. A tier lists the fields that differ and takes the rest, hooks included, from its
  // parent.
  TableRef spiderling =
      derive_skill(w, "SpiderlingAtk1", "Skill", {{"Damage", 1}, {"PathSize", 1}, {"TipImage", melee_scene("Spiderling1")}});
  effect_hook(*spiderling, [](World&, Table& self, Point p1, Point p2) { return spiderling_effect(self, p1, p2); });
  derive_skill(w, "SpiderlingAtk2", spiderling, {{"Damage", 2}, {"TipImage", melee_scene("Spiderling2")}});

  TableRef scorpion = derive_skill(w, "ScorpionAtk1", "Skill",
                                   {{"Class", "Enemy"},
                                    {"Damage", 1},
                                    {"PathSize", 1},
                                    {"Range", 1},
                                    {"Web", 1},
                                    {"Acid", 0},
                                    {"Push", 0},
                                    {"PreDamage", 0},
                                    {"LaunchSound", ""},
                                    {"SoundBase", "/enemy/scorpion_soldier_1"},
                                    {"Icon", "weapons/enemy_scorpion1.png"},
                                    {"TipImage", melee_scene("Scorpion1")}});
  effect_hook(*scorpion, [](World&, Table& self, Point p1, Point p2) { return scorpion_effect(self, p1, p2); });
  derive_skill(w, "ScorpionAtk2", scorpion,
               {{"Class", "Enemy"},
                {"Damage", 3},
                {"Web", 1},
                {"PreDamage", 0},
                {"SoundBase", "/enemy/scorpion_soldier_2"},
                {"Icon", "weapons/enemy_scorpion2.png"},
                {"TipImage", melee_scene("Scorpion2")}});
  // Same damage as the first tier, with acid added to the blow. The web, the sounds and the scene
  // stay those of ScorpionAtk1.
  derive_skill(w, "ScorpionAtk_Acid", scorpion, {{"Class", "Enemy"}, {"Damage", 1}, {"Acid", 1}});
  // A leaper is a scorpion with other numbers and sounds. It does not name Web, Acid or Push, so a
  // change to those in ScorpionAtk1 reaches both leaper tiers.
  TableRef leaper = derive_skill(w, "LeaperAtk1", scorpion,
                                 {{"Class", "Enemy"},
                                  {"Damage", 3},
                                  {"SoundBase", "/enemy/leaper_1"},
                                  {"Icon", "weapons/enemy_leaper1.png"},
                                  {"TipImage", melee_scene("Leaper1")}});
  derive_skill(w, "LeaperAtk2", leaper,
               {{"Class", "Enemy"},
                {"Damage", 5},
                {"SoundBase", "/enemy/leaper_2"},
                {"Icon", "weapons/enemy_leaper1.png"},
                {"TipImage", melee_scene("Leaper2")}});

  TableRef burrower = derive_skill(w, "Burrower_Atk", "Skill",
                                   {{"Class", "Enemy"},
                                    {"Damage", 1},
                                    {"PathSize", 1},
                                    {"Explosion", "SwipeClaw2"},
                                    {"LaunchSound", ""},
                                    {"SoundBase", "/enemy/burrower_1/"},
                                    {"TipImage", burrower_scene("Burrower1")}});
  effect_hook(*burrower, [](World&, Table& self, Point p1, Point p2) { return burrower_effect(self, p1, p2); });
  derive_skill(w, "Burrower_Atk2", burrower,
               {{"Class", "Enemy"},
                {"Damage", 2},
                {"SoundBase", "/enemy/burrower_2/"},
                {"TipImage", burrower_scene("Burrower2")}});

  TableRef hornet = derive_skill(w, "HornetAtk1", "Skill",
                                 {{"Class", "Enemy"},
                                  {"Damage", 1},
                                  {"PathSize", 1},
                                  {"TargetBehind", false},
                                  {"Icon", "weapons/enemy_hornet1.png"},
                                  {"TipImage", melee_scene("Hornet1")}});
  effect_hook(*hornet, [](World&, Table& self, Point p1, Point p2) { return hornet_effect(self, p1, p2); });
  // Gets its own scene, with two enemies in a row, because the shared melee scene has nobody on
  // the tile behind the target.
  derive_skill(w, "HornetAtk2", hornet,
               {{"Class", "Enemy"},
                {"Damage", 2},
                {"TargetBehind", true},
                {"Icon", "weapons/enemy_hornet2.png"},
                {"TipImage", scene({{"Unit", Point(2, 3)},
                                    {"Enemy", Point(2, 2)},
                                    {"Enemy2", Point(2, 1)},
                                    {"Target", Point(2, 2)},
                                    {"CustomPawn", "Hornet2"}})}});
  derive_skill(w, "HornetAtk_Acid", hornet, {{"Class", "Enemy"}, {"Damage", 1}, {"Acid", 1}});
}

void load_ranged(World& w) {
  TableRef crab = derive_skill(w, "CrabAtk1", "LineArtillery",
                               {{"Class", "Enemy"},
                                {"Damage", 1},
                                {"ArtillerySize", 5},
                                {"Type", 2},
                                {"Explosion", "ExploArt1"},
                                {"ImpactSound", "/impact/generic/explosion"},
                                {"Projectile", "effects/shotup_crab1.png"},
                                {"Icon", "weapons/enemy_crab1.png"},
                                {"TipImage", crab_scene("Crab1")}});
  effect_hook(*crab, [](World&, Table& self, Point p1, Point p2) { return crab_effect(self, p1, p2); });
  derive_skill(w, "CrabAtk2", crab,
               {{"Class", "Enemy"},
                {"Damage", 3},
                {"Type", 2},
                {"Explosion", "explo_fire1"},
                {"ImpactSound", "/impact/generic/explosion_large"},
                {"Projectile", "effects/shotup_crab2.png"},
                {"Icon", "weapons/enemy_crab2.png"},
                {"TipImage", crab_scene("Crab2")}});
  // Scarabs use the crab's hook and differ through Type 1, which drops the second tile.
  // ArtillerySize is not named and stays at the crab's 5.
  derive_skill(w, "ScarabAtk1", crab,
               {{"Class", "Enemy"},
                {"Damage", 1},
                {"Type", 1},
                {"Explosion", "ExploArt1"},
                {"ImpactSound", "/impact/generic/explosion"},
                {"Projectile", "effects/shotup_ant1.png"},
                {"Icon", "weapons/enemy_scarab1.png"},
                {"TipImage", scarab_scene("Scarab1")}});
  // Derived from the crab and not from ScarabAtk1, so Type has to be given again; without it this
  // tier would inherit 2 and hit the tile behind as well.
  derive_skill(w, "ScarabAtk2", crab,
               {{"Class", "Enemy"},
                {"Damage", 3},
                {"Type", 1},
                {"Explosion", "ExploArt2"},
                {"ImpactSound", "/impact/generic/explosion_large"},
                {"Projectile", "effects/shotup_ant2.png"},
                {"Icon", "weapons/enemy_scarab2.png"},
                {"TipImage", scarab_scene("Scarab2")}});

  // Acid is on from the first tier, so CentipedeAtk2 has it without naming it. The shot's image is
  // named without an extension, unlike the crab's artillery image, which is given as a full .png
  // path.
  TableRef centipede = derive_skill(w, "CentipedeAtk1", "Skill",
                                    {{"Class", "Enemy"},
                                     {"Damage", 1},
                                     {"PathSize", 1},
                                     {"Range", RANGE_PROJECTILE},
                                     {"Acid", 1},
                                     {"Push", 0},
                                     {"Fire", 0},
                                     {"Freeze", 0},
                                     {"Explosion", "ExploFirefly1"},
                                     {"ImpactSound", "/impact/dynamic/enemy_projectile"},
                                     {"Projectile", "effects/shot_firefly"},
                                     {"Icon", "weapons/enemy_firefly1.png"},
                                     {"TipImage", shooter_scene("Centipede1")}});
  effect_hook(*centipede,
              [](World& w, Table& self, Point p1, Point p2) { return centipede_effect(w, self, p1, p2); });
  // The centipede has its own score so that it can turn down a target tile held by a fellow Vek.
  // The firefly, which has no splash, keeps the scoring it inherits.
  def_hook(*centipede, "GetTargetScore",
           [](World& w, Table& self, Point p1, Point p2) { return centipede_score(w, self, p1, p2); });
  derive_skill(w, "CentipedeAtk2", centipede,
               {{"Class", "Enemy"},
                {"Damage", 2},
                {"Explosion", "ExploFirefly2"},
                {"Projectile", "effects/shot_firefly2"},
                {"Icon", "weapons/enemy_firefly2.png"},
                {"TipImage", shooter_scene("Centipede2")}});
  derive_skill(w, "CentipedeAtk_Acid", centipede, {{"Class", "Enemy"}, {"Damage", 1}, {"Acid", 1}});

  TableRef firefly = derive_skill(w, "FireflyAtk1", "Skill",
                                  {{"Class", "Enemy"},
                                   {"Damage", 1},
                                   {"PathSize", 1},
                                   {"Range", RANGE_PROJECTILE},
                                   {"Push", 0},
                                   {"Fire", 0},
                                   {"Freeze", 0},
                                   {"Acid", 0},
                                   {"Explosion", "ExploFirefly1"},
                                   {"ImpactSound", "/impact/dynamic/enemy_projectile"},
                                   {"Projectile", "effects/shot_firefly"},
                                   {"Icon", "weapons/enemy_firefly1.png"},
                                   {"TipImage", shooter_scene("Firefly1")}});
  effect_hook(*firefly, [](World& w, Table& self, Point p1, Point p2) { return firefly_effect(w, self, p1, p2); });
  derive_skill(w, "FireflyAtk2", firefly,
               {{"Class", "Enemy"},
                {"Damage", 3},
                {"Push", 0},
                {"Explosion", "ExploFirefly2"},
                {"Projectile", "effects/shot_firefly2"},
                {"Icon", "weapons/enemy_firefly2.png"},
                {"TipImage", shooter_scene("Firefly2")}});
  derive_skill(w, "FireflyAtk_Acid", firefly, {{"Class", "Enemy"}, {"Damage", 1}, {"Acid", 1}});
}

void load_charge_and_dig(World& w) {
  TableRef beetle = derive_skill(w, "BeetleAtk1", "Skill",
                                 {{"Class", "Enemy"},
                                  {"Damage", 1},
                                  {"PathSize", 1},
                                  {"Fire", false},
                                  {"Fly", false},
                                  {"LaunchSound", "/enemy/beetle_1/attack_charge"},
                                  {"Explosion", "ExploAir1"},
                                  {"Icon", "weapons/brute_beetle.png"},
                                  {"TipImage", beetle_scene("Beetle1")}});
  effect_hook(*beetle, [](World& w, Table& self, Point p1, Point p2) { return beetle_effect(w, self, p1, p2); });
  derive_skill(w, "BeetleAtk2", beetle,
               {{"Class", "Enemy"},
                {"Damage", 3},
                {"Fly", false},
                {"Explosion", "ExploAir2"},
                {"Icon", "weapons/brute_beetle.png"},
                {"TipImage", beetle_scene("Beetle2")}});

  // Push is a boolean here, which is why the digger's effect reads it through `push_on`.
  TableRef digger = derive_skill(w, "DiggerAtk1", "Skill",
                                 {{"Class", "Enemy"},
                                  {"Damage", 1},
                                  {"Push", false},
                                  {"LaunchSound", ""},
                                  {"SoundId", "digger_1"},
                                  {"Icon", "weapons/enemy_rocker1.png"},
                                  {"TipImage", digger_scene("Digger1")}});
  // The digger strikes all around, so there is no direction to choose: its own tile is the sole
  // target, and the effect takes p1 and ignores p2.
  def_hook(*digger, "GetTargetArea",
           [](World&, Table&, Point p) { return core::make<host::PointList>(std::initializer_list<Point>{p}); });
  effect_hook(*digger, [](World& w, Table& self, Point p1, Point) { return digger_effect(w, self, p1); });
  derive_skill(w, "DiggerAtk2", digger,
               {{"Class", "Enemy"},
                {"Damage", 2},
                {"SoundId", "digger_2"},
                {"Icon", "weapons/enemy_rocker.png"},
                {"TipImage", digger_scene("Digger2")}});
}

void load_throwers(World& w) {
  // The blobbers share one scene.
  Value blobber_tip = thrower_scene("Blobber1");
  TableRef blobber = derive_skill(w, "BlobberAtk1", "LineArtillery",
                                  {{"Class", "Enemy"},
                                   {"OnlyEmpty", true},
                                   {"ScoreNothing", 0},
                                   {"MyPawn", "Blob1"},
                                   {"MyArtillery", "effects/shotup_blobber1.png"},
                                   {"ImpactSound", "/impact/generic/blob"},
                                   {"Explosion", ""},
                                   {"Icon", "weapons/enemy_blobber1.png"},
                                   {"TipImage", blobber_tip}});
  effect_hook(*blobber, [](World&, Table& self, Point, Point p2) { return blobber_effect(self, p2); });
  def_hook(*blobber, "GetTargetScore",
           [](World& w, Table& self, Point, Point p2) { return blobber_score(w, self, p2); });
  derive_skill(w, "BlobberAtk2", blobber,
               {{"Class", "Enemy"},
                {"MyPawn", "Blob2"},
                {"MyArtillery", "effects/shotup_blobber2.png"},
                {"Explosion", ""},
                {"Icon", "weapons/enemy_blobber2.png"},
                {"TipImage", blobber_tip}});

  TableRef blob = derive_skill(w, "BlobAtk1", "SelfTarget",
                               {{"Class", "Enemy"},
                                {"InnerDamage", host::DAMAGE_DEATH},
                                {"OuterDamage", 1},
                                {"BombSize", 1},
                                {"OuterExplosion", "exploout1_"},
                                {"Explosion", "explo_fire1"},
                                {"Icon", "weapons/enemy_blob1.png"},
                                {"TipImage", blob_scene("Blob1")}});
  effect_hook(*blob, [](World&, Table& self, Point p1, Point) { return blob_effect(self, p1); });
  // A fixed score, the same for every call: the blast is centred on the blob whatever p2 is, so
  // there is nothing to compare between targets.
  def_hook(*blob, "GetTargetScore", [](World&, Table&, Point, Point) { return 100; });
  // Stronger on the four outer tiles, 2 in place of 1, but no wider, as BombSize stays at 1.
  derive_skill(w, "BlobAtk2", blob,
               {{"Class", "Enemy"},
                {"InnerDamage", host::DAMAGE_DEATH},
                {"OuterDamage", 2},
                {"BombSize", 1},
                {"OuterExplosion", "exploout2_"},
                {"Explosion", "explo_fire1"},
                {"Icon", "weapons/enemy_blob2.png"},
                {"TipImage", blob_scene("Blob2")}});

  TableRef spider = derive_skill(w, "SpiderAtk1", "LineArtillery",
                                 {{"Class", "Enemy"},
                                  {"OnlyEmpty", true},
                                  {"MyPawn", "WebbEgg1"},
                                  {"MyArtillery", "effects/shotup_webling.png"},
                                  {"ImpactSound", "/enemy/spider_boss_1/attack_egg_land"},
                                  {"Explosion", ""},
                                  {"TipImage", thrower_scene("Spider1")}});
  effect_hook(*spider, [](World&, Table& self, Point, Point p2) { return spider_effect(self, p2); });
  def_hook(*spider, "GetTargetScore", [](World& w, Table&, Point, Point p2) { return spider_score(w, p2); });
  // Changes just the scene. It throws the same WebbEgg1 as the first tier, so what hatches later
  // is the same too.
  derive_skill(w, "SpiderAtk2", spider, {{"Class", "Enemy"}, {"TipImage", thrower_scene("Spider2")}});

  TableRef egg = derive_skill(w, "WebeggHatch1", "SelfTarget",
                              {{"Class", "Enemy"},
                               {"SpiderType", "Spiderling1"},
                               {"TipImage", scene({{"Unit", Point(2, 2)},
                                                   {"Target", Point(2, 2)},
                                                   {"CustomPawn", "WebbEgg1"}})}});
  effect_hook(*egg, [](World&, Table& self, Point p1, Point) { return hatch_effect(self, p1); });
  def_hook(*egg, "GetTargetScore", [](World&, Table&, Point, Point) { return 10; });
}

// The Psions' previews; their tiles are those of the demo board.
void load_psion_tooltips(World& w) {
  TableRef health = derive_skill(w, "Jelly_Health_Tooltip", "Skill",
                                 {{"Class", "Passive"},
                                  {"PathSize", 1},
                                  {"TipImage", scene({{"Unit", Point(2, 2)},
                                                      {"Target", Point(2, 1)},
                                                      {"CustomPawn", "Jelly_Health1"}})}});
  // p2 is the scene's target, (2,1), so the preview moves with the scene if that tile is changed.
  effect_hook(*health, [](World&, Table&, Point, Point p2) { return rising_vek_preview(p2); });

  TableRef lava = derive_skill(w, "Jelly_Lava_Tooltip", "Skill",
                               {{"Class", "Passive"},
                                {"TipImage", scene({{"Unit", Point(2, 3)},
                                                    {"Target", Point(2, 2)},
                                                    {"Enemy", Point(2, 1)},
                                                    {"Enemy2", Point(2, 2)},
                                                    {"Enemy3", Point(3, 2)},
                                                    {"CustomPawn", "Jelly_Lava1"}})}});
  // The hook ignores its arguments and deals 1 damage to fixed tiles, the same three on which the
  // scene puts its enemies. Move an enemy in the scene and this list has to follow.
  effect_hook(*lava, [](World&, Table&, Point, Point) {
    auto fx = new_effect();
    for (Point p : {Point(2, 1), Point(2, 2), Point(3, 2)}) fx->AddDamage(SpaceDamage(p, 1));
    return fx;
  });

  TableRef explode = derive_skill(w, "Jelly_Explode_Tooltip", "Skill",
                                  {{"Class", "Passive"},
                                   {"PathSize", 5},
                                   {"TipImage", scene({{"Unit", Point(2, 3)},
                                                       {"Friendly", Point(2, 1)},
                                                       {"Target", Point(2, 1)},
                                                       {"Building", Point(3, 2)},
                                                       {"Enemy1", Point(1, 1)},
                                                       {"CustomPawn", "Jelly_Explode1"},
                                                       {"Length", 3.5}})}});
  effect_hook(*explode, [](World&, Table&, Point, Point p2) {
    auto fx = new_effect();
    // The blow starts from (1,1), where the scene puts `Enemy1`, and hits the Vek on (2,1) for 3
    // with a push to the right. That push leads to (3,1), right beside the building on (3,2).
    fx->AddMelee(Point(1, 1), SpaceDamage(p2, 3, host::DIR_RIGHT));
    return fx;
  });

  TableRef armor = derive_skill(w, "Jelly_Armor_Tooltip", "Skill",
                                {{"Class", "Passive"},
                                 {"PathSize", 5},
                                 {"TipImage", scene({{"Unit", Point(2, 3)},
                                                     {"Friendly", Point(2, 1)},
                                                     {"Target", Point(2, 1)},
                                                     {"Enemy", Point(1, 1)},
                                                     {"CustomPawn", "Jelly_Armor1"},
                                                     {"Length", 3}})}});
  effect_hook(*armor, [](World&, Table&, Point, Point p2) {
    auto fx = new_effect();
    // The same staged attack from (1,1), now for 2 damage. The starting tile is fixed and has to
    // stay the scene's `Enemy` tile.
    fx->AddMelee(Point(1, 1), SpaceDamage(p2, 2, host::DIR_RIGHT));
    return fx;
  });

  TableRef regen = derive_skill(w, "Jelly_Regen_Tooltip", "Skill",
                                {{"Class", "Passive"},
                                 {"PathSize", 5},
                                 {"TipImage", scene({{"Unit", Point(2, 4)},
                                                     {"Friendly", Point(1, 2)},
                                                     {"Target", Point(2, 2)},
                                                     {"Enemy", Point(0, 2)},
                                                     {"CustomPawn", "Jelly_Regen1"},
                                                     {"Length", 5}})}});
  // Plays the hurt first and the healing after it. The Vek on (1,2) is hit for 2 from (0,2) and
  // pushed right onto (2,2), and that is where the heal is placed, not on the tile where it was
  // struck.
  effect_hook(*regen, [](World&, Table&, Point, Point) {
    auto fx = new_effect();
    fx->AddMelee(Point(0, 2), SpaceDamage(Point(1, 2), 2, host::DIR_RIGHT));
    // The pause lets the blow and the push finish before the heal comes; without it the Vek might
    // not yet be on (2,2).
    fx->AddDelay(1);
    // Negative damage heals, here by 1. The entry is hidden, so the preview does not mark it as a
    // further attack.
    SpaceDamage heal(Point(2, 2), -1);
    heal.bHide = true;
    fx->AddDamage(heal);
    return fx;
  });
}

}  // namespace

// The one function here that can be called from outside. "Skill", "LineArtillery" and "SelfTarget"
// have to exist in `w` beforehand, as the first record of each family is derived from one of them
// by name. The five loaders use no records of one another, so their order is free; within a loader
// the parent has to come before its tiers.
void load_weapons_enemy(World& w) {
  load_melee(w);
  load_ranged(w);
  load_charge_and_dig(w);
  load_throwers(w);
  load_psion_tooltips(w);
}

}  // namespace rules
