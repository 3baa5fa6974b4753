// `scripts/weapons_brute`: the Brute mech weapons. Cannons keep the tank's
// hooks and differ in data; the strafe, grapple, shrapnel, dash, charge,
// rocket, split, shock and sniper shots build their own effects.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "scripts/global.h"
#include "scripts/prelude.h"
#include "scripts/global/skill.h"
#include "scripts/modules.h"
#include "scripts/weapons_base.h"

namespace rules {

using host::SkillEffect;
using host::SpaceDamage;

namespace {

// Builds the Brute weapon records and the hooks that give some of them their own behaviour. A
// target area hook lists the tiles that may be chosen; an effect hook turns the user's tile p1 and
// the chosen tile p2 into an ordered queue of shots, moves, delays and tile damage. Tunable values
// are read from the record through the keys below when the hook runs, so a derived form changes
// the result by data alone. The loader makes a base record, attaches hooks where the inherited
// ones do not serve, then derives its upgrades. A hook that refuses its input returns an empty
// list or effect.
const Key kClass("Class");
const Key kIcon("Icon");
const Key kDamage("Damage");
const Key kRange("Range");
const Key kSmoke("Smoke");
const Key kAcid("Acid");
const Key kShield("Shield");
const Key kSelfDamage("SelfDamage");
const Key kMaxDamage("MaxDamage");
const Key kExplosion("Explosion");
const Key kImpactSound("ImpactSound");
const Key kProjectileArt("ProjectileArt");
const Key kMinMove("MinMove");
const Key kAnimDelay("AnimDelay");
const Key kAttackAnimation("AttackAnimation");
const Key kBombSound("BombSound");
const Key kDoubleAttack("DoubleAttack");
const Key kDamage2("Damage2");
const Key kFly("Fly");
const Key kBackSmoke("BackSmoke");
const Key kShieldAlly("ShieldAlly");

// The dash takes its reach from this constant, not from a Range field, so changing the record does
// not lengthen it.
constexpr int kSonicReach = 8;
// Upper bound for the sniper's tile count; it also ends that loop if the walk never meets the end
// tile.
constexpr int kSniperSteps = 8;

// Directions run from 0 to 3 and wrap: turn(3, 1) is 0. A left turn is written as 3 quarters
// rather than -1, because % keeps the sign and turn(0, -1) would give -1.
int turn(int dir, int quarters) { return (dir + quarters) % 4; }

// The chosen tile must lie on one of the four lines from the user; the
// walks below would otherwise never reach it.
bool on_a_line(World& w, std::string_view who, Point p1, Point p2) {
  // True means the tile is usable. From (2, 3), the tile (2, 1) passes because x matches; (3, 1)
  // shares neither coordinate and is logged and refused, as is the user's own tile.
  if (p1 != p2 && (p1.x == p2.x || p1.y == p2.y)) return true;
  w.log(std::string(who) + ": " + p2.GetString() + " is not on a line from " + p1.GetString());
  return false;
}

// A shot needs a direction: the chosen tile may not be the user's own.
bool no_direction(World& w, std::string_view who, Point p1, Point p2) {
  // The sense is the reverse of on_a_line: true means the caller must stop. Tiles off the four
  // lines are let through here, since the callers use p2 for its direction and let
  // GetProjectileEnd find the tile that is hit.
  if (p1 != p2) return false;
  w.log(std::string(who) + ": " + p2.GetString() + " gives no direction from " + p1.GetString());
  return true;
}

// ---- Jet strafe -------------------------------------------------------------

Value jet_area(World& w, Table& self, Point p1) {
  // Offers landing tiles between MinMove and Range steps away in each direction, both ends
  // included. With both at 2, as in the base jet, that is at most four tiles. The unit's own path
  // profile decides which tiles it may land on.
  auto area = new_points();
  host::Board* board = board_for(w, "Brute_Jetmech:GetTargetArea");
  host::Unit* unit = acting_unit(w, "Brute_Jetmech:GetTargetArea");
  if (!board || !unit) return Value(area);
  const int profile = unit->GetPathProf();
  const int from = field_int(self, kMinMove), to = field_int(self, kRange);
  for (int d = host::DIR_UP; d <= host::DIR_LEFT; ++d)
    for (int k = from; k <= to; ++k) {
      // The jet flies over blockers: they leave a gap, not the end of the line.
      Point t = p1 + dir_step(d) * k;
      // The validity test comes first so that IsBlocked is not asked about a tile outside the
      // board.
      if (board->IsValid(t) && !board->IsBlocked(t, profile)) area->push_back(t);
    }
  return Value(area);
}

// The jet leaps to p2 and bombs the tiles strictly between p1 and p2; neither end is hit. A jump
// from (2, 3) to (2, 1) has length 2 and drops one bomb, on (2, 2).
Value jet_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  if (!on_a_line(w, "Brute_Jetmech:GetSkillEffect", p1, p2)) return Value(fx);
  const int dir = dir_between(p1, p2);
  const int length = p1.Manhattan(p2);
  fx->AddBounce(p1, 2);
  // A one-step leap gets the longer value 0.5. The bomb loop below does nothing at that length, as
  // it starts at 1 and stops before length.
  fx->AddLeap(p1, p2, length == 1 ? 0.5 : 0.25);
  const int damage = field_int(self, kDamage);
  const int smoke = field_int(self, kSmoke), acid = field_int(self, kAcid);
  const std::string anim = field_text(self, kAttackAnimation), sound = field_text(self, kBombSound);
  const double pause = field_num(self, kAnimDelay);
  for (int k = 1; k < length; ++k) {
    // The pause stands between bombs, so the first falls without one and n bombs add n - 1 pauses.
    if (k > 1) fx->AddDelay(pause);
    SpaceDamage bomb(p1 + dir_step(dir) * k, damage);
    bomb.iSmoke = smoke;
    bomb.iAcid = acid;
    bomb.sAnimation = anim;
    bomb.sSound = sound;
    // The bomb is queued before its bounce, and the bounce takes its tile from bomb.loc so the two
    // cannot drift apart.
    fx->AddDamage(bomb);
    fx->AddBounce(bomb.loc, 3);
  }
  // The extra hit is placed by the record's Range, not by the chosen tile. With Range 2 and a jump
  // from (2, 3) towards (2, 1), it falls on (2, 0), one tile past the landing.
  if (field_on(self, kDoubleAttack))
    fx->AddDamage(SpaceDamage(p1 + dir_step(dir) * (field_int(self, kRange) + 1), field_int(self, kDamage2)));
  return Value(fx);
}

// ---- Grapple ----------------------------------------------------------------

// The first tile from p1 along `dir` that blocks a shot (off the board when
// the line is clear); `passed` collects the tiles before it.
Point grapple_walk(const host::Board& board, Point p1, int dir, std::vector<Point>* passed = nullptr) {
  // The walk starts on the neighbour of p1, because the user standing on p1 would itself count as
  // a blocker. The result can lie outside the board, so callers test IsValid before using it.
  Point t = p1 + dir_step(dir);
  while (board.IsValid(t) && !board.IsBlocked(t, host::PATH_PROJECTILE)) {
    if (passed) passed->push_back(t);
    t += dir_step(dir);
  }
  return t;
}

// A direction counts only when its line ends in something to hook at least two tiles away. A clear
// line has no anchor, and a neighbour leaves no tile to pull across. From (2, 2) with an enemy on
// (2, 0), the tiles (2, 1) and (2, 0) are offered.
Value grapple_area(World& w, Point p1) {
  auto area = new_points();
  host::Board* board = board_for(w, "Brute_Grapple:GetTargetArea");
  if (!board) return Value(area);
  for (int d = host::DIR_UP; d <= host::DIR_LEFT; ++d) {
    // Collected per direction and copied only after the test below, so a refused direction leaves
    // no tiles in the area.
    std::vector<Point> passed;
    Point stop = grapple_walk(*board, p1, d, &passed);
    if (!board->IsValid(stop) || p1.Manhattan(stop) <= 1) continue;
    for (Point p : passed) area->push_back(p);
    area->push_back(stop);
  }
  return Value(area);
}

// Shoots the hook, then moves one side: a unit that is not guarding comes to the user, otherwise
// the user goes to the obstacle. Here p2 serves for direction alone; the blocker is found again by
// the same walk that built the area, so choosing a tile short of it gives the same result.
Value grapple_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Brute_Grapple:GetSkillEffect");
  if (!board || !on_a_line(w, "Brute_Grapple:GetSkillEffect", p1, p2)) return Value(fx);
  const int dir = dir_between(p1, p2);
  const Point stop = grapple_walk(*board, p1, dir);
  // On a clear line the walk has left the board, so there is no tile to aim at and the effect
  // stays empty.
  if (!board->IsValid(stop)) return Value(fx);

