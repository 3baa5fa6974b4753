// The edition's support weapons: the confusion pulse, the grid defense, the
// water drill, the building strike, the bombing run and the grid charger.
#include <string>

#include "scripts/varnel/vn_weapons/edition.h"

namespace rules::vn_weapons {

namespace {

using host::SpaceDamage;

// Field names looked up on a weapon's record through field_int, field_text and field_true. Each
// spelling has to match the one in the tables built by load_support, since the two are tied
// together by the string alone. The last key differs: it names a function fetched from another
// weapon's record.
const Key kDamage("Damage");
const Key kWideArea("WideArea");
const Key kShield("Shield");
const Key kExplosion("Explosion");
const Key kUpShot("UpShot");
const Key kExploart("Exploart");
const Key kBuildingDamage("BuildingDamage");
const Key kAirstrikeSound("AirstrikeSound");
const Key kExplosionSound("ExplosionSound");
const Key kKOSound("KOSound");
const Key kGetTargetArea("GetTargetArea");

// Shared by grid defense and the building strike, so changing this image alters the shell of both
// weapons.
const char* const kGridShell = "effects/shotup_grid.png";

// Every tile on which a building still stands, in scan order.
Value buildings_area(World& w, std::string_view who) {
  // The list starts empty and stays so when board_for gives no board, so callers get a valid point
  // list in either case. The who text is only handed to board_for and has no effect on which tiles
  // are chosen.
  auto out = new_points();
  host::Board* board = board_for(w, who);
  if (board) scan_board(*board, [&](Point t) {
      if (board->IsBuilding(t)) out->push_back(t);
    });
  return Value(out);
}

// Second-click area of the two-click weapons, taken around the tile of the first click rather than
// around the unit. Without a board it yields an empty list.
Value neighbours_area(World& w, std::string_view who, Point p) {
  host::Board* board = board_for(w, who);
  return Value(board ? neighbours_on_board(*board, p) : new_points());
}

// ---- Confusion pulse ---------------------------------------------------------------

// The shield pulse's area, through its record, without the tiles off the board.
Value confuse_area(World& w, Table& self, Point p1) {
  auto out = new_points();
  host::Board* board = board_for(w, "Support_Confuse:GetTargetArea");
  // Looked up on each call instead of being kept, so the area comes from whatever the global holds
  // at that moment. If the record or the board is absent, no tile can be targeted.
  Table* pulse = w.global_table("Science_LocalShield");
  if (!board || !pulse) return Value(out);
  // The borrowed function receives this weapon's table as its self, so the fields it reads there
  // are those of the confusion pulse or its variant, not those of the shield pulse.
  const Value area = w.call(pulse->get(kGetTargetArea.str()), {Value(&self), Value(p1)});
  // A result that is not a point list is treated as no tiles at all. Otherwise the order of the
  // returned tiles is kept and just those off the board are dropped.
  if (const auto* tiles = area.as<host::PointList>())
    for (Point t : tiles->points())
      if (board->IsValid(t)) out->push_back(t);
  return Value(out);
}

// The pulse is centred on the unit at p1. The target is left unnamed because the clicked tile
// makes no difference to the outcome.
Value confuse_effect(World&, Table& self, Point p1, Point) {
  auto fx = new_effect();
  // Exactly 2 selects the wide pattern; any other value falls back to the four adjacent tiles. The
  // base record holds 1, and the upgrades that widen the pulse set 2.
  const bool wide = field_int(self, kWideArea) == 2;
  // A zero-damage entry with no direction, there to play the central blast before the ring of
  // flips starts.
  fx->AddDamage(entry(p1, 0, host::DIR_NONE, "ExploRepulse3"));
  fx->AddDelay(0.2);
  // Each flip is preceded by its own short delay, so the tiles turn one after another. The narrow
  // pulse adds up to 0.2 + 4 * 0.02 = 0.28 of delay, the wide one to 0.2 + 12 * 0.02 = 0.44.
  auto flip = [&](Point t) {
    fx->AddDelay(0.02);
    fx->AddDamage(entry(t, 0, host::DIR_FLIP, "ExploRepulseSmall2"));
  };
  // Relies on the four directions being consecutive values from DIR_UP to DIR_LEFT, with the last
  // one included. The other direction loops here depend on the same order.
  for (int i = host::DIR_UP; i <= host::DIR_LEFT; ++i) {
    flip(p1 + dir_step(i));
    // The wide pulse adds two tiles per direction: the one two steps out, and the corner between
    // this direction and the next. That makes 4 + 4 + 4 = 12 tiles, with no tile visited twice, so
    // no attack is flipped a second time.
    if (wide) {
      flip(p1 + dir_step(i) * 2);
      flip(p1 + dir_step(i) + dir_step(turn(i, 1)));
    }
  }
  fx->AddBurst(p1, wide ? "Emitter_Confuse2" : "Emitter_Confuse1", host::DIR_NONE);
  return Value(fx);
}

// ---- Grid defense ---------------------------------------------------------------------

Value grid_defense_effect(World&, Table& self, Point, Point p2) {
  auto fx = new_effect();
  // The building itself takes zero damage and no push; the shell merely carries the animation and,
  // for the upgrade, the shield.
  SpaceDamage landing = entry(p2, 0, host::DIR_NONE, field_text(self, kExplosion));
  // The shield has to be set before the entry is handed to AddArtillery, as it travels with the
  // shell.
  if (field_true(self, kShield)) landing.iShield = 1;
  fx->AddArtillery(landing, kGridShell);
  // Each neighbour is pushed along the same direction that leads to it from p2, hence away from
  // the building. With the building at (2,1), a unit at (3,1) is pushed towards (4,1) and one at
  // (1,1) towards (0,1).
  for (int i = host::DIR_UP; i <= host::DIR_LEFT; ++i)
    fx->AddDamage(entry(p2 + dir_step(i), 0, i, dir_anim("airpush_", i)));
  return Value(fx);
}

// ---- Water drill ------------------------------------------------------------------------

Value waterdrill_area(World& w, Table&, Point) {
  auto out = new_points();
  host::Board* board = board_for(w, "Support_Waterdrill:GetTargetArea");
  // The scan covers the whole board, and the unit's position plays no part: any water tile is a
  // target however far away it lies.
  if (board) scan_board(*board, [&](Point t) {
      if (board->GetTerrain(t) == host::TERRAIN_WATER) out->push_back(t);
    });
  return Value(out);
}

Value waterdrill_effect(World& w, Table& self, Point, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Support_Waterdrill:GetSkillEffect");
  // Both the flooded terrain and the choice of neighbours are read from the board, so without one
  // the effect stays empty.
  if (!board) return Value(fx);
  // Read before the drill: what the tile holds is what floods out.
  SpaceDamage flood = entry(p2, 0, host::DIR_NONE, "Splash");
  // Lava spreads as lava; everything else floods as water, including a target that is neither.
  flood.iTerrain = board->IsTerrain(p2, host::TERRAIN_LAVA) ? host::TERRAIN_LAVA : host::TERRAIN_WATER;
  // Acid in the source tile is passed on to the flooded neighbours. Otherwise the entry's acid
  // field is left untouched.
  if (board->IsAcid(p2)) flood.iAcid = host::EFFECT_CREATE;
  SpaceDamage drill = entry(p2, 0, host::DIR_NONE, "explodrill");
  // The target tile loses its liquid and becomes a hole, which is why the flood entry had to be
  // filled from the board first.
  drill.iTerrain = host::TERRAIN_HOLE;
  // The full delay holds back the flooding below until the drill has landed.
  fx->AddArtillery(drill, field_text(self, kUpShot), host::FULL_DELAY);
  for (int i = host::DIR_UP; i <= host::DIR_LEFT; ++i) {
    const Point n = p2 + dir_step(i);
    // Cracking decides whether a neighbour floods. One flood entry serves all four directions with
    // just its location moved, so the terrain and acid taken from p2 reach each crackable
    // neighbour unchanged.
    if (board->IsCrackable(n)) {
      flood.loc = n;
      fx->AddDamage(flood);
      fx->AddDamage(mark(n, "combat/icons/icon_water.png"));
    } else {
      // A neighbour that cannot crack gets the crossed-out counterpart of the water icon and keeps
      // its terrain, so the preview shows where the flood stops.
      fx->AddDamage(mark(n, "combat/icons/icon_water_off.png"));
    }
  }
  return Value(fx);
}

// ---- Building strike -----------------------------------------------------------------------

Value grid_attack_final(World& w, Table& self, Point, Point p2, Point p3) {
  auto fx = new_effect();
  // The direction runs from the building at p2 to the neighbour at p3; the unit's own tile is
  // ignored. If the two clicks give no direction, the effect is returned empty before anything is
  // added.
  const auto e = attack_dir(w, "Support_TC_GridAtk:GetFinalEffect", p2, p3);
  if (!e) return Value(fx);
  // The shell lands on the building with zero damage. The real hit is the separate entry on p3.
  fx->AddArtillery(SpaceDamage(p2, 0), kGridShell);
  // The same direction serves twice: it pushes the victim away from the building, and it completes
  // the animation name that starts with the Exploart prefix.
  fx->AddDamage(entry(p3, field_int(self, kDamage), *e, dir_anim(field_text(self, kExploart), *e)));
  return Value(fx);
}

// ---- Bombing run ------------------------------------------------------------------------------

Value bombline_area(World& w, Table&, Point) {
  auto out = new_points();
  host::Board* board = board_for(w, "Support_TC_Bombline:GetTargetArea");
  // No filter at all: every scanned tile may be the first click, since any tile lies on some row
  // and some column.
  if (board) scan_board(*board, [&](Point t) { out->push_back(t); });
  return Value(out);
}

Value bombline_final(World& w, Table& self, Point, Point p2, Point p3) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Support_TC_Bombline:GetFinalEffect");
  const auto e = attack_dir(w, "Support_TC_Bombline:GetFinalEffect", p2, p3);
  // Both guards come before the first sound, so a failed call leaves an effect with nothing in it.
  if (!board || !e) return Value(fx);
  fx->AddSound(field_text(self, kAirstrikeSound));
  // The second click only picks the axis. From (2,1), clicking (3,1) or (1,1) gives the same run
  // along row 1, starting at (0,1) and stepping right; clicking (2,0) or (2,2) gives column 2,
  // starting at (2,0) and stepping down.
  const bool column = *e == host::DIR_UP || *e == host::DIR_DOWN;
  const Point start = column ? Point(p2.x, 0) : Point(0, p2.y);
  const Point step = column ? host::VEC_DOWN : host::VEC_RIGHT;
  const char* const plane = "units/mission/bomber_1.png";
  // The plane's call must agree with the axis chosen above, or it would fly across the line of
  // explosions instead of along it.
  if (column) {
    fx->AddReverseAirstrike(start, plane);
  } else {
    fx->AddAirstrike(start, plane);
  }
  const int damage = field_int(self, kDamage);
  // True means buildings are bombed like any other tile; false makes the loop spare them.
  const bool buildings = field_true(self, kBuildingDamage);
  const std::string boom = field_text(self, kExplosionSound);
  Point t = start;
  // Eight steps cover indices 0 to 7, a full side of the board, so the clicked tile is hit in its
  // turn rather than first. The count is fixed here and does not follow the board's size.
  for (int k = 0; k < 8; ++k, t += step) {
    fx->AddSound(boom);
    if (!buildings && board->IsBuilding(t)) {
      fx->AddDamage(entry(t, host::DAMAGE_ZERO, host::DIR_NONE, "ExploRepulseSmall"));
    } else {
      fx->AddDamage(SpaceDamage(t, damage));
    }
    // The pause sits inside the loop so that the blasts follow the plane tile by tile: 8 * 0.15 =
    // 1.2 of delay for the whole run.
    fx->AddDelay(0.15);
    fx->AddBounce(t, 3);
  }
  return Value(fx);
}

// ---- Grid charger --------------------------------------------------------------------------------

Value grid_charger_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Support_KO_GridCharger:GetSkillEffect");
  // The direction itself is not used; attack_dir serves as a check that p1 and p2 form a usable
  // attack.
  if (!board || !attack_dir(w, "Support_KO_GridCharger:GetSkillEffect", p1, p2)) return Value(fx);
  SpaceDamage hit(p2, field_int(self, kDamage));
  // The prediction is made on the finished hit, damage included, and stored in it before it is
  // queued. The same flag then decides whether the grid gain follows.
  hit.bKO_Effect = predicts_kill(w, hit);
  fx->AddDamage(hit);
  // Without a predicted kill, the effect ends with the plain damage: no sound, no grid gain and no
  // bursts.
  if (!hit.bKO_Effect) return Value(fx);
  fx->AddSound(field_text(self, kKOSound));
  // The grid gains only when this plays, never while the effect is built.
  fx->AddScript("Game:ModifyPowerGrid(SERIOUSLY_JUST_ONE)");
  // Purely visual: each standing building gets a heal burst, 0.05 after the one before, in scan
  // order. The number of buildings does not change how much the grid gains.
  scan_board(*board, [&](Point t) {
    if (!board->IsBuilding(t)) return;
    fx->AddDelay(0.05);
    fx->AddBurst(t, "Emitter_Burst_Heal", host::DIR_NONE);
  });
  return Value(fx);
}

}  // namespace

