// The edition's Prime weapons: the flame line, the big missile, the prism
// beam, the punt, the bending beam, the feint leap and the cracking fist.
#include <algorithm>
#include <string>

#include "scripts/varnel/vn_weapons/edition.h"
#include "scripts/weapons_base.h"

namespace rules::vn_weapons {

namespace {

using host::SpaceDamage;

const Key kDamage("Damage");
const Key kFire("Fire");
const Key kPathSize("PathSize");
const Key kRange("Range");
const Key kSelfDamage("SelfDamage");
const Key kMaxDamage("MaxDamage");
const Key kFriendlyDamage("FriendlyDamage");
const Key kLaserArt("LaserArt");
const Key kLaunchSound("LaunchSound");
const Key kGetTargetArea("GetTargetArea");
const Key kRemoveBackwards("RemoveBackwards");
const Key kRemoveForwards("RemoveForwards");

const char* const kCrackBurst = "Emitter_Crack_Start2";

// The direction is part of the file name: d = 1 with "_off.png" gives
// "varnel/combat/throw_1_off.png".
std::string throw_mark(int d, std::string_view suffix) {
  return "varnel/combat/throw_" + std::to_string(d) + std::string(suffix);
}

// ---- Flame line ------------------------------------------------------------------

Value flame_area(World& w, Table& self, Point p1) {
  // No blockers are passed, so units and buildings do not shorten the line, only the board's edge
  // does. PathSize 2 offers the tiles one and two steps away in each direction.
  return Value(four_lines(w, "Prime_Flamespreader:GetTargetArea", p1, 1, field_int(self, kPathSize)));
}

// Burns every tile from the one next to the user up to the clicked one, so the click sets the
// length as well as the direction. Each tile gets its damage first, then a push outwards on both
// of its sides.
Value flame_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const auto d = attack_dir(w, "Prime_Flamespreader:GetSkillEffect", p1, p2);
  if (!d) return Value(fx);
  // attack_dir has made sure that the points share a row or column, so the Manhattan distance is
  // the number of steps between them.
  const int n = p1.Manhattan(p2);
  const int damage = field_int(self, kDamage), fire = field_int(self, kFire);
  for (int i = 1; i <= n; ++i) {
    const Point t = p1 + dir_step(*d) * i;
    SpaceDamage flame(t, damage);
    flame.iFire = fire;
    // One animation covers the whole flame, so only the last tile carries it, with the length and
    // direction in its name: three tiles in direction 1 give "flamethrower3_1".
    if (i == n) flame.sAnimation = "flamethrower" + std::to_string(n) + "_" + std::to_string(*d);
    fx->AddDamage(flame);
    // One and three quarter turns are the two sides of the line: for d = 0 they are 1 and 3. These
    // entries deal 0 damage and only push, each away from the flame.
    for (int side : {turn(*d, 1), turn(*d, 3)})
      fx->AddDamage(entry(t + dir_step(side), 0, side, dir_anim("airpush_", side)));
    fx->AddBounce(t, 2);
  }
  return Value(fx);
}

// ---- Big missile -----------------------------------------------------------------

Value big_missile_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const auto d = attack_dir(w, "Prime_WayTooBig:GetSkillEffect", p1, p2);
  if (!d) return Value(fx);
  // The blast is laid out from the tile the projectile ends on, not from the clicked one; p2 only
  // gives the direction.
  const Point end = GetProjectileEnd(w, p1, p2);
  // The recoil hits the user's own tile with SelfDamage and pushes it opposite to the shot: for d
  // = 1 that is (1 + 2) % 4 = 3.
  const int back = turn(*d, 2);
  const Point ahead = dir_step(*d), across = dir_step(turn(*d, 3));
  fx->AddDamage(entry(p1, field_int(self, kSelfDamage), back, dir_anim("explopush2_", back)));
  fx->AddProjectile(entry(end, field_int(self, kDamage), host::DIR_NONE, dir_anim("explopush2_", *d)),
                    "varnel/effects/shot_bigone");
  // The cone widens behind the hit: 3 tiles of 2, then 5 of 1, whatever the record's damage.
  for (int i = -1; i <= 1; ++i) fx->AddDamage(entry(end + ahead + across * i, 2, host::DIR_NONE, "ExploAir2"));
  // With end = (2, 4) and ahead = (0, -1), the loop above covers x = 1 to 3 at y = 3, and this one
  // x = 0 to 4 at y = 2.
  for (int i = -2; i <= 2; ++i) fx->AddDamage(entry(end + ahead * 2 + across * i, 1, host::DIR_NONE, "ExploAir1"));
  return Value(fx);
}