  // The hook itself does no damage; what follows depends on what stands on the stop tile.
  SpaceDamage hook(stop, 0);
  hook.bHidePath = true;
  fx->AddProjectile(hook, "effects/shot_grapple");

  const int shield = field_int(self, kShield), shield_ally = field_int(self, kShieldAlly);
  // Team and unit are read from the stop tile as the board is now. The queued moves have not
  // happened yet, so later entries must name the tiles where units will be.
  const bool ally_there = board->IsPawnTeam(stop, host::TEAM_PLAYER);
  host::Unit* there = board->GetPawn(stop);
  if (there && !there->IsGuarding()) {
    // Pull the unit next to the user.
    const Point next = p1 + dir_step(dir);
    // The hooked unit travels back along the line to the tile beside the user. With the user on
    // (2, 2) and the unit on (2, 0), it ends on (2, 1).
    fx->AddCharge(board->GetSimplePath(stop, next), host::FULL_DELAY);
    if (ally_there) {
      // The shield is aimed at the tile the ally is pulled to, and is queued after the charge for
      // that reason.
      SpaceDamage guard(next, 0);
      guard.iShield = shield_ally;
      fx->AddDamage(guard);
    }
    // In this branch the user has not moved, so its shield goes to p1.
    SpaceDamage own(p1, 0);
    own.iShield = shield;
    fx->AddDamage(own);
    return Value(fx);
  }
  // Reached when the stop tile holds no unit or a guarding one. The walk tested for shots; this
  // tests whether the tile also blocks the user's own movement. If it does not, the hook is shot
  // and nobody moves.
  host::Unit* user = acting_unit(w, "Brute_Grapple:GetSkillEffect");
  if (user && board->IsBlocked(stop, user->GetPathProf())) {
    // An anchor that does not move: the user pulls itself to it.
    const Point before = stop - dir_step(dir);
    // The user ends on the last tile before the anchor: from (2, 2) to a mountain on (2, 4), that
    // is (2, 3).
    fx->AddCharge(board->GetSimplePath(p1, before), host::FULL_DELAY);
    // The user's shield follows it to its new tile, while an ally that served as anchor is
    // shielded where it stands.
    SpaceDamage own(before, 0);
    own.iShield = shield;
    fx->AddDamage(own);
    if (ally_there) {
      LOG(w, {Value("I am here")});
      SpaceDamage guard(stop, 0);
      guard.iShield = shield_ally;
      fx->AddDamage(guard);
    }
  }
  return Value(fx);
}

