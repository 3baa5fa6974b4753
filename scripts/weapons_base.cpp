/*
 * Defines weapon records as script tables and the targeting functions they share.
 * load_weapons_base registers the functions as globals, then derives each record from Skill or
 * from a record made earlier, so the order of the derivations matters. The hooks hand over to
 * file-local functions that read their settings from self on each call, which lets a derived
 * record change behaviour by overriding fields alone. Area functions list the tiles that can be
 * chosen, and effect functions append entries to a new SkillEffect in the order they should play
 * out.
 */
#include "scripts/weapons_base.h"
#include "scripts/prelude.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "scripts/global.h"
#include "scripts/global/skill.h"
#include "scripts/modules.h"
#include "scripts/weapons_base/move_repair.h"

namespace rules {

using host::SkillEffect;
using host::SpaceDamage;

namespace {

// The functions and the field lists in load_weapons_base meet only through these names, so a key
// must be spelled exactly as its field is there.
const Key kSkill("Skill");
const Key kGetTargetArea("GetTargetArea");
const Key kAddLaser("AddLaser");
const Key kRange("Range");
const Key kDamage("Damage");
const Key kSelfDamage("SelfDamage");
const Key kSelfAnimation("SelfAnimation");
const Key kBuildingDamage("BuildingDamage");
const Key kPush("Push");
const Key kPushAnimation("PushAnimation");
const Key kArtillerySize("ArtillerySize");
const Key kOnlyEmpty("OnlyEmpty");
const Key kDeployed("Deployed");
const Key kProjectile("Projectile");
const Key kUpShot("UpShot");
const Key kBounceAmount("BounceAmount");
const Key kBounceOuterAmount("BounceOuterAmount");
const Key kDamageOuter("DamageOuter");
const Key kDamageCenter("DamageCenter");
const Key kExplosionCenter("ExplosionCenter");
const Key kOuterAnimation("OuterAnimation");
const Key kExplo("Explo");
const Key kPushBack("PushBack");
const Key kBackShot("BackShot");
const Key kProjectileArt("ProjectileArt");
const Key kFreeze("Freeze");
const Key kAcid("Acid");
const Key kFlip("Flip");
const Key kFire("Fire");
const Key kShield("Shield");
const Key kSmoke("Smoke");
const Key kPhase("Phase");
const Key kPhaseShield("PhaseShield");
const Key kMinDamage("MinDamage");
const Key kFriendlyDamage("FriendlyDamage");
const Key kLaserArt("LaserArt");
const Key kDamageInner("DamageInner");
const Key kPushOuter("PushOuter");
const Key kFireInner("FireInner");
const Key kFireOuter("FireOuter");
const Key kSmokeInner("SmokeInner");
const Key kSmokeOuter("SmokeOuter");
const Key kShieldInner("ShieldInner");
const Key kShieldOuter("ShieldOuter");
const Key kInnerAnimation("InnerAnimation");

constexpr std::string_view kBurst = "Emitter_Burst_$tile";
// Indexed by direction, so the order has to stay up, right, down, left to match DIR_UP to
// DIR_LEFT.
constexpr const char* kGrenadePush[4] = {"airpush_U", "airpush_R", "airpush_D", "airpush_L"};

// The board's size for functions that may run without a board.
Point board_size(const host::Board* board) { return board ? board->GetSize() : Point(8, 8); }
// Without a board this uses the same 8 by 8 size as board_size, so (7, 7) is on it and (8, 0) is
// not. Change both together.
bool on_board(const host::Board* board, Point p) {
  if (board) return board->IsValid(p);
  return p.x >= 0 && p.y >= 0 && p.x < 8 && p.y < 8;
}

// Tiles of the square around center within `size`, row by row, kept by `keep`.
template <class Keep>
core::Ref<host::PointList> area_around(World& w, Point center, int size, Keep keep) {
  auto out = new_points();
  const host::Board* board = w.board();
  // A negative size gives an empty list, while size 0 still gives the centre tile if that is on
  // the board.
  if (size < 0) return out;
  const Point dims = board_size(board);
  // In 64 bits, so a far-off centre or a huge size cannot overflow.
  const int64_t cx = center.x, cy = center.y, s = size;
  // The bounds are clipped before the loop, so a huge size costs no more than one pass over the
  // board. On an 8 by 8 board, centre (1, 6) with size 3 gives rows 3 to 7 and columns 0 to 4. The
  // casts back to int fit because s is not negative here: the lower bound is at most the centre or
  // 0, and the upper bound is at least the centre or the last index. A square wholly off the board
  // ends with its first index above its last, and the loop does not run.
  const int y0 = static_cast<int>(std::max<int64_t>(0, cy - s)), y1 = static_cast<int>(std::min<int64_t>(dims.y - 1, cy + s));
  const int x0 = static_cast<int>(std::max<int64_t>(0, cx - s)), x1 = static_cast<int>(std::min<int64_t>(dims.x - 1, cx + s));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      Point p(x, y);
      if (on_board(board, p) && keep(p)) out->push_back(p);
    }
  return out;
}

// ---- SelfTarget, Leap_Attack ---------------------------------------------

core::Ref<host::PointList> leap_area(World& w, const Table& self, Point p) {
  // Lists straight-line landing tiles, nearest first in each direction. A blocked or off-board
  // tile is skipped and does not end the line, so a unit can leap over an obstacle: with Range 2
  // and the first tile blocked, the second is still offered. Whether a landing tile is blocked
  // depends on the acting unit's own path profile.
  auto area = new_points();
  host::Board* board = board_for(w, "Leap_Attack:GetTargetArea");
  host::Unit* unit = acting_unit(w, "Leap_Attack:GetTargetArea");
  if (!board || !unit) return area;
  const int profile = unit->GetPathProf();
  const double range = field_num(self, kRange);
  for (int d = host::DIR_UP; d <= host::DIR_LEFT; ++d)
    for (int k = 1; k <= range; ++k) {
      Point t = p + dir_step(d) * k;
      if (board->IsValid(t) && !board->IsBlocked(t, profile)) area->push_back(t);
    }
  return area;
}

// Picks the animation family from PushAnimation: 1 and 2 select the two explosive kinds, and any
// other value, the default 0 included, gives the plain air push.
std::string push_animation(const Table& self, int d) {
  const int kind = field_int(self, kPushAnimation);
  if (kind == 1) return dir_anim("explopush1_", d);
  if (kind == 2) return dir_anim("explopush2_", d);
  return dir_anim("airpush_", d);
}

// Builds the leap in playing order: burst at the start, the leap, burst on landing, then the hits
// around the landing tile. The leap is added with a full delay so that the entries after it wait
// for the landing.
core::Ref<SkillEffect> leap_effect(World& w, const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Leap_Attack:GetSkillEffect");
  fx->AddBurst(p1, std::string(kBurst), host::DIR_NONE);
  fx->AddLeap(p1, p2, host::FULL_DELAY);
  fx->AddBurst(p2, std::string(kBurst), host::DIR_NONE);
  const int dir = dir_between(p1, p2);
  // Only after a leap of exactly one tile is the start a neighbour of the landing tile. For
  // direction 3 the side to leave out is (3 + 2) % 4 = 1. After a longer leap all four neighbours
  // are hit.
  const bool one_tile = p1.Manhattan(p2) == 1;
  const int damage = field_int(self, kDamage);
  const bool push = field_on(self, kPush);
  const bool building_damage = field_true(self, kBuildingDamage);
  for (int i = host::DIR_UP; i <= host::DIR_LEFT; ++i) {
    if (one_tile && i == (dir + 2) % 4) continue;  // where the unit came from
    SpaceDamage d(p2 + dir_step(i), damage, push ? i : host::DIR_NONE);
    // The animation is set even when Push is off, so a leap that does not push still shows it on
    // the neighbours.
    d.sAnimation = push_animation(self, i);
    // With BuildingDamage off only the damage is dropped; the entry stays and keeps its push and
    // animation.
    if (!building_damage && board && board->IsBuilding(d.loc)) d.iDamage = 0;
    fx->AddDamage(d);
  }
  // The landing tile gets an entry of its own only for a non-zero SelfDamage, so by default the
  // unit is not touched by its own leap.
  const int self_damage = field_int(self, kSelfDamage);
  if (self_damage != 0) {
    SpaceDamage d(p2, self_damage);
    d.sAnimation = field_text(self, kSelfAnimation);
    fx->AddDamage(d);
  }
  fx->AddBounce(p2, 3);
  return fx;
}

// ---- Artillery kinds -----------------------------------------------------

core::Ref<host::PointList> line_artillery_area(World& w, const Table& self, Point p) {
  // Distances start at 2, so the neighbouring tiles cannot be targeted. From column 3 of an 8-wide
  // board, the row offers columns 5, 6 and 7 on one side and 1 and 0 on the other. Leaving the
  // board ends a direction, because every later tile is off it too, but a blocked tile does not,
  // since the shot flies over. OnlyEmpty then drops the tiles that ground units could not enter.
  auto area = new_points();
  host::Board* board = board_for(w, "LineArtillery:GetTargetArea");
  if (!board) return area;
  const double reach = field_num(self, kArtillerySize);
  const bool only_empty = field_true(self, kOnlyEmpty);
  for (int d = host::DIR_UP; d <= host::DIR_LEFT; ++d)
    for (int k = 2; k <= reach; ++k) {
      Point t = p + dir_step(d) * k;
      if (!board->IsValid(t)) break;
      if (!only_empty || !board->IsBlocked(t, host::PATH_GROUND)) area->push_back(t);
    }
  return area;
}

// The shell carries a pawn instead of damage: sPawn names what Deployed asks for, and the entry's
// damage is 0. The start tile plays no part in building the entry, so it is not passed in.
core::Ref<SkillEffect> deployable_effect(const Table& self, Point p2) {
  auto fx = new_effect();
  SpaceDamage d(p2, 0);
  d.sPawn = field_text(self, kDeployed);
  fx->AddArtillery(d, field_text(self, kProjectile));
  return fx;
}

// One shell hits p2 with DamageCenter, then each of the four neighbours gets its own entry with
// DamageOuter. The neighbours' entries are added after the shell so that they follow its impact.
core::Ref<SkillEffect> artillery_default_effect(World& w, const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "ArtilleryDefault:GetSkillEffect");
  const bool building_damage = field_true(self, kBuildingDamage);
  SpaceDamage center(p2, field_int(self, kDamageCenter));
  center.sAnimation = field_text(self, kExplosionCenter);
  if (!building_damage && board && board->IsBuilding(p2)) center.iDamage = host::DAMAGE_ZERO;
  fx->AddBounce(p1, 1);
  fx->AddArtillery(center, field_text(self, kUpShot));
  const double bounce = field_num(self, kBounceAmount);
  // A bounce amount of 0 adds no entry at all; the outer amount is treated the same way below.
  if (bounce != 0) fx->AddBounce(p2, bounce);
  const int outer = field_int(self, kDamageOuter);
  const bool push = field_on(self, kPush);
  const std::string anim = field_text(self, kOuterAnimation);
  const double outer_bounce = field_num(self, kBounceOuterAmount);
  for (int d = host::DIR_UP; d <= host::DIR_LEFT; ++d) {
    SpaceDamage e(p2 + dir_step(d), outer, push ? d : host::DIR_NONE);
    // OuterAnimation is a prefix to which the direction is added, so a record has to name an
    // animation family that exists for all four directions.
    e.sAnimation = dir_anim(anim, d);
    // A spared neighbour building shows the plain air push instead of the record's outer
    // animation, which might look like a damaging blast. The push direction on the entry is kept.
    if (!building_damage && board && board->IsBuilding(e.loc)) {
      e.iDamage = 0;
      e.sAnimation = dir_anim("airpush_", d);
    }
    fx->AddDamage(e);
    if (outer_bounce != 0) fx->AddBounce(e.loc, outer_bounce);
  }
  return fx;
}