// ---- Prism beam --------------------------------------------------------------------

Value prism_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Prime_PrismLaser:GetSkillEffect");
  const auto d = attack_dir(w, "Prime_PrismLaser:GetSkillEffect", p1, p2);
  if (!board || !d) return Value(fx);
  const bool friendly = field_true(self, kFriendlyDamage);
  const int top = field_int(self, kMaxDamage);
  const std::string art = field_text(self, kLaserArt);
  const Point step = dir_step(*d);
  // The damage of the next tile. It starts at 1 and rises by one after each unit, up to MaxDamage:
  // with a cap of 3 and units on the first four tiles they are dealt 1, 2, 3 and 3. The record's
  // Damage is not read here.
  int level = 1;
  fx->AddBounce(p1, 2);
  for (Point t = p1 + step; board->IsValid(t); t += step) {
    fx->AddBounce(t, 2);
    const bool unit = board->IsPawnSpace(t);
    const bool wall = board->IsBuilding(t) || board->IsTerrain(t, host::TERRAIN_MOUNTAIN);
    // With FriendlyDamage off, a tile with a player unit gets DAMAGE_ZERO in place of the level.
    // `level` itself is left alone, so the tiles behind the ally are still hit at full strength.
    SpaceDamage hit(t, !friendly && board->IsPawnTeam(t, host::TEAM_PLAYER) ? host::DAMAGE_ZERO : level);
    // The animation names are capped at 5 while the level can go higher, since an upgrade raises
    // MaxDamage to 7. The damage itself is not capped here.
    if (unit || wall) hit.sAnimation = "laser2_hit_a" + std::to_string(std::min(5, level));
    // The beam's last tile is a building, a mountain or the last one before the edge. Its hit
    // travels with the projectile that draws the beam from p1, and the break keeps it from being
    // added a second time below.
    if (wall || !board->IsValid(t + step)) {
      fx->AddProjectile(p1, hit, art, host::FULL_DELAY);
      break;
    }
    fx->AddDamage(hit);
    // Every unit the beam passes, allies too, feeds it.
    if (unit && level < top) ++level;
  }
  return Value(fx);
}

// ---- Punt ---------------------------------------------------------------------------

bool throwable(const host::Board& board, Point p2) {
  // Both an empty tile and a guarding unit give false; the callers treat the two alike and refuse
  // the throw.
  const host::Unit* u = board.GetPawn(p2);
  return u && !u->IsGuarding();
}

// Landing tiles: free for a flyer, in line behind the unit; what lies in
// between is thrown over.
core::Ref<host::PointList> punt_landings(const host::Board& board, const Table& self, Point p2, int d) {
  auto out = new_points();
  if (!throwable(board, p2)) return out;
  // The filter drops occupied tiles without ending the line. With Range 2 and the first tile
  // behind the unit taken, the second is still offered if it is free.
  add_line(*out, board, p2, d, 1, field_int(self, kRange), 0,
           [&](Point t) { return !board.IsBlocked(t, host::PATH_FLYER); });
  return out;
}

// Offers the neighbours whether or not a unit stands there. A neighbour that cannot be thrown
// stays clickable, and punt_effect answers it with the refusal mark.
Value punt_area(World& w, Point p1) {
  host::Board* board = board_for(w, "Prime_TC_Punt:GetTargetArea");
  return Value(board ? neighbours_on_board(*board, p1) : new_points());
}

