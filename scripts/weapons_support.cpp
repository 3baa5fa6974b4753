// `scripts/weapons_support`: equipment that fits any mech. The boosters, the
// smoke run and the blizzard keep their archetype's hooks and differ in data;
// the others act around the user or over the whole board. Missions derive
// their own missile strikes from `Support_Missiles`, so its hooks read every
// field they may set.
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

// Field names shared by the hooks and by `weapon`. The last one is different: it names a hook,
// which `missile_effect` calls through the record.
const Key kClass("Class");
const Key kRarity("Rarity");
const Key kIcon("Icon");
const Key kDamage("Damage");
const Key kInnerAnimation("InnerAnimation");
const Key kFriendlyFire("FriendlyFire");
const Key kFire("Fire");
const Key kAcid("Acid");
const Key kSmoke("Smoke");
const Key kShield("Shield");
const Key kIce("Ice");
const Key kUpShot("UpShot");
const Key kFireSound("FireSound");
const Key kGetTargetArea("GetTargetArea");

constexpr int kLines = 8;  // the wind walks eight lines of eight tiles
// Kept positive here and negated where it is used, since healing is written as negative damage.
constexpr int kHeal = 10;
const char* const kExplosion = "/impact/generic/explosion";
const char* const kAirstrike = "/weapons/airstrike";
const char* const kDrone = "units/mission/drone_1.png";

// Status flags that missions may write as booleans or as 0/1.
int flag(const Table& self, const Key& key) {
  // A number counts by its value, so 0 gives 0 whatever `truthy` makes of it; anything else, such
  // as false, goes by truthiness. The result is exactly 0 or 1, ready for the integer status
  // fields of a damage entry.
  Value v = self.get(key.str());
  return (v.is_number() ? v.number() != 0 : v.truthy()) ? 1 : 0;
}

// ---- Refrigerate, self-destruct ---------------------------------------------

Value refrigerate_effect(Point p1, Point p2) {
  // Freezes the target and sets fire to the tile on the opposite side of the user. Neither entry
  // is given any damage.
  auto fx = new_effect();
  SpaceDamage cold = entry(p2);
  cold.iFrozen = 1;
  fx->AddDamage(cold);
  // The exhaust vents behind the user, even off the board.
  SpaceDamage heat = entry(p1 - dir_step(dir_between(p1, p2)));
  // Subtracting the step towards the target gives the tile behind: for a user at (2, 3) aiming at
  // (2, 2), the fire goes to (2, 4).
  heat.iFire = 1;
  fx->AddDamage(heat);
  return Value(fx);
}

// The user's tile followed by its four neighbours, the same five tiles that `destruct_effect`
// strikes. Keep the two in step, or the marked area will differ from the blast.
core::Ref<host::PointList> around_area(Point p1) {
  auto area = new_points();
  area->push_back(p1);
  for (int d = host::DIR_UP; d <= host::DIR_LEFT; ++d) area->push_back(p1 + dir_step(d));
  return area;
}

// Takes no target, because whichever tile of the area is picked, the result is the same. The
// user's tile is struck first, then the ring around it.
Value destruct_effect(Point p1) {
  auto fx = new_effect();
  fx->AddDamage(entry(p1, host::DAMAGE_DEATH));
  fx->AddBounce(p1, 3);
  for (int d = host::DIR_UP; d <= host::DIR_LEFT; ++d) {
    // DIR_NONE means the blast does not push; `d` serves only to place the entry and pick the
    // matching animation.
    SpaceDamage blast = entry(p1 + dir_step(d), host::DAMAGE_DEATH, host::DIR_NONE, dir_anim("exploout2_", d));
    blast.sSound = kExplosion;
    fx->AddDamage(blast);
    fx->AddBounce(blast.loc, 2);
  }
  return Value(fx);
}

// ---- Air support ------------------------------------------------------------