// ---- TankDefault ----------------------------------------------------------

Value tank_area(World& w, Table& self, Point p1) {
  // An ordinary shot takes its targets from Skill, and only a phasing one uses the walk below. The
  // result is a Value because the function called may be a script's, with a list of its own
  // making.
  if (!field_true(self, kPhase)) {
    // The area of Skill itself, whatever the record's chain holds.
    const Table* skill = w.global_table(kSkill);
    // Looking the hook up through self would find TankDefault's own GetTargetArea, which leads
    // back here and would recurse without end. If Skill holds no function under that name,
    // skill_default_area is used instead.
    Value base = skill ? skill->get(kGetTargetArea.str()) : Value();
    if (base.is_function()) return w.call(base, {Value(&self), Value(p1)});
    return Value(skill_default_area(w, self, p1));
  }
  auto area = new_points();
  host::Board* board = board_for(w, "TankDefault:GetTargetArea");
  if (!board) return Value(area);
  // Each direction runs for up to 8 tiles. The tile is added before the test for blocking, so the
  // obstacle itself can be targeted: with one three tiles away, distances 1, 2 and 3 are listed
  // and nothing beyond.
  for (int d = host::DIR_UP; d <= host::DIR_LEFT; ++d)
    for (int k = 1; k <= 8; ++k) {
      Point t = p1 + dir_step(d) * k;
      if (!board->IsValid(t)) break;
      area->push_back(t);
      if (board->IsBlocked(t, host::PATH_PHASING)) break;
    }
  return Value(area);
}