// Answers the first click and throws nothing: its entries all deal 0 damage and carry marks. It
// shows which landing tiles are blocked, then either the grab or the refusal; the throw itself is
// in punt_final.
Value punt_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Prime_TC_Punt:GetSkillEffect");
  const auto d = attack_dir(w, "Prime_TC_Punt:GetSkillEffect", p1, p2);
  if (!board || !d) return Value(fx);
  if (throwable(*board, p2)) {
    const int range = field_int(self, kRange);
    for (int i = 1; i <= range; ++i) {
      const Point t = p2 + dir_step(*d) * i;
      // Goes on past free tiles instead of stopping, because every blocked tile within Range is
      // marked, also one that lies behind a free tile. The blocking test is the one punt_landings
      // uses, so marked tiles and landing tiles never overlap.
      if (!board->IsValid(t) || !board->IsBlocked(t, host::PATH_FLYER)) continue;
      SpaceDamage mark(t, 0);
      mark.sImageMark = "varnel/combat/icons/icon_throwblocked_glow.png";
      fx->AddDamage(mark);
    }
    // If no landing tile is left, control falls through to the refusal below, and the blocked
    // marks already added stay in the effect to show why.
    if (!punt_landings(*board, self, p2, *d)->empty()) {
      SpaceDamage grab(p2, 0);
      grab.sImageMark = throw_mark(*d, ".png");
      fx->AddMelee(p1, grab);
      return Value(fx);
    }
  }
  SpaceDamage refused(p2, 0);
  refused.sImageMark = throw_mark(*d, "_off.png");
  fx->AddDamage(refused);
  return Value(fx);
}

// Uses the same punt_landings as the preview, so this area is empty in just the cases where
// punt_effect shows the refusal mark. Change the landing rule there and both follow.
Value punt_second_area(World& w, Table& self, Point p1, Point p2) {
  host::Board* board = board_for(w, "Prime_TC_Punt:GetSecondTargetArea");
  const auto d = attack_dir(w, "Prime_TC_Punt:GetSecondTargetArea", p1, p2);
  if (!board || !d) return Value(new_points());
  return Value(punt_landings(*board, self, p2, *d));
}

// Takes p3 as given: it tests neither the unit on p2 nor the landing tile, and relies on p3 coming
// from punt_second_area. Only the line from p1 to p2 is checked, for the direction in the mark's
// name.
Value punt_final(World& w, Table& self, Point p1, Point p2, Point p3) {
  auto fx = new_effect();
  const auto d = attack_dir(w, "Prime_TC_Punt:GetFinalEffect", p1, p2);
  if (!d) return Value(fx);
  SpaceDamage grab(p2, 0);
  grab.sImageMark = throw_mark(*d, ".png");
  fx->AddMelee(p1, grab);
  fx->AddBounce(p1, 3);
  fx->AddBounce(p2, -4);
  fx->AddLeap(p2, p3, host::FULL_DELAY);
  // Aimed at p3 and queued after the leap, because the thrown unit stands there only once it has
  // landed. Placed before the leap, the damage would meet the tile while it is still free.
  fx->AddDamage(SpaceDamage(p3, field_int(self, kDamage)));
  fx->AddBurst(p3, kCrackBurst, host::DIR_NONE);
  fx->AddBounce(p3, 4);
  return Value(fx);
}

// ---- Bending beam ---------------------------------------------------------------------

Value bend_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const auto d = attack_dir(w, "Prime_TC_BendBeam:GetSkillEffect", p1, p2);
  // Starts on the tile next to the user, so the user's own tile is left out. bend_final makes the
  // same call for its first leg; keep the two alike or the preview and the shot will differ.
  if (d) AddLaser(w, self, *fx, p1 + dir_step(*d), *d, false, p2);
  return Value(fx);
}

Value bend_second_area(World& w, Table& self, Point p1, Point p2) {
  if (!attack_dir(w, "Prime_TC_BendBeam:GetSecondTargetArea", p1, p2)) return Value(new_points());
  // Asks the record for its target area as if the user stood on the bend p2, then has two more
  // hooks prune it. Their results are dropped, so the removal has to happen in the list that
  // `area` refers to. Going through the hooks by name lets a record replace any of the three
  // steps.
  Value area = call_hook(w, self, kGetTargetArea, {Value(p2)});
  call_hook(w, self, kRemoveBackwards, {area, Value(p1), Value(p2)});
  call_hook(w, self, kRemoveForwards, {area, Value(p1), Value(p2)});
  return area;
}

