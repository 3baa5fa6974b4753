// The edition's Ranged weapons and the units two of them deploy: the
// triple crack shells, the bombling throwers with the bombling and its
// blast, the arachnoid shell with the arachnoids and their bite, the smoke
// and fire shell, the bouncing shell, the double artillery and the combo shell.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "scripts/global/pawn.h"
#include "scripts/varnel/vn_weapons/edition.h"

namespace rules::vn_weapons {

namespace {

using host::SpaceDamage;

// The effects read their numbers, flags and names from the weapon's record through these keys, so
// an upgrade changes behaviour by overriding a field and the hooks stay the same. The spelling has
// to match the field names in the load functions below.
const Key kDamage("Damage");
const Key kSelfDamage("SelfDamage");
const Key kAcid("Acid");
const Key kBuildingDamage("BuildingDamage");
const Key kAllyDamage("AllyDamage");
const Key kExploart("Exploart");
const Key kDeployed("Deployed");
const Key kProjectile("Projectile");
const Key kMyPawn("MyPawn");
const Key kKOSound("KOSound");
const Key kUpShot("UpShot");
const Key kDouble("Double");

// Both shells of the bouncing attack fly with this image, the one from the mech and the one that
// starts from the first target.
const char* const kArtiMech = "effects/shot_artimech.png";

// Damage on a tile, none on a building when the weapon spares buildings.
int building_safe(const host::Board& board, const Table& self, Point tile, int damage) {
  // The result is the named constant, not a plain 0: bounce_hit and combo_shell_effect compare
  // against it to learn that a building was spared. A weapon whose own damage equalled DAMAGE_ZERO
  // would therefore be treated as sparing the tile.
  return !field_true(self, kBuildingDamage) && board.IsBuilding(tile) ? host::DAMAGE_ZERO : damage;
}

// ---- Triple crack shells ------------------------------------------------------------

Value crack_shells_effect(World& w, Table& self, Point p1, Point p2) {
  // Fires three shells on neighbouring tiles of one line, each pushing away from the mech. From
  // (2,3) at (2,1) the direction is up, so the shells are aimed at (2,0), (2,1) and (2,2), in that
  // order.
  auto fx = new_effect();
  host::Board* board = board_for(w, "Ranged_Crack:GetSkillEffect");
  const auto d = attack_dir(w, "Ranged_Crack:GetSkillEffect", p1, p2);
  // Without a board or a direction the effect goes back empty, before any bounce is added, so a
  // bad target shows nothing at all.
  if (!board || !d) return Value(fx);
  const Point step = dir_step(*d);
  const int damage = field_int(self, kDamage);
  // One row per shell keeps the order, the hidden path, the sound and the pause together. The
  // array order is the firing order, so moving a row changes which tile is pushed first.
  struct Shell {
    Point tile;
    bool hide_path;
    const char* sound;
    double pause;
  };
  // Beyond the target first, then the target, then before it; only the middle path is drawn.
  const Shell shells[] = {
      {p2 + step, true, "impact/generic/explosion_multiple", 0.15}, {p2, false, "", 0.15}, {p2 - step, true, "", 0.5}};
  fx->AddBounce(p1, 3);
  for (const Shell& s : shells) {
    // The far tile is pushed before the target and the target before the near tile, so a unit
    // pushed onward finds the tile ahead already dealt with. A spared building changes the damage
    // only; the push direction and animation stay.
    SpaceDamage hit = entry(s.tile, building_safe(*board, self, s.tile, damage), *d, dir_anim("explopush1_", *d));
    hit.bHidePath = s.hide_path;
    hit.sSound = s.sound;
    // NO_DELAY keeps the queue from waiting for each flight, so the spacing of the shells comes
    // from the pause below: 0.15, 0.15 and then 0.5.
    fx->AddArtillery(hit, "effects/shotup_tricrack.png", host::NO_DELAY);
    fx->AddDelay(s.pause);
  }
  // The tile bounces wait for a second loop, after all three shells and their pauses. Inside the
  // first loop they would shake each tile while later shells were still being queued.
  for (const Shell& s : shells) fx->AddBounce(s.tile, 2);
  return Value(fx);
}

// ---- Bombling throwers, the bombling -----------------------------------------------------

SpaceDamage bombling_at(const Table& self, Point tile) {
  // A bombling is thrown as a zero-damage entry that carries a pawn name: the landing creates the
  // unit named in Deployed and hurts nothing by itself. All the throws below build their shells
  // here.
  SpaceDamage drop(tile, 0);
  drop.sPawn = field_text(self, kDeployed);
  return drop;
}

// The plain throw makes no check of the line between p1 and p2; it relies on the target area to
// have offered a usable tile.
Value bomb_effect(Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  fx->AddBounce(p1, 2);
  fx->AddArtillery(bombling_at(self, p2), field_text(self, kProjectile));
  fx->AddBounce(p2, 3);
  return Value(fx);
}

// Free tiles 2 and more away on the three other lines: where the second bombling may land.
core::Ref<host::PointList> bomb_second_area(World& w, Point p1, Point p2) {
  // The first throw's own line is left out, so the two bomblings cannot land on the same tile.
  // With the mech at (1,3) and a first target of (1,1), the upward line is closed and (3,3), two
  // tiles to the right, is a candidate if ground units can stand there.
  auto area = new_points();
  host::Board* board = board_for(w, "Ranged_DeployBomb_A:GetSecondTargetArea");
  const auto d = attack_dir(w, "Ranged_DeployBomb_A:GetSecondTargetArea", p1, p2);
  if (board && d)
    add_other_lines(*area, *board, p1, *d, 2, 0, [&](Point t) { return !board->IsBlocked(t, host::PATH_GROUND); });
  // The list is returned as it is, not wrapped in a Value, because the exception hook also asks
  // whether it is empty. An empty list also results from a missing board or direction.
  return area;
}

// Shows the first bombling while the second click is pending. It is also the whole attack when
// bomb_second_area finds no tile, since the exception hook then skips the second click.
Value bomb_pair_first(Table& self, Point p2) {
  auto fx = new_effect();
  fx->AddArtillery(bombling_at(self, p2), field_text(self, kProjectile));
  return Value(fx);
}

Value bomb_pair_final(World& w, Table& self, Point p1, Point p2, Point p3) {
  auto fx = new_effect();
  // Both clicks must lie in a direction from the mech before anything is queued. If either fails,
  // neither bombling is thrown, so a half-finished attack cannot result.
  if (!attack_dir(w, "Ranged_DeployBomb_A:GetFinalEffect", p1, p2) ||
      !attack_dir(w, "Ranged_DeployBomb_A:GetFinalEffect", p1, p3))
    return Value(fx);
  const std::string image = field_text(self, kProjectile);
  fx->AddBounce(p1, 2);
  fx->AddArtillery(bombling_at(self, p2), image, host::NO_DELAY);  // both fly together
  fx->AddArtillery(bombling_at(self, p3), image);
  // The bounces come after both throws are queued; between the throws they would split the pair
  // that is meant to fly together.
  fx->AddBounce(p2, 3);
  fx->AddBounce(p3, 3);
  return Value(fx);
}

// The bombling's own tile comes first in the list, followed by its neighbours on the board, so it
// can be set off by clicking on itself. The choice makes no difference to the result, because
// bombling_blast does not take the target.
Value bombling_area(World& w, Point p1) {
  host::Board* board = board_for(w, "DeployUnit_SelfDamage:GetTargetArea");
  if (!board) return Value(new_points());
  auto area = neighbours_on_board(*board, p1);
  auto out = new_points();
  out->push_back(p1);
  for (const Point t : *area) out->push_back(t);
  return Value(out);
}

Value bombling_blast(Table& self, Point p1) {
  auto fx = new_effect();
  // The bombling's death is fixed here and does not depend on the Damage field, which applies to
  // the four neighbours. Raising Damage in the record strengthens the blast without touching this
  // line.
  fx->AddDamage(SpaceDamage(p1, host::DAMAGE_DEATH));
  const int damage = field_int(self, kDamage);
  // The loop visits the four directions in order and gives each neighbour its own outward
  // animation. From (2,2) it hits (2,1), (3,2), (2,3) and (1,2), with DIR_NONE so that nobody is
  // pushed, and with no exception for buildings or allies.
  for (int i = host::DIR_UP; i <= host::DIR_LEFT; ++i)
    fx->AddDamage(entry(p1 + dir_step(i), damage, host::DIR_NONE, dir_anim("exploout1_", i)));
  return Value(fx);
}

// ---- Arachnoid shell, the arachnoid's bite ----------------------------------------------------

Value arachnoid_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  // The direction serves only as a check that the shot is in line; the shell does not push, so its
  // value is not kept.
  if (!attack_dir(w, "Ranged_Arachnoid:GetSkillEffect", p1, p2)) return Value(fx);
  fx->AddBounce(p1, 1);
  SpaceDamage hit(p2, field_int(self, kDamage));
  // The kill is predicted before the shell is queued, and the answer steers the rest of the
  // method: the extra animation, the sound, the pause and the new unit all depend on this flag.
  hit.bKO_Effect = predicts_kill(w, hit);
  fx->AddArtillery(hit, field_text(self, kProjectile));
  if (hit.bKO_Effect) fx->AddAnimation(p2, "Arachnoide", host::ANIM_NO_DELAY);
  fx->AddAnimation(p2, "ExploArt1", host::ANIM_NO_DELAY);
  fx->AddBounce(p2, 2);
  if (hit.bKO_Effect) {
    fx->AddSound(field_text(self, kKOSound));
    // The victim still stands on p2 when the shell lands, so the new unit comes in a separate
    // entry after this pause. Placing it together with the hit would put two units on one tile.
    fx->AddDelay(1.1);
    SpaceDamage reward(p2, 0);
    // MyPawn names the unit to create, which is how the second upgrade swaps in the acid version
    // without another effect function. The entry deals no damage, so the newcomer is not hurt by
    // its own arrival.
    reward.sPawn = field_text(self, kMyPawn);
    reward.bKO_Effect = true;
    fx->AddDamage(reward);
  }
  return Value(fx);
}

Value bite_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const auto d = attack_dir(w, "DeployUnit_AracnoidAtk:GetSkillEffect", p1, p2);
  if (!d) return Value(fx);
  // The bite pushes its target away from the arachnoid as well as wounding it. Acid is copied from
  // the record, 0 for the plain bite and 1 for the derived one, so both share this function.
  SpaceDamage bite = entry(p2, field_int(self, kDamage), *d, dir_anim("explopunch1_", *d));
  bite.iAcid = field_int(self, kAcid);
  fx->AddMelee(p1, bite);
  // SelfDamage is DAMAGE_DEATH in the bite's record. The entry stands after the melee hit, so the
  // arachnoid is still there to carry out the attack.
  fx->AddDamage(SpaceDamage(p1, field_int(self, kSelfDamage)));  // one bite, then it dies
  return Value(fx);
}

