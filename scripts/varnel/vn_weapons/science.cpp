// The edition's Science weapons: the fire line, the mass shift, the push
// teleport, the shield placer, the enrage, control and swap two-clickers, the
// gravity well and the cracking strike.
#include <string>

#include "host/services.h"
#include "scripts/varnel/vn_weapons/edition.h"
#include "scripts/weapons_base.h"

namespace rules::vn_weapons {

namespace {

using host::SpaceDamage;

// These keys are shared by several weapons, so one key can mean different things in different
// records: Range limits a teleport, a shield shot or the reach of control, depending on whose
// table is read.
const Key kDamage("Damage");
const Key kLineDamage("LineDamage");
const Key kArtillerySize("ArtillerySize");
const Key kRange("Range");
const Key kUpShot("UpShot");
const Key kShieldSelf("ShieldSelf");
const Key kShieldAlly("ShieldAlly");
const Key kAttackSound("AttackSound");
const Key kMoveDistance("MoveDistance");
const Key kHeal("Heal");
const Key kHurt("Hurt");

// The first-click previews of enrage and control mark the chosen tile with one of these two icons:
// lit when the unit can be used, off when it cannot.
const char* const kMindOn = "combat/icons/icon_mind_glow.png";
const char* const kMindOff = "combat/icons/icon_mind_off_glow.png";
const char* const kGuardMark = "combat/icons/icon_guard_glow.png";
// Enrage uses this image directly, while the swap weapon stores it in its record as UpShot and
// reads it back from there. Changing it here alters both.
const char* const kSwapShell = "varnel/effects/shotup_swapother.png";
const char* const kCrackBurst = "Emitter_Crack_Start";

Value neighbours_area(World& w, std::string_view who, Point p1) {
  host::Board* board = board_for(w, who);
  // A missing board gives an empty list instead of an empty Value, so the caller still gets
  // something it can go through.
  return Value(board ? neighbours_on_board(*board, p1) : new_points());
}

// ---- Fire line ---------------------------------------------------------------------

Value raining_area(World& w, Table& self, Point p1) {
  // The nearest target is the adjacent tile, and ArtillerySize is the farthest. The upgrades work
  // by raising that one field.
  return Value(four_lines(w, "Science_RainingFire:GetTargetArea", p1, 1, field_int(self, kArtillerySize)));
}

Value raining_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const auto d = attack_dir(w, "Science_RainingFire:GetSkillEffect", p1, p2);
  if (!d) return Value(fx);
  fx->AddBounce(p1, 1);
  // The target tile gets the push and the weapon's main damage; the tiles on the way burn with
  // LineDamage and are not pushed.
  SpaceDamage target = entry(p2, field_int(self, kDamage), *d, "ExploRaining1");
  target.iFire = 1;
  // NO_DELAY lets the fire on the ground start while the shell is still in the air, so the flames
  // seem to follow it.
  fx->AddArtillery(target, field_text(self, kUpShot), host::NO_DELAY);
  const int line = field_int(self, kLineDamage);
  // The loop steps until it meets p2 exactly, so p2 must be on a straight line from p1; the
  // direction check above has to come first. From (2,4) to (2,1) it burns (2,3) and (2,2), each
  // 0.1 after the last; for an adjacent target it burns nothing.
  for (Point t = p1 + dir_step(*d); t != p2; t += dir_step(*d)) {
    fx->AddBounce(t, 1);
    fx->AddDelay(0.1);
    SpaceDamage burn = entry(t, line, host::DIR_NONE, "ExploRaining1");
    burn.iFire = 1;
    burn.sSound = "/weapons/raining_volley_tile";
    fx->AddDamage(burn);
  }
  fx->AddBounce(p2, 2);
  return Value(fx);
}

// ---- Mass shift ----------------------------------------------------------------------

Value mass_shift_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Science_MassShift:GetSkillEffect");
  const auto d = attack_dir(w, "Science_MassShift:GetSkillEffect", p1, p2);
  if (!board || !d) return Value(fx);
  // Read once here and caught by the lambdas below, which also hold the effect, the board and the
  // direction by reference. They are used within this call only.
  const bool ally = field_true(self, kShieldAlly);
  // The one place where a tile of the cross gets its push. The shield is left to the caller,
  // because the mech and its neighbours follow different fields.
  auto shift = [&](Point t, bool shield) {
    SpaceDamage e = entry(t, 0, *d, dir_anim("airpush_", *d));
    if (shield) e.iShield = 1;
    fx->AddDamage(e);
  };
  // A neighbour is shielded when ShieldAlly is set and the unit there is on the player's team. The
  // mech does not go through here: it is on that team too, but its shield depends on ShieldSelf.
  auto shift_other = [&](Point t) { shift(t, ally && board->GetPawnTeam(t) == host::TEAM_PLAYER); };
  // Front first, so the cross moves without running into itself.
  shift_other(p1 + dir_step(*d));
  fx->AddDelay(0.2);
  // With the mech on (2,2) and the direction up, the unit on (2,1) has left for (2,0), so the mech
  // can now move to (2,1).
  shift(p1, field_true(self, kShieldSelf));
  // The two sides need no pause after the mech: from (3,2) and (1,2) they move to (3,1) and (1,1),
  // tiles that no other part of the cross uses.
  shift_other(p1 + dir_step(turn(*d, 1)));
  shift_other(p1 + dir_step(turn(*d, 3)));
  fx->AddDelay(0.2);
  // The tile behind comes last because it moves into the place the mech has just left, (2,3) to
  // (2,2) in the same example. Pushed earlier, it would run into the mech.
  shift_other(p1 + dir_step(turn(*d, 2)));
  fx->AddDelay(0.2);
  return Value(fx);
}