Value bend_final(World& w, Table& self, Point p1, Point p2, Point p3) {
  auto fx = new_effect();
  // The legs are checked separately, the second from p2 and not from p1. If either is not a
  // straight line the whole effect is empty, so a first leg is never fired alone.
  const auto d = attack_dir(w, "Prime_TC_BendBeam:GetFinalEffect", p1, p2);
  const auto e = attack_dir(w, "Prime_TC_BendBeam:GetFinalEffect", p2, p3);
  if (!d || !e) return Value(fx);
  AddLaser(w, self, *fx, p1 + dir_step(*d), *d, false, p2);
  // The second leg goes on with the first leg's decay; the record keeps its damage.
  TableRef leg = core::make<Table>(Fields{{kDamage, std::max(1, field_int(self, kDamage) - p1.Manhattan(p2))}});
  // `leg` holds nothing but its own Damage and falls back on the weapon for the rest, such as
  // LaserArt and FriendlyDamage. With Damage 3 and a first leg from (1, 3) to (1, 1), it gets 3 -
  // 2 = 1; with Damage 5 it gets 3. The max keeps a long first leg from bringing it below 1.
  leg->set_base(TableRef(&self));
  AddLaser(w, *leg, *fx, p2 + dir_step(*e), *e);
  fx->AddBounce(p1, 2);
  fx->AddBounce(p2, 1);
  return Value(fx);
}

// ---- Feint leap ---------------------------------------------------------------------------

Value feint_area(World& w, Table& self, Point p1) {
  host::Board* board = board_for(w, "Prime_TC_Feint:GetTargetArea");
  if (!board) return Value(new_points());
  // Blockers is 0, so the leap passes over whatever stands in the way; the filter only takes out
  // the tiles where a flyer could not stand.
  return Value(four_lines(*board, p1, 1, field_int(self, kRange), 0,
                          [&](Point t) { return !board->IsBlocked(t, host::PATH_FLYER); }));
}

// All neighbours of the landing tile are offered, occupied or not. After a leap of one tile, the
// user's starting tile p1 is among them, since the user will have left it by the time of the
// strike.
Value feint_second_area(World& w, Point p2) {
  host::Board* board = board_for(w, "Prime_TC_Feint:GetSecondTargetArea");
  return Value(board ? neighbours_on_board(*board, p2) : new_points());
}

Value feint_final(World& w, Table& self, Point p1, Point p2, Point p3) {
  auto fx = new_effect();
  // The strike is aimed from the landing tile, so its direction comes from p2 and p3 and may
  // differ from that of the leap.
  const auto e = attack_dir(w, "Prime_TC_Feint:GetFinalEffect", p2, p3);
  if (!e) return Value(fx);
  fx->AddBounce(p1, 5);
  fx->AddLeap(p1, p2, host::FULL_DELAY);
  fx->AddBounce(p2, 3);
  fx->AddBurst(p2, kCrackBurst, host::DIR_NONE);
  // Queued after the leap, so the blow falls once the user has landed. It pushes the target along
  // e, away from the landing tile.
  fx->AddDamage(entry(p3, field_int(self, kDamage), *e, dir_anim("explosmash_", *e)));
  return Value(fx);
}

// ---- Cracking fist --------------------------------------------------------------------------