// ---- Smoke and fire shell -------------------------------------------------------------------

Value smoke_fire_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const auto d = attack_dir(w, "Ranged_SmokeFire:GetSkillEffect", p1, p2);
  if (!d) return Value(fx);
  fx->AddBounce(p1, 1);
  fx->AddDamage(SpaceDamage(p1, field_int(self, kSelfDamage)));
  // The shell itself carries no damage, and FULL_DELAY holds the queue until it has landed. The
  // fire is a separate entry after it, so the explosion and the smoke do not appear while the
  // shell is in the air.
  fx->AddArtillery(SpaceDamage(p2, 0), field_text(self, kUpShot), host::FULL_DELAY);
  SpaceDamage blaze = entry(p2, field_int(self, kDamage), host::DIR_NONE, field_text(self, kExploart));
  blaze.iFire = 1;
  fx->AddDamage(blaze);
  // Double decides between smoke on all four sides and smoke on the two sides across the line of
  // fire.
  const bool all_round = field_true(self, kDouble);
  for (int i = host::DIR_UP; i <= host::DIR_LEFT; ++i) {
    // Without Double, the tile ahead and the tile behind are skipped. From (2,4) at (2,1) the
    // direction is up, so (2,0) and (2,2) stay clear and smoke falls on (3,1) and (1,1); with
    // Double all four get it.
    if (!all_round && (i == *d || i == turn(*d, 2))) continue;
    SpaceDamage smoke(p2 + dir_step(i), 0);
    smoke.iSmoke = 1;
    fx->AddDamage(smoke);
  }
  fx->AddBounce(p2, 1);
  return Value(fx);
}