// ---- Shrapnel ---------------------------------------------------------------

Value shrapnel_effect(World& w, Table& self, Point p1, Point p2) {
  // The shot hits the end tile with Damage, then three blasts without damage push outward from its
  // neighbours. Fired from (2, 3) at an enemy on (2, 1), they fall on (2, 0), (1, 1) and (3, 1).
  // The target's own tile gets no push.
  auto fx = new_effect();
  if (no_direction(w, "Brute_Shrapnel:GetSkillEffect", p1, p2)) return Value(fx);
  const int dir = dir_between(p1, p2);
  const Point end = GetProjectileEnd(w, p1, p2);
  fx->AddProjectile(SpaceDamage(end, field_int(self, kDamage)), "effects/shot_shrapnel");
  for (int i = host::DIR_UP; i <= host::DIR_LEFT; ++i) {
    // The neighbour facing the shooter is left out, so a user firing at an adjacent tile is not
    // pushed by its own shot.
    if (i == turn(dir, 2)) continue;  // toward the user
    SpaceDamage blast(end + dir_step(i), 0, i);
    blast.sAnimation = dir_anim("airpush_", i);
    fx->AddDamage(blast);
  }
  return Value(fx);
}

// ---- Sonic dash ---------------------------------------------------------------

Value sonic_area(World& w, Point p1) {
  // Unlike the jet, the dash runs along the ground: the first tile that is blocked or off the
  // board ends the direction, and no tile beyond it is offered.
  auto area = new_points();
  host::Board* board = board_for(w, "Brute_Sonic:GetTargetArea");
  host::Unit* unit = acting_unit(w, "Brute_Sonic:GetTargetArea");
  if (!board || !unit) return Value(area);
  const int profile = unit->GetPathProf();
  for (int d = host::DIR_UP; d <= host::DIR_LEFT; ++d)
    for (int k = 1; k <= kSonicReach; ++k) {
      Point t = p1 + dir_step(d) * k;
      if (!board->IsValid(t) || board->IsBlocked(t, profile)) break;
      area->push_back(t);
    }
  return Value(area);
}

// Moves the user to p2 and pushes what stands on both sides of the way, without damage. Going from
// (2, 3) to (2, 0) makes four steps and eight waves, reaching for example (3, 3) beside the start
// and (1, 0) beside the landing tile.
Value sonic_effect(World& w, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Brute_Sonic:GetSkillEffect");
  if (!board || !on_a_line(w, "Brute_Sonic:GetSkillEffect", p1, p2)) return Value(fx);
  const int dir = dir_between(p1, p2);
  const int length = p1.Manhattan(p2);
  // The charge is queued without a delay so that the bounces and waves below play during the move;
  // the 0.06 pauses in the loop set their pace instead.
  fx->AddCharge(board->GetSimplePath(p1, p2), host::NO_DELAY);
  // Each side value is used twice: as the step to the neighbouring tile and as the push direction,
  // so units are thrown away from the path.
  const int sides[2] = {turn(dir, 1), turn(dir, 3)};
  // Runs from 0 to length inclusive, since the start and landing tiles send out waves too.
  for (int i = 0; i <= length; ++i) {
    const Point p = p1 + dir_step(dir) * i;
    fx->AddDelay(0.06);
    fx->AddBounce(p, -3);
    for (int side : sides) {
      SpaceDamage wave(p + dir_step(side), 0, side);
      wave.sAnimation = dir_anim("exploout0_", side);
      fx->AddDamage(wave);
    }
  }
  return Value(fx);
}

// ---- Beetle charge -------------------------------------------------------------