// ---- Push teleport ----------------------------------------------------------------------

Value telepush_area(World& w, Table& self, Point p1) {
  host::Board* board = board_for(w, "Science_TelePush:GetTargetArea");
  if (!board) return Value(new_points());
  // The landing tile must hold no unit and must not be blocked even for a flyer, so the mech
  // cannot arrive on top of something.
  return Value(four_lines(*board, p1, 1, field_int(self, kRange), 0, [&](Point t) {
    return !board->IsPawnSpace(t) && !board->IsBlocked(t, host::PATH_FLYER);
  }));
}

Value telepush_effect(World& w, Table&, Point p1, Point p2) {
  auto fx = new_effect();
  const auto d = attack_dir(w, "Science_TelePush:GetSkillEffect", p1, p2);
  if (!d) return Value(fx);
  // The teleport does not hold the queue; the pause after it does. Without that pause the
  // neighbours would be pushed before the mech was seen to arrive.
  fx->AddTeleport(p1, p2, host::NO_DELAY);
  fx->AddDelay(0.6);
  fx->AddDamage(entry(p2, 0, host::DIR_NONE, "ExploRepulse2"));
  // Pushes go ahead first, then to both sides, then behind. The same i picks the tile and the
  // push, so each neighbour of the landing tile moves straight outward, without damage.
  for (int q : {0, 1, 3, 2}) {
    const int i = turn(*d, q);
    fx->AddDamage(entry(p2 + dir_step(i), 0, i));
  }
  return Value(fx);
}

// ---- Shield placer ------------------------------------------------------------------------

Value placer_area(World& w, Table& self, Point p1) {
  host::Board* board = board_for(w, "Science_Placer:GetTargetArea");
  if (!board) return Value(new_points());
  auto area = four_lines(*board, p1, 1, field_int(self, kRange), 0, [](Point) { return true; });
  // The mech's own tile is added by hand, since the lines start one tile away. Without it the
  // weapon could not shield its user.
  area->push_back(p1);
  return Value(area);
}

Value placer_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  // Equal points have no direction, so the line check is skipped when the mech targets itself; any
  // other target has to pass it.
  if (p1 != p2 && !attack_dir(w, "Science_Placer:GetSkillEffect", p1, p2)) return Value(fx);
  SpaceDamage shield = entry(p2, field_int(self, kDamage), host::DIR_NONE, "ExploRepulse1");
  shield.iShield = host::EFFECT_CREATE;
  // A shield on the mech's own tile needs no flight and is applied at once. Otherwise the shell is
  // sent off without waiting, and the pause of 1 stands for its flight, so the pushes below come
  // after it.
  if (p1 == p2) {
    fx->AddDamage(shield);
  } else {
    fx->AddArtillery(shield, "effects/shot_pull_U.png", host::NO_DELAY);
    fx->AddDelay(1);
  }
  // All four neighbours of the shielded tile are pushed away from it, the mech included if it is
  // one of them. With the mech on (2,2) and the target on (2,1), the downward push falls on (2,2)
  // and moves the mech toward (2,3).
  for (int i = host::DIR_UP; i <= host::DIR_LEFT; ++i)
    fx->AddDamage(entry(p2 + dir_step(i), 0, i, dir_anim("airpush_", i)));
  return Value(fx);
}

// ---- Enrage -----------------------------------------------------------------------------------

bool is_enrageable(const host::Board& board, Point tile) {
  const host::Unit* u = board.GetPawn(tile);
  // The null test has to stay first, as the other two read the unit. A frozen or unpowered unit
  // cannot strike, whatever its type.
  if (!u || u->IsFrozen() || !u->IsPowered()) return false;
  // This is the base movement, not what is left of it this turn, so a unit that has just been
  // slowed still counts.
  if (u->GetBaseMove() > 0) return true;
  // Units that never move but can still be made to strike.
  const std::string type = u->GetType();
  for (const char* still : {"Totem1", "Totem2", "VIP_Truck", "Snowmine1", "TotemB"})
    if (type == still) return true;
  return false;
}