// ---- Bouncing shell ----------------------------------------------------------------------------

SpaceDamage bounce_hit(const host::Board& board, const Table& self, Point tile, int push) {
  // Both shells of the bouncing attack are built here and differ only in the push direction handed
  // in.
  SpaceDamage hit(tile, field_int(self, kDamage), push);
  // A spared building is recognised by the constant that building_safe returns. The hit then keeps
  // its push and tile but loses its damage, and the changed animation tells the player that
  // nothing was harmed.
  if (building_safe(board, self, tile, hit.iDamage) == host::DAMAGE_ZERO) {
    hit.iDamage = host::DAMAGE_ZERO;
    hit.sAnimation = "ExploRepulse1";
  }
  return hit;
}

// The first shell knocks the target back toward the mech.
core::Ref<host::SkillEffect> bounce_first(World& w, Table& self, Point p1, Point p2, std::string_view who) {
  // Used for the first click and again as the opening of bounce_final, so the preview and the real
  // attack cannot drift apart. The caller passes its own hook name in who, which goes to the board
  // and direction checks.
  auto fx = new_effect();
  host::Board* board = board_for(w, who);
  const auto d = attack_dir(w, who, p1, p2);
  // The empty effect is also a signal: bounce_final tests for it to learn that the first shell
  // could not be fired.
  if (!board || !d) return fx;
  fx->AddBounce(p1, 3);
  // Turning the direction by two reverses it. A shot from (2,4) at (2,2) flies up, so the unit hit
  // is pushed down toward (2,3).
  fx->AddArtillery(bounce_hit(*board, self, p2, turn(*d, 2)), kArtiMech);
  fx->AddBounce(p2, 3);
  return fx;
}

// The target is the last tile of its line: one shell is the whole attack.
bool bounce_single(World& w, Point p1, Point p2) {
  // The order of the tests matters: equal points have no direction between them, so they are ruled
  // out before dir_between is called. From (2,4), a target of (2,0) has (2,-1) behind it, which is
  // off the board, so the attack ends with one shell; a target of (2,1) still has (2,0).
  host::Board* board = board_for(w, "Ranged_TC_BounceShot:IsTwoClickException");
  return !board || p1 == p2 || !board->IsValid(p2 + dir_step(dir_between(p1, p2)));
}