Value beetle_effect(World& w, Table& self, Point p1, Point p2) {
  // Charges along the line until something stops the user, hits that, and takes SelfDamage for the
  // collision. From (2, 4) against an enemy on (2, 1), the user stops on (2, 2) and the hit pushes
  // the enemy onward. On a clear line it only moves: no hit and no self damage.
  auto fx = new_effect();
  host::Board* board = board_for(w, "Brute_Beetle:GetSkillEffect");
  if (!board || !on_a_line(w, "Brute_Beetle:GetSkillEffect", p1, p2)) return Value(fx);
  const int dir = dir_between(p1, p2);
  const Point step = dir_step(dir);
  // A flying charge is stopped by what stops a shot. Without Fly the user's own path profile
  // decides, and the shot profile remains as the fallback if there is no acting unit.
  int profile = host::PATH_PROJECTILE;
  if (!field_on(self, kFly)) {
    host::Unit* user = acting_unit(w, "Brute_Beetle:GetSkillEffect");
    if (user) profile = user->GetPathProf();
  }
  const Point end = GetProjectileEnd(w, p1, p2, profile);
  const int length = p1.Manhattan(end);
  const bool hit_something = board->IsBlocked(end, host::PATH_PROJECTILE);
  // A clear line runs one step past the last tile, so the user stops on it.
  const Point charge_to = hit_something ? end : end + step;

  // Prepared here for both the melee and the charge case, but queued only when the end tile is
  // blocked.
  SpaceDamage hit(end, field_int(self, kDamage), dir);
  hit.sAnimation = "ExploAir2";
  hit.sSound = field_text(self, kImpactSound);

  // The smoke goes on the tile behind the starting position and is queued ahead of the move.
  if (field_on(self, kBackSmoke)) {
    SpaceDamage smoke(p1 - step, 0);
    smoke.iSmoke = 1;
    fx->AddDamage(smoke);
  }
  const int self_damage = field_int(self, kSelfDamage);
  // With the target on the next tile there is no room to charge, so the blow is a melee attack
  // from p1 and the self damage falls on p1.
  if (length == 1 && hit_something) {
    fx->AddMelee(p1, hit, host::NO_DELAY);
    fx->AddDamage(SpaceDamage(p1, self_damage));
    return Value(fx);
  }
  // One step back from charge_to gives the tile before a blocker, or the last tile itself on a
  // clear line: end (2, 0) makes charge_to (2, -1) and stop (2, 0).
  const Point stop = charge_to - step;
  std::vector<Point> path = board->GetSimplePath(p1, stop);
  fx->AddCharge(path, host::NO_DELAY);
  // The charge adds no wait of its own, so these pauses carry the timing and the hit queued after
  // them lands once the path has been run.
  for (size_t i = 0; i < path.size(); ++i) {
    if (i > 0) fx->AddDelay(0.06);
    fx->AddBounce(path[i], -3);
  }
  if (hit_something) {
    fx->AddDamage(hit);
    // The self damage is aimed at the tile where the user has stopped, no longer at p1.
    fx->AddDamage(SpaceDamage(end - step, self_damage));
  }
  return Value(fx);
}

// ---- Heavy rocket, shock blast --------------------------------------------------

// Each line up to and including the first tile that blocks a shot.
Value rocket_area(World& w, Point p1) {
  // A blocker on the very next tile is offered too, unlike in the grapple's area, and a clear line
  // is offered up to the board's edge.
  auto area = new_points();
  host::Board* board = board_for(w, "Brute_Heavyrocket:GetTargetArea");
  if (!board) return Value(area);
  for (int d = host::DIR_UP; d <= host::DIR_LEFT; ++d)
    for (Point t = p1 + dir_step(d); board->IsValid(t); t += dir_step(d)) {
      area->push_back(t);
      if (board->IsBlocked(t, host::PATH_PROJECTILE)) break;
    }
  return Value(area);
}

// One damaging hit without a push, followed by zero-damage blasts to the left, ahead and to the
// right that push away from it. The tile on the user's side is spared. Explosion is used here as a
// complete animation name.
Value rocket_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  if (no_direction(w, "Brute_Heavyrocket:GetSkillEffect", p1, p2)) return Value(fx);
  const int dir = dir_between(p1, p2);
  const Point end = GetProjectileEnd(w, p1, p2);
  SpaceDamage hit(end, field_int(self, kDamage));
  hit.sAnimation = field_text(self, kExplosion);
  fx->AddProjectile(hit, "effects/shot_heavyrocket");
  for (int side : {turn(dir, 3), dir, turn(dir, 1)}) {
    SpaceDamage blast(end + dir_step(side), 0, side);
    blast.sAnimation = dir_anim("airpush_", side);
    fx->AddDamage(blast);
  }
  return Value(fx);
}

