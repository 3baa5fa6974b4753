// `scripts/weapons_prime`: the Prime mech weapons, close-range strikes. The
// beam and the leap keep their archetype's hooks and differ in data; the
// others build their own effects from the board as it is.
#include <cctype>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "scripts/global/skill.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"
#include "scripts/weapons_base.h"

namespace rules {

using host::SpaceDamage;

namespace {

// Builds the records of the Prime weapons and the hooks that turn a chosen tile into an effect.
// load_weapons_prime derives each base record through weapon(), attaches hooks where the inherited
// ones do not fit, then derives the A, B and AB upgrades. An effect function gets the record, the
// user's tile p1 and the target p2, and queues entries in the order they should play. Numbers and
// options are read from the record at call time, so one function can serve a weapon and its
// upgrades. With no board or an unusable target, the functions that check for it return an empty
// effect.
const Key kClass("Class");
const Key kIcon("Icon");
const Key kUpgrades("Upgrades");
const Key kDamage("Damage");
const Key kPush("Push");
const Key kAcid("Acid");
const Key kShield("Shield");
const Key kSelfDamage("SelfDamage");
const Key kPathSize("PathSize");
const Key kFlip("Flip");
const Key kDash("Dash");
const Key kProjectile("Projectile");
const Key kPushBack("PushBack");
const Key kBuildings("Buildings");
const Key kFriendlyDamage("FriendlyDamage");
const Key kFireDamage("FireDamage");
const Key kLaunchSound("LaunchSound");

// Also bounds the walk in rock_effect, which otherwise ends only at an obstacle or at the target.
// If neither turns up within these steps, nothing is thrown.
constexpr int kRockSteps = 8;  // the longest throw on the board

// Directions are consecutive integers in turning order, four to the circle. Pass 3 for a quarter
// turn back, not -1: from direction 0, (0 + 3) % 4 gives 3, while (0 - 1) % 4 is -1 in C++ and
// names no direction.
int turn(int dir, int quarters) { return (dir + quarters) % 4; }

// Options written as booleans; a 0 left from `Skill` counts as off.
bool option(const Table& self, const Key& key) {
  // Numbers are judged by value before truthy() is asked, so the Shield of 0 in Prime_Shift reads
  // as off just like a false does.
  Value v = self.get(key.str());
  return v.is_number() ? v.number() != 0 : v.truthy();
}

// The strikes need a direction: the chosen tile may not be the user's own.
bool no_direction(World& w, std::string_view who, Point p1, Point p2) {
  // Returns true when the caller has to stop. The message names the hook and both tiles, so a
  // wrong call can be traced from the log.
  if (p1 != p2) return false;
  log_text(w, std::string(who) + ": " + p2.GetString() + " gives no direction from " + p1.GetString());
  return true;
}

// The line weapons walk from p1 to p2: it must be a tile of the board on
// one of the four lines, or the walk has nowhere to end.
bool off_the_lines(World& w, const host::Board& board, std::string_view who, Point p1, Point p2) {
  // Callers use the Manhattan distance as their number of steps, which is right only on a straight
  // line. From (2,3), the target (2,1) passes with 2 steps; (3,1) would count 3 steps along a
  // single direction and is refused. Equal tiles are refused too, so callers may rely on at least
  // one step.
  if (p1 != p2 && (p1.x == p2.x || p1.y == p2.y) && board.IsValid(p2)) return false;
  log_text(w, std::string(who) + ": " + p2.GetString() + " is not on a line from " + p1.GetString());
  return true;
}

// ---- Fist strike, tip preview --------------------------------------------

Value fist_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Prime_Punchmech:GetSkillEffect");
  if (!board || no_direction(w, "Prime_Punchmech:GetSkillEffect", p1, p2)) return Value(fx);
  const int d = dir_between(p1, p2);
  // May differ from p2: the player picks a direction, while this is where something flying that
  // way would stop. Only the dash uses it.
  const Point end = GetProjectileEnd(w, p1, p2);
  SpaceDamage hit = entry(p2, field_int(self, kDamage), d, dir_anim("explopunch1_", d));
  // Flip replaces the push, since one entry has a single iPush. The hit then turns the target's
  // attack around instead of moving it.
  if (option(self, kFlip)) {
    hit.iPush = host::DIR_FLIP;
    hit.sAnimation = "SwipeClaw2";
  }
  // The shield is a separate entry on the user's own tile, queued before any movement while the
  // user still stands there.
  if (option(self, kShield)) {
    SpaceDamage guard(p1, 0);
    guard.iShield = host::EFFECT_CREATE;
    fx->AddDamage(guard);
  }
  if (!option(self, kDash)) {
    fx->AddMelee(p1, hit);
  } else if (!board->IsBlocked(end, host::PATH_PROJECTILE)) {
    // A clear line: run to the edge, nothing to hit.
    fx->AddCharge(board->GetSimplePath(p1, end), host::FULL_DELAY);
  } else {
    // The last tile before the obstacle. From (2,4) towards an enemy on (2,1), the step is (0,-1),
    // so the run ends on (2,2). For an adjacent obstacle this is p1 itself.
    const Point before = end - dir_step(d);
    fx->AddCharge(board->GetSimplePath(p1, before), host::FULL_DELAY);
    // The entry was built for p2, but the blow must fall on whatever stopped the run, which can
    // stand nearer or farther than the chosen tile.
    hit.loc = end;
    fx->AddMelee(before, hit);
  }
  return Value(fx);
}

// The shield bash's tooltip: the demo Vek attacks the user, then the bash
// turns its attack around.
Value shield_tip_effect(Table& self, Point p1, Point p2) {
  // Runs only on the fixed tooltip scene, so it takes no board and does not check its points.
  auto fx = new_effect();
  SpaceDamage attack(0);
  // The tiles are fixed in the script text and must match the bash scene, with the enemy on (2,1)
  // and the user on (2,2). The entry has no tile of its own and only carries the script.
  attack.sScript = "Board:GetPawn(Point(2,1)):FireWeapon(Point(2,2),1)";
  attack.bHide = true;
  fx->AddDamage(attack);
  SpaceDamage pause(0);
  // A separate entry that only waits, so the enemy's attack is on show before it is reversed.
  pause.fDelay = 1;
  pause.bHide = true;
  fx->AddDamage(pause);
  if (option(self, kShield)) {
    SpaceDamage guard(p1, 0);
    guard.iShield = 1;
    guard.bHide = true;
    fx->AddDamage(guard);
  }
  // Has to be queued after the scripted attack, or there would be no attack to turn. The flip is
  // set here directly, so the tip records need no Flip option.
  SpaceDamage bash(p2, field_int(self, kDamage), host::DIR_FLIP);
  bash.bHide = true;
  fx->AddMelee(p1, bash);
  return Value(fx);
}

// ---- Electric whip ----------------------------------------------------------

struct PointLess {
  // Orders by x, then by y. Two tiles are equivalent only when both coordinates match, which is
  // what lets the set below recognise a tile it has already handled.
  bool operator()(Point a, Point b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
};

// A depth-first walk over connected tiles, starting at p2. With the enemies of the base tooltip it
// hits (2,2), then (2,1), then (3,1), each reached from the one before. Empty tiles end a branch,
// and so do buildings while the Buildings option is off.
Value whip_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Prime_Lightning:GetSkillEffect");
  if (!board) return Value(fx);
  const bool through_buildings = option(self, kBuildings);
  auto conductor = [&](Point t) {
    return board->IsValid(t) && (board->IsPawnSpace(t) || (through_buildings && board->IsBuilding(t)));
  };
  // Without a conductor on the target tile the loop adds nothing either, so the whole effect stays
  // empty.
  if (conductor(p2)) fx->AddAnimation(p1, "Lightning_Hit");