Value bounce_second_area(World& w, Point p1, Point p2) {
  auto area = new_points();
  host::Board* board = board_for(w, "Ranged_TC_BounceShot:GetSecondTargetArea");
  const auto d = attack_dir(w, "Ranged_TC_BounceShot:GetSecondTargetArea", p1, p2);
  // The second shell carries on in the direction of the first and may land from the tile right
  // behind p2 onward. That nearest tile is the same one bounce_single tests, so the two functions
  // have to agree on the starting distance.
  if (board && d) add_line(*area, *board, p2, *d, 1, kLineReach);
  return Value(area);
}

Value bounce_final(World& w, Table& self, Point p1, Point p2, Point p3) {
  auto fx = bounce_first(w, self, p1, p2, "Ranged_TC_BounceShot:GetFinalEffect");
  host::Board* board = w.board();
  // If the first shell failed, the result stays empty. If just the second tile is off the board,
  // the first shell is kept and returned alone.
  if (fx->empty() || !board || !board->IsValid(p3)) return Value(fx);
  // The second shell starts from p2, not from the mech, and pushes away from the mech, the
  // opposite of the first. With the mech at (2,4) and clicks on (2,2) and (2,1), the first unit is
  // pushed down and the second up. A filled effect means p1 and p2 had a valid direction, so
  // dir_between can be used here.
  fx->AddArtillery(p2, bounce_hit(*board, self, p3, dir_between(p1, p2)), kArtiMech, host::FULL_DELAY);
  return Value(fx);
}

// ---- Double artillery --------------------------------------------------------------------------------

SpaceDamage double_art_hit(const host::Board& board, const Table& self, Point tile, int dir) {
  // Allies are spared only when AllyDamage is off, and then they lose the damage but are still
  // pushed. This test looks at the team on the tile and takes no account of buildings.
  const bool spared = !field_true(self, kAllyDamage) && board.IsPawnTeam(tile, host::TEAM_PLAYER);
  return entry(tile, spared ? host::DAMAGE_ZERO : field_int(self, kDamage), dir, field_text(self, kExploart));
}

// One shell at each click, flying together.
Value double_art_effect(World& w, Table& self, Point p1, std::initializer_list<Point> clicks, std::string_view who) {
  auto fx = new_effect();
  host::Board* board = board_for(w, who);
  if (!board) return Value(fx);
  // All clicks are checked before the first shell is queued, and the pairs are kept for the second
  // loop. One click out of line makes the whole effect empty, so a single shell is not fired in
  // place of two.
  std::vector<std::pair<Point, int>> shells;
  for (const Point t : clicks) {
    const auto d = attack_dir(w, who, p1, t);
    if (!d) return Value(new_effect());
    // Each shell keeps its own direction from the mech, so the two can push different ways: from
    // (1,3), the shell at (1,1) pushes up and the one at (3,3) pushes right.
    shells.emplace_back(t, *d);
  }
  for (const auto& [t, d] : shells)
    fx->AddArtillery(double_art_hit(*board, self, t, d), "effects/shotup_ignite_fireball.png", host::NO_DELAY);
  return Value(fx);
}

Value double_art_second_area(World& w, Point p1, Point p2) {
  auto area = new_points();
  host::Board* board = board_for(w, "Ranged_TC_DoubleArt:GetSecondTargetArea");
  const auto d = attack_dir(w, "Ranged_TC_DoubleArt:GetSecondTargetArea", p1, p2);
  // The filter accepts every tile, occupied or not, because this weapon aims at units, unlike the
  // bombling's second area, which needs free ground. Leaving out the first line keeps both shells
  // from falling on one tile.
  if (board && d) add_other_lines(*area, *board, p1, *d, 2, 0, [](Point) { return true; });
  return Value(area);
}

// ---- Combo shell ---------------------------------------------------------------------------------------

Value combo_shell_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Ranged_KO_Combo:GetSkillEffect");
  if (!board || !attack_dir(w, "Ranged_KO_Combo:GetSkillEffect", p1, p2)) return Value(fx);
  // The mech pays its own damage before the shell is fired, and pays it whether or not anything is
  // killed.
  fx->AddDamage(SpaceDamage(p1, field_int(self, kSelfDamage)));
  // The shell brings no damage of its own; the target's hit comes from the loop below, as the
  // first tile of the chain.
  fx->AddArtillery(SpaceDamage(p2, 0), "effects/upshot_KO_combo.png");
  const int damage = field_int(self, kDamage);
  const std::string explo = field_text(self, kExploart);
  // Depth first: the neighbour stacked last is hit first, with all its kills set off.
  std::vector<Point> stack{p2}, taken{p2};
  // The loop ends because a tile is noted in taken at the moment it is stacked, so none is stacked
  // twice, and tiles off the board add no neighbours. Noting tiles on removal instead would let
  // two kills stack the same neighbour and hit it twice.
  while (!stack.empty()) {
    // The tile is copied out before pop_back, which destroys the element that back() refers to.
    const Point c = stack.back();
    stack.pop_back();
    SpaceDamage hit = entry(c, damage, host::DIR_NONE, explo);
    // Only a kill on the board spreads; tiles beyond the edge are hit and end there.
    if (board->IsValid(c) && predicts_kill(w, hit)) {
      // A kill changes the explosion and passes the attack on to the neighbours, which are hit
      // with the same damage. With units dying on (2,1), (3,1) and (3,2), the chain goes from the
      // first to its right neighbour and from there down to the third.
      hit.sAnimation = "explo_fire1";
      for (int i = host::DIR_UP; i <= host::DIR_LEFT; ++i) {
        // Neighbours are stacked up, right, down, left, so after a kill on (2,1) the left tile
        // (1,1) is taken off first, and whatever it sets off is finished before (2,2), (3,1) and
        // (2,0) have their turn.
        const Point n = c + dir_step(i);
        if (std::find(taken.begin(), taken.end(), n) != taken.end()) continue;
        taken.push_back(n);
        stack.push_back(n);
      }
    }
    // The building test comes after the kill test and overrides the damage and animation last, so
    // a spared building shows the small repulse whatever was chosen above.
    if (building_safe(*board, self, c, damage) == host::DAMAGE_ZERO) {
      hit.iDamage = host::DAMAGE_ZERO;
      hit.sAnimation = "ExploRepulseSmall";
    }
    fx->AddDamage(hit);
    // The short pause after each hit makes the chain run visibly from tile to tile instead of
    // going off all at once.
    fx->AddDelay(0.05);
    fx->AddBounce(c, 3);
  }
  return Value(fx);
}