// Turns the chosen tile into a shot along its line. The parts are added in a fixed order: recoil,
// main projectile, back shot, then shields for buildings the phasing shot passes.
core::Ref<SkillEffect> tank_effect(World& w, const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "TankDefault:GetSkillEffect");
  const int dir = dir_between(p1, p2);
  const bool phase = field_true(self, kPhase);
  // The recoil is an entry on the shooter's own tile, pushing it away from the target. SelfDamage
  // is read only here, so it has no effect on this weapon while PushBack is off.
  if (field_on(self, kPushBack)) fx->AddDamage(SpaceDamage(p1, field_int(self, kSelfDamage), dir_between(p2, p1)));

  // p2 gives only the direction. The shot lands where the walk ends, which may be nearer or
  // farther than the chosen tile.
  const Point target = GetProjectileEnd(w, p1, p2, phase ? host::PATH_PHASING : host::PATH_PROJECTILE);
  const std::string explo = field_text(self, kExplo);
  const std::string art = field_text(self, kProjectileArt);
  const int damage = field_int(self, kDamage);
  SpaceDamage hit(target, damage);
  // Flip and Push write the same member and Push comes second, so it wins when both are on. As
  // TankDefault sets Push to 1, a record that wants the flip must also set Push to 0.
  if (field_on(self, kFlip)) hit.iPush = host::DIR_FLIP;
  if (field_on(self, kPush)) hit.iPush = dir;
  // These four fields are copied as numbers, not treated as on or off, so a record must hold the
  // value the damage entry expects.
  hit.iAcid = field_int(self, kAcid);
  hit.iFrozen = field_int(self, kFreeze);
  hit.iFire = field_int(self, kFire);
  hit.iShield = field_int(self, kShield);
  hit.sAnimation = dir_anim(explo, dir);
  // A phasing shot that ends on a building does no damage there and shows no explosion, but the
  // push and status values set above stay on the entry.
  if (phase && board && board->IsBuilding(target)) {
    hit.iDamage = 0;
    hit.sAnimation.clear();
  }
  fx->AddProjectile(hit, art, host::NO_DELAY);

  // The back shot uses the same Damage but always pushes, whatever Push says, and carries none of
  // the status values.
  if (field_on(self, kBackShot)) {
    const int back = dir_between(p2, p1);
    const Point behind = GetProjectileEnd(w, p1, p1 + dir_step(back));
    // GetProjectileEnd returns p1 when there is no tile behind the shooter. Without this test, a
    // shooter at the board's edge would be hit by its own back shot.
    if (behind != p1) {
      SpaceDamage shot(behind, damage, back);
      shot.sAnimation = dir_anim(explo, back);
      fx->AddProjectile(shot, art);
    }
  }

  // The direction must be one of the four, because a step that goes nowhere would keep the loop
  // below on one tile for ever.
  if (field_true(self, kPhaseShield) && board && is_quarter_turn(dir)) {
    for (Point t = p1 + dir_step(dir); board->IsValid(t); t += dir_step(dir)) {
      if (board->IsBuilding(t)) {
        SpaceDamage shield(t, 0);
        shield.iShield = 1;
        fx->AddDamage(shield);
      }
      // Tested after the shield is added, so a building on the target tile is shielded as well as
      // those on the way.
      if (t == target) break;
    }
  }
  return fx;
}