  const int damage = field_int(self, kDamage);
  // The user's tile counts as visited from the start, so the current never comes back to strike
  // the user.
  std::set<Point, PointLess> visited{p1};
  // Remembers which tile the current came from; the attack animation needs that direction.
  std::map<Point, Point, PointLess> origin{{p2, p1}};
  std::vector<Point> stack{p2};
  while (!stack.empty()) {
    const Point t = stack.back();
    stack.pop_back();
    // A tile can be on the stack several times, once for each neighbour that pushed it. Only the
    // first pop counts, so no tile is hit twice and the loop must end.
    if (!visited.insert(t).second) continue;
    if (!conductor(t)) continue;
    const bool building = board->IsBuilding(t);
    // A building passes the current on but takes DAMAGE_ZERO. In the Buildings tooltip the
    // building on (2,1) is unharmed, yet the enemy on (3,1) behind it is still hit.
    fx->AddDamage(entry(t, building ? host::DAMAGE_ZERO : damage, host::DIR_NONE,
                        dir_anim("Lightning_Attack_", dir_between(origin[t], t))));
    if (!building) fx->AddAnimation(t, "Lightning_Hit");
    for (int i = host::DIR_UP; i <= host::DIR_LEFT; ++i) {
      const Point n = t + dir_step(i);
      if (visited.count(n)) continue;
      // Push and origin belong together. The newest push of a tile is also the first one popped,
      // so the overwritten origin is always the tile that really led there.
      stack.push_back(n);
      origin[n] = t;
    }
  }
  return Value(fx);
}

// ---- Rock throw, right hook, rocket punch -----------------------------------

Value rock_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Prime_Rockmech:GetSkillEffect");
  if (!board || no_direction(w, "Prime_Rockmech:GetSkillEffect", p1, p2)) return Value(fx);
  const int d = dir_between(p1, p2);
  const std::string art = "effects/shot_mechrock";
  bool has_rock = false;
  Point rock;
  // The walk starts next to the user and tests for an obstacle before testing for the target, so
  // an occupied target is hit and only a free one receives the rock directly.
  Point t = p1 + dir_step(d);
  for (int step = 0; step < kRockSteps; ++step) {
    if (board->IsBlocked(t, host::PATH_PROJECTILE)) {
      // The rock comes to rest in front of what it hit. From (2,3) against an enemy on (2,0), the
      // hit falls on (2,0) and the rock stays on (2,1). With the obstacle right beside the user
      // there is no tile between them, so no rock is left and a different animation plays.
      const Point before = t - dir_step(d);
      has_rock = before != p1;
      if (has_rock) rock = before;
      fx->AddProjectile(entry(t, field_int(self, kDamage), host::DIR_NONE, has_rock ? "ExploAir1" : "rock1d"), art);
      break;
    }
    if (t == p2) {
      has_rock = true;
      rock = p2;
      // Nothing stood in the way: the flight does no damage and only carries the rock to its tile.
      fx->AddProjectile(SpaceDamage(p2, 0), art);
      break;
    }
    t += dir_step(d);
  }
  if (has_rock) {
    // The rock is a pawn and gets its own entry, queued after the projectile so that it does not
    // appear before the flight.
    SpaceDamage place(rock, 0);
    place.sPawn = "RockThrown";
    fx->AddDamage(place);
  }
  return Value(fx);
}