// ---- Deployed units -------------------------------------------------------------------------------------

void load_deployed_units(World& w) {
  // The bombling's one skill is its own blast. Health is 1, and Corpse is false so that its death
  // leaves no wreck on the tile.
  derive_pawn(w, "DeployUnit_Bomby", "Pawn",
              {{"Health", 1},
               {"MoveSpeed", 3},
               {"Image", "Bombling"},
               {"TempUnit", true},
               {"SkillList", list_of({"DeployUnit_SelfDamage"})},
               {"SoundLocation", "/mech/distance/bombling/"},
               {"DefaultTeam", host::TEAM_PLAYER},
               {"ImpactMaterial", host::IMPACT_METAL},
               {"Corpse", false}});
  derive_pawn(w, "DeployUnit_Aracnoid", "Pawn",
              {{"Health", 1},
               {"MoveSpeed", 3},
               {"Image", "Arachnoid"},
               {"SkillList", list_of({"DeployUnit_AracnoidAtk"})},
               {"SoundLocation", "/mech/distance/arachnoid/"},
               {"DefaultTeam", host::TEAM_PLAYER},
               {"ImpactMaterial", host::IMPACT_METAL},
               {"Corpse", false}});
  // Derived from the record just above, so that one must be loaded first. Only the skill differs:
  // this arachnoid bites with acid.
  derive_pawn(w, "DeployUnit_AracnoidB", "DeployUnit_Aracnoid", {{"SkillList", list_of({"DeployUnit_AracnoidAtkB"})}});

  // Damage here is what the neighbours take. The tip targets the bombling's own tile, which
  // bombling_area allows.
  TableRef blast = derive_skill(w, "DeployUnit_SelfDamage", "Skill",
                                {{"Damage", 1},
                                 {"LaunchSound", "/weapons/shrapnel"},
                                 {"Icon", "weapons/support_destruct.png"},
                                 {"TipImage", scene({{"Unit", Point(2, 2)},
                                                     {"Enemy1", Point(2, 1)},
                                                     {"Enemy2", Point(1, 2)},
                                                     {"Target", Point(2, 2)},
                                                     {"CustomPawn", "DeployUnit_Bomby"}})}});
  // The hooks take fixed argument lists; these small wrappers drop what the functions do not need,
  // here the record, and in the next one the world and the target.
  area_hook(*blast, [](World& w, Table&, Point p1) { return bombling_area(w, p1); });
  effect_hook(*blast, [](World&, Table& self, Point p1, Point) { return bombling_blast(self, p1); });

  // SelfDamage makes the bite a single use, and Acid is present as 0 so that bite_effect has a
  // value to read before the stronger bite overrides it.
  TableRef bite = derive_skill(w, "DeployUnit_AracnoidAtk", "Skill",
                               {{"Icon", "varnel/weapons/DeployUnit_AracnoidAtk.png"},
                                {"LaunchSound", "/weapons/arachnoidatk"},
                                {"Range", 1},
                                {"PathSize", 1},
                                {"Damage", 1},
                                {"SelfDamage", host::DAMAGE_DEATH},
                                {"Acid", 0},
                                {"TipImage", scene({{"Unit", Point(2, 2)},
                                                    {"Enemy", Point(2, 1)},
                                                    {"Target", Point(2, 1)},
                                                    {"CustomPawn", "DeployUnit_Aracnoid"}})}});
  // The hook is set before the acid bite is derived from this record, and that one gets no hook of
  // its own, so it depends on this line.
  effect_hook(*bite, &bite_effect);
  derive_skill(w, "DeployUnit_AracnoidAtkB", bite, {{"Acid", 1}});
}

}  // namespace