// ---- Lasers ---------------------------------------------------------------

core::Ref<host::PointList> laser_area(World& w, Point p) {
  // Units do not stop the beam, so tiles behind them are listed too. Only a mountain or a building
  // ends a direction, and that tile is still added after the loop since the beam hits it. This
  // must agree with the stopping rule in AddLaser, or the offered tiles would differ from those
  // hit.
  auto area = new_points();
  host::Board* board = board_for(w, "Laser_Base:GetTargetArea");
  if (!board) return area;
  for (int d = host::DIR_UP; d <= host::DIR_LEFT; ++d) {
    Point t = p + dir_step(d);
    while (board->IsValid(t) && !board->IsTerrain(t, host::TERRAIN_MOUNTAIN) && !board->IsBuilding(t)) {
      area->push_back(t);
      t += dir_step(d);
    }
    if (board->IsValid(t)) area->push_back(t);
  }
  return area;
}

core::Ref<SkillEffect> laser_default_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const int dir = dir_between(p1, p2);
  // The beam is requested through the hook and not by a direct call, so a record that replaces
  // AddLaser gets its own beam here. It starts one step away from p1, which keeps the shooter out
  // of it.
  call_hook(w, self, kAddLaser, {Value(fx), Value(p1 + dir_step(dir)), Value(dir)});
  return fx;
}

// ---- Grenades -------------------------------------------------------------

core::Ref<host::PointList> whole_board(World& w) {
  // Lists the board column by column, unlike the row order of area_around. With no board it still
  // gives the 64 tiles of the 8 by 8 default.
  auto area = new_points();
  const Point dims = board_size(w.board());
  for (int x = 0; x < dims.x; ++x)
    for (int y = 0; y < dims.y; ++y) area->push_back(Point(x, y));
  return area;
}