Value hook_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Prime_RightHook:GetSkillEffect");
  if (!board || no_direction(w, "Prime_RightHook:GetSkillEffect", p1, p2)) return Value(fx);
  const int d = dir_between(p1, p2);
  Point from = p1;
  // Two tiles away is reachable only with the range of the AB upgrade. The user first steps next
  // to the target: from (2,3) against (2,1) it moves to (2,2) and strikes from there.
  if (p1.Manhattan(p2) == 2) {
    from = p1 + dir_step(d);
    fx->AddMove(board->GetSimplePath(p1, from), host::FULL_DELAY);
  }
  // Three quarters clockwise is one quarter counter-clockwise, so the target is knocked sideways
  // and not away from the user.
  const int side = turn(d, 3);
  // Push acts as a factor on the direction number, so it must be 1 for the side to come through
  // unchanged. The record sets it to 1.
  fx->AddMelee(from, entry(p2, field_int(self, kDamage), side * field_int(self, kPush), dir_anim("explopunch1_", side)));
  return Value(fx);
}

Value rocket_punch_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  if (no_direction(w, "Prime_RocketPunch:GetSkillEffect", p1, p2)) return Value(fx);
  const int d = dir_between(p1, p2);
  const Point end = GetProjectileEnd(w, p1, p2);
  SpaceDamage hit = entry(p2, field_int(self, kDamage), d, dir_anim("explopunch1_", d));
  // With the projectile the first obstacle on the line takes the hit, wherever p2 lies. A stop on
  // the neighbouring tile leaves no distance to fly, so the hit is then added as a plain entry.
  if (option(self, kProjectile)) {
    hit.loc = end;
    if (p1.Manhattan(end) > 1)
      fx->AddProjectile(hit, "effects/shot_fist", host::NO_DELAY);
    else
      fx->AddDamage(hit);
  } else {
    fx->AddDamage(hit);
  }
  // Two quarter turns give the opposite direction. The recoil is a damage-free push on the user's
  // own tile, queued after the punch, and it applies in both the near and the flying form.
  if (option(self, kPushBack)) {
    const int back = turn(d, 2);
    fx->AddDamage(entry(p1, 0, back, dir_anim("airpush_", back)));
  }
  return Value(fx);
}

// ---- Throw over the shoulder ------------------------------------------------

Value shift_area(World& w, Point p1) {
  auto area = new_points();
  host::Board* board = board_for(w, "Prime_Shift:GetTargetArea");
  if (!board) return Value(area);
  for (int i = host::DIR_UP; i <= host::DIR_LEFT; ++i) {
    const Point n = p1 + dir_step(i);
    host::Unit* there = board->GetPawn(n);
    // A neighbour qualifies only if a unit stands there, it is not guarding, and the tile on the
    // opposite side of the user is open to a flyer. That opposite tile is the landing computed in
    // shift_effect, so both must keep using the same formula.
    if (there && !there->IsGuarding() && !board->IsBlocked(p1 - dir_step(i), host::PATH_FLYER)) area->push_back(n);
  }
  return Value(area);
}

Value shift_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Prime_Shift:GetSkillEffect");
  if (!board || no_direction(w, "Prime_Shift:GetSkillEffect", p1, p2)) return Value(fx);
  // Mirrors the target across the user: with the user on (2,2) and the unit on (2,1), the step is
  // (0,-1) and the landing is (2,3).
  const Point landing = p1 - dir_step(dir_between(p1, p2));
  // Damage-free, so this only shows the grab; the harm is done on landing.
  fx->AddMelee(p1, SpaceDamage(p2, 0));
  fx->AddLeap(p2, landing, host::FULL_DELAY);
  // Checked on p2, because building the effect moves nothing yet and the unit still stands there.
  // Only player units are spared, and only while FriendlyDamage is off.
  const bool spared = !option(self, kFriendlyDamage) && board->IsPawnTeam(p2, host::TEAM_PLAYER);
  // Queued after the leap with its full delay, so the damage meets the thrown unit on the landing
  // tile.
  fx->AddDamage(SpaceDamage(landing, spared ? 0 : field_int(self, kDamage)));
  fx->AddBounce(landing, 3);
  return Value(fx);
}

// ---- Flamethrower, spear ----------------------------------------------------

// Tiles 1 to PathSize steps away on each line; obstacles do not shorten it.
Value line_area(World& w, Table& self, Point p1, std::string_view who) {
  auto area = new_points();
  host::Board* board = board_for(w, who);
  if (!board) return Value(area);
  // Targeting is governed by PathSize; the Range in the records is not read here.
  const int reach = field_int(self, kPathSize);
  for (int d = host::DIR_UP; d <= host::DIR_LEFT; ++d) {
    Point t = p1;
    for (int k = 1; k <= reach; ++k) {
      t += dir_step(d);
      // Leaving the board ends this line only, and the other directions are still walked. Each
      // line is contiguous, so no later tile can be valid once one is not.
      if (!board->IsValid(t)) break;
      area->push_back(t);
    }
  }
  return Value(area);
}