void load_ranged(World& w) {
  // The units come first, so the pawn names that the weapons put in Deployed and MyPawn are
  // already defined when those records are built.
  load_deployed_units(w);

  // Triple crack shells.
  TableRef crack = edition_weapon(
      w, "Ranged_Crack", "ArtilleryDefault", "Ranged",
      {{"Damage", 1},
       {"BuildingDamage", true},
       {"Explosion", ""},
       {"PowerCost", 0},
       {"UpgradeCost", list_of({3, 1})},
       {"LaunchSound", "/weapons/ranged_crack"},
       {"ImpactSound", ""},
       {"TipImage",
        scene({{"Unit", Point(2, 3)}, {"Target", Point(2, 1)}, {"Enemy", Point(2, 1)}, {"Enemy2", Point(2, 2)}})}});
  effect_hook(*crack, &crack_shells_effect);
  // The tip for the sparing upgrade puts a building on (2,2), the tile before the target, where
  // the third shell falls and now does no damage.
  const Value crack_tip =
      scene({{"Unit", Point(2, 3)}, {"Target", Point(2, 1)}, {"Enemy", Point(2, 1)}, {"Building", Point(2, 2)}});
  // The field sets are for the first upgrade, the second, and both together. The last one repeats
  // the values of the other two, so a change to either upgrade has to be made there as well.
  derive_upgrades(w, "Ranged_Crack", {{"Damage", 2}}, {{"BuildingDamage", false}, {"TipImage", crack_tip}},
                  {{"Damage", 2}, {"BuildingDamage", false}, {"TipImage", crack_tip}});

  // Bombling thrower: the deployer's free tiles, no limit; its one upgrade throws two.
  TableRef bomb = edition_weapon(w, "Ranged_DeployBomb", "Deployable", "Ranged",
                                 {{"Deployed", "DeployUnit_Bomby"},
                                  {"Projectile", "varnel/effects/shotup_bombling.png"},
                                  {"Limited", 0},
                                  {"PowerCost", 0},
                                  {"UpgradeCost", list_of({3})},
                                  {"TwoClick", false},
                                  {"LaunchSound", "/weapons/bombling_throw"},
                                  {"ImpactSound", "/impact/generic/bombling_land"},
                                  {"TipImage", scene({{"Unit", Point(2, 3)},
                                                      {"Target", Point(2, 1)},
                                                      {"Enemy", Point(2, 0)},
                                                      {"Enemy2", Point(3, 1)},
                                                      {"Second_Origin", Point(2, 1)},
                                                      {"Second_Target", Point(2, 1)}})}},
                                 1);
  effect_hook(*bomb, [](World&, Table& self, Point p1, Point p2) { return bomb_effect(self, p1, p2); });
  // The pair version takes the deployed unit and the projectile from the single thrower and turns
  // on the second click. Its scene uses two lines from the mech at (1,3): up to (1,1) and right to
  // (3,3).
  TableRef pair = derive_skill(w, "Ranged_DeployBomb_A", bomb,
                               {{"TwoClick", true},
                                {"TipImage", scene({{"Unit", Point(1, 3)},
                                                    {"Target", Point(1, 1)},
                                                    {"Enemy", Point(1, 0)},
                                                    {"Enemy2", Point(2, 1)},
                                                    {"Enemy3", Point(3, 2)},
                                                    {"Second_Click", Point(3, 3)},
                                                    {"Second_Origin", Point(1, 1)},
                                                    {"Second_Target", Point(1, 1)}})}});
  effect_hook(*pair, [](World&, Table& self, Point, Point p2) { return bomb_pair_first(self, p2); });
  // The second click is skipped exactly when its area would be empty. Asking the same function as
  // the area hook below keeps the two answers in step.
  exception_hook(*pair, [](World& w, Table&, Point p1, Point p2) { return bomb_second_area(w, p1, p2)->empty(); });
  second_area_hook(*pair, [](World& w, Table&, Point p1, Point p2) { return bomb_second_area(w, p1, p2); });
  final_effect_hook(*pair, &bomb_pair_final);

  // Arachnoid shell: a kill leaves an arachnoid on the tile.
  TableRef arachnoid = edition_weapon(w, "Ranged_Arachnoid", "ArtilleryDefault", "Ranged",
                                      {{"MyPawn", "DeployUnit_Aracnoid"},
                                       {"Projectile", "varnel/effects/shotup_deploybomb.png"},
                                       {"Damage", 1},
                                       {"Push", false},
                                       {"OnKill", "Ranged_Arachnoid_OnKill"},
                                       {"KOSound", "/weapons/arachnoid_ko"},
                                       {"PowerCost", 0},
                                       {"UpgradeCost", list_of({2, 1})},
                                       {"LaunchSound", "/weapons/ranged_arachnoid"},
                                       {"ImpactSound", "/impact/generic/arachnoid"},
                                       {"TipImage", scene({{"Unit", Point(2, 3)},
                                                           {"Target", Point(2, 1)},
                                                           {"Enemy1", Point(2, 1)},
                                                           {"Enemy2", Point(3, 1)},
                                                           {"CustomEnemy", "Leaper1"},
                                                           {"Second_Origin", Point(2, 1)},
                                                           {"Second_Target", Point(3, 1)},
                                                           {"Length", 6}})}});
  effect_hook(*arachnoid, &arachnoid_effect);
  // The scene for the damage upgrade differs from the base tip in the enemy type alone.
  const Value arachnoid_tip = scene({{"Unit", Point(2, 3)},
                                     {"Target", Point(2, 1)},
                                     {"Enemy1", Point(2, 1)},
                                     {"Enemy2", Point(3, 1)},
                                     {"CustomEnemy", "Digger1"},
                                     {"Second_Origin", Point(2, 1)},
                                     {"Second_Target", Point(3, 1)},
                                     {"Length", 6}});
  // The second upgrade changes no number, just the unit left behind, and so keeps the base tip.
  // With both, a hit of 2 leaves an acid arachnoid.
  derive_upgrades(w, "Ranged_Arachnoid", {{"Damage", 2}, {"TipImage", arachnoid_tip}},
                  {{"MyPawn", "DeployUnit_AracnoidB"}},
                  {{"Damage", 2}, {"MyPawn", "DeployUnit_AracnoidB"}, {"TipImage", arachnoid_tip}});

  // Smoke and fire shell.
  TableRef smoke_fire = edition_weapon(
      w, "Ranged_SmokeFire", "LineArtillery", "Ranged",
      {{"Damage", 1},
       {"Double", false},
       {"Exploart", "ExploArt2"},
       {"UpShot", "effects/shotup_fireball.png"},
       {"SelfDamage", 0},
       {"Explosion", ""},
       {"PowerCost", 1},
       {"UpgradeCost", list_of({2, 3})},
       {"LaunchSound", "/weapons/artillery_volley"},
       {"ImpactSound", "/impact/generic/explosion"},
       {"TipImage",
        scene({{"Unit", Point(2, 4)}, {"Enemy", Point(2, 1)}, {"Enemy2", Point(3, 1)}, {"Target", Point(2, 1)}})}});
  effect_hook(*smoke_fire, &smoke_fire_effect);
  // Enemy3 at (2,2) stands between the mech and the target, a tile that gets smoke only with
  // Double, so the scene shows what the upgrade adds.
  const Value smoke_fire_tip = scene({{"Unit", Point(2, 4)},
                                      {"Enemy", Point(2, 1)},
                                      {"Enemy2", Point(3, 1)},
                                      {"Target", Point(2, 1)},
                                      {"Enemy3", Point(2, 2)}});
  derive_upgrades(w, "Ranged_SmokeFire", {{"Double", true}, {"TipImage", smoke_fire_tip}},
                  {{"Damage", 3}, {"Exploart", "explo_fire1"}},
                  {{"Double", true}, {"Damage", 3}, {"Exploart", "explo_fire1"}, {"TipImage", smoke_fire_tip}});

  // Bouncing shell.
  TableRef bounce = edition_weapon(w, "Ranged_TC_BounceShot", "LineArtillery", "Ranged",
                                   {{"TwoClick", true},
                                    {"Damage", 2},
                                    {"BuildingDamage", true},
                                    {"PowerCost", 1},
                                    {"UpgradeCost", list_of({2, 1})},
                                    {"LaunchSound", "/weapons/artillery_volley"},
                                    {"ImpactSound", "/impact/generic/explosion"},
                                    {"TipImage", scene({{"Unit", Point(2, 4)},
                                                        {"Enemy", Point(2, 2)},
                                                        {"Enemy2", Point(2, 1)},
                                                        {"Target", Point(2, 2)},
                                                        {"Second_Click", Point(2, 1)}})}});
  // The weapon sets its own area, with the nearest target two tiles away. A first target right
  // beside the mech would push its unit straight into the mech.
  area_hook(*bounce, [](World& w, Table&, Point p1) {
    return four_lines(w, "Ranged_TC_BounceShot:GetTargetArea", p1, 2, kLineReach);
  });
  exception_hook(*bounce, [](World& w, Table&, Point p1, Point p2) { return bounce_single(w, p1, p2); });
  // The first click's effect is the same call that bounce_final makes, apart from the hook name
  // passed along.
  effect_hook(*bounce, [](World& w, Table& self, Point p1, Point p2) {
    return bounce_first(w, self, p1, p2, "Ranged_TC_BounceShot:GetSkillEffect");
  });
  second_area_hook(*bounce, [](World& w, Table&, Point p1, Point p2) { return bounce_second_area(w, p1, p2); });
  final_effect_hook(*bounce, &bounce_final);
  // The building stands on the first target here and the enemy on the second, so the scene shows a
  // spared building and a normal hit in one attack.
  const Value bounce_tip = scene({{"Unit", Point(2, 4)},
                                  {"Building", Point(2, 2)},
                                  {"Enemy", Point(2, 1)},
                                  {"Target", Point(2, 2)},
                                  {"Second_Click", Point(2, 1)}});
  derive_upgrades(w, "Ranged_TC_BounceShot", {{"Damage", 3}}, {{"BuildingDamage", false}, {"TipImage", bounce_tip}},
                  {{"Damage", 3}, {"BuildingDamage", false}, {"TipImage", bounce_tip}});

  // Double artillery.
  TableRef double_art = edition_weapon(w, "Ranged_TC_DoubleArt", "LineArtillery", "Ranged",
                                       {{"TwoClick", true},
                                        {"Damage", 1},
                                        {"AllyDamage", true},
                                        {"Exploart", "ExploArt1"},
                                        {"OnlyEmpty", false},
                                        {"Explosion", ""},
                                        {"PowerCost", 0},
                                        {"UpgradeCost", list_of({1, 3})},
                                        {"LaunchSound", "/weapons/artillery_volley"},
                                        {"ImpactSound", "/impact/generic/explosion"},
                                        {"TipImage", scene({{"Unit", Point(1, 3)},
                                                            {"Enemy1", Point(1, 1)},
                                                            {"Enemy2", Point(3, 3)},
                                                            {"Target", Point(1, 1)},
                                                            {"Second_Click", Point(3, 3)}})}});
  area_hook(*double_art, [](World& w, Table&, Point p1) {
    return four_lines(w, "Ranged_TC_DoubleArt:GetTargetArea", p1, 2, kLineReach);
  });
  // The first click goes through the same function as the final effect, with a list of one tile,
  // so both follow the same rules for allies and direction.
  effect_hook(*double_art, [](World& w, Table& self, Point p1, Point p2) {
    return double_art_effect(w, self, p1, {p2}, "Ranged_TC_DoubleArt:GetSkillEffect");
  });
  second_area_hook(*double_art, [](World& w, Table&, Point p1, Point p2) { return double_art_second_area(w, p1, p2); });
  final_effect_hook(*double_art, [](World& w, Table& self, Point p1, Point p2, Point p3) {
    return double_art_effect(w, self, p1, {p2, p3}, "Ranged_TC_DoubleArt:GetFinalEffect");
  });
  // A friendly unit takes the place of the first enemy, to show that it is pushed but not damaged
  // once AllyDamage is off.
  const Value double_art_tip = scene({{"Unit", Point(1, 3)},
                                      {"Friendly", Point(1, 1)},
                                      {"Enemy", Point(3, 3)},
                                      {"Target", Point(1, 1)},
                                      {"Second_Click", Point(3, 3)}});
  derive_upgrades(w, "Ranged_TC_DoubleArt", {{"AllyDamage", false}, {"TipImage", double_art_tip}},
                  {{"Damage", 3}, {"Exploart", "ExploArt2"}},
                  {{"AllyDamage", false}, {"Damage", 3}, {"Exploart", "ExploArt2"}, {"TipImage", double_art_tip}});

  // Combo shell: every kill sets off the tiles around it.
  auto combo_tip = [](const char* enemy, bool buildings) {
    // Both scenes share the same enemies; the flag just adds buildings. Enemy, Enemy2 and Enemy1
    // on (2,1), (3,1) and (3,2) touch one another in that order, which gives the chain a path to
    // follow.
    if (!buildings)
      return scene({{"Unit", Point(2, 4)},
                    {"Enemy", Point(2, 1)},
                    {"Enemy1", Point(3, 2)},
                    {"Enemy2", Point(3, 1)},
                    {"Target", Point(2, 1)},
                    {"CustomEnemy", enemy}});
    // The three buildings fill the remaining neighbours of the target, (2,0), (1,1) and (2,2), so
    // a kill there reaches each of them and shows them being spared.
    return scene({{"Unit", Point(2, 4)},
                  {"Enemy", Point(2, 1)},
                  {"Enemy1", Point(3, 2)},
                  {"Enemy2", Point(3, 1)},
                  {"Target", Point(2, 1)},
                  {"Building1", Point(2, 0)},
                  {"Building2", Point(1, 1)},
                  {"Building3", Point(2, 2)},
                  {"CustomEnemy", enemy}});
  };
  TableRef combo = edition_weapon(w, "Ranged_KO_Combo", "LineArtillery", "Ranged",
                                  {{"Damage", 2},
                                   {"Exploart", "ExploArt1"},
                                   {"BuildingDamage", true},
                                   {"SelfDamage", 1},
                                   {"OnKill", "Ranged_KO_Combo_OnKill"},
                                   {"Explosion", ""},
                                   {"PowerCost", 0},
                                   {"UpgradeCost", list_of({2, 1})},
                                   {"LaunchSound", "/weapons/artillery_volley"},
                                   {"ImpactSound", "/impact/generic/explosion"},
                                   {"TipImage", combo_tip("Digger1", false)}});
  effect_hook(*combo, &combo_shell_effect);
  // The damage upgrade and the combined one use a different enemy type in their tips from the
  // base. The combined set joins 3 damage with spared buildings and needs both arguments of
  // combo_tip changed.
  derive_upgrades(
      w, "Ranged_KO_Combo", {{"Damage", 3}, {"Exploart", "ExploArt2"}, {"TipImage", combo_tip("Firefly1", false)}},
      {{"BuildingDamage", false}, {"TipImage", combo_tip("Digger1", true)}},
      {{"Damage", 3}, {"Exploart", "ExploArt2"}, {"BuildingDamage", false}, {"TipImage", combo_tip("Firefly1", true)}});
}

}  // namespace rules::vn_weapons