Value force_effect(Table& self, Point p2) {
  // Strikes the target, then pushes its four neighbours outwards. Damage and the central animation
  // are read from `self`, so a derived record can change them without a new hook.
  auto fx = new_effect();
  fx->AddSound(kAirstrike);
  fx->AddAirstrike(p2, "units/mission/bomber_1.png");
  SpaceDamage hit = entry(p2, field_int(self, kDamage), host::DIR_NONE, field_text(self, kInnerAnimation));
  hit.sSound = "/impact/generic/explosion_large";
  fx->AddDamage(hit);
  fx->AddBounce(p2, 2);
  // Each neighbour takes no damage and is pushed along the direction that led to it, away from the
  // centre. With the target at (2, 2), a unit at (3, 2) is pushed towards (4, 2).
  for (int d = host::DIR_UP; d <= host::DIR_LEFT; ++d)
    fx->AddDamage(entry(p2 + dir_step(d), 0, d, dir_anim("airpush_", d)));
  return Value(fx);
}

// Lays smoke on a cross of five tiles, the centre first, without damage or push.
Value smoke_drop_effect(Point p2) {
  auto fx = new_effect();
  fx->AddSound(kAirstrike);
  fx->AddAirstrike(p2, kDrone);
  SpaceDamage cloud = entry(p2);
  cloud.iSmoke = 1;
  fx->AddDamage(cloud);
  for (int d = host::DIR_UP; d <= host::DIR_LEFT; ++d) {
    // One entry is reused and only its place changes, so a setting made before the loop holds for
    // all five tiles.
    cloud.loc = p2 + dir_step(d);
    fx->AddDamage(cloud);
  }
  return Value(fx);
}

// Board tiles by columns, then rows, that `take` keeps.
template <class Take>
core::Ref<host::PointList> scan_board(const host::Board& board, Take take) {
  // Calls `take` once per tile in a fixed order: (0, 0), (0, 1) and so on down a column before the
  // next one starts. Callers may therefore keep state between calls, as `repair_area` does, and
  // the order decides which tile of a large unit counts as its first.
  auto area = new_points();
  const Point size = board.GetSize();
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y)
      if (take(Point(x, y))) area->push_back(Point(x, y));
  return area;
}

// Finds the tiles of the player's units. `repair_effect` uses this list as well, so a change to
// the filter alters both what is marked and what is healed.
core::Ref<host::PointList> repair_area(World& w) {
  host::Board* board = board_for(w, "Support_Repair:GetTargetArea");
  if (!board) return new_points();
  // A unit on several tiles is healed once, at its first tile.
  std::vector<int> taken;
  return scan_board(*board, [&](Point p) {
    if (board->GetPawnTeam(p) != host::TEAM_PLAYER) return false;
    const host::Unit* unit = board->GetPawn(p);
    // The unit is needed for its id below, so a tile that yields no unit is passed over before
    // anything is read from it.
    if (!unit) return false;
    for (int id : taken)
      if (id == unit->GetId()) return false;
    // The id is recorded only once the tile is accepted. For a unit on (2, 2) and (3, 2), the scan
    // reaches (2, 2) first and keeps it; at (3, 2) the id is already known and the tile is
    // dropped.
    taken.push_back(unit->GetId());
    return true;
  });
}

// Ignores the chosen tile and scans the board afresh, so every player unit found at that moment is
// healed. Without a board the area is empty, and so is the effect.
Value repair_effect(World& w) {
  auto fx = new_effect();
  const auto area = repair_area(w);
  for (Point p : area->points()) {
    fx->AddSound(kAirstrike);
    fx->AddAirstrike(p, kDrone);
    // Damage of -10, which heals.
    fx->AddDamage(entry(p, -kHeal));
  }
  return Value(fx);
}

// These three tiles are those of the damaged units in the `Support_Repair_Tooltip` scene. Move a
// unit there and its tile must be changed here too.
Value repair_tip_effect() {
  auto fx = new_effect();
  for (Point p : {Point(2, 3), Point(1, 1), Point(2, 1)}) {
    SpaceDamage heal = entry(p, -kHeal);
    // The preview clears fire from the tiles as well as healing the units.
    heal.iFire = host::EFFECT_REMOVE;
    fx->AddDamage(heal);
  }
  return Value(fx);
}