Value flame_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Prime_Flamethrower:GetSkillEffect");
  if (!board || off_the_lines(w, *board, "Prime_Flamethrower:GetSkillEffect", p1, p2)) return Value(fx);
  const int d = dir_between(p1, p2);
  // The line check above makes this at least 1 and exactly the number of tiles from the user to
  // the target.
  const int n = p1.Manhattan(p2);
  const int fire_damage = field_int(self, kFireDamage);
  for (int k = 1; k <= n; ++k) {
    SpaceDamage flame(p1 + dir_step(d) * k, 0);
    flame.iFire = host::EFFECT_CREATE;
    // Only the far end is pushed. Push is a factor on the direction number here as well and must
    // be 1 to keep it.
    if (k == n) flame.iPush = d * field_int(self, kPush);
    host::Unit* there = board->GetPawn(flame.loc);
    // Looks at the board before this attack, so the fires being queued do not count. A unit
    // already burning takes FireDamage; others are only set alight.
    if (there && there->IsFire()) {
      flame.iDamage = fire_damage;
      flame.sAnimation = "ExploAir1";
    }
    // Has to stay after the burning check, because on the last tile the flame picture must replace
    // the explosion. The name holds length and direction: 2 tiles in direction 0 give
    // "flamethrower2_0". A longer reach therefore needs matching art.
    if (k == n) flame.sAnimation = "flamethrower" + std::to_string(n) + "_" + std::to_string(d);
    fx->AddDamage(flame);
  }
  return Value(fx);
}

Value spear_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Prime_Spear:GetSkillEffect");
  if (!board || off_the_lines(w, *board, "Prime_Spear:GetSkillEffect", p1, p2)) return Value(fx);
  const int d = dir_between(p1, p2);
  const int n = p1.Manhattan(p2);
  const int damage = field_int(self, kDamage);
  for (int k = 1; k <= n; ++k) {
    // Unlike the flamethrower, the spear deals full damage on each tile of the line. Push and acid
    // go to the tip alone.
    SpaceDamage hit(p1 + dir_step(d) * k, damage);
    if (k == n) {
      hit.iPush = d * field_int(self, kPush);
      hit.iAcid = field_int(self, kAcid);
    }
    // One picture covers the whole thrust, so it is attached to the tile next to the user and its
    // name carries the length. At length 1 the same entry holds both the picture and the tip's
    // push and acid.
    if (k == 1) hit.sAnimation = "explospear" + std::to_string(n) + "_" + std::to_string(d);
    fx->AddDamage(hit);
  }
  return Value(fx);
}

// ---- Area blast, spin fist --------------------------------------------------

// The user's tile and its four neighbours, whether on the board or not.
Value around_area(Point p1) {
  // The user's tile is included so that the weapon can also be aimed at itself. The blast and spin
  // effects ignore which of the five tiles was picked.
  auto area = new_points();
  area->push_back(p1);
  for (int i = host::DIR_UP; i <= host::DIR_LEFT; ++i) area->push_back(p1 + dir_step(i));
  return Value(area);
}

// Each neighbour is pushed straight away from the user, as its direction from the user is also its
// push. The user's own tile gets no entry.
Value blast_effect(Table& self, Point p1) {
  auto fx = new_effect();
  const int damage = field_int(self, kDamage);
  for (int i = host::DIR_UP; i <= host::DIR_LEFT; ++i) {
    SpaceDamage blast = entry(p1 + dir_step(i), damage, i, dir_anim("explopush1_", i));
    blast.sSound = "/impact/generic/explosion";
    fx->AddDamage(blast);
  }
  return Value(fx);
}

Value spin_effect(Table& self, Point p1) {
  auto fx = new_effect();
  const int self_damage = field_int(self, kSelfDamage);
  // Queued even when SelfDamage is 0, as it is in two of the upgrades. Only an amount of exactly 1
  // gets the small explosion.
  fx->AddDamage(entry(p1, self_damage, host::DIR_NONE, self_damage == 1 ? "ExploAir1" : ""));
  // Each neighbour is swept a quarter turn counter-clockwise: the upper and
  // lower pair first, the side pair after a pause.
  const int damage = field_int(self, kDamage);
  auto sweep = [&](int i) {
    // The tile and the push use different directions: the upper neighbour, for example, is shoved
    // to the left.
    const int push = turn(i, 3);
    fx->AddDamage(entry(p1 + dir_step(i), damage, push, dir_anim("explopunch1_", push)));
  };
  sweep(host::DIR_UP);
  sweep(host::DIR_DOWN);
  fx->AddDelay(0.2);
  sweep(host::DIR_RIGHT);
  sweep(host::DIR_LEFT);
  return Value(fx);
}

// ---- Sword, smash -----------------------------------------------------------

Value sword_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  if (no_direction(w, "Prime_Sword:GetSkillEffect", p1, p2)) return Value(fx);
  const int d = dir_between(p1, p2);
  // A step at right angles to the strike. Adding and subtracting it gives the tiles on both sides
  // of the target: from (2,3) against (2,2) these are (3,2) and (1,2).
  const Point across = dir_step(turn(d, 1));
  const int damage = field_int(self, kDamage);
  fx->AddDamage(host::SoundEffect(p2, field_text(self, kLaunchSound)));
  // All three tiles take full damage and are pushed forward along the strike, not apart. The sword
  // picture hangs on the middle entry alone, so it plays once.
  fx->AddDamage(entry(p2 + across, damage, d));
  fx->AddDamage(entry(p2 - across, damage, d));
  fx->AddDamage(entry(p2, damage, d, dir_anim("explosword_", d)));
  return Value(fx);
}