// Each weapon is set up in the same order: record, hooks, then variants if it has them. The hooks
// are plain functions or lambdas without captures, so whatever differs between variants has to
// reach them through the self table.
void load_support(World& w) {
  // Confusion pulse: the shield pulse's area, queued attacks turned around.
  const Value confuse_tip_a = scene({{"Unit", Point(2, 2)},
                                     {"Target", Point(2, 1)},
                                     {"Enemy1", Point(2, 3)},
                                     {"Enemy2", Point(3, 2)},
                                     {"Enemy3", Point(4, 2)},
                                     {"Enemy4", Point(2, 1)},
                                     {"Enemy5", Point(1, 1)},
                                     {"Building1", Point(1, 2)},
                                     {"Building2", Point(4, 1)},
                                     {"Queued1", Point(2, 2)},
                                     {"Queued2", Point(2, 2)},
                                     {"Queued3", Point(4, 1)},
                                     {"Queued4", Point(2, 2)},
                                     {"Queued5", Point(1, 2)},
                                     {"CustomEnemy", "Firefly2"}});
  TableRef confuse = edition_weapon(w, "Support_Confuse", "Science_LocalShield", "",
                                    {{"WideArea", 1},
                                     {"PathSize", 1},
                                     {"Damage", 0},
                                     {"PowerCost", 0},
                                     {"UpgradeCost", list_of({1, 1})},
                                     {"Explosion", ""},
                                     {"LaunchSound", "/weapons/confusion"},
                                     {"TipImage", scene({{"Unit", Point(2, 2)},
                                                         {"Target", Point(2, 1)},
                                                         {"Enemy1", Point(2, 3)},
                                                         {"Enemy2", Point(3, 2)},
                                                         {"Enemy3", Point(2, 1)},
                                                         {"Queued1", Point(2, 2)},
                                                         {"Queued2", Point(2, 2)},
                                                         {"Queued3", Point(2, 2)},
                                                         {"CustomEnemy", "Firefly2"}})}});
  // Both hooks replace behaviour on a record based on the shield pulse, but the area hook still
  // calls back into that pulse's own function for its tiles.
  area_hook(*confuse, &confuse_area);
  effect_hook(*confuse, &confuse_effect);
  // The three field sets are the first upgrade, the second, and both together, so the last must
  // repeat the fields of the other two. The wide tip places enemies two steps out and on a corner,
  // such as (4,2) and (1,1), which the base pulse would miss.
  derive_upgrades(w, "Support_Confuse", {{"WideArea", 2}, {"TipImage", confuse_tip_a}}, {{"Limited", 2}},
                  {{"WideArea", 2}, {"Limited", 2}, {"TipImage", confuse_tip_a}});

  // Grid defense: a shell onto any building; one upgrade.
  TableRef defense = edition_weapon(w, "Support_GridDefense", "Skill", "",
                                    {{"Shield", false},
                                     {"Damage", 0},
                                     {"PowerCost", 0},
                                     {"UpgradeCost", list_of({1})},
                                     {"Explosion", "ExploRepulse3"},
                                     {"LaunchSound", "/weapons/grid_defense"},
                                     {"ImpactSound", "/impact/generic/grid_trigger"},
                                     {"TipImage", scene({{"Unit", Point(2, 3)},
                                                         {"Building", Point(2, 1)},
                                                         {"Enemy1", Point(1, 1)},
                                                         {"Enemy2", Point(3, 1)},
                                                         {"Target", Point(2, 1)}})}},
                                    1);
  // The lambda exists to supply the name that the shared buildings_area expects besides the usual
  // hook arguments.
  area_hook(*defense, [](World& w, Table&, Point) { return buildings_area(w, "Support_GridDefense:GetTargetArea"); });
  effect_hook(*defense, &grid_defense_effect);
  // One field is all that changes: grid_defense_effect reads Shield from self, so the variant
  // needs no effect of its own.
  derive_skill(w, "Support_GridDefense_A", defense, {{"Shield", true}});

  // Water drill: the grenade's record, its own area and effect; one upgrade.
  TableRef drill = edition_weapon(w, "Support_Waterdrill", "Grenade_Base", "",
                                  {{"Limited", 1},
                                   {"Damage", 0},
                                   {"PowerCost", 1},
                                   {"UpgradeCost", list_of({1})},
                                   {"UpShot", "effects/shotup_waterdrill.png"},
                                   {"Explosion", ""},
                                   {"LaunchSound", "/weapons/fireball"},
                                   {"ImpactSound", "/impact/generic/flood_drill_attack"},
                                   {"TipImage", scene({{"Unit", Point(2, 3)},
                                                       {"Target", Point(2, 1)},
                                                       {"Water", Point(2, 1)},
                                                       {"Enemy", Point(3, 1)},
                                                       {"Length", 6}})}},
                                  1);
  area_hook(*drill, &waterdrill_area);
  effect_hook(*drill, &waterdrill_effect);
  // The upgrade changes the number of uses and nothing about the drill's effect, as
  // waterdrill_effect does not read Limited.
  derive_skill(w, "Support_Waterdrill_A", drill, {{"Limited", 2}});

  // Building strike: a building hits one of its neighbours.
  TableRef grid_atk = edition_weapon(w, "Support_TC_GridAtk", "Skill", "",
                                     {{"TwoClick", true},
                                      {"Damage", 1},
                                      {"Exploart", "explopush1_"},
                                      {"PowerCost", 0},
                                      {"UpgradeCost", list_of({1, 1})},
                                      {"Explosion", "ExploRepulse3"},
                                      {"LaunchSound", "/weapons/grid_defense"},
                                      {"ImpactSound", "/impact/generic/grid_attack"},
                                      {"TipImage", scene({{"Unit", Point(2, 3)},
                                                          {"Building", Point(2, 1)},
                                                          {"Enemy1", Point(3, 1)},
                                                          {"Target", Point(2, 1)},
                                                          {"Second_Click", Point(3, 1)}})}});
  area_hook(*grid_atk, [](World& w, Table&, Point) { return buildings_area(w, "Support_TC_GridAtk:GetTargetArea"); });
  effect_hook(*grid_atk, [](World&, Table&, Point p1, Point) {
    auto fx = new_effect();
    fx->AddDamage(SpaceDamage(p1, 0));
    return fx;
  });
  second_area_hook(*grid_atk, [](World& w, Table&, Point, Point p2) {
    return neighbours_area(w, "Support_TC_GridAtk:GetSecondTargetArea", p2);
  });
  final_effect_hook(*grid_atk, &grid_attack_final);
  // Damage goes from 1 to 2 with either upgrade and to 3 with both. Exploart moves to the second
  // prefix in all three sets, so it has to be repeated in each.
  derive_upgrades(w, "Support_TC_GridAtk", {{"Damage", 2}, {"Exploart", "explopush2_"}},
                  {{"Damage", 2}, {"Exploart", "explopush2_"}}, {{"Damage", 3}, {"Exploart", "explopush2_"}});

  // Bombing run: a whole row or column through the first tile.
  TableRef bombline = edition_weapon(w, "Support_TC_Bombline", "Skill", "",
                                     {{"TwoClick", true},
                                      {"Damage", 2},
                                      {"BuildingDamage", true},
                                      {"Limited", 1},
                                      {"PowerCost", 0},
                                      {"UpgradeCost", list_of({1, 1})},
                                      {"Explosion", "ExploArt2"},
                                      {"AirstrikeSound", "/weapons/airstrike"},
                                      {"ExplosionSound", "/impact/generic/explosion"},
                                      {"TipImage", scene({{"Unit", Point(2, 3)},
                                                          {"Enemy", Point(4, 1)},
                                                          {"Enemy1", Point(3, 1)},
                                                          {"Enemy2", Point(2, 1)},
                                                          {"Enemy3", Point(1, 1)},
                                                          {"Enemy4", Point(0, 1)},
                                                          {"Target", Point(2, 1)},
                                                          {"Second_Click", Point(3, 1)}})}});
  area_hook(*bombline, &bombline_area);
  // The first click just marks the chosen tile with zero damage. The bombing itself is built by
  // the final effect hook once the second tile is known.
  effect_hook(*bombline, [](World&, Table&, Point, Point p2) {
    auto fx = new_effect();
    fx->AddDamage(SpaceDamage(p2, 0));
    return fx;
  });
  second_area_hook(*bombline, [](World& w, Table&, Point, Point p2) {
    return neighbours_area(w, "Support_TC_Bombline:GetSecondTargetArea", p2);
  });
  final_effect_hook(*bombline, &bombline_final);
  const Value bombline_tip_b = scene({{"Unit", Point(2, 3)},
                                      {"Enemy", Point(4, 1)},
                                      {"Enemy1", Point(3, 1)},
                                      {"Building1", Point(2, 1)},
                                      {"Enemy2", Point(1, 1)},
                                      {"Building2", Point(0, 1)},
                                      {"Target", Point(2, 1)},
                                      {"Second_Click", Point(3, 1)}});
  // Turning BuildingDamage off comes with its own tip scene: the run along row 1 spares the
  // buildings at (2,1) and (0,1) and deals 2 to the enemies at (4,1), (3,1) and (1,1).
  derive_upgrades(w, "Support_TC_Bombline", {{"Limited", 2}}, {{"BuildingDamage", false}, {"TipImage", bombline_tip_b}},
                  {{"Limited", 2}, {"BuildingDamage", false}, {"TipImage", bombline_tip_b}});

  // Grid charger: Skill's area of the four neighbours; no variants.
  TableRef charger = edition_weapon(w, "Support_KO_GridCharger", "Skill", "",
                                    {{"PathSize", 1},
                                     {"Damage", 1},
                                     {"Range", 1},
                                     {"Limited", 1},
                                     {"PowerCost", 1},
                                     {"OnKill", "Support_KO_GridCharger_OnKill"},
                                     {"KOSound", "/impact/generic/grid_charge"},
                                     {"Explosion", "LightningBolt_Animated2"},
                                     {"LaunchSound", "/weapons/phase_shot"},
                                     {"TipImage", scene({{"Unit", Point(2, 2)},
                                                         {"Enemy", Point(2, 1)},
                                                         {"Target", Point(2, 1)},
                                                         {"CustomEnemy", "Leaper1"},
                                                         {"Building1", Point(1, 3)},
                                                         {"Building2", Point(3, 1)}})}},
                                    0);
  // This is the charger's sole hook, so a change to Skill's own area function would also change
  // where the charger can aim.
  effect_hook(*charger, &grid_charger_effect);
}

}  // namespace rules::vn_weapons