// The form with a null check, used by the first-click mark and by the function published on the
// record. Callers that already have the board use is_enrageable directly.
bool enrageable(World& w, Point tile) {
  host::Board* board = board_for(w, "Science_TC_Enrage:IsEnrageable");
  return board && is_enrageable(*board, tile);
}

Value enrage_effect(World& w, Table&, Point, Point p2) {
  auto fx = new_effect();
  fx->AddDamage(mark(p2, enrageable(w, p2) ? kMindOn : kMindOff));
  return Value(fx);
}

Value enrage_second_area(World& w, Table&, Point, Point p2) {
  host::Board* board = board_for(w, "Science_TC_Enrage:GetSecondTargetArea");
  // A tile marked with the unlit icon gets no second area, so the attack cannot go on from a unit
  // that is unable to strike.
  if (!board || !is_enrageable(*board, p2)) return Value(new_points());
  return Value(neighbours_on_board(*board, p2));
}

// The friendly-fire passive makes enemies hit harder: its own damage on top.
int friendly_fire_bonus(World& w, const host::Board& board, Point p2) {
  if (board.GetPawnTeam(p2) != host::TEAM_ENEMY || !w.host().is_passive_skill("Passive_FriendlyFire")) return 0;
  // The strongest variant is asked for first, so that it is not taken for a smaller one: 3 with
  // both upgrades, 2 with either, 1 for the plain passive. Units that are not enemies were already
  // turned away with 0.
  if (w.host().is_passive_skill("Passive_FriendlyFire_AB")) return 3;
  if (w.host().is_passive_skill("Passive_FriendlyFire_A") || w.host().is_passive_skill("Passive_FriendlyFire_B"))
    return 2;
  return 1;
}

Value enrage_final(World& w, Table& self, Point, Point p2, Point p3) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Science_TC_Enrage:GetFinalEffect");
  // The direction is taken from the enraged unit to its victim, not from the mech, because the
  // push has to follow that unit's strike.
  const auto e = attack_dir(w, "Science_TC_Enrage:GetFinalEffect", p2, p3);
  if (!board || !e) return Value(fx);
  // The passive's bonus is added to the weapon's own damage: the base 1 becomes 4 for an enemy
  // with the fully upgraded passive. The team read is that of the striking unit on p2; the
  // victim's does not matter.
  const int damage = field_int(self, kDamage) + friendly_fire_bonus(w, *board, p2);
  // The shell does no harm to the enraged unit and only carries the effect to it. FULL_DELAY makes
  // the strike wait until it has arrived.
  fx->AddArtillery(SpaceDamage(p2, 0), kSwapShell, host::FULL_DELAY);
  fx->AddDamage(entry(p2, 0, host::DIR_NONE, "ExploRepulseSmall"));
  fx->AddDelay(0.2);
  SpaceDamage strike = entry(p3, damage, *e, dir_anim("explopunch1_", *e));
  strike.sSound = field_text(self, kAttackSound);
  fx->AddMelee(p2, strike);
  return Value(fx);
}

// ---- Control --------------------------------------------------------------------------------------

bool is_controllable(const host::Board& board, Point tile) {
  const host::Unit* u = board.GetPawn(tile);
  if (!u) return false;
  // A guarding unit cannot be moved by others and is refused, except for a burrower, which
  // control_final moves by its own burrowing.
  if (u->IsGuarding() && !u->IsBurrower()) return false;
  if (!u->IsPowered() || u->IsFrozen()) return false;
  const std::string type = u->GetType();
  // These two types are accepted before the movement test, which they could fail. They still have
  // to pass the guard, power and ice tests above.
  if (type == "Snowmine1" || type == "VIP_Truck") return true;
  // A unit with no movement left is refused unless a grapple is the cause, and one with a base
  // movement of 0 is refused in either case. For example, a grappled unit with speed 0 and base 3
  // passes, but the same unit without the grapple does not.
  return (u->GetMoveSpeed() != 0 || u->IsGrappled()) && u->GetBaseMove() != 0;
}

Value control_area(World& w, Table& self, Point p1) {
  host::Board* board = board_for(w, "Science_TC_Control:GetTargetArea");
  if (!board) return Value(new_points());
  // Only units that can be controlled are offered, so the first click already filters by the same
  // predicate that the record publishes.
  return Value(four_lines(*board, p1, 1, field_int(self, kRange), 0,
                          [&](Point t) { return is_controllable(*board, t); }));
}

Value control_effect(World& w, Table&, Point, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Science_TC_Control:GetSkillEffect");
  fx->AddDamage(mark(p2, board && board->IsPawnSpace(p2) ? kMindOn : kMindOff));
  return Value(fx);
}