// Enemy tiles are targets in any case. With `FriendlyFire` set, other occupied tiles join them,
// apart from the user's.
core::Ref<host::PointList> missile_area(World& w, const Table& self, Point p1) {
  host::Board* board = board_for(w, "Support_Missiles:GetTargetArea");
  if (!board) return new_points();
  const bool friendly_fire = field_true(self, kFriendlyFire);
  return scan_board(*board, [&](Point p) {
    if (board->GetPawnTeam(p) == host::TEAM_ENEMY) return true;
    // The test against `p1` spares the user from its own volley. Unlike `repair_area`, this keeps
    // no list of units already seen, so one standing on two tiles can be hit on both.
    return friendly_fire && p != p1 && board->IsPawnSpace(p);
  });
}

// Fires at every tile in the target area, not just the one picked, with one shell set up from the
// record's fields.
Value missile_effect(World& w, Table& self, Point p1) {
  auto fx = new_effect();
  std::vector<Point> targets;
  // Asks the running record for its area instead of calling `missile_area` directly. A strike
  // derived from this one can then replace `GetTargetArea`, and the missiles will follow its
  // choice.
  host::points_of(w, call_hook(w, self, kGetTargetArea, {Value(p1)}), targets, "Support_Missiles:GetSkillEffect");
  // The position (0, 0) is only a placeholder: the loop sets the real one before each shot.
  SpaceDamage shell = entry(Point(0, 0), field_int(self, kDamage), host::DIR_NONE, "ExploAir1");
  // The five status fields go through `flag`, so a record may hold true or 1 with the same result.
  shell.iFrozen = flag(self, kIce);
  shell.iAcid = flag(self, kAcid);
  shell.iFire = flag(self, kFire);
  shell.iSmoke = flag(self, kSmoke);
  shell.iShield = flag(self, kShield);
  shell.bHidePath = true;
  const std::string sound = field_text(self, kFireSound), image = field_text(self, kUpShot);
  for (Point p : targets) {
    // Added inside the loop, so the sound is repeated for each missile; with no targets there is
    // neither sound nor shot.
    fx->AddSound(sound);
    shell.loc = p;
    fx->AddArtillery(shell, image, 0.1);
  }
  return Value(fx);
}

// ---- Wind ---------------------------------------------------------------------

// Four blocks of four: west, east, north, south.
const Point kWindTiles[16] = {{1, 3}, {1, 4}, {2, 3}, {2, 4}, {5, 3}, {5, 4}, {6, 3}, {6, 4},
                              {3, 1}, {3, 2}, {4, 1}, {4, 2}, {3, 5}, {3, 6}, {4, 5}, {4, 6}};

// All sixteen tiles can be picked; which block a tile belongs to matters only in `wind_zone` and
// `wind_direction`.
core::Ref<host::PointList> wind_area() {
  auto area = new_points();
  for (Point p : kWindTiles) area->push_back(p);
  return area;
}

// Returns the whole block containing the tile, so that pointing at one tile marks all four. A tile
// outside the table gives an empty zone.
core::Ref<host::PointList> wind_zone(Point tile) {
  auto zone = new_points();
  for (int i = 0; i < 16; ++i)
    if (kWindTiles[i] == tile) {
      // Integer division rounds down to the start of the block. Tile (6, 3) has index 6, and 6 / 4
      // * 4 is 4, so entries 4 to 7 are returned. This needs the table to stay in groups of four.
      const int block = i / 4 * 4;
      for (int k = block; k < block + 4; ++k) zone->push_back(kWindTiles[k]);
      break;
    }
  return zone;
}