// The centre entry comes first and the four neighbours follow, each group with its own damage and
// status fields.
core::Ref<SkillEffect> grenade_effect(const Table& self, Point p2) {
  auto fx = new_effect();
  SpaceDamage inner(p2, field_int(self, kDamageInner));
  // Here the field is just a switch: whatever value turns it on, the entry gets EFFECT_CREATE.
  if (field_on(self, kFireInner)) inner.iFire = host::EFFECT_CREATE;
  if (field_on(self, kSmokeInner)) inner.iSmoke = host::EFFECT_CREATE;
  if (field_on(self, kShieldInner)) inner.iShield = host::EFFECT_CREATE;
  inner.sAnimation = field_text(self, kInnerAnimation);
  fx->AddDamage(inner);
  const int outer = field_int(self, kDamageOuter);
  const bool push = field_on(self, kPushOuter);
  const bool fire = field_on(self, kFireOuter), smoke = field_on(self, kSmokeOuter),
             shield = field_on(self, kShieldOuter);
  for (int d = host::DIR_UP; d <= host::DIR_LEFT; ++d) {
    SpaceDamage e(p2 + dir_step(d), outer);
    // Without PushOuter the neighbours get neither push nor animation, though their damage and
    // status values still apply.
    if (push) {
      e.iPush = d;
      e.sAnimation = kGrenadePush[d];
    }
    if (fire) e.iFire = host::EFFECT_CREATE;
    if (smoke) e.iSmoke = host::EFFECT_CREATE;
    if (shield) e.iShield = host::EFFECT_CREATE;
    fx->AddDamage(e);
  }
  return fx;
}

}  // namespace

// ---- Targeting functions ----------------------------------------------------

Point GetProjectileEnd(World& w, Point p1, Point p2, int profile) {
  // A missing board or a pair of points without a direction gives p1, the same answer as a shot
  // with no room, so callers can only test for p1 and cannot tell these cases apart.
  host::Board* board = board_for(w, "GetProjectileEnd");
  const int dir = dir_between(p1, p2);
  if (!board) return p1;
  if (!is_quarter_turn(dir)) {
    // No direction to walk in: without this the walk would never move.
    log_text(w, "GetProjectileEnd: " + p2.GetString() + " gives no direction from " + p1.GetString());
    return p1;
  }
  const Point step = dir_step(dir);
  // The walk starts one step out because the shooter usually stands on p1 and would block its own
  // shot.
  Point t = p1 + step;
  // Off-board tiles block every profile; the validity test also bounds the
  // walk on a host that says otherwise.
  while (board->IsValid(t) && !board->IsBlocked(t, profile)) t += step;
  // The walk may end one step past the edge, and this brings it back. On an 8-wide board a shot
  // from column 5 passes 6 and 7, stops at 8 and returns 7; from column 7 it returns column 7,
  // which is p1.
  if (!board->IsValid(t)) t -= step;
  return t;
}

// Scans the bounding square and keeps the tiles near enough: away from the edges, size 2 keeps 13
// of 25.
core::Ref<host::PointList> general_DiamondTarget(World& w, Point center, int size) {
  return area_around(w, center, size, [&](Point p) { return p.Manhattan(center) <= size; });
}

// Size 1 gives nine tiles in mid-board but only four around a corner tile.
core::Ref<host::PointList> general_SquareTarget(World& w, Point center, int size) {
  return area_around(w, center, size, [](Point) { return true; });
}

TableRef getUnoccupiedSpaces(World& w, int count, std::optional<Point> corner, std::optional<Point> size) {
  TableRef out = core::new_table();
  host::Board* board = board_for(w, "getUnoccupiedSpaces");
  if (!board) return out;
  const Point from = corner.value_or(Point(0, 0));
  // The default is the full board size even when a corner is given; the clipping below removes the
  // overhang.
  const Point dims = size.value_or(board->GetSize());
  TableRef candidates = core::new_table();
  // Only tiles of the board can be free, so the walk keeps to it however
  // far off or large the asked rectangle (the sum saturates).
  const Point to = from + dims, board_dims = board->GetSize();
  // Both ends are clipped, so corner (6, 6) with size (4, 4) on an 8 by 8 board covers only
  // columns and rows 6 and 7. A corner at -2 with size 4 leaves 0 and 1.
  for (int x = std::max(from.x, 0); x < std::min(to.x, board_dims.x); ++x)
    for (int y = std::max(from.y, 0); y < std::min(to.y, board_dims.y); ++y)
      if (!board->IsBlocked(Point(x, y), host::PATH_GROUND)) candidates->push(Value(Point(x, y)));
  // Each drawn tile is taken out of the candidates, so none comes up twice. The length test ends
  // the draw early when fewer tiles are free than asked for, and a count of 0 or less gives an
  // empty list.
  while (count > 0 && candidates->length() > 0) {
    out->push(random_removal(w, *candidates));
    --count;
  }
  return out;
}