Value control_second_area(World& w, Table& self, Point, Point p2) {
  auto out = new_points();
  host::Board* board = board_for(w, "Science_TC_Control:GetSecondTargetArea");
  const host::Unit* u = board ? board->GetPawn(p2) : nullptr;
  // One test covers both a missing board and an empty tile, because u is null in either case.
  if (!u) return Value(out);
  // The unit's own way of moving, however far it could go on its own.
  for (Point t : board->GetReachable(p2, field_int(self, kMoveDistance), u->GetPathProf())) out->push_back(t);
  return Value(out);
}

Value control_final(World& w, Table&, Point, Point p2, Point p3) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Science_TC_Control:GetFinalEffect");
  const host::Unit* u = board ? board->GetPawn(p2) : nullptr;
  if (!u) {
    log_text(w, "Science_TC_Control:GetFinalEffect: no unit on " + p2.GetString());
    return Value(fx);
  }
  // The path is worked out once with the same profile as the second area. It is then moved into
  // exactly one of the three branches, so it must not be read after them.
  auto path = board->GetPath(p2, p3, u->GetPathProf());
  // The movement has to match the unit's kind, so that a jumper leaps over tiles and a burrower
  // goes under them instead of walking. A unit that is neither takes the ordinary move.
  if (u->IsJumper()) {
    fx->AddLeap(std::move(path), host::FULL_DELAY);
  } else if (u->IsBurrower()) {
    fx->AddBurrow(std::move(path), host::FULL_DELAY);
  } else {
    fx->AddMove(std::move(path), host::FULL_DELAY);
  }
  return Value(fx);
}

// ---- Swap ---------------------------------------------------------------------------------------------

bool swappable(const host::Board& board, Point t) {
  // Used for both ends of the swap: there must be a unit, and it must not be guarding, since a
  // guarding unit stays where it is.
  const host::Unit* u = board.GetPawn(t);
  return u && !u->IsGuarding();
}

Value swap_area(World& w, Table&, Point p1) { return neighbours_area(w, "Science_TC_SwapOther:GetTargetArea", p1); }

Value swap_effect(World& w, Table&, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Science_TC_SwapOther:GetSkillEffect");
  if (!board) return Value(fx);
  const host::Unit* u = board->GetPawn(p2);
  // The mark has three outcomes: a cross for an empty tile, the guard icon for a unit that cannot
  // be moved, and the teleport icon for a valid first choice.
  fx->AddDamage(mark(p2, !u                 ? "varnel/combat/icons/icon_x_glow.png"
                         : u->IsGuarding() ? kGuardMark
                                           : "varnel/combat/icons/icon_teleport_glow.png"));
  // Once the first unit is usable, the guarding units elsewhere are marked too, which tells the
  // player why they are missing from the second area.
  if (u && !u->IsGuarding()) {
    scan_board(*board, [&](Point t) {
      const host::Unit* o = board->GetPawn(t);
      if (t != p1 && t != p2 && o && o->IsGuarding()) fx->AddDamage(mark(t, kGuardMark));
    });
  }
  return Value(fx);
}

Value swap_second_area(World& w, Table&, Point p1, Point p2) {
  auto out = new_points();
  host::Board* board = board_for(w, "Science_TC_SwapOther:GetSecondTargetArea");
  if (!board || !swappable(*board, p2)) return Value(out);
  scan_board(*board, [&](Point t) {
    // The partner may be anywhere on the board, with no limit of distance or line. The mech is
    // left out, as is the first unit, which cannot trade places with itself.
    if (t != p1 && t != p2 && swappable(*board, t)) out->push_back(t);
  });
  return Value(out);
}

Value swap_final(World& w, Table& self, Point, Point p2, Point p3) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Science_TC_SwapOther:GetFinalEffect");
  if (!board) return Value(fx);
  // Teams before the exchange: each heal or hurt follows its unit.
  const bool first_player = board->GetPawnTeam(p2) == host::TEAM_PLAYER;
  const bool second_player = board->GetPawnTeam(p3) == host::TEAM_PLAYER;
  const std::string shell = field_text(self, kUpShot);
  SpaceDamage to_first(p2, 0), to_second(p3, 0);
  // Both shells leave the mech at once, and their paths are hidden so that two long lines do not
  // clutter the preview.
  to_first.bHidePath = to_second.bHidePath = true;
  fx->AddArtillery(to_first, shell, host::NO_DELAY);
  fx->AddArtillery(to_second, shell);
  // The first teleport does not wait, so the two units change places together. If it finished
  // alone, the first unit would arrive on a tile that is still occupied.
  fx->AddTeleport(p2, p3, host::NO_DELAY);
  fx->AddTeleport(p3, p2, host::FULL_DELAY);
  if (field_true(self, kHeal)) {
    // After the exchange the first unit stands on p3 and the second on p2, so each entry goes to
    // the other tile. If an ally on (2,2) is swapped with an enemy on (3,1), Heal puts -10 on
    // (3,1), where the ally now is, and negative damage heals.
    if (first_player) fx->AddDamage(SpaceDamage(p3, -10));
    if (second_player) fx->AddDamage(SpaceDamage(p2, -10));
  }
  if (field_true(self, kHurt)) {
    // Any unit outside the player's team counts here, not just enemies. In the same example, Hurt
    // puts 1 damage on (2,2), where the enemy has arrived.
    if (!first_player) fx->AddDamage(SpaceDamage(p3, 1));
    if (!second_player) fx->AddDamage(SpaceDamage(p2, 1));
  }
  return Value(fx);
}