Value smash_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  if (no_direction(w, "Prime_Smash:GetSkillEffect", p1, p2)) return Value(fx);
  const int d = dir_between(p1, p2);
  fx->AddDamage(host::SoundEffect(p2, field_text(self, kLaunchSound)));
  // The struck tile takes all the damage and is not pushed; the pushes below do no damage.
  fx->AddDamage(entry(p2, field_int(self, kDamage), host::DIR_NONE, dir_anim("explosmash_", d)));
  fx->AddDelay(0.1);
  fx->AddBounce(p2, 3);
  fx->AddDelay(0.2);
  // Ahead and to both sides of the struck tile. The direction back to the user is left out, so the
  // user is not pushed. From (2,3) against (2,2) the shoves fall on (2,1), (3,2) and (1,2).
  for (int push : {d, turn(d, 1), turn(d, 3)})
    fx->AddDamage(entry(p2 + dir_step(push), 0, push, dir_anim("airpush_", push)));
  return Value(fx);
}

// ---- Records ----------------------------------------------------------------

// A base weapon of the family: Class "Prime", two upgrades and its own icon.
TableRef weapon(World& w, std::string_view name, std::string_view base, Fields fields) {
  // Class, Upgrades and Icon are settled after the fields are applied, so a value for them in
  // fields has no lasting effect. Since Upgrades is always 2, each weapon made here also needs its
  // A, B and AB records.
  TableRef rec = derive_skill(w, name, base, fields);
  if (rec->get(kClass) != Value("Prime")) rec->set(kClass, Value("Prime"));
  rec->set(kUpgrades, Value(2));
  rec->set(kIcon, Value(weapon_icon(name)));
  return rec;
}

}  // namespace