// Damages two tiles in a row and drives them apart: the hit tile is pushed back towards the user,
// the one behind it away. From (2, 4) with enemies on (2, 2) and (2, 1), the pushes aim at (2, 3)
// and (2, 0).
Value shock_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  if (no_direction(w, "Brute_Shockblast:GetSkillEffect", p1, p2)) return Value(fx);
  const int dir = dir_between(p1, p2), back = turn(dir, 2);
  const Point end = GetProjectileEnd(w, p1, p2);
  const int damage = field_int(self, kDamage);
  const std::string explosion = field_text(self, kExplosion);
  SpaceDamage hit(end, damage, back);
  // Explosion is passed through dir_anim with a direction, so this weapon's records must hold a
  // prefix such as "explopush1_", not a finished animation name as the heavy rocket does.
  hit.sAnimation = dir_anim(explosion, back);
  fx->AddProjectile(hit, field_text(self, kProjectileArt));
  SpaceDamage behind(end + dir_step(dir), damage, dir);
  behind.sAnimation = dir_anim(explosion, dir);
  fx->AddDamage(behind);
  return Value(fx);
}

// ---- Split shot, sniper -----------------------------------------------------------

Value split_effect(World& w, Table& self, Point p1, Point p2) {
  // The end tile and its left and right neighbours each take the full Damage and a push, the
  // middle one along the shot and the others outward. The tile behind the target receives nothing.
  auto fx = new_effect();
  if (no_direction(w, "Brute_Splitshot:GetSkillEffect", p1, p2)) return Value(fx);
  const int dir = dir_between(p1, p2);
  const Point end = GetProjectileEnd(w, p1, p2);
  const int damage = field_int(self, kDamage);
  SpaceDamage hit(end, damage, dir);
  hit.sAnimation = dir_anim("explopush2_", dir);
  fx->AddProjectile(hit, field_text(self, kProjectileArt));
  for (int side : {turn(dir, 3), turn(dir, 1)}) {
    SpaceDamage split(end + dir_step(side), damage, side);
    split.sAnimation = dir_anim("explopush2_", side);
    fx->AddDamage(split);
  }
  return Value(fx);
}

// Damage grows with distance: it is the number of tiles strictly between user and target, capped
// by MaxDamage. From (2, 3) to (2, 1) there is one such tile, so 1 damage; an adjacent target
// takes 0 but is still pushed.
Value sniper_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  if (no_direction(w, "Brute_Sniper:GetSkillEffect", p1, p2)) return Value(fx);
  const int dir = dir_between(p1, p2);
  const Point end = GetProjectileEnd(w, p1, p2);
  int between = 0;
  for (Point t = p1 + dir_step(dir); t != end && between < kSniperSteps; t += dir_step(dir)) ++between;
  // The record's Damage field is not read here; raising it without MaxDamage leaves the shot as it
  // was.
  SpaceDamage hit(end, std::min(field_int(self, kMaxDamage), between), dir);
  hit.sAnimation = dir_anim("explopush1_", dir);
  fx->AddProjectile(hit, "effects/shot_sniper", host::NO_DELAY);
  return Value(fx);
}

// ---- Records -------------------------------------------------------------------

// A base weapon of the family: Class "Brute" and its own icon, unless the
// fields name another.
TableRef weapon(World& w, std::string_view name, std::string_view base, Fields fields) {
  // Fields are applied by derive_skill first, and the class and icon are settled on the finished
  // record afterwards.
  TableRef rec = derive_skill(w, name, base, fields);
  // Whatever the base or the fields supplied, Class reads "Brute" after this line.
  if (rec->get(kClass) != Value("Brute")) rec->set(kClass, Value("Brute"));
  // The raw lookup asks for an icon stored in this record, so one belonging to the base does not
  // stand in for the weapon's own.
  if (!rec->rawfind(kIcon.str())) rec->set(kIcon, Value(weapon_icon(name)));
  return rec;
}

}  // namespace