// ---- Gravity well ---------------------------------------------------------------------------------------

// The square ring `r` tiles out: from the lower left corner up, right, down
// and left, each tile taken before the step.
void add_ring(host::PointList& out, const host::Board& board, Point centre, int r) {
  // Each side covers 2r tiles and leaves its last corner to the next side, so no tile is listed
  // twice. For r = 1 around (2,2) the walk is (1,3), (1,2), (1,1), (2,1), (3,1), (3,2), (3,3),
  // (2,3): eight tiles.
  Point t = centre + Point(-r, r);
  for (int d : {host::DIR_UP, host::DIR_RIGHT, host::DIR_DOWN, host::DIR_LEFT}) {
    // The step is part of the loop header and is made for tiles off the board too. Skipping it for
    // them would shift the rest of the ring.
    for (int k = 0; k < 2 * r; ++k, t += dir_step(d))
      if (board.IsValid(t)) out.push_back(t);
  }
}

Value gravity_area(World& w, Table&, Point p1) {
  auto out = new_points();
  host::Board* board = board_for(w, "Science_TC_Gravity:GetTargetArea");
  if (!board) return Value(out);
  // The inner ring is for pulling and the outer one for pushing. Ring 2 is left out, which keeps a
  // visible gap between the two choices.
  add_ring(*out, *board, p1, 1);
  add_ring(*out, *board, p1, 3);
  return Value(out);
}

Value gravity_effect(World& w, Table&, Point p1, Point p2) {
  auto fx = new_effect();
  // The clicked tile selects the mode and nothing else. Tiles of the inner ring are 1 or 2 away by
  // Manhattan distance, those of the outer ring 3 or more, so a limit of 2 separates them without
  // storing the ring.
  const bool pull = p1.Manhattan(p2) <= 2;
  for (int i = host::DIR_UP; i <= host::DIR_LEFT; ++i) {
    // All four directions fire, whichever tile was clicked. Each projectile pushes along its own
    // line: outward in the direction i, or back toward the mech when that is turned by two.
    const Point end = GetProjectileEnd(w, p1, p1 + dir_step(i));
    fx->AddProjectile(entry(end, 0, pull ? turn(i, 2) : i), "effects/shot_pull", host::NO_DELAY);
  }
  return Value(fx);
}

// ---- Cracking strike -------------------------------------------------------------------------------------

Value ko_crack_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  if (!attack_dir(w, "Science_KO_Crack:GetSkillEffect", p1, p2)) return Value(fx);
  // DIR_FLIP takes the place of a push: the target stays on its tile and its attack is turned
  // round.
  SpaceDamage hit = entry(p2, field_int(self, kDamage), host::DIR_FLIP, "explodrill");
  // The prediction is made on the finished hit, before the kill fields are added, and is kept in a
  // variable because the code after the strike depends on it too.
  const bool kill = predicts_kill(w, hit);
  if (kill) {
    hit.bKO_Effect = true;
    hit.iCrack = host::EFFECT_CREATE;
  }
  fx->AddMelee(p1, hit, host::NO_DELAY);
  fx->AddBounce(p2, 8);
  // Without a kill the strike ends here, and the ground around the target stays whole.
  if (!kill) return Value(fx);
  // The four neighbours of the target include the mech's own tile. Striking (2,1) from (2,2)
  // cracks (2,0), (3,1) and (1,1), and also (2,2) under the mech.
  for (int i = host::DIR_UP; i <= host::DIR_LEFT; ++i) {
    const Point n = p2 + dir_step(i);
    SpaceDamage crack(n, 0);
    crack.iCrack = host::EFFECT_CREATE;
    fx->AddDamage(crack);
    fx->AddBurst(n, kCrackBurst, host::DIR_NONE);
    fx->AddBounce(n, -1);
  }
  // The target tile gets just its burst here; its crack went along with the hit itself.
  fx->AddBurst(p2, kCrackBurst, host::DIR_NONE);
  fx->AddSound("/weapons/crack_ko");
  fx->AddBounce(p2, -2);
  return Value(fx);
}

}  // namespace