// Walks the beam tile by tile. Every tile before the last gets a plain damage entry, and the last
// one gets the projectile entry that carries the beam's art, so one call draws one beam. A start
// off the board adds nothing.
void AddLaser(World& w, const Table& self, SkillEffect& fx, Point point, int dir, bool queued,
              std::optional<Point> forced_end) {
  host::Board* board = board_for(w, "Laser_Base:AddLaser");
  if (!board) return;
  if (!is_quarter_turn(dir)) {
    log_text(w, "Laser_Base:AddLaser: " + std::to_string(dir) + " is not a direction");
    return;
  }
  const Point step = dir_step(dir);
  int damage = field_int(self, kDamage);
  const int floor = field_int(self, kMinDamage);
  // Taken before the loop moves point: the beam is drawn from the tile behind the start, which is
  // the shooter's when the caller starts one step out.
  const Point origin = point - step;
  const bool friendly = field_true(self, kFriendlyDamage);
  const int smoke = field_int(self, kSmoke), acid = field_int(self, kAcid), fire = field_int(self, kFire),
            freeze = field_int(self, kFreeze);
  const std::string art = field_text(self, kLaserArt);
  while (board->IsValid(point)) {
    int here = damage;
    // Only this tile's copy is zeroed, so the falloff goes on behind a spared unit: with Damage 3
    // and that unit on the second tile, the tiles get 3, zero, 1.
    if (!friendly && board->GetPawnTeam(point) == host::TEAM_PLAYER) here = host::DAMAGE_ZERO;
    SpaceDamage d(point, here);
    d.iSmoke = smoke;
    d.iAcid = acid;
    d.iFire = fire;
    d.iFrozen = freeze;
    // The look one step ahead makes the last board tile an end as well, so a beam that has begun
    // always finishes with its projectile entry. A forced end that is not on the line is never
    // met, and the beam then stops by the other rules.
    if ((forced_end && point == *forced_end) || board->IsBuilding(point) ||
        board->IsTerrain(point, host::TERRAIN_MOUNTAIN) || !board->IsValid(point + step)) {
      if (queued)
        fx.AddQueuedProjectile(d, art);
      else
        fx.AddProjectile(origin, d, art, host::FULL_DELAY);
      return;
    }
    if (queued)
      fx.AddQueuedDamage(d);
    else
      fx.AddDamage(d);
    // Each tile weakens the beam by 1 down to MinDamage: 3 with a minimum of 1 gives 3, 2, 1, 1.
    // The minimum is applied from the second tile on.
    damage = std::max(damage - 1, floor);
    point += step;
  }
}

// ---- Loading ------------------------------------------------------------------