Value crack_fist_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Prime_KO_Crack:GetSkillEffect");
  const auto d = attack_dir(w, "Prime_KO_Crack:GetSkillEffect", p1, p2);
  if (!board || !d) return Value(fx);
  fx->AddDamage(host::SoundEffect(p2, field_text(self, kLaunchSound)));
  SpaceDamage hit = entry(p2, field_int(self, kDamage), host::DIR_NONE, dir_anim("explosmash_", *d));
  // The kill is judged before anything in fx has taken place, and on the plain hit: the crack and
  // the KO flag are added only once the answer is yes. Without a kill the fist is an ordinary blow
  // and the function ends here.
  if (!predicts_kill(w, hit)) {
    fx->AddDamage(hit);
    fx->AddBounce(p2, 3);
    return Value(fx);
  }
  hit.iCrack = host::EFFECT_CREATE;
  hit.bKO_Effect = true;
  fx->AddDamage(hit);
  fx->AddBounce(p2, 4);
  // The crack runs on six tiles behind the kill; past the edge its events change nothing.
  Point t = p2 + dir_step(*d);
  // The bounce grows by 3 with each tile: -5, -8, -11, -14, -17 and -20 over the six. Each tile
  // waits 0.2 after the one before, so the crack is seen to run outwards.
  double amount = -5;
  for (int i = 0; i < 6; ++i, t += dir_step(*d), amount -= 3) {
    fx->AddDelay(0.2);
    fx->AddBounce(t, amount);
    // A building is not cracked, but it still gets the bounce and the burst, and the crack goes on
    // behind it.
    if (!board->IsBuilding(t)) {
      SpaceDamage crack(t, 0);
      crack.iCrack = host::EFFECT_CREATE;
      fx->AddDamage(crack);
    }
    fx->AddBurst(t, kCrackBurst, host::DIR_NONE);
  }
  return Value(fx);
}

}  // namespace