void load_science(World& w) {
  // Fire line: the line artillery's record, an area from the next tile on.
  TableRef raining = edition_weapon(
      w, "Science_RainingFire", "LineArtillery", "Science",
      {{"ArtillerySize", 2},
       {"Damage", 0},
       {"LineDamage", 0},
       {"PowerCost", 0},
       {"UpgradeCost", list_of({1, 2})},
       {"UpShot", "effects/shotup_ignite_fireball.png"},
       {"Explosion", ""},
       {"LaunchSound", "/weapons/raining_fire"},
       {"ImpactSound", "/impact/generic/explosion"},
       {"TipImage",
        scene({{"Unit", Point(2, 3)}, {"Friendly", Point(2, 2)}, {"Enemy", Point(2, 1)}, {"Target", Point(2, 1)}})}});
  area_hook(*raining, &raining_area);
  effect_hook(*raining, &raining_effect);
  // The mech stands at (2,4) in both scenes. The target is (2,1) for a reach of 3 and (2,0) for a
  // reach of 4, so each scene shows its upgrade at full length.
  const Value raining_tip_a = scene({{"Unit", Point(2, 4)},
                                     {"Friendly", Point(2, 2)},
                                     {"Enemy", Point(2, 1)},
                                     {"Enemy2", Point(2, 3)},
                                     {"Target", Point(2, 1)}});
  const Value raining_tip_b = scene({{"Unit", Point(2, 4)},
                                     {"Friendly", Point(2, 2)},
                                     {"Enemy", Point(2, 1)},
                                     {"Enemy2", Point(2, 3)},
                                     {"Target", Point(2, 0)}});
  // The upgrades add 1 and 2 to the base reach of 2, and together give 2 + 1 + 2 = 5. The sum is
  // written out by hand, so a new base value means changing all three.
  derive_upgrades(w, "Science_RainingFire", {{"ArtillerySize", 3}, {"TipImage", raining_tip_a}},
                  {{"ArtillerySize", 4}, {"TipImage", raining_tip_b}},
                  {{"ArtillerySize", 5}, {"TipImage", raining_tip_b}});

  // Mass shift: Skill's area of the four neighbours.
  TableRef shift = edition_weapon(w, "Science_MassShift", "Skill", "Science",
                                  {{"PathSize", 1},
                                   {"Damage", 0},
                                   {"ShieldSelf", false},
                                   {"ShieldAlly", false},
                                   {"PowerCost", 0},
                                   {"UpgradeCost", list_of({1, 2})},
                                   {"LaunchSound", "/weapons/mass_shift"},
                                   {"TipImage", standard_tip(w, "Surrounded")}});
  effect_hook(*shift, &mass_shift_effect);
  const Value shift_tip = scene({{"Unit", Point(2, 2)},
                                 {"Target", Point(2, 1)},
                                 {"Enemy", Point(2, 3)},
                                 {"Friendly", Point(3, 2)},
                                 {"Enemy2", Point(2, 1)}});
  // The ally upgrade gets a scene with a friendly unit on (3,2), at the mech's side, where the new
  // shield can be seen. The self upgrade needs no other scene than the base one.
  derive_upgrades(w, "Science_MassShift", {{"ShieldSelf", true}}, {{"ShieldAlly", true}, {"TipImage", shift_tip}},
                  {{"ShieldSelf", true}, {"ShieldAlly", true}, {"TipImage", shift_tip}});

  // Push teleport.
  TableRef telepush = edition_weapon(w, "Science_TelePush", "Skill", "Science",
                                     {{"Range", 2},
                                      {"Damage", 0},
                                      {"PowerCost", 0},
                                      {"UpgradeCost", list_of({1, 1})},
                                      {"LaunchSound", "/weapons/force_swap"},
                                      {"TipImage", scene({{"Unit", Point(2, 3)},
                                                          {"Target", Point(2, 1)},
                                                          {"Enemy", Point(2, 2)},
                                                          {"Enemy2", Point(3, 1)},
                                                          {"Enemy3", Point(1, 1)}})}});
  area_hook(*telepush, &telepush_area);
  effect_hook(*telepush, &telepush_effect);
  // From (2,4) to (2,0) is four tiles, the full range of either single upgrade, with an enemy on
  // each side of the landing tile to be pushed.
  const Value telepush_tip = scene({{"Unit", Point(2, 4)},
                                    {"Target", Point(2, 0)},
                                    {"Enemy", Point(2, 1)},
                                    {"Enemy2", Point(3, 0)},
                                    {"Enemy3", Point(1, 0)}});
  derive_upgrades(w, "Science_TelePush", {{"Range", 4}, {"TipImage", telepush_tip}},
                  {{"Range", 4}, {"TipImage", telepush_tip}}, {{"Range", 6}, {"TipImage", telepush_tip}});

  // Shield placer.
  TableRef placer = edition_weapon(
      w, "Science_Placer", "Skill", "Science",
      {{"Range", 1},
       {"PathSize", 1},
       {"Damage", 0},
       {"PowerCost", 0},
       {"UpgradeCost", list_of({1, 2})},
       {"LaunchSound", "/weapons/enhanced_tractor"},
       {"TipImage", scene({{"Unit", Point(2, 2)},
                           {"Building", Point(2, 1)},
                           {"Enemy", Point(1, 1)},
                           {"Enemy2", Point(3, 1)},
                           {"Target", Point(2, 1)}})}});
  area_hook(*placer, &placer_area);
  effect_hook(*placer, &placer_effect);
  // The scenes for the two single upgrades differ in the mech's place alone: from (2,3) the target
  // is 2 tiles away, from (2,4) it is 3, matching the range each upgrade gives.
  auto placer_tip = [](Point unit) {
    return scene({{"Unit", unit},
                  {"Building", Point(2, 1)},
                  {"Enemy", Point(1, 1)},
                  {"Enemy2", Point(3, 1)},
                  {"Target", Point(2, 1)}});
  };
  // Range starts at 1 and grows by 1 or 2, and by both to 4. The combined scene shields a friendly
  // unit instead of a building.
  derive_upgrades(w, "Science_Placer", {{"Range", 2}, {"TipImage", placer_tip(Point(2, 3))}},
                  {{"Range", 3}, {"TipImage", placer_tip(Point(2, 4))}},
                  {{"Range", 4},
                   {"TipImage", scene({{"Unit", Point(2, 4)},
                                       {"Friendly", Point(2, 1)},
                                       {"Enemy", Point(1, 1)},
                                       {"Enemy2", Point(3, 1)},
                                       {"Target", Point(2, 1)}})}});

  // Enrage: the line artillery's area; the enraged unit strikes a neighbour.
  TableRef enrage = edition_weapon(w, "Science_TC_Enrage", "LineArtillery", "Science",
                                   {{"TwoClick", true},
                                    {"TwoClickError", "Science_TC_Enrage_Error"},
                                    {"Damage", 1},
                                    {"PowerCost", 0},
                                    {"UpgradeCost", list_of({1, 1})},
                                    {"LaunchSound", "/weapons/science_enrage_launch"},
                                    {"ImpactSound", "/impact/generic/enrage"},
                                    {"AttackSound", "/weapons/science_enrage_attack"},
                                    {"TipImage", scene({{"Unit", Point(2, 3)},
                                                        {"Target", Point(2, 1)},
                                                        {"Enemy1", Point(2, 1)},
                                                        {"Enemy2", Point(3, 1)},
                                                        {"Second_Click", Point(3, 1)}})}});
  // Publishes the test under a name on the record, so that it can be called from outside with a
  // tile. It gives the same answer as the first-click mark.
  def_hook(*enrage, "IsEnrageable", [](World& w, Table&, Point tile) { return enrageable(w, tile); });
  effect_hook(*enrage, &enrage_effect);
  second_area_hook(*enrage, &enrage_second_area);
  final_effect_hook(*enrage, &enrage_final);
  // Either upgrade gives the same 2 damage, and both together give 3, so the order of buying them
  // makes no difference.
  derive_upgrades(w, "Science_TC_Enrage", {{"Damage", 2}}, {{"Damage", 2}}, {{"Damage", 3}});

  // Control: from the enrage record, its own area, predicate and moves.
  TableRef control = edition_weapon(
      w, "Science_TC_Control", "Science_TC_Enrage", "Science",
      {{"TwoClick", true},
       {"TwoClickError", "Science_TC_Control_Error"},
       {"Range", 1},
       {"MoveDistance", 2},
       {"Damage", 0},
       {"PowerCost", 0},
       {"UpgradeCost", list_of({1, 2})},
       {"LaunchSound", "/weapons/control_enrage"},
       {"ImpactSound", "/impact/generic/control"},
       {"TipImage",
        scene({{"Unit", Point(2, 3)}, {"Target", Point(2, 2)}, {"Enemy", Point(2, 2)}, {"Second_Click", Point(3, 1)}})}});
  // The published test looks up the board itself and returns false without one; control_area has
  // already done so and calls the plain predicate.
  def_hook(*control, "IsControllable", [](World& w, Table&, Point tile) {
    host::Board* board = board_for(w, "Science_TC_Control:IsControllable");
    return board && is_controllable(*board, tile);
  });
  // The record is based on enrage, so all four hooks are set again here. One left out would fall
  // back on what enrage defines.
  area_hook(*control, &control_area);
  effect_hook(*control, &control_effect);
  second_area_hook(*control, &control_second_area);
  final_effect_hook(*control, &control_final);
  // The second click shows the full distance: from (2,3) to (3,1) is 1 + 2 = 3 steps, and to (1,0)
  // it is 1 + 3 = 4, the MoveDistance of the upgrades that use them.
  auto control_tip = [](Point second) {
    return scene({{"Unit", Point(2, 4)}, {"Target", Point(2, 3)}, {"Enemy", Point(2, 3)}, {"Second_Click", second}});
  };
  derive_upgrades(w, "Science_TC_Control", {{"MoveDistance", 3}, {"TipImage", control_tip(Point(3, 1))}},
                  {{"MoveDistance", 3}, {"TipImage", control_tip(Point(3, 1))}},
                  {{"MoveDistance", 4}, {"TipImage", control_tip(Point(1, 0))}});

  // Swap: an adjacent unit exchanges tiles with any other.
  auto swap_tip = [](const char* friendly) {
    // The argument is the scene key itself, not a value, so the heal upgrade can put a damaged
    // ally on (3,1) with the same layout and show it being repaired.
    return scene({{"Unit", Point(2, 3)},
                  {"Target", Point(2, 2)},
                  {"Enemy", Point(2, 2)},
                  {friendly, Point(3, 1)},
                  {"Second_Click", Point(3, 1)},
                  {"Length", 7}});
  };
  TableRef swap = edition_weapon(w, "Science_TC_SwapOther", "Skill", "Science",
                                 {{"TwoClick", true},
                                  {"Range", 1},
                                  {"Heal", false},
                                  {"Hurt", false},
                                  {"Damage", 0},
                                  {"PowerCost", 1},
                                  {"UpgradeCost", list_of({1, 2})},
                                  {"UpShot", kSwapShell},
                                  {"LaunchSound", "/weapons/enhanced_tractor"},
                                  {"ImpactSound", "/weapons/force_swap"},
                                  {"TipImage", swap_tip("Friendly")}});
  area_hook(*swap, &swap_area);
  effect_hook(*swap, &swap_effect);
  second_area_hook(*swap, &swap_second_area);
  final_effect_hook(*swap, &swap_final);
  // Heal and Hurt are independent flags that swap_final checks one after the other, so the
  // combined variant just sets both. Hurt alone keeps the base scene.
  derive_upgrades(w, "Science_TC_SwapOther", {{"Heal", true}, {"TipImage", swap_tip("Friendly_Damaged")}},
                  {{"Hurt", true}}, {{"Heal", true}, {"Hurt", true}, {"TipImage", swap_tip("Friendly_Damaged")}});

  // Gravity well: one click, no variants, dealt by no list; Skill's icon.
  TableRef gravity = derive_skill(w, "Science_TC_Gravity", "TankDefault",
                                  {{"Class", "Science"},
                                   {"Damage", 0},
                                   {"PowerCost", 0},
                                   {"Upgrades", 0},
                                   {"TipImage", scene({{"Unit", Point(2, 2)},
                                                       {"Target", Point(2, 1)},
                                                       {"Enemy", Point(2, 0)},
                                                       {"Enemy2", Point(2, 4)},
                                                       {"Friendly", Point(0, 2)},
                                                       {"Length", 7}})}});
  // The area is the weapon's own, two rings around the mech, because the click chooses between
  // pull and push instead of a direction.
  area_hook(*gravity, &gravity_area);
  effect_hook(*gravity, &gravity_effect);

  // Cracking strike: Skill's area of the four neighbours.
  auto crack_tip = [](const char* vek) {
    return scene({{"Unit", Point(2, 2)}, {"Enemy", Point(2, 1)}, {"Target", Point(2, 1)}, {"CustomEnemy", vek}});
  };
  TableRef crack = edition_weapon(w, "Science_KO_Crack", "Skill", "Science",
                                  {{"PathSize", 1},
                                   {"Damage", 1},
                                   {"OnKill", "Science_KO_Crack_OnKill"},
                                   {"PowerCost", 0},
                                   {"UpgradeCost", list_of({1, 3})},
                                   {"LaunchSound", "/weapons/crack"},
                                   {"ImpactSound", "/weapons/ko_crack"},
                                   {"TipImage", crack_tip("Leaper1")}});
  effect_hook(*crack, &ko_crack_effect);
  // Both single upgrades are alike in damage and scene, and the pair adds up to 3. More damage
  // also means more kills, and so more cracked ground, without any change to the effect.
  derive_upgrades(w, "Science_KO_Crack", {{"Damage", 2}, {"TipImage", crack_tip("Digger1")}},
                  {{"Damage", 2}, {"TipImage", crack_tip("Digger1")}},
                  {{"Damage", 3}, {"TipImage", crack_tip("Scorpion1")}});
}

}  // namespace rules::vn_weapons