void load_weapons_prime(World& w) {
  // The shared scenes are fetched once and reused by several records. Order matters further down:
  // Prime_Punchmech has to exist before the shield bash, the rocket punch and the bash tips, which
  // derive from it.
  const Value melee = standard_tip(w, "Melee");
  const Value ranged = standard_tip(w, "Ranged");
  const Value surrounded = standard_tip(w, "Surrounded");
  const std::string kFist = "/weapons/titan_fist";

  // Fists.
  TableRef punch = weapon(w, "Prime_Punchmech", "Skill",
                          {{"Damage", 2},
                           {"PathSize", 1},
                           {"Range", 1},
                           {"Push", 1},
                           {"Flip", false},
                           {"Dash", false},
                           {"Shield", false},
                           {"Projectile", false},
                           {"PushBack", false},
                           {"UpgradeCost", list_of({2, 3})},
                           {"LaunchSound", kFist},
                           {"TipImage", melee}});
  // One hook covers the plain and the dashing punch, and the shield bash too, which installs none
  // of its own and differs only in options.
  effect_hook(*punch, [](World& w, Table& self, Point p1, Point p2) { return fist_effect(w, self, p1, p2); });
  const Value dash_tip = scene({{"Unit", Point(2, 4)}, {"Enemy", Point(2, 1)}, {"Target", Point(2, 1)}});
  // Dash alone would still leave only the neighbour in reach. The unlimited PathSize and the
  // directional zone open the whole line. The AB entry repeats the fields of both upgrades.
  derive_upgrades(w, "Prime_Punchmech",
                  {{"Dash", true}, {"PathSize", INT_MAX}, {"ZoneTargeting", host::ZONE_DIR}, {"TipImage", dash_tip}},
                  {{"Damage", 4}},
                  {{"Dash", true},
                   {"PathSize", INT_MAX},
                   {"ZoneTargeting", host::ZONE_DIR},
                   {"Damage", 4},
                   {"TipImage", dash_tip}});

  weapon(w, "Prime_ShieldBash", "Prime_Punchmech",
         {{"Flip", true},
          {"CustomTipImage", "Prime_Shield_Bash_Tip"},
          {"UpgradeCost", list_of({1, 2})},
          {"LaunchSound", "/weapons/shield_bash"}});
  // Each variant names its own tooltip record, registered below. A change to Damage or Shield here
  // needs the same change in the matching tip row.
  derive_upgrades(w, "Prime_ShieldBash", {{"Shield", true}, {"CustomTipImage", "Prime_Shield_Bash_Tip_A"}},
                  {{"Damage", 3}, {"CustomTipImage", "Prime_Shield_Bash_Tip_B"}},
                  {{"Shield", true}, {"Damage", 3}, {"CustomTipImage", "Prime_Shield_Bash_Tip_AB"}});

  // The shield bash's tooltip previews, each on the one board.
  const Value bash_tip = scene({{"Unit", Point(2, 2)},
                                {"Enemy", Point(2, 1)},
                                {"Target", Point(2, 1)},
                                {"CustomEnemy", "Firefly2"},
                                {"Length", 4}});
  // One row for each tooltip name used by the shield bash and its upgrades, with the damage and
  // shield that variant has.
  struct TipRow {
    const char* name;
    int damage;
    bool shield;
  };
  for (const TipRow& row : {TipRow{"Prime_Shield_Bash_Tip", 2, false}, TipRow{"Prime_Shield_Bash_Tip_A", 2, true},
                            TipRow{"Prime_Shield_Bash_Tip_B", 3, false}, TipRow{"Prime_Shield_Bash_Tip_AB", 3, true}}) {
    TableRef tip = derive_skill(w, row.name, punch,
                                {{"Damage", row.damage}, {"Shield", row.shield}, {"TipImage", bash_tip}});
    // Replaces the punch hook for the tip records, which would otherwise strike without the enemy
    // attacking first.
    effect_hook(*tip, [](World&, Table& self, Point p1, Point p2) { return shield_tip_effect(self, p1, p2); });
  }

  TableRef rocket = weapon(w, "Prime_RocketPunch", "Prime_Punchmech",
                           {{"PushBack", true},
                            {"UpgradeCost", list_of({1, 2})},
                            {"ImpactSound", "/impact/generic/explosion"}});
  // The record derives from the punch for its data, but needs its own hook because the fist flies
  // while the user stays in place. PushBack is on in the base record, so recoil is not an upgrade.
  effect_hook(*rocket, [](World& w, Table& self, Point p1, Point p2) { return rocket_punch_effect(w, self, p1, p2); });
  const Value rocket_tip = scene({{"Unit", Point(2, 3)}, {"Enemy", Point(2, 1)}, {"Target", Point(2, 1)}});
  derive_upgrades(
      w, "Prime_RocketPunch",
      {{"Projectile", true}, {"PathSize", INT_MAX}, {"ZoneTargeting", host::ZONE_DIR}, {"TipImage", rocket_tip}},
      {{"Damage", 4}},
      {{"Projectile", true},
       {"PathSize", INT_MAX},
       {"ZoneTargeting", host::ZONE_DIR},
       {"Damage", 4},
       {"TipImage", rocket_tip}});

  TableRef right_hook = weapon(w, "Prime_RightHook", "Skill",
                               {{"Damage", 2},
                                {"PathSize", 1},
                                {"Range", 1},
                                {"Push", 1},
                                {"UpgradeCost", list_of({2, 2})},
                                {"LaunchSound", kFist},
                                {"Explosion", "ExploAir2"},
                                {"TipImage", melee}});
  effect_hook(*right_hook, [](World& w, Table& self, Point p1, Point p2) { return hook_effect(w, self, p1, p2); });
  // Either upgrade adds 1 damage. Only the pair extends the reach to 2, which is what brings the
  // step forward in hook_effect into play.
  derive_upgrades(w, "Prime_RightHook", {{"Damage", 3}}, {{"Damage", 3}},
                  {{"Damage", 4},
                   {"PathSize", 2},
                   {"Range", 2},
                   {"TipImage", scene({{"Unit", Point(2, 3)}, {"Enemy", Point(2, 1)}, {"Target", Point(2, 1)}})}});

  // Electric whip.
  TableRef whip = weapon(w, "Prime_Lightning", "Skill",
                         {{"PowerCost", 1},
                          {"Damage", 2},
                          {"PathSize", 1},
                          {"Buildings", false},
                          {"FriendlyDamage", true},
                          {"UpgradeCost", list_of({1, 3})},
                          {"LaunchSound", "/weapons/electric_whip"},
                          {"TipImage", scene({{"Unit", Point(2, 3)},
                                              {"Target", Point(2, 2)},
                                              {"Enemy1", Point(2, 2)},
                                              {"Enemy2", Point(2, 1)},
                                              {"Enemy3", Point(3, 1)}})}});
  // No target area hook is set: only the first tile is chosen, and whip_effect finds the rest of
  // the chain itself.
  effect_hook(*whip, [](World& w, Table& self, Point p1, Point p2) { return whip_effect(w, self, p1, p2); });
  derive_upgrades(w, "Prime_Lightning",
                  {{"Buildings", true},
                   {"TipImage", scene({{"Unit", Point(2, 3)},
                                       {"Target", Point(2, 2)},
                                       {"Enemy1", Point(2, 2)},
                                       {"Building", Point(2, 1)},
                                       {"Enemy3", Point(3, 1)}})}},
                  {{"Damage", 3}},
                  {{"Buildings", true},
                   {"Damage", 3},
                   {"TipImage", scene({{"Unit", Point(2, 3)},
                                       {"Target", Point(2, 2)},
                                       {"Enemy2", Point(2, 2)},
                                       {"Building", Point(2, 1)},
                                       {"Enemy3", Point(3, 1)}})}});

  // Beam: the laser archetype with its own values.
  weapon(w, "Prime_Lasermech", "LaserDefault",
         {{"PowerCost", 0},
          {"Damage", 3},
          {"MinDamage", 1},
          {"FriendlyDamage", true},
          {"ZoneTargeting", host::ZONE_DIR},
          {"UpgradeCost", list_of({1, 3})},
          {"TipImage", scene({{"Unit", Point(2, 4)},
                              {"Enemy", Point(2, 2)},
                              {"Friendly", Point(2, 1)},
                              {"Target", Point(2, 2)},
                              {"Mountain", Point(2, 0)}})}});
  // Upgrades change data alone; no hook is attached to the beam here.
  derive_upgrades(w, "Prime_Lasermech", {{"FriendlyDamage", false}}, {{"Damage", 4}},
                  {{"FriendlyDamage", false}, {"Damage", 4}});

  // Rock throw.
  TableRef rock = weapon(w, "Prime_Rockmech", "Skill",
                         {{"Damage", 2},
                          {"PathSize", INT_MAX},
                          {"Range", RANGE_PROJECTILE},
                          {"Push", 0},
                          {"Tags", list_of({"Rock Weapon"})},
                          {"UpgradeCost", list_of({2, 3})},
                          {"LaunchSound", "/weapons/boulder_throw"},
                          {"ImpactSound", "/impact/dynamic/rock"},
                          {"TipImage", scene({{"Unit", Point(2, 3)}, {"Enemy", Point(2, 0)}, {"Target", Point(2, 0)}})}});
  effect_hook(*rock, [](World& w, Table& self, Point p1, Point p2) { return rock_effect(w, self, p1, p2); });
  // The two single upgrades are alike and add up: 2, then 3, then 4.
  derive_upgrades(w, "Prime_Rockmech", {{"Damage", 3}}, {{"Damage", 3}}, {{"Damage", 4}});

  // Throw over the shoulder.
  TableRef shift = weapon(w, "Prime_Shift", "Skill",
                          {{"Damage", 1},
                           {"Range", 1},
                           {"FriendlyDamage", true},
                           {"Shield", 0},
                           {"Cost", "low"},
                           {"UpgradeCost", list_of({1, 3})},
                           {"LaunchSound", "/weapons/shift"},
                           {"TipImage", melee}});
  // A custom area is needed because a neighbour is a valid target only with a unit on it and room
  // behind the user.
  def_hook(*shift, "GetTargetArea", [](World& w, Table&, Point p1) { return shift_area(w, p1); });
  effect_hook(*shift, [](World& w, Table& self, Point p1, Point p2) { return shift_effect(w, self, p1, p2); });
  // Shows two throws, first the friendly and then the enemy, so that the sparing of friends can be
  // compared with normal damage.
  const Value shift_tip = scene({{"Unit", Point(2, 2)},
                                 {"Friendly", Point(2, 1)},
                                 {"Enemy", Point(3, 2)},
                                 {"Target", Point(2, 1)},
                                 {"Second_Origin", Point(2, 2)},
                                 {"Second_Target", Point(3, 2)}});
  derive_upgrades(w, "Prime_Shift", {{"FriendlyDamage", false}, {"TipImage", shift_tip}}, {{"Damage", 3}},
                  {{"FriendlyDamage", false}, {"Damage", 3}, {"TipImage", shift_tip}});

  // Flamethrower and spear: lines that obstacles do not shorten.
  TableRef flame = weapon(w, "Prime_Flamethrower", "Skill",
                          {{"Damage", 2},
                           {"PathSize", 1},
                           {"Range", 1},
                           {"FireDamage", 2},
                           {"Push", 1},
                           {"UpgradeList", list_of({"+1 Range", "+1 Range"})},
                           {"UpgradeCost", list_of({1, 3})},
                           {"LaunchSound", "/weapons/flamethrower"},
                           {"TipImage", melee}});
  // The name passed along only labels messages, which lets the flamethrower and the spear share
  // line_area.
  def_hook(*flame, "GetTargetArea",
           [](World& w, Table& self, Point p1) { return line_area(w, self, p1, "Prime_Flamethrower:GetTargetArea"); });
  effect_hook(*flame, [](World& w, Table& self, Point p1, Point p2) { return flame_effect(w, self, p1, p2); });
  // PathSize and Range are raised together: the first sets the targets in line_area, so the second
  // alone would not lengthen the flame. Either upgrade gives 2 tiles, both give 3.
  derive_upgrades(w, "Prime_Flamethrower", {{"PathSize", 2}, {"Range", 2}, {"TipImage", ranged}},
                  {{"PathSize", 2}, {"Range", 2}, {"TipImage", ranged}},
                  {{"PathSize", 3},
                   {"Range", 3},
                   {"TipImage", scene({{"Unit", Point(2, 4)}, {"Enemy", Point(2, 1)}, {"Target", Point(2, 1)}})}});

  TableRef spear = weapon(w, "Prime_Spear", "Skill",
                          {{"PowerCost", 1},
                           {"Damage", 2},
                           {"PathSize", 2},
                           {"Range", 2},
                           {"Push", 1},
                           {"Acid", 0},
                           {"UpgradeCost", list_of({1, 2})},
                           {"LaunchSound", "/weapons/sword"},
                           {"TipImage", scene({{"Unit", Point(2, 3)},
                                               {"Enemy", Point(2, 2)},
                                               {"Enemy2", Point(2, 1)},
                                               {"Target", Point(2, 1)}})}});
  def_hook(*spear, "GetTargetArea",
           [](World& w, Table& self, Point p1) { return line_area(w, self, p1, "Prime_Spear:GetTargetArea"); });
  effect_hook(*spear, [](World& w, Table& self, Point p1, Point p2) { return spear_effect(w, self, p1, p2); });
  const Value spear_tip =
      scene({{"Unit", Point(2, 4)}, {"Enemy", Point(2, 2)}, {"Enemy2", Point(2, 1)}, {"Target", Point(2, 1)}});
  // Acid is handed straight to the tip's entry by spear_effect, so 1 here is all the upgrade
  // needs.
  derive_upgrades(w, "Prime_Spear", {{"Acid", 1}}, {{"PathSize", 3}, {"Range", 3}, {"TipImage", spear_tip}},
                  {{"Acid", 1}, {"PathSize", 3}, {"Range", 3}, {"TipImage", spear_tip}});

  // Area blast and spin fist: the user's tile and its neighbours, one zone.
  TableRef blast = weapon(w, "Prime_Areablast", "Skill",
                          {{"Damage", 1},
                           {"PathSize", 1},
                           {"Range", 1},
                           {"ZoneTargeting", host::ZONE_ALL},
                           {"Push", 1},
                           {"UpgradeCost", list_of({2, 2})},
                           {"LaunchSound", "/weapons/localized_burst"},
                           {"Explosion", "ExploAir2"},
                           {"TipImage", surrounded}});
  def_hook(*blast, "GetTargetArea", [](World&, Table&, Point p1) { return around_area(p1); });
  // The chosen tile is dropped because the zone covers all neighbours at once.
  effect_hook(*blast, [](World&, Table& self, Point p1, Point) { return blast_effect(self, p1); });
  derive_upgrades(w, "Prime_Areablast", {{"Damage", 2}}, {{"Damage", 2}}, {{"Damage", 3}});

  TableRef spin = weapon(w, "Prime_SpinFist", "Skill",
                         {{"Damage", 2},
                          {"PathSize", 1},
                          {"Range", 1},
                          {"ZoneTargeting", host::ZONE_ALL},
                          {"Push", 1},
                          {"SelfDamage", 1},
                          {"UpgradeCost", list_of({1, 3})},
                          {"LaunchSound", kFist},
                          {"Explosion", "ExploAir2"},
                          {"TipImage", surrounded}});
  def_hook(*spin, "GetTargetArea", [](World&, Table&, Point p1) { return around_area(p1); });
  effect_hook(*spin, [](World&, Table& self, Point p1, Point) { return spin_effect(self, p1); });
  // Without self damage the spin still queues its entry on the user, now with an amount of 0.
  derive_upgrades(w, "Prime_SpinFist", {{"SelfDamage", 0}}, {{"Damage", 3}}, {{"Damage", 3}, {"SelfDamage", 0}});

  // Leap: the leap archetype with a longer reach.
  weapon(w, "Prime_Leap", "Leap_Attack",
         {{"Damage", 1},
          {"Range", 7},
          {"Push", 1},
          {"SelfDamage", 1},
          {"PushAnimation", 1},
          {"Cost", 1},
          {"UpgradeCost", list_of({1, 3})},
          {"LaunchSound", "/weapons/leap"},
          {"ImpactSound", "/impact/generic/mech"},
          {"TipImage", scene({{"Unit", Point(2, 4)},
                              {"Enemy", Point(2, 1)},
                              {"Enemy2", Point(3, 2)},
                              {"Target", Point(2, 2)}})}});
  // The A upgrade pays for its extra damage by raising the user's own from 1 to 2; B adds damage
  // at no such price. Together they reach 3 and keep the cost of A.
  derive_upgrades(w, "Prime_Leap", {{"Damage", 2}, {"SelfDamage", 2}, {"SelfAnimation", "ExploAir2"}},
                  {{"Damage", 2}},
                  {{"Damage", 3}, {"SelfDamage", 2}, {"PushAnimation", 2}, {"SelfAnimation", "ExploAir2"}});

  // Sword and smash: limited strikes on the neighbour.
  const Value blade_tip =
      scene({{"Unit", Point(2, 3)}, {"Enemy", Point(2, 2)}, {"Enemy2", Point(3, 2)}, {"Target", Point(2, 2)}});
  TableRef sword = weapon(w, "Prime_Sword", "Skill",
                          {{"Damage", 2},
                           {"PathSize", 1},
                           {"Push", 1},
                           {"Cost", "high"},
                           {"UpgradeCost", list_of({1, 3})},
                           {"Limited", 1},
                           {"LaunchSound", "/weapons/sword"},
                           {"TipImage", blade_tip}});
  // Sword and smash set no target area hook. Their PathSize of 1 keeps to the neighbouring tile,
  // and the effects work out the wider pattern around it.
  effect_hook(*sword, [](World& w, Table& self, Point p1, Point p2) { return sword_effect(w, self, p1, p2); });
  derive_upgrades(w, "Prime_Sword", {{"Limited", 2}}, {{"Damage", 4}}, {{"Damage", 4}, {"Limited", 2}});

  TableRef smash = weapon(w, "Prime_Smash", "Skill",
                          {{"Damage", 4},
                           {"PathSize", 1},
                           {"UpgradeCost", list_of({1, 1})},
                           {"Limited", 1},
                           {"LaunchSound", "/weapons/mercury_fist"},
                           {"TipImage", blade_tip}});
  effect_hook(*smash, [](World& w, Table& self, Point p1, Point p2) { return smash_effect(w, self, p1, p2); });
  // The AB entry has to list both changes, as it does for the sword: 5 damage from B and the
  // Limited of 2 from A.
  derive_upgrades(w, "Prime_Smash", {{"Limited", 2}}, {{"Damage", 5}}, {{"Damage", 5}, {"Limited", 2}});
}

}  // namespace rules