// Each weapon is set up in the same order: the record, its hooks, then derive_upgrades. The three
// field sets given there belong to the first upgrade, the second, and both together. Their values
// replace those of the weapon and are not added to them, so the third set must spell out the
// combined result.
void load_prime(World& w) {
  // Flame line.
  TableRef flame = edition_weapon(
      w, "Prime_Flamespreader", "Skill", "Prime",
      {{"PathSize", 2},
       {"Damage", 1},
       {"Fire", 0},
       {"Push", 1},
       {"PowerCost", 0},
       {"UpgradeCost", list_of({2, 3})},
       {"Explosion", ""},
       {"LaunchSound", "/weapons/flamespreader"},
       {"TipImage",
        scene({{"Unit", Point(2, 3)}, {"Target", Point(2, 1)}, {"Enemy", Point(2, 1)}, {"Enemy2", Point(3, 2)}})}});
  area_hook(*flame, &flame_area);
  effect_hook(*flame, &flame_effect);
  // The longer flame needs a scene of its own: from (2, 4) to (2, 0) is four tiles, which only the
  // variants with PathSize 4 reach. The weapon's own scene spans two.
  const Value flame_tip = scene({{"Unit", Point(2, 4)},
                                 {"Target", Point(2, 0)},
                                 {"Enemy", Point(1, 0)},
                                 {"Enemy2", Point(3, 1)},
                                 {"Enemy3", Point(2, 2)}});
  derive_upgrades(w, "Prime_Flamespreader", {{"PathSize", 4}, {"TipImage", flame_tip}}, {{"Fire", 1}},
                  {{"PathSize", 4}, {"Fire", 1}, {"TipImage", flame_tip}});

  // Big missile: the tank's area, its own blast.
  TableRef big = edition_weapon(w, "Prime_WayTooBig", "TankDefault", "Prime",
                                {{"Range", RANGE_PROJECTILE},
                                 {"Damage", 3},
                                 {"MinDamage", 1},
                                 {"MaxDamage", 3},
                                 {"SelfDamage", 2},
                                 {"PowerCost", 0},
                                 {"UpgradeCost", list_of({1, 2})},
                                 {"Explosion", "ExploAir2"},
                                 {"LaunchSound", "/weapons/heavy_rocket"},
                                 {"ImpactSound", "/impact/generic/explosion_large"},
                                 {"TipImage", scene({{"Unit", Point(2, 3)},
                                                     {"Enemy", Point(2, 2)},
                                                     {"Enemy2", Point(3, 1)},
                                                     {"Enemy3", Point(1, 0)},
                                                     {"Enemy4", Point(2, 1)},
                                                     {"Target", Point(2, 2)}})}});
  effect_hook(*big, &big_missile_effect);
  // Both upgrades lower the recoil from 2 to 1, and together they bring it to 0. The third set has
  // to say 0 outright, as repeating the 1 would make the second purchase worthless.
  derive_upgrades(w, "Prime_WayTooBig", {{"SelfDamage", 1}}, {{"SelfDamage", 1}}, {{"SelfDamage", 0}});

  // Prism beam: the laser's area, a beam that grows with each unit.
  TableRef prism = edition_weapon(w, "Prime_PrismLaser", "LaserDefault", "Prime",
                                  {{"Damage", 1},
                                   {"MinDamage", 1},
                                   {"MaxDamage", 3},
                                   {"FriendlyDamage", true},
                                   {"PowerCost", 0},
                                   {"UpgradeCost", list_of({1, 2})},
                                   {"LaserArt", "effects/laser2"},
                                   {"LaunchSound", "/weapons/prism_beam"},
                                   {"TipImage", scene({{"Unit", Point(2, 4)},
                                                       {"Enemy", Point(2, 2)},
                                                       {"Enemy2", Point(2, 0)},
                                                       {"Friendly", Point(2, 1)},
                                                       {"Target", Point(2, 2)}})}});
  effect_hook(*prism, &prism_effect);
  // Shows what the higher cap is for: the beam from (2, 4) meets units on (2, 3), (2, 2), (2, 1)
  // and (2, 0) at levels 1, 2, 3 and 4, where the weapon's own cap of 3 would hold the last one at
  // 3.
  const Value prism_tip = scene({{"Unit", Point(2, 4)},
                                 {"Enemy", Point(2, 0)},
                                 {"Enemy2", Point(2, 1)},
                                 {"Enemy3", Point(2, 2)},
                                 {"Friendly", Point(2, 3)},
                                 {"Target", Point(2, 2)}});
  derive_upgrades(w, "Prime_PrismLaser", {{"FriendlyDamage", false}}, {{"MaxDamage", 7}, {"TipImage", prism_tip}},
                  {{"FriendlyDamage", false}, {"MaxDamage", 7}, {"TipImage", prism_tip}});

  // Punt: grab the neighbour, throw it down the line.
  TableRef punt = edition_weapon(
      w, "Prime_TC_Punt", "Skill", "Prime",
      {{"TwoClick", true},
       {"PathSize", 1},
       {"Range", 2},
       {"Damage", 1},
       {"PowerCost", 0},
       {"UpgradeCost", list_of({1, 2})},
       {"LaunchSound", "/weapons/punt"},
       {"TipImage",
        scene(
            {{"Unit", Point(2, 3)}, {"Enemy", Point(2, 2)}, {"Target", Point(2, 2)}, {"Second_Click", Point(2, 0)}})}});
  area_hook(*punt, [](World& w, Table&, Point p1) { return punt_area(w, p1); });
  // The four hooks follow the clicks: the area offers p2, the effect previews that click, the
  // second area offers p3, and the final effect carries out the throw.
  effect_hook(*punt, &punt_effect);
  second_area_hook(*punt, &punt_second_area);
  final_effect_hook(*punt, &punt_final);
  // The throw from (2, 3) to (2, 0) is three tiles, too far for the weapon's own Range of 2, so
  // only the variants with Range 4 use this scene.
  const Value punt_tip =
      scene({{"Unit", Point(2, 4)}, {"Enemy", Point(2, 3)}, {"Target", Point(2, 3)}, {"Second_Click", Point(2, 0)}});
  derive_upgrades(w, "Prime_TC_Punt", {{"Range", 4}, {"TipImage", punt_tip}}, {{"Damage", 3}},
                  {{"Range", 4}, {"Damage", 3}, {"TipImage", punt_tip}});

  // Bending beam: the laser's area, a second leg at a right angle.
  TableRef bend = edition_weapon(w, "Prime_TC_BendBeam", "LaserDefault", "Prime",
                                 {{"TwoClick", true},
                                  {"Damage", 3},
                                  {"MinDamage", 1},
                                  {"FriendlyDamage", true},
                                  {"PowerCost", 1},
                                  {"UpgradeCost", list_of({1, 3})},
                                  {"LaserArt", "effects/laserbend"},
                                  {"LaunchSound", "/weapons/bend_beam"},
                                  {"TipImage", scene({{"Unit", Point(1, 3)},
                                                      {"Enemy", Point(1, 1)},
                                                      {"Enemy2", Point(3, 1)},
                                                      {"Enemy3", Point(1, 2)},
                                                      {"Target", Point(1, 1)},
                                                      {"Second_Click", Point(3, 1)}})}});
  // No area hook is set, so GetTargetArea is the one inherited from LaserDefault. bend_second_area
  // calls it on this record too, which makes it serve both clicks.
  effect_hook(*bend, &bend_effect);
  second_area_hook(*bend, &bend_second_area);
  final_effect_hook(*bend, &bend_final);
  // Differs from the weapon's scene only by the ally on (2, 1), between the bend at (1, 1) and the
  // second click at (3, 1), so the demo has an ally in the beam for FriendlyDamage false.
  const Value bend_tip = scene({{"Unit", Point(1, 3)},
                                {"Enemy", Point(1, 1)},
                                {"Enemy2", Point(3, 1)},
                                {"Enemy3", Point(1, 2)},
                                {"Target", Point(1, 1)},
                                {"Second_Click", Point(3, 1)},
                                {"Friendly", Point(2, 1)}});
  derive_upgrades(w, "Prime_TC_BendBeam", {{"FriendlyDamage", false}, {"TipImage", bend_tip}}, {{"Damage", 5}},
                  {{"FriendlyDamage", false}, {"Damage", 5}, {"TipImage", bend_tip}});

  // Feint: leap, then strike a neighbour of the landing tile.
  TableRef feint = edition_weapon(
      w, "Prime_TC_Feint", "Skill", "Prime",
      {{"TwoClick", true},
       {"Range", 2},
       {"Damage", 2},
       {"PowerCost", 1},
       {"UpgradeCost", list_of({1, 3})},
       {"LaunchSound", "/weapons/leap"},
       {"ImpactSound", "/impact/generic/mech"},
       {"TipImage",
        scene(
            {{"Unit", Point(2, 3)}, {"Enemy", Point(3, 1)}, {"Target", Point(2, 1)}, {"Second_Click", Point(3, 1)}})}});
  area_hook(*feint, &feint_area);
  // The first click only puts an entry of no damage on the landing tile. The leap waits for
  // feint_final, when the second click is known.
  effect_hook(*feint, [](World&, Table&, Point, Point p2) {
    auto fx = new_effect();
    fx->AddDamage(SpaceDamage(p2, 0));
    return fx;
  });
  second_area_hook(*feint, [](World& w, Table&, Point, Point p2) { return feint_second_area(w, p2); });
  final_effect_hook(*feint, &feint_final);
  // Needs Range 4: the unit leaps from (2, 4) over the enemy on (2, 1) to (2, 0), then strikes
  // back at the tile it has just passed.
  const Value feint_tip =
      scene({{"Unit", Point(2, 4)}, {"Enemy", Point(2, 1)}, {"Target", Point(2, 0)}, {"Second_Click", Point(2, 1)}});
  derive_upgrades(w, "Prime_TC_Feint", {{"Range", 4}, {"TipImage", feint_tip}}, {{"Damage", 4}},
                  {{"Range", 4}, {"Damage", 4}, {"TipImage", feint_tip}});

  // Cracking fist: the neighbours (Skill's area with PathSize 1).
  TableRef crack = edition_weapon(
      w, "Prime_KO_Crack", "Skill", "Prime",
      {{"PathSize", 1},
       {"Damage", 3},
       {"Limited", 1},
       {"OnKill", "Prime_KO_Crack_OnKill"},
       {"PowerCost", 0},
       {"UpgradeCost", list_of({2, 1})},
       {"LaunchSound", "/weapons/mercury_fist"},
       {"TipImage",
        scene({{"Unit", Point(2, 4)}, {"Enemy", Point(2, 3)}, {"Target", Point(2, 3)}, {"CustomEnemy", "Firefly1"}})}});
  effect_hook(*crack, &crack_fist_effect);
  // Neither upgrade touches the crack itself, but Damage 4 makes predicts_kill succeed on tougher
  // units and so brings the crack about more often.
  derive_upgrades(w, "Prime_KO_Crack", {{"Damage", 4}}, {{"Limited", 2}}, {{"Damage", 4}, {"Limited", 2}});
}

}  // namespace rules::vn_weapons