// Works from coordinates, not from the table, so the two must be changed together. Columns are
// tested before rows: (4, 5) passes both column tests and gives down, while (1, 1), though in no
// block, gives left. A central tile such as (3, 3) gives DIR_NONE.
int wind_direction(Point p2) {
  if (p2.x == 1 || p2.x == 2) return host::DIR_LEFT;
  if (p2.x == 5 || p2.x == 6) return host::DIR_RIGHT;
  if (p2.y == 1 || p2.y == 2) return host::DIR_UP;
  if (p2.y == 5 || p2.y == 6) return host::DIR_DOWN;
  return host::DIR_NONE;
}

// Pushes every unit on the board one way, wherever it stands; the target only selects the
// direction.
Value wind_effect(World& w, Point p2) {
  auto fx = new_effect();
  const int dir = wind_direction(p2);
  // Without a direction there is nothing to push, so the tile is logged and an empty effect
  // returned.
  if (dir == host::DIR_NONE) {
    log_text(w, "Support_Wind:GetSkillEffect: " + p2.GetString() + " is in no block of the wind");
    return Value(fx);
  }
  host::Board* board = board_for(w, "Support_Wind:GetSkillEffect");
  const std::string emitter = dir_anim("Emitter_Wind_", dir);
  fx->AddEmitter(Point(3, 3), emitter);
  fx->AddEmitter(Point(4, 4), emitter);
  // The emitters are already in the effect here, so without a board the wind is still shown but
  // moves nobody.
  if (!board) return Value(fx);
  // Each line from its downwind end, so a unit is pushed before the one behind it.
  const bool rows = dir == host::DIR_LEFT || dir == host::DIR_RIGHT;
  // Right and down lead towards higher coordinates, so their downwind end is index 7; for left and
  // up it is index 0.
  const bool from_far_end = dir == host::DIR_RIGHT || dir == host::DIR_DOWN;
  for (int line = 0; line < kLines; ++line)
    for (int k = 0; k < kLines; ++k) {
      // For a wind to the right this runs 7, 6, 5 and so on. Of two units at (5, 2) and (6, 2),
      // the one at (6, 2) is pushed first and leaves its tile free for the other; in the opposite
      // order they would collide.
      const int along = from_far_end ? kLines - 1 - k : k;
      // A line is a row when the wind blows left or right, and a column when it blows up or down.
      const Point p = rows ? Point(along, line) : Point(line, along);
      // Empty tiles are skipped before the delay is added, so the length of the gust depends on
      // the number of occupied tiles, not on all 64.
      if (!board->IsPawnSpace(p)) continue;
      fx->AddDamage(entry(p, 0, dir));
      fx->AddDelay(0.2);
    }
  return Value(fx);
}

// ---- Records --------------------------------------------------------------------

// A weapon of the family: no class, rarity 1, its own icon and its upgrade slots.
TableRef weapon(World& w, std::string_view name, std::string_view base, std::string_view icon, Fields fields) {
  // The three common fields are set after the derivation, so they win over the same keys in
  // `fields` or in the base. Give the icon as an argument, not in the list.
  TableRef rec = derive_skill(w, name, base, fields);
  rec->set(kClass, Value(""));
  rec->set(kRarity, Value(1));
  rec->set(kIcon, Value(icon));
  return rec;
}

}  // namespace