void load_weapons_base(World& w) {
  // Script callers may leave out the profile. The lambda repeats the default from the header, so
  // the two have to be changed together.
  w.def("GetProjectileEnd", [](World& w, Point p1, Point p2, std::optional<int> profile) {
    return GetProjectileEnd(w, p1, p2, profile.value_or(host::PATH_PROJECTILE));
  });
  w.def("general_DiamondTarget",
        [](World& w, Point center, int size) { return general_DiamondTarget(w, center, size); });
  w.def("general_SquareTarget", [](World& w, Point center, int size) { return general_SquareTarget(w, center, size); });
  w.def("getUnoccupiedSpaces", [](World& w, int count, std::optional<Point> corner, std::optional<Point> size) {
    return getUnoccupiedSpaces(w, count, corner, size);
  });

  TableRef self_target = derive_skill(w, "SelfTarget", "Skill", {{"Name", "INVALID"}, {"Explosion", ""}});
  // The only target is the unit's own tile, so effects of records derived from this one get the
  // same point for p1 and p2 unless they replace this hook.
  def_hook(*self_target, "GetTargetArea", [](World&, Table&, Point p) {
    return core::make<host::PointList>(std::initializer_list<Point>{p});
  });
  // A constant score, whatever the effect would do.
  def_hook(*self_target, "GetTargetScore", [](World&, Table&, Point, Point) { return 10; });

  TableRef leap = derive_skill(w, "Leap_Attack", "Skill",
                               {{"Range", 2},
                                {"Damage", 0},
                                {"SelfDamage", 0},
                                {"SelfAnimation", "ExploAir1"},
                                {"BuildingDamage", true},
                                {"Push", 0},
                                {"PushAnimation", 0}});
  def_hook(*leap, "GetTargetArea", [](World& w, Table& self, Point p) { return leap_area(w, self, p); });
  def_hook(*leap, "GetSkillEffect",
           [](World& w, Table& self, Point p1, Point p2) { return leap_effect(w, self, p1, p2); });

  // Supplies only the target area; Deployable and ArtilleryDefault inherit it and add their
  // effects. The reach comes from ArtillerySize, and changing Range does not alter the listed
  // tiles.
  TableRef line = derive_skill(w, "LineArtillery", "Skill",
                               {{"Name", "INVALID"},
                                {"ArtillerySize", 8},
                                {"Explosion", "ExploArt2"},
                                {"OnlyEmpty", false},
                                {"Range", RANGE_ARTILLERY}});
  def_hook(*line, "GetTargetArea", [](World& w, Table& self, Point p) { return line_artillery_area(w, self, p); });

  TableRef artillery =
      derive_skill(w, "Artillery", "Skill", {{"Name", "INVALID"}, {"ArtillerySize", 4}, {"Explosion", "ExploArt2"}});
  def_hook(*artillery, "GetTargetArea", [](World& w, Table& self, Point p) {
    return general_DiamondTarget(w, p, field_int(self, kArtillerySize));
  });

  // OnlyEmpty makes the inherited area leave out blocked tiles, so the pawn is not offered an
  // occupied place to land.
  TableRef deployable = derive_skill(w, "Deployable", "LineArtillery",
                                     {{"Explosion", ""},
                                      {"Deployed", "TBA"},
                                      {"Projectile", "TBA"},
                                      {"Limited", 1},
                                      {"OnlyEmpty", true},
                                      {"Class", ""}});
  def_hook(*deployable, "GetSkillEffect", [](World&, Table& self, Point, Point p2) { return deployable_effect(self, p2); });

  // With these defaults the centre takes 1 damage and the neighbours are pushed unharmed. The
  // effect reads DamageCenter and DamageOuter, so overriding Damage alone does not change what the
  // shell does.
  TableRef art_default = derive_skill(w, "ArtilleryDefault", "LineArtillery",
                                      {{"Range", RANGE_ARTILLERY},
                                       {"UpShot", "effects/shot_artimech.png"},
                                       {"ArtillerySize", 8},
                                       {"ArtilleryStart", 2},
                                       {"BounceAmount", 3},
                                       {"BounceOuterAmount", 0},
                                       {"BuildingDamage", true},
                                       {"Push", 1},
                                       {"DamageOuter", 0},
                                       {"DamageCenter", 1},
                                       {"Damage", 1},
                                       {"Explosion", ""},
                                       {"ExplosionCenter", "ExploArt1"},
                                       {"ExplosionOuter", ""},
                                       {"OuterAnimation", "airpush_"}});
  def_hook(*art_default, "GetSkillEffect",
           [](World& w, Table& self, Point p1, Point p2) { return artillery_default_effect(w, self, p1, p2); });

  TableRef tank = derive_skill(w, "TankDefault", "Skill",
                               {{"Range", RANGE_PROJECTILE},
                                {"PathSize", INT_MAX},
                                {"Name", "TBA"},
                                {"Description", "TBA"},
                                {"Explo", "explopush1_"},
                                {"Class", ""},
                                {"Damage", 1},
                                {"PushBack", 0},
                                {"BackShot", 0},
                                {"ProjectileArt", "effects/shot_mechtank"},
                                {"Push", 1},
                                {"Freeze", 0},
                                {"Acid", 0},
                                {"Flip", 0},
                                {"Fire", 0},
                                {"Shield", 0},
                                {"Phase", false},
                                {"PhaseShield", false},
                                {"ZoneTargeting", host::ZONE_DIR}});
  def_hook(*tank, "GetTargetArea", [](World& w, Table& self, Point p1) { return tank_area(w, self, p1); });
  def_hook(*tank, "GetSkillEffect",
           [](World& w, Table& self, Point p1, Point p2) { return tank_effect(w, self, p1, p2); });

  // Gives the area and the beam but no GetSkillEffect of its own; LaserDefault adds one that fires
  // a single beam.
  TableRef laser = derive_skill(w, "Laser_Base", "Skill",
                                {{"Damage", 3},
                                 {"MinDamage", 1},
                                 {"PowerCost", 1},
                                 {"Smoke", 0},
                                 {"Acid", 0},
                                 {"Fire", 0},
                                 {"Freeze", 0},
                                 {"FriendlyDamage", true},
                                 {"LaserArt", "effects/laser1"},
                                 {"LaserAnimation", "ExploAir1"},
                                 {"LaunchSound", "/weapons/burst_beam"}});
  def_hook(*laser, "GetTargetArea", [](World& w, Table&, Point p) { return laser_area(w, p); });
  def_hook(*laser, "AddLaser",
           [](World& w, Table& self, SkillEffect& fx, Point start, int dir, bool queued, std::optional<Point> end) {
             AddLaser(w, self, fx, start, dir, queued, end);
           });
  // Goes back through the record's AddLaser with queued set, so replacing that one hook changes
  // the immediate and the queued beam alike.
  def_hook(*laser, "AddQueuedLaser", [](World& w, Table& self, Value fx, Point start, int dir) {
    call_hook(w, self, kAddLaser, {fx, Value(start), Value(dir), Value(true)});
  });

  TableRef laser_default = derive_skill(w, "LaserDefault", "Laser_Base",
                                        {{"Explosion", ""},
                                         {"Sound", ""},
                                         {"Damage", 3},
                                         {"PowerCost", 1},
                                         {"MinDamage", 1},
                                         {"FriendlyDamage", true}});
  def_hook(*laser_default, "GetSkillEffect",
           [](World& w, Table& self, Point p1, Point p2) { return laser_default_effect(w, self, p1, p2); });

  TableRef grenade = derive_skill(w, "Grenade_Base", "Artillery",
                                  {{"Explosion", ""},
                                   {"DamageInner", 0},
                                   {"DamageOuter", 0},
                                   {"PushOuter", 1},
                                   {"FireInner", 0},
                                   {"FireOuter", 0},
                                   {"SmokeInner", 0},
                                   {"ShieldInner", 0},
                                   {"ShieldOuter", 0},
                                   {"InnerAnimation", "PulseBlast"},
                                   {"OuterAnimation", ""},
                                   {"ArtillerySize", 15}});
  // Replaces the inherited diamond with the whole board, so ArtillerySize does not limit where a
  // grenade can go.
  def_hook(*grenade, "GetTargetArea", [](World& w, Table&, Point) { return whole_board(w); });
  def_hook(*grenade, "GetSkillEffect", [](World&, Table& self, Point, Point p2) { return grenade_effect(self, p2); });

  // Records no list names; each is found by its global name.
  TableRef punch = derive_skill(w, "Punch", "Skill", {{"PathSize", 1}, {"Description", "Melee attack"}, {"Damage", 3}});
  // The same table under a second global name, so a field changed through one name shows through
  // the other.
  w.set_global("PunchValues", Value(punch));
  def_hook(*punch, "GetSkillEffect", [](World&, Table& self, Point p1, Point p2) {
    auto fx = new_effect();
    fx->AddDamage(SpaceDamage(p2, field_int(self, kDamage), dir_between(p1, p2)));
    return fx;
  });

  // Only the damage is changed: Push stays 1 from TankDefault, so the shot moves its target
  // without hurting it.
  derive_skill(w, "Civilian_Primary", "TankDefault",
               {{"Damage", 0}, {"Description", "PROJECTILE that pushes the target"}});

  derive_skill(w, "Grenade_Force", "Grenade_Base",
               {{"InnerAnimation", "explo_fire1"},
                {"DamageInner", 1},
                {"Limited", 1},
                {"PowerCost", 1},
                {"Upgrades", 2},
                {"UpgradeCost", list_of({1, 1})},
                {"UpgradeList", list_of({"+1 Use", "+1 Damage"})}});
  // The three lists are the first upgrade, the second, and both together. The last repeats both
  // changes, so a new value has to be entered twice, and the texts in UpgradeList must still fit:
  // one use becomes two, and damage 1 becomes 2.
  derive_upgrades(w, "Grenade_Force", {{"Limited", 2}}, {{"DamageInner", 2}}, {{"Limited", 2}, {"DamageInner", 2}});

  TableRef egg = derive_skill(w, "EggHatch", "SelfTarget");
  def_hook(*egg, "GetSkillEffect", [](World&, Table&, Point p1, Point) {
    auto fx = new_effect();
    SpaceDamage hatch(p1, 3);
    hatch.sPawn = "Thrane1";
    // The entry goes into the queued list, unlike the other effects built here for single records,
    // and the hatching happens on the unit's own tile.
    fx->AddQueuedDamage(hatch);
    return fx;
  });

  // Move and the repair actions; the repair derives from SelfTarget.
  load_weapons_base_move_repair(w);
}

// Compares coordinates only, so the tile must already be on the board: on an 8 by 8 board (0, 20)
// would also count as border.
bool on_border(const host::Board& board, Point p) {
  const Point size = board.GetSize();
  return p.x == 0 || p.y == 0 || p.x == size.x - 1 || p.y == size.y - 1;
}

// A target of (1, 1) gives two entries on the same tile, as the list is not checked for repeats.
core::Ref<host::SkillEffect> rising_vek_preview(Point target) {
  auto fx = new_effect();
  for (Point p : {target, Point(1, 1)}) {
    host::SpaceDamage spawn(p, 0);
    spawn.sPawn = "Scorpion1";
    spawn.bHide = true;
    fx->AddDamage(spawn);
  }
  return fx;
}

host::SpaceDamage entry(Point tile, int damage, int push, std::string anim) {
  host::SpaceDamage d(tile, damage, push);
  d.sAnimation = std::move(anim);
  return d;
}

}  // namespace rules