// TankDefault and Skill are named as bases here, so the weapons base has to be loaded first.
// Within the function a record precedes whatever derives from it.
void load_weapons_brute(World& w) {
  const Value ranged = standard_tip(w, "Ranged");
  const Value ranged_aoe = standard_tip(w, "RangedAoe");
  const std::string kCannon = "/weapons/modified_cannons";
  const std::string kExplode = "/impact/generic/explosion";
  const std::string kExplodeLarge = "/impact/generic/explosion_large";

  // Cannons: the tank's hooks with their own values.
  weapon(w, "Brute_Tankmech", "TankDefault",
         {{"Upgrades", 2},
          {"UpgradeCost", list_of({2, 3})},
          {"LaunchSound", kCannon},
          {"ImpactSound", kExplode},
          {"TipImage", ranged}});
  // The three lists belong to the _A, _B and _AB forms in that order. The _AB list states its
  // final values, as the two upgrades are not added up: 2 and 2 here become 3.
  derive_upgrades(w, "Brute_Tankmech", {{"Damage", 2}}, {{"Damage", 2}}, {{"Damage", 3}, {"Explo", "explopush2_"}});

  // The scene places one enemy on each side of the unit, at (1, 2) and (4, 2), while the target
  // names just the first.
  weapon(w, "Brute_Mirrorshot", "TankDefault",
         {{"Icon", "weapons/brute_mirror.png"},
          {"BackShot", 1},
          {"Upgrades", 2},
          {"UpgradeCost", list_of({1, 3})},
          {"LaunchSound", "/weapons/mirror_shot"},
          {"ImpactSound", kExplode},
          {"TipImage",
           scene({{"Unit", Point(2, 2)}, {"Enemy", Point(1, 2)}, {"Enemy2", Point(4, 2)}, {"Target", Point(1, 2)}})}});
  derive_upgrades(w, "Brute_Mirrorshot", {{"Damage", 2}}, {{"Damage", 2}}, {{"Damage", 3}, {"Explo", "explopush2_"}});

  // The building on (2, 2) stands between the unit and the enemy on purpose, and it is the
  // building's tile that is targeted.
  weapon(w, "Brute_PhaseShot", "TankDefault",
         {{"Phase", true},
          {"ProjectileArt", "effects/shot_phaseshot"},
          {"Upgrades", 2},
          {"UpgradeCost", list_of({1, 2})},
          {"LaunchSound", "/weapons/phase_shot"},
          {"ImpactSound", kExplode},
          {"TipImage",
           scene({{"Unit", Point(2, 3)}, {"Building", Point(2, 2)}, {"Enemy", Point(2, 1)}, {"Target", Point(2, 2)}})}});
  derive_upgrades(w, "Brute_PhaseShot", {{"PhaseShield", true}}, {{"Damage", 2}, {"Explo", "explopush2_"}},
                  {{"PhaseShield", true}, {"Damage", 2}, {"Explo", "explopush2_"}});

  weapon(w, "Brute_Unstable", "TankDefault",
         {{"Damage", 2},
          {"SelfDamage", 1},
          {"PushBack", 1},
          {"Upgrades", 2},
          {"UpgradeCost", list_of({1, 3})},
          {"LaunchSound", "/weapons/unstable_cannon"},
          {"ImpactSound", kExplode},
          {"TipImage", ranged}});
  // The first upgrade raises the user's own damage to 2 along with the shot's; the second raises
  // the shot alone. Combined, the shot reaches 4 and the cost stays at 2.
  derive_upgrades(w, "Brute_Unstable", {{"Damage", 3}, {"SelfDamage", 2}}, {{"Damage", 3}},
                  {{"Damage", 4}, {"SelfDamage", 2}});

  // Jet strafe and bombing run.
  TableRef jet = weapon(w, "Brute_Jetmech", "Skill",
                        {{"Damage", 1},
                         {"Range", 2},
                         {"MinMove", 2},
                         {"Smoke", 1},
                         {"AnimDelay", 0.2},
                         {"AttackAnimation", "ExploRaining1"},
                         {"BombSound", kExplode},
                         {"DoubleAttack", 0},
                         {"Damage2", 1},
                         {"Upgrades", 2},
                         {"UpgradeCost", list_of({2, 2})},
                         {"LaunchSound", "/weapons/bomb_strafe"},
                         {"TipImage", scene({{"Unit", Point(2, 3)}, {"Enemy", Point(2, 2)}, {"Target", Point(2, 1)}})}});
  def_hook(*jet, "GetTargetArea", [](World& w, Table& self, Point p1) { return jet_area(w, self, p1); });
  def_hook(*jet, "GetSkillEffect",
           [](World& w, Table& self, Point p1, Point p2) { return jet_effect(w, self, p1, p2); });
  const Value jet_far = scene(
      {{"Unit", Point(2, 3)}, {"Enemy", Point(2, 2)}, {"Enemy2", Point(2, 1)}, {"Target", Point(2, 0)}});
  // Range 3 with MinMove still 2 adds a second landing distance. A jump of three steps bombs two
  // tiles, which is why the longer scene shows two enemies.
  derive_upgrades(w, "Brute_Jetmech", {{"Damage", 2}, {"AttackAnimation", "ExploRaining2"}},
                  {{"Range", 3}, {"TipImage", jet_far}},
                  {{"Damage", 2}, {"Range", 3}, {"AttackAnimation", "ExploRaining2"}, {"TipImage", jet_far}});

  // Derived from the jet and given no hooks of its own, so it runs jet_area and jet_effect with
  // these values. MinMove stays 2 and landing tiles reach up to eight steps; a flight from (2, 3)
  // to (2, 0) bombs (2, 2) and (2, 1).
  weapon(w, "Brute_Bombrun", "Brute_Jetmech",
         {{"Range", 8},
          {"Smoke", 0},
          {"AnimDelay", 0.1},
          {"Damage2", 2},
          {"UpgradeCost", list_of({1, 3})},
          {"Limited", 1},
          {"TipImage", scene({{"Unit", Point(2, 3)}, {"Enemy", Point(2, 1)}, {"Target", Point(2, 0)}})}});
  derive_upgrades(w, "Brute_Bombrun", {{"Limited", 2}}, {{"Damage", 3}}, {{"Damage", 3}, {"Limited", 2}});

  // Grapple.
  TableRef grapple = weapon(
      w, "Brute_Grapple", "Skill",
      {{"Range", RANGE_PROJECTILE},
       {"ZoneTargeting", host::ZONE_DIR},
       {"ShieldAlly", 0},
       {"Cost", "low"},
       {"Upgrades", 1},
       {"UpgradeCost", list_of({1})},
       {"LaunchSound", "/weapons/grapple"},
       {"ImpactSound", "/impact/generic/grapple"},
       {"TipImage", scene({{"Unit", Point(2, 2)},
                           {"Enemy", Point(2, 0)},
                           {"Target", Point(2, 0)},
                           {"Second_Origin", Point(2, 2)},
                           {"Second_Target", Point(2, 4)},
                           {"Mountain", Point(2, 4)}})}});
  def_hook(*grapple, "GetTargetArea", [](World& w, Table&, Point p1) { return grapple_area(w, p1); });
  def_hook(*grapple, "GetSkillEffect",
           [](World& w, Table& self, Point p1, Point p2) { return grapple_effect(w, self, p1, p2); });
  // With a single upgrade there is one form to make, so it is derived directly from the record,
  // after the hooks above have been attached to it.
  derive_skill(w, "Brute_Grapple_A", grapple,
               {{"ShieldAlly", 1},
                {"TipImage", scene({{"Unit", Point(2, 4)}, {"Friendly", Point(2, 0)}, {"Target", Point(2, 0)}})}});

  // Shrapnel: the tank's area, a shot that only blasts its surroundings.
  TableRef shrapnel = weapon(
      w, "Brute_Shrapnel", "TankDefault",
      {{"Damage", 0},
       {"LaunchSound", "/weapons/shrapnel"},
       {"ImpactSound", kExplode},
       {"TipImage", scene({{"Unit", Point(2, 3)}, {"Enemy", Point(1, 1)}, {"Enemy2", Point(2, 1)}, {"Target", Point(2, 1)}})}});
  // Replaces the effect alone; the tiles on offer still come from the tank's area hook.
  def_hook(*shrapnel, "GetSkillEffect",
           [](World& w, Table& self, Point p1, Point p2) { return shrapnel_effect(w, self, p1, p2); });

  // Sonic dash.
  TableRef sonic = weapon(w, "Brute_Sonic", "Skill",
                          {{"ZoneTargeting", host::ZONE_DIR},
                           {"Push", 1},
                           {"LaunchSound", "/weapons/charge"},
                           {"ImpactSound", "/weapons/charge_impact"},
                           {"TipImage", scene({{"Unit", Point(2, 3)},
                                               {"Enemy", Point(1, 2)},
                                               {"Enemy2", Point(3, 2)},
                                               {"Enemy3", Point(3, 3)},
                                               {"Enemy4", Point(1, 0)},
                                               {"Target", Point(2, 0)}})}});
  def_hook(*sonic, "GetTargetArea", [](World& w, Table&, Point p1) { return sonic_area(w, p1); });
  // Neither sonic hook looks at its record, so editing the fields above does not alter the dash's
  // reach or pushes.
  def_hook(*sonic, "GetSkillEffect", [](World& w, Table&, Point p1, Point p2) { return sonic_effect(w, p1, p2); });

  // Beetle charge: the area of Skill, its own charge.
  TableRef beetle = weapon(w, "Brute_Beetle", "Skill",
                           {{"Damage", 2},
                            {"ZoneTargeting", host::ZONE_DIR},
                            {"SelfDamage", 1},
                            {"Push", 1},
                            {"Fly", 1},
                            {"BackSmoke", 0},
                            {"Upgrades", 2},
                            {"UpgradeCost", list_of({1, 3})},
                            {"LaunchSound", "/weapons/charge"},
                            {"ImpactSound", "/weapons/charge_impact"},
                            {"Explosion", "ExploAir1"},
                            {"TipImage", scene({{"Unit", Point(2, 4)}, {"Enemy", Point(2, 1)}, {"Target", Point(2, 1)}})}});
  // The effect hook is the one replacement; Skill's area hook supplies the tiles, and
  // beetle_effect refuses those that are not on a line.
  def_hook(*beetle, "GetSkillEffect",
           [](World& w, Table& self, Point p1, Point p2) { return beetle_effect(w, self, p1, p2); });
  derive_upgrades(w, "Brute_Beetle", {{"Damage", 3}, {"SelfDamage", 2}}, {{"Damage", 3}},
                  {{"Damage", 4}, {"SelfDamage", 2}});

  // Heavy rocket and shock blast share their area.
  TableRef rocket = weapon(w, "Brute_Heavyrocket", "Skill",
                           {{"Damage", 3},
                            {"Range", RANGE_PROJECTILE},
                            {"ZoneTargeting", host::ZONE_DIR},
                            {"Upgrades", 2},
                            {"UpgradeCost", list_of({1, 2})},
                            {"Limited", 1},
                            {"LaunchSound", "/weapons/heavy_rocket"},
                            {"ImpactSound", kExplodeLarge},
                            {"Explosion", "ExploAir2"},
                            {"TipImage", ranged_aoe}});
  def_hook(*rocket, "GetTargetArea", [](World& w, Table&, Point p1) { return rocket_area(w, p1); });
  def_hook(*rocket, "GetSkillEffect",
           [](World& w, Table& self, Point p1, Point p2) { return rocket_effect(w, self, p1, p2); });
  derive_upgrades(w, "Brute_Heavyrocket", {{"Limited", 2}}, {{"Damage", 5}}, {{"Damage", 5}, {"Limited", 2}});

  TableRef shock = weapon(
      w, "Brute_Shockblast", "Skill",
      {{"Damage", 1},
       {"Range", RANGE_PROJECTILE},
       {"ZoneTargeting", host::ZONE_DIR},
       {"ProjectileArt", "effects/shot_shockblast"},
       {"Upgrades", 2},
       {"UpgradeCost", list_of({1, 2})},
       {"LaunchSound", "/weapons/heavy_rocket"},
       {"ImpactSound", kExplodeLarge},
       {"Explosion", "explopush1_"},
       {"TipImage", scene({{"Unit", Point(2, 4)}, {"Enemy", Point(2, 2)}, {"Enemy2", Point(2, 1)}, {"Target", Point(2, 2)}})}});
  // The same area function serves both weapons; a change to rocket_area alters where each of them
  // may aim.
  def_hook(*shock, "GetTargetArea", [](World& w, Table&, Point p1) { return rocket_area(w, p1); });
  def_hook(*shock, "GetSkillEffect",
           [](World& w, Table& self, Point p1, Point p2) { return shock_effect(w, self, p1, p2); });
  // Both upgraded Explosion values keep the trailing underscore that shock_effect relies on when
  // it adds the direction.
  derive_upgrades(w, "Brute_Shockblast", {{"Damage", 2}}, {{"Damage", 2}, {"Explosion", "explopush2_"}},
                  {{"Damage", 3}, {"Explosion", "explopush2_"}});

  // Split shot and sniper: the tank's area, their own shots.
  TableRef split = weapon(w, "Brute_Splitshot", "TankDefault",
                          {{"Damage", 2},
                           {"Upgrades", 2},
                           {"UpgradeCost", list_of({1, 2})},
                           {"Limited", 1},
                           {"LaunchSound", kCannon},
                           {"ImpactSound", kExplode},
                           {"Explosion", "ExploAir1"},
                           {"TipImage", scene({{"Unit", Point(2, 3)},
                                               {"Enemy", Point(2, 1)},
                                               {"Enemy2", Point(1, 1)},
                                               {"Enemy3", Point(3, 1)},
                                               {"Target", Point(2, 1)}})}});
  def_hook(*split, "GetSkillEffect",
           [](World& w, Table& self, Point p1, Point p2) { return split_effect(w, self, p1, p2); });
  derive_upgrades(w, "Brute_Splitshot", {{"Limited", 2}}, {{"Damage", 3}}, {{"Damage", 3}, {"Limited", 2}});

  TableRef sniper = weapon(w, "Brute_Sniper", "TankDefault",
                           {{"Damage", 2},
                            {"MaxDamage", 2},
                            {"MinDamage", 0},
                            {"ProjectileArt", "effects/shot_sniper"},
                            {"Upgrades", 2},
                            {"UpgradeCost", list_of({1, 2})},
                            {"LaunchSound", "/weapons/raining_volley"},
                            {"ImpactSound", kExplode},
                            {"TipImage", scene({{"Unit", Point(2, 3)},
                                                {"Enemy", Point(2, 1)},
                                                {"Target", Point(2, 1)},
                                                {"Second_Origin", Point(2, 3)},
                                                {"Second_Target", Point(2, 1)}})}});
  def_hook(*sniper, "GetSkillEffect",
           [](World& w, Table& self, Point p1, Point p2) { return sniper_effect(w, self, p1, p2); });
  const Value sniper_far = scene({{"Unit", Point(2, 4)}, {"Enemy", Point(2, 0)}, {"Target", Point(2, 1)}});
  // MaxDamage is the value that matters to sniper_effect, and Damage is kept equal to it. In the
  // far scene three tiles lie between (2, 4) and (2, 0), so the shot does 3 even under the second
  // upgrade's cap of 4; the last scene starts on (2, 5) to show 4.
  derive_upgrades(w, "Brute_Sniper", {{"MaxDamage", 3}, {"Damage", 3}, {"TipImage", sniper_far}},
                  {{"MaxDamage", 4}, {"Damage", 4}, {"TipImage", sniper_far}},
                  {{"MaxDamage", 5},
                   {"Damage", 5},
                   {"TipImage", scene({{"Unit", Point(2, 5)}, {"Enemy", Point(2, 0)}, {"Target", Point(2, 1)}})}});
}

}  // namespace rules