// Order matters within each family: a weapon is registered before the upgrades that are derived
// from it. The hooks sit on the base record, and the upgrades here change only data.
void load_weapons_support(World& w) {
  // Adds no hook: the leap, its push and its landing come from Leap_Attack, driven by these
  // fields.
  weapon(w, "Support_Boosters", "Leap_Attack", "weapons/brute_boosters.png",
         {{"PowerCost", 0},
          {"Limited", 0},
          {"Upgrades", 0},
          {"Cost", "med"},
          {"LaunchSound", "/weapons/boosters"},
          {"Range", 7},
          {"Push", 1},
          {"SelfDamage", 0},
          {"ImpactSound", "/impact/generic/mech"},
          {"TipImage",
           scene({{"Unit", Point(2, 4)}, {"Enemy", Point(2, 1)}, {"Enemy2", Point(3, 2)}, {"Target", Point(2, 2)}})}});

  // The jet run with smoke instead of bombs.
  weapon(w, "Support_Smoke", "Brute_Jetmech", "weapons/support_smoke.png",
         {{"PowerCost", 0},
          {"Limited", 0},
          {"Upgrades", 2},
          {"UpgradeCost", list_of({1, 1})},
          {"UpgradeList", list_of({"+1 Range", "+1 Range"})},
          {"Cost", "low"},
          {"LaunchSound", "/weapons/bomb_strafe"},
          {"MinMove", 2},
          {"Range", 2},
          {"Damage", 0},
          {"Smoke", 1},
          {"AttackAnimation", ""},
          {"BombSound", kExplosion},
          {"TipImage", scene({{"Unit", Point(2, 3)}, {"Target", Point(2, 1)}, {"Enemy", Point(2, 2)}})}});
  // Three tiles from the user to the target, to match a range of 3. Both single upgrades share the
  // scene because they grant the same thing.
  const Value smoke_far = scene(
      {{"Unit", Point(2, 3)}, {"Target", Point(2, 0)}, {"Enemy", Point(2, 2)}, {"Enemy2", Point(2, 1)}});
  // The two single upgrades come first, then both together. The values are totals, not increments:
  // the base range of 2 becomes 3 with either and 4 with both, and the last scene covers four
  // tiles, from (2, 4) to (2, 0).
  derive_upgrades(w, "Support_Smoke", {{"Range", 3}, {"TipImage", smoke_far}}, {{"Range", 3}, {"TipImage", smoke_far}},
                  {{"Range", 4},
                   {"TipImage", scene({{"Unit", Point(2, 4)},
                                       {"Target", Point(2, 0)},
                                       {"Enemy", Point(2, 2)},
                                       {"Enemy2", Point(2, 1)},
                                       {"Enemy3", Point(2, 3)}})}});

  TableRef cold = weapon(w, "Support_Refrigerate", "Skill", "weapons/support_refrigerate.png",
                         {{"PowerCost", 0},
                          {"Limited", 1},
                          {"Upgrades", 1},
                          {"UpgradeCost", list_of({1})},
                          {"Cost", "med"},
                          {"LaunchSound", "/weapons/refrigerate"},
                          {"PathSize", 1},
                          {"Damage", 0},
                          {"Explosion", ""},
                          {"Range", 1},
                          {"TipImage", standard_tip(w, "Melee")}});
  // Only the effect is replaced; the target area is still that of Skill, with the path size set
  // above.
  effect_hook(*cold, [](World&, Table&, Point p1, Point p2) { return refrigerate_effect(p1, p2); });
  derive_skill(w, "Support_Refrigerate_A", cold, {{"Limited", 2}});

  // `destruct_effect` uses the lethal damage constant directly and never reads `Damage` from here,
  // so a change to this field must be made there as well.
  TableRef destruct = weapon(w, "Support_Destruct", "Skill", "weapons/support_destruct.png",
                             {{"PowerCost", 0},
                              {"Limited", 1},
                              {"Upgrades", 0},
                              {"Cost", "med"},
                              {"LaunchSound", ""},
                              {"Damage", host::DAMAGE_DEATH},
                              {"Explosion", "explo_fire1"},
                              {"ZoneTargeting", host::ZONE_ALL},
                              {"PathSize", 1},
                              {"Range", 1},
                              {"TipImage", standard_tip(w, "Surrounded")}});
  area_hook(*destruct, [](World&, Table&, Point p1) { return around_area(p1); });
  effect_hook(*destruct, [](World&, Table&, Point p1, Point) { return destruct_effect(p1); });

  // Air support anywhere on the board.
  TableRef force = weapon(w, "Support_Force", "Grenade_Base", "weapons/structure_force.png",
                          {{"PowerCost", 0},
                           {"Limited", 1},
                           {"Upgrades", 0},
                           {"Cost", "med"},
                           {"LaunchSound", "/weapons/bomber_run"},
                           {"Damage", 1},
                           {"DamageInner", 1},
                           {"InnerAnimation", "ExploArt2"},
                           {"TipImage", scene({{"Unit", Point(5, 3)},
                                               {"Enemy", Point(2, 2)},
                                               {"Enemy2", Point(3, 2)},
                                               {"Target", Point(2, 2)}})}});
  // Needs `self` for the damage and animation, but not the user's tile: the strike looks the same
  // from wherever it is called.
  effect_hook(*force, [](World&, Table& self, Point, Point p2) { return force_effect(self, p2); });

  TableRef smoke_drop = weapon(w, "Support_SmokeDrop", "Grenade_Base", "weapons/support_smokedrop.png",
                               {{"PowerCost", 0},
                                {"Limited", 1},
                                {"Upgrades", 0},
                                {"Cost", "med"},
                                {"LaunchSound", "/weapons/bomber_run"},
                                {"Explosion", ""},
                                {"InnerAnimation", "explo_fire1"},
                                {"TipImage", standard_tip(w, "RangedAoe")}});
  // Gets no `self`, so a derived record cannot alter the five tiles or the smoke through its
  // fields.
  effect_hook(*smoke_drop, [](World&, Table&, Point, Point p2) { return smoke_drop_effect(p2); });

  // `CustomTipImage` refers by name to the tooltip record registered just below, so the two
  // strings must stay equal.
  TableRef repair = weapon(w, "Support_Repair", "Skill", "weapons/support_repair.png",
                           {{"PowerCost", 0},
                            {"Limited", 1},
                            {"Upgrades", 0},
                            {"Cost", "med"},
                            {"ZoneTargeting", host::ZONE_ALL},
                            {"CustomTipImage", "Support_Repair_Tooltip"}});
  area_hook(*repair, [](World& w, Table&, Point) { return repair_area(w); });
  effect_hook(*repair, [](World& w, Table&, Point, Point) { return repair_effect(w); });
  // Has its own effect with fixed tiles, so the preview does not depend on what `repair_area`
  // finds. The target is the user's own tile, (2, 3).
  TableRef repair_tip = derive_skill(w, "Support_Repair_Tooltip", "SelfTarget",
                                     {{"TipImage", scene({{"Unit_Damaged", Point(2, 3)},
                                                          {"Target", Point(2, 3)},
                                                          {"Friendly_Damaged", Point(1, 1)},
                                                          {"Friendly2_Damaged", Point(2, 1)},
                                                          {"Length", 5}})}});
  effect_hook(*repair_tip, [](World&, Table&, Point, Point) { return repair_tip_effect(); });

  // Each status starts out false, so a derived strike sets only those it wants. The scene's five
  // enemies are all hit, although the target is just one of them.
  TableRef missiles = weapon(w, "Support_Missiles", "Skill", "weapons/support_missiles.png",
                             {{"PowerCost", 1},
                              {"Limited", 1},
                              {"Upgrades", 1},
                              {"UpgradeCost", list_of({2})},
                              {"UpgradeList", list_of({"+1 Damage"})},
                              {"Cost", "med"},
                              {"Damage", 1},
                              {"Fire", false},
                              {"Acid", false},
                              {"Smoke", false},
                              {"Shield", false},
                              {"Ice", false},
                              {"FriendlyFire", false},
                              {"ZoneTargeting", host::ZONE_ALL},
                              {"UpShot", "effects/shotup_missileswarm.png"},
                              {"FireSound", "/weapons/artillery_volley"},
                              {"ImpactSound", kExplosion},
                              {"TipImage", scene({{"Unit", Point(2, 2)},
                                                  {"Enemy", Point(1, 2)},
                                                  {"Enemy2", Point(4, 2)},
                                                  {"Enemy3", Point(3, 3)},
                                                  {"Enemy4", Point(3, 1)},
                                                  {"Enemy5", Point(0, 1)},
                                                  {"Target", Point(1, 2)}})}});
  area_hook(*missiles, [](World& w, Table& self, Point p1) { return missile_area(w, self, p1); });
  effect_hook(*missiles, [](World& w, Table& self, Point p1, Point) { return missile_effect(w, self, p1); });
  // Damage alone changes. The inherited hooks read it from the running record, so each missile
  // then deals 2.
  derive_skill(w, "Support_Missiles_A", missiles, {{"Damage", 2}});

  // ZONE_CUSTOM goes with the `GetTargetZone` hook below, which supplies the block to mark for the
  // tile pointed at.
  TableRef wind = weapon(w, "Support_Wind", "Skill", "weapons/support_wind.png",
                         {{"PowerCost", 0},
                          {"Limited", 1},
                          {"Upgrades", 1},
                          {"UpgradeCost", list_of({1})},
                          {"Cost", "med"},
                          {"LaunchSound", "/weapons/wind"},
                          {"Damage", 0},
                          {"PathSize", 1},
                          {"ZoneTargeting", host::ZONE_CUSTOM},
                          {"UpShot", "effects/shotup_swarm.png"},
                          {"TipImage", scene({{"Unit", Point(2, 3)},
                                              {"Enemy", Point(2, 1)},
                                              {"Enemy2", Point(3, 2)},
                                              {"Enemy3", Point(0, 2)},
                                              {"Mountain", Point(3, 1)},
                                              {"Friendly", Point(1, 2)},
                                              {"Target", Point(3, 2)}})}});
  area_hook(*wind, [](World&, Table&, Point) { return wind_area(); });
  def_hook(*wind, "GetTargetZone", [](World&, Table&, Point, Point tile) { return wind_zone(tile); });
  effect_hook(*wind, [](World& w, Table&, Point, Point p2) { return wind_effect(w, p2); });
  // Only `Limited` differs, going from 1 to 0; the blocks and the push are those of the base.
  derive_skill(w, "Support_Wind_A", wind, {{"Limited", 0}});

  // The local shield's ice form: freezes the diamond around the user.
  weapon(w, "Support_Blizzard", "Science_LocalShield", "weapons/support_blizzard.png",
         {{"PowerCost", 1},
          {"Limited", 1},
          {"Upgrades", 2},
          {"UpgradeCost", list_of({1, 2})},
          {"UpgradeList", list_of({"+1 Size", "+1 Size"})},
          {"Cost", "med"},
          {"LaunchSound", "/weapons/blizzard"},
          {"IceVersion", 1},
          {"WideArea", 1},
          {"Damage", 0},
          {"PathSize", 1},
          {"Explosion", ""},
          {"ZoneTargeting", host::ZONE_ALL},
          {"Push", 1},
          {"Range", 1}});
  // For a size of 2, around the user at (2, 2). Friendly2 at (4, 2) and Building1 at (1, 1) are
  // both two steps away, at the edge of the diamond.
  const Value blizzard_tip = scene({{"Unit", Point(2, 2)},
                                    {"Target", Point(2, 1)},
                                    {"Friendly", Point(2, 3)},
                                    {"Friendly2", Point(4, 2)},
                                    {"Building", Point(2, 1)},
                                    {"Building1", Point(1, 1)},
                                    {"Enemy", Point(1, 2)}});
  // Adds two buildings at three steps, (0, 1) and (4, 3), which only the size of 3 takes in.
  const Value blizzard_widest = scene({{"Unit", Point(2, 2)},
                                       {"Target", Point(2, 1)},
                                       {"Friendly", Point(2, 3)},
                                       {"Friendly2", Point(4, 2)},
                                       {"Building", Point(2, 1)},
                                       {"Building1", Point(1, 1)},
                                       {"Enemy", Point(1, 2)},
                                       {"Building2", Point(0, 1)},
                                       {"Building3", Point(4, 3)}});
  // The sizes are totals again: 1 in the base, 2 with either upgrade and 3 with both.
  derive_upgrades(w, "Support_Blizzard", {{"WideArea", 2}, {"TipImage", blizzard_tip}},
                  {{"WideArea", 2}, {"TipImage", blizzard_tip}}, {{"WideArea", 3}, {"TipImage", blizzard_widest}});
}

}  // namespace rules
