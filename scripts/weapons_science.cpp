// `scripts/weapons_science`: the Science mech weapons, which move, shield,
// smoke, freeze, burn or coat units instead of hurting them. The two status
// beams keep the laser archetype's effect; the others build their own.
#include <climits>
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

// Each key names a field that an effect or area function reads from its weapon record. The names
// must match the strings in the field lists of load_weapons_science exactly.
const Key kClass("Class");
const Key kDamage("Damage");
const Key kPush("Push");
const Key kAcid("Acid");
const Key kShield("Shield");
const Key kFlip("Flip");
const Key kRange("Range");
const Key kShieldSelf("ShieldSelf");
const Key kShieldFriendly("ShieldFriendly");
const Key kSelfsmoke("Selfsmoke");
const Key kAllysmoke("Allysmoke");
const Key kWideArea("WideArea");
const Key kSelfShield("SelfShield");
const Key kIceVersion("IceVersion");
const Key kProjectileArt("ProjectileArt");
const Key kLaserArt("LaserArt");
const Key kLaunchSound("LaunchSound");

constexpr int kBoardSteps = 8;  // the longest straight walk on the board
// Shared by Gravwell and the area shield. Artillery calls here take a whole image name with
// suffix, while projectile calls take a bare stem such as effects/shot_pull.
const char* const kPullShell = "effects/shot_pull_U.png";

// Both helpers assume directions numbered 0 to 3 in clockwise order. The modulo wraps the sum, so
// direction 3 gives 5 % 4 = 1 as its opposite and 4 % 4 = 0 as its clockwise neighbour.
int opposite(int dir) { return (dir + 2) % 4; }
int clockwise(int dir) { return (dir + 1) % 4; }

// Options written as booleans or 0/1.
bool option(const Table& self, const Key& key) {
  // Numbers are compared with zero before truthiness is asked, so a field written as 0 and one
  // written as false both switch the option off.
  Value v = self.get(key.str());
  return v.is_number() ? v.number() != 0 : v.truthy();
}

// The user's tile and its four neighbours, on the board or not.
core::Ref<host::PointList> around_area(Point p1) {
  // No board is consulted, so next to an edge the list still holds five points. Repulse and
  // SmokeDefense share it as their target area, and their effects cover the same neighbours
  // whichever tile was picked.
  auto area = new_points();
  area->push_back(p1);
  for (int e = host::DIR_UP; e <= host::DIR_LEFT; ++e) area->push_back(p1 + dir_step(e));
  return area;
}

// ---- Pull, gravity well -----------------------------------------------------

Value pull_effect(World& w, Table& self, Point p1, Point p2) {
  // Finds where the shot stops, sends a projectile there that pushes back toward the user, then
  // adds a row of small bounces along the way. Without a board the stop cannot be found, so an
  // empty effect is returned.
  auto fx = new_effect();
  host::Board* board = board_for(w, "Science_Pullmech:GetSkillEffect");
  if (!board) return Value(fx);
  const int d = dir_between(p1, p2);
  const Point end = GetProjectileEnd(w, p1, p2);
  // The push runs against the shot: a shot in direction 0 pushes in direction 2, which moves the
  // unit one tile nearer.
  SpaceDamage hit = entry(end, field_int(self, kDamage), opposite(d));
  // The team on the end tile picks the status: a player unit can get the shield, an enemy the
  // acid. An empty tile or another team gets neither, whatever the fields say.
  const int team = board->GetPawnTeam(end);
  if (team == host::TEAM_PLAYER) hit.iShield = field_int(self, kShield);
  if (team == host::TEAM_ENEMY) hit.iAcid = field_int(self, kAcid);
  // NO_DELAY lets the bounces below play while the projectile is still in flight instead of after
  // it lands.
  fx->AddProjectile(hit, "effects/shot_pull", host::NO_DELAY);
  // The dip runs along the beam; bounded in case the end is not on the line.
  Point x = p1;
  // The end tile itself is not bounced. From (2,3) to an end at (2,0) the dip visits (2,3), (2,2)
  // and (2,1), 0.05 apart. If the walk misses the end, it stops after nine tiles, steps 0 to 8.
  for (int step = 0; step <= kBoardSteps && x != end; ++step, x += dir_step(d)) {
    fx->AddDelay(0.05);
    fx->AddBounce(x, -1);
  }
  return Value(fx);
}

// Lobs a shell straight at the chosen tile, so nothing in between matters and no board lookup is
// needed. The push and its air animation share one reversed direction and so cannot disagree.
Value gravwell_effect(Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const int back = opposite(dir_between(p1, p2));
  fx->AddBounce(p1, -2);
  fx->AddArtillery(entry(p2, field_int(self, kDamage), back, dir_anim("airpush_", back)), kPullShell);
  return Value(fx);
}

// ---- Repulse, swap ----------------------------------------------------------

Value repulse_effect(World& w, Table& self, Point p1) {
  // Adds one push entry per neighbour and a last entry for the user. A missing board costs just
  // the friendly shields, since the pushes need nothing but p1.
  auto fx = new_effect();
  host::Board* board = board_for(w, "Science_Repulse:GetSkillEffect");
  const bool shield_friendly = option(self, kShieldFriendly);
  fx->AddBounce(p1, -2);
  for (int e = host::DIR_UP; e <= host::DIR_LEFT; ++e) {
    const Point c = p1 + dir_step(e);
    SpaceDamage push = entry(c, 0, e, dir_anim("airpush_", e));
    // Buildings are tested apart from teams so that they share the friendly shield with player
    // units. The board pointer is checked first because this function goes on without one.
    if (shield_friendly && board && (board->IsBuilding(c) || board->GetPawnTeam(c) == host::TEAM_PLAYER))
      push.iShield = 1;
    fx->AddDamage(push);
    fx->AddBounce(c, -1);
  }
  // DIR_NONE keeps the user in place while its neighbours are pushed outward. The entry is added
  // even with ShieldSelf off, because it also carries the ExploRepulse1 animation.
  SpaceDamage self_entry = entry(p1, 0, host::DIR_NONE, "ExploRepulse1");
  if (option(self, kShieldSelf)) self_entry.iShield = 1;
  fx->AddDamage(self_entry);
  return Value(fx);
}

// Looks along the four straight lines up to Range tiles out. A tile that fails the test does not
// end its line, so a swap can reach past obstacles: with Range 2, the second tile is offered even
// if the first is refused.
core::Ref<host::PointList> swap_area(World& w, Table& self, Point p1) {
  auto area = new_points();
  host::Board* board = board_for(w, "Science_Swap:GetTargetArea");
  if (!board) return area;
  const int range = field_int(self, kRange);
  for (int e = host::DIR_UP; e <= host::DIR_LEFT; ++e)
    for (int r = 1; r <= range && r <= kBoardSteps; ++r) {
      const Point t = p1 + dir_step(e) * r;
      // The pawn is fetched once its presence is known, and the null result doubles as the mark
      // for a tile without a unit.
      const host::Unit* unit = board->IsPawnSpace(t) ? board->GetPawn(t) : nullptr;
      // There are two ways in: a unit that is not guarding can be swapped with, and a tile not
      // blocked for a flyer can be jumped to. A guarding unit fails the first test, so its tile
      // depends on the second.
      if ((unit && !unit->IsGuarding()) || !board->IsBlocked(t, host::PATH_FLYER)) area->push_back(t);
    }
  return area;
}

// Moves the user to p2 and, if a pawn stands there, moves that pawn back to p1. A missing board is
// treated like an empty tile and gives the single jump.
Value swap_effect(World& w, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Science_Swap:GetSkillEffect");
  if (board && board->IsPawnSpace(p2)) {
    // The first teleport has zero delay so that both moves start together. The wait belongs on the
    // second one, otherwise the two units would change places one after the other.
    fx->AddTeleport(p1, p2, 0);
    fx->AddTeleport(p2, p1, host::FULL_DELAY);
  } else {
    fx->AddTeleport(p1, p2, host::FULL_DELAY);
  }
  return Value(fx);
}

// ---- Acid shot, confusion shot ------------------------------------------------

Value acid_shot_effect(World& w, Table& self, Point p1, Point p2) {
  // Where the shot stops is worked out from the projectile path, so a nearer obstacle can take the
  // hit instead of p2. Push is a switch here: when on, the unit is pushed onward in the direction
  // of the shot.
  auto fx = new_effect();
  const int d = dir_between(p1, p2);
  SpaceDamage hit = entry(GetProjectileEnd(w, p1, p2, host::PATH_PROJECTILE), field_int(self, kDamage),
                          field_on(self, kPush) ? d : host::DIR_NONE, "ExploAcid1");
  // The acid goes on whatever is hit, with no team test, unlike the acid of the pull shot.
  hit.iAcid = field_int(self, kAcid);
  fx->AddProjectile(hit, field_text(self, kProjectileArt), host::NO_DELAY);
  return Value(fx);
}

Value confuse_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  SpaceDamage hit = entry(GetProjectileEnd(w, p1, p2, host::PATH_PROJECTILE), field_int(self, kDamage));
  // The flip is stored in the push field, where a direction would otherwise go, so one hit can
  // turn an attack around or push, but not both.
  if (field_on(self, kFlip)) hit.iPush = host::DIR_FLIP;
  fx->AddProjectile(hit, field_text(self, kProjectileArt), host::NO_DELAY);
  return Value(fx);
}

// The card preview: the demo Vek attacks the mech, then the shot turns its
// attack around.
Value confuse_tip_effect(Table& self, Point p2) {
  auto fx = new_effect();
  // The user's tile is written out to match the Unit position in the tip's scene.
  fx->piOrigin = Point(2, 3);
  SpaceDamage attack(0);
  // The script has the pawn at (2,1) fire its weapon 1 at (2,2), the tile between it and the mech
  // at (2,3). These points repeat the scene of Science_Confuse_Tip, so moving the demo enemy means
  // changing both places.
  attack.sScript = "Board:GetPawn(Point(2,1)):FireWeapon(Point(2,2),1)";
  attack.bHide = true;
  fx->AddDamage(attack);
  // An entry that does nothing but hold the sequence for 1.5, which gives the enemy's attack time
  // to be set up before the flip arrives.
  SpaceDamage pause(0);
  pause.fDelay = 1.5;
  pause.bHide = true;
  fx->AddDamage(pause);
  // The target is used as given, without a search for the projectile's end, because the scene has
  // nothing between the mech and the enemy. The Flip field is not read here.
  SpaceDamage flip = entry(p2, 0, host::DIR_FLIP, "ExploRepulse3");
  flip.bHide = true;
  fx->AddProjectile(flip, field_text(self, kProjectileArt), host::NO_DELAY);
  return Value(fx);
}

// ---- Smoke, shields -----------------------------------------------------------

Value smoke_defense_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Science_SmokeDefense:GetSkillEffect");
  // The chosen tile p2 serves just as the place for the launch sound; the smoke is laid around p1.
  fx->AddDamage(host::SoundEffect(p2, field_text(self, kLaunchSound)));
  const bool ally_smoke = option(self, kAllysmoke);
  for (int e = host::DIR_UP; e <= host::DIR_LEFT; ++e) {
    SpaceDamage cloud = entry(p1 + dir_step(e));
    const bool ally = board && board->GetPawnTeam(cloud.loc) == host::TEAM_PLAYER;
    // The condition groups as (ally_smoke || !ally). With Allysmoke off, a player neighbour gets
    // smoke 0 but its entry is still added. Without a board no tile counts as an ally, so the four
    // neighbours are smoked.
    cloud.iSmoke = ally_smoke || !ally ? host::EFFECT_CREATE : 0;
    fx->AddDamage(cloud);
  }
  // The user's tile has its own switch because the loop above covers neighbours alone, so
  // Allysmoke has no say over it.
  if (option(self, kSelfsmoke)) {
    SpaceDamage cloud = entry(p1);
    cloud.iSmoke = host::EFFECT_CREATE;
    fx->AddDamage(cloud);
  }
  return Value(fx);
}

// Shields the target and the tile behind it as seen from the user, or the target and its four
// neighbours with WideArea: two shells against five. One entry is reused, with its location
// changed for each shell.
Value shield_effect(Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const int d = dir_between(p1, p2);
  const bool wide = option(self, kWideArea);
  SpaceDamage shield = entry(p2);
  shield.iShield = 1;
  fx->AddArtillery(shield, kPullShell, host::NO_DELAY);
  // Set after the centre shell has been added, so that one arc is drawn and the extra shells land
  // without their own.
  shield.bHidePath = true;
  for (int e = host::DIR_UP; e <= host::DIR_LEFT; ++e) {
    shield.loc = p2 + dir_step(e);
    // The direction from user to target picks the single extra tile: for a user at (2,3) and a
    // target at (2,1) it is (2,0).
    if (wide || e == d) fx->AddArtillery(shield, kPullShell, host::NO_DELAY);
  }
  // The user's own shield is a plain entry on p1, not another shell.
  if (field_on(self, kSelfShield)) {
    SpaceDamage guard = entry(p1);
    guard.iShield = 1;
    fx->AddDamage(guard);
  }
  return Value(fx);
}

// The tiles within `wide` steps of p1 in the order of the shield's entries:
// for each direction its straight tiles outward, then the ones that turn
// clockwise. The user's tile is not among them.
std::vector<Point> local_shield_tiles(Point p1, int wide) {
  // Sizes 1, 2 and 3 give 4, 12 and 24 tiles. A value below 1 acts like 1, and a value above 3
  // acts like 3.
  std::vector<Point> tiles;
  for (int e = host::DIR_UP; e <= host::DIR_LEFT; ++e) {
    // Each direction owns its straight line and the quarter between it and the next direction
    // clockwise. The four quarters meet without overlapping, so no tile is listed twice and none
    // is shielded twice.
    const Point de = dir_step(e), df = dir_step(clockwise(e));
    tiles.push_back(p1 + de);
    if (wide > 1) {
      tiles.push_back(p1 + de * 2);
      tiles.push_back(p1 + de + df);
    }
    if (wide > 2) {
      // The third ring adds three tiles per direction, each three steps from the user: 3+0, 2+1
      // and 1+2.
      tiles.push_back(p1 + de * 3);
      tiles.push_back(p1 + de * 2 + df);
      tiles.push_back(p1 + de + df * 2);
    }
  }
  return tiles;
}

// Uses the same tile list as the effect, so what is highlighted is what gets covered. The user's
// tile is added here because the list leaves it out. At size 1 the result equals around_area.
core::Ref<host::PointList> local_shield_area(Table& self, Point p1) {
  auto area = new_points();
  area->push_back(p1);
  for (Point t : local_shield_tiles(p1, field_int(self, kWideArea))) area->push_back(t);
  return area;
}

// Gives one status, frozen or shield, to the surrounding tiles and then to the user. The target is
// not needed, since the covered tiles depend on p1 and WideArea alone.
Value local_shield_effect(Table& self, Point p1) {
  auto fx = new_effect();
  const int wide = field_int(self, kWideArea);
  SpaceDamage shield = entry(p1);
  if (field_on(self, kIceVersion)) {
    shield.iFrozen = host::EFFECT_CREATE;
    // The snow region is given as a corner and a size. At (4,4) with WideArea 2 the corner is
    // (2,2) and the size 5 by 5.
    const Point corner = p1 - Point(wide, wide);
    const Point size(3 + wide, 3 + wide);
    fx->AddScript("Board:SetWeather(5," + std::to_string(host::RAIN_SNOW) + "," + corner.GetString() + "," +
                  size.GetString() + ",2)");
  } else {
    shield.iShield = 1;
  }
  for (Point t : local_shield_tiles(p1, wide)) {
    shield.loc = t;
    fx->AddDamage(shield);
  }
  // The loop has moved the shared entry to the last neighbour, so it must be set back to p1.
  // Without this the last tile would be covered twice and the user left out.
  shield.loc = p1;
  fx->AddDamage(shield);
  return Value(fx);
}

// ---- Push beam ----------------------------------------------------------------

bool beam_passes(const host::Board& board, Point t) {
  // Validity is tested first so that terrain and buildings are not looked up off the board. Units
  // do not stop the beam, which is how it can push several in a row.
  return board.IsValid(t) && !board.IsTerrain(t, host::TERRAIN_MOUNTAIN) && !board.IsBuilding(t);
}

// Walks outward in each direction and stops at the first tile the beam cannot enter, leaving that
// tile out. With a mountain on the third step, the first two tiles can be chosen.
core::Ref<host::PointList> push_beam_area(World& w, Point p1) {
  auto area = new_points();
  host::Board* board = board_for(w, "Science_PushBeam:GetTargetArea");
  if (!board) return area;
  for (int e = host::DIR_UP; e <= host::DIR_LEFT; ++e)
    for (int k = 1; k <= kBoardSteps; ++k) {
      const Point t = p1 + dir_step(e) * k;
      if (!beam_passes(*board, t)) break;
      area->push_back(t);
    }
  return area;
}

// The target supplies just the direction; the beam runs on past it to the first obstacle or the
// edge, under the same rule that built the target area. The pushes are then added from the far end
// back to the user.
Value push_beam_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Science_PushBeam:GetSkillEffect");
  if (!board) return Value(fx);
  const int d = dir_between(p1, p2);
  std::vector<Point> passed;
  // After the loop this is the first tile not passed: an obstacle or a point off the board. If the
  // very first tile stops the beam, the passed list stays empty and just the projectile is added.
  Point end = p1 + dir_step(d);
  while (passed.size() < static_cast<size_t>(kBoardSteps) && beam_passes(*board, end)) {
    passed.push_back(end);
    end += dir_step(d);
  }
  fx->AddProjectile(entry(end), field_text(self, kLaserArt));
  // Far tiles go first so that a pushed unit clears its tile before the one behind it arrives.
  // With units on steps 1 and 2, the second moves to step 3 and then the first to step 2. In the
  // other order the first would run into the second.
  for (auto it = passed.rbegin(); it != passed.rend(); ++it) {
    // The pause is added just before occupied tiles, so empty stretches of the beam do not slow
    // the sequence.
    if (board->IsPawnSpace(*it)) fx->AddDelay(0.1);
    fx->AddDamage(entry(*it, 0, d));
  }
  return Value(fx);
}

// ---- Records ------------------------------------------------------------------

// A weapon of the family: Class "Science" and its own icon.
TableRef weapon(World& w, std::string_view name, std::string_view base, std::string_view icon, Fields fields) {
  // Class and Icon are written after the record is derived, so they replace any value that came
  // from the base or from the field list.
  TableRef rec = derive_skill(w, name, base, fields);
  rec->set(kClass, Value("Science"));
  rec->set(Key("Icon"), Value(icon));
  return rec;
}

}  // namespace

// Builds the records in a fixed order: a base weapon first, then its hooks, then the upgrades that
// refer to it by name. The upgraded records get changed fields and no hooks of their own, so a new
// option should be a field that the shared function reads.
void load_weapons_science(World& w) {
  const Value melee = standard_tip(w, "Melee");
  const Value ranged = standard_tip(w, "Ranged");
  const Value surrounded = standard_tip(w, "Surrounded");
  // Shared by the pull and the gravity well, since both draw an enemy toward the user along a
  // line.
  const Value pull_tip = scene({{"Unit", Point(2, 3)}, {"Enemy", Point(2, 0)}, {"Target", Point(2, 0)}});

  // Pull and gravity well: one tile toward the user.
  TableRef pull = weapon(w, "Science_Pullmech", "Skill", "weapons/science_pullmech.png",
                         {{"PowerCost", 0},
                          {"PathSize", INT_MAX},
                          {"Damage", 0},
                          {"Shield", 0},
                          {"Acid", 0},
                          {"Push", 1},
                          {"Range", RANGE_PROJECTILE},
                          {"ZoneTargeting", host::ZONE_DIR},
                          {"Upgrades", 0},
                          {"Limited", 0},
                          {"LaunchSound", "/weapons/enhanced_tractor"},
                          {"ImpactSound", "/impact/generic/tractor_beam"},
                          {"Explosion", ""},
                          {"TipImage", pull_tip}});
  // The hook passes on the table it receives instead of capturing this record, so the effect
  // function reads its options from that table. The other hooks that need options do the same.
  effect_hook(*pull, [](World& w, Table& self, Point p1, Point p2) { return pull_effect(w, self, p1, p2); });

  TableRef grav = weapon(w, "Science_Gravwell", "LineArtillery", "weapons/science_gravwell.png",
                         {{"PowerCost", 0},
                          {"Damage", 0},
                          {"Range", RANGE_ARTILLERY},
                          {"ZoneTargeting", host::ZONE_NONE},
                          {"Upgrades", 0},
                          {"Limited", 0},
                          {"LaunchSound", "/weapons/gravwell"},
                          {"ImpactSound", ""},
                          {"Explosion", ""},
                          {"TipImage", pull_tip}});
  // There is no area hook, so the choice of targets is left to the LineArtillery base;
  // Science_Shield below relies on it too.
  effect_hook(*grav, [](World&, Table& self, Point p1, Point p2) { return gravwell_effect(self, p1, p2); });

  // Repulse: pushes every neighbour away.
  TableRef repulse = weapon(w, "Science_Repulse", "Skill", "weapons/science_repulse.png",
                            {{"PowerCost", 0},
                             {"ShieldSelf", false},
                             {"ShieldFriendly", false},
                             {"PathSize", 1},
                             {"Damage", 0},
                             {"ZoneTargeting", host::ZONE_ALL},
                             {"Upgrades", 2},
                             {"UpgradeCost", list_of({1, 2})},
                             {"Limited", 0},
                             {"LaunchSound", "/weapons/science_repulse"},
                             {"Explosion", "ExploRepulse1"},
                             {"TipImage", surrounded}});
  area_hook(*repulse, [](World&, Table&, Point p1) { return around_area(p1); });
  effect_hook(*repulse, [](World& w, Table& self, Point p1, Point) { return repulse_effect(w, self, p1); });
  // The scene adds a friendly unit and a building beside the mech so that the friendly shield has
  // something to show. The basic upgrade with ShieldSelf alone keeps the old picture.
  const Value repulse_tip = scene({{"Unit", Point(2, 2)},
                                   {"Target", Point(2, 1)},
                                   {"Enemy", Point(2, 3)},
                                   {"Friendly", Point(3, 2)},
                                   {"Building", Point(2, 1)}});
  // The three field lists are the first upgrade, the second, and both together. The last must
  // repeat the settings of the other two, as it is written out in full here.
  derive_upgrades(w, "Science_Repulse", {{"ShieldSelf", true}},
                  {{"ShieldFriendly", true}, {"TipImage", repulse_tip}},
                  {{"ShieldFriendly", true}, {"ShieldSelf", true}, {"TipImage", repulse_tip}});

  // Swap: trade places with a unit or jump to a free tile.
  TableRef swap = weapon(w, "Science_Swap", "Skill", "weapons/science_swap.png",
                         {{"PowerCost", 0},
                          {"Range", 1},
                          {"Damage", 0},
                          {"ZoneTargeting", host::ZONE_NONE},
                          {"Upgrades", 2},
                          {"UpgradeCost", list_of({1, 2})},
                          {"Limited", 0},
                          {"LaunchSound", "/weapons/swap"},
                          {"TipImage", melee}});
  area_hook(*swap, [](World& w, Table& self, Point p1) { return swap_area(w, self, p1); });
  effect_hook(*swap, [](World& w, Table&, Point p1, Point p2) { return swap_effect(w, p1, p2); });
  // The base range is 1. The upgrades add 1 and 2, so the combined record has 1 + 1 + 2 = 4. The
  // scenes grow with them, placing the enemy 3 and 4 tiles away for the longer ranges.
  derive_upgrades(
      w, "Science_Swap", {{"Range", 2}, {"TipImage", ranged}},
      {{"Range", 3}, {"TipImage", scene({{"Unit", Point(2, 4)}, {"Enemy", Point(2, 1)}, {"Target", Point(2, 1)}})}},
      {{"Range", 4}, {"TipImage", scene({{"Unit", Point(2, 4)}, {"Enemy", Point(2, 0)}, {"Target", Point(2, 0)}})}});

  // Shots on the tank archetype; upgrade costs without upgrade slots.
  TableRef acid = weapon(w, "Science_AcidShot", "TankDefault", "weapons/mission_tankacid.png",
                         {{"PowerCost", 0},
                          {"Damage", 0},
                          {"Push", 1},
                          {"Acid", 1},
                          {"ProjectileArt", "effects/shot_tankacid"},
                          {"Range", RANGE_PROJECTILE},
                          {"ZoneTargeting", host::ZONE_DIR},
                          {"Upgrades", 0},
                          {"UpgradeCost", list_of({1, 2})},
                          {"Limited", 0},
                          {"LaunchSound", "/weapons/acid_shot"},
                          {"ImpactSound", "/impact/generic/acid_canister"},
                          {"Explosion", ""},
                          {"TipImage", ranged}});
  effect_hook(*acid, [](World& w, Table& self, Point p1, Point p2) { return acid_shot_effect(w, self, p1, p2); });

  TableRef confuse = weapon(w, "Science_Confuse", "TankDefault", "weapons/science_confuse.png",
                            {{"PowerCost", 0},
                             {"Damage", 0},
                             {"Flip", 1},
                             {"ProjectileArt", "effects/shot_confuse"},
                             {"Range", RANGE_PROJECTILE},
                             {"CustomTipImage", "Science_Confuse_Tip"},
                             {"ZoneTargeting", host::ZONE_DIR},
                             {"Upgrades", 0},
                             {"UpgradeCost", list_of({1, 2})},
                             {"Limited", 0},
                             {"LaunchSound", "/weapons/enhanced_tractor"},
                             {"ImpactSound", "/impact/generic/tractor_beam"},
                             {"Explosion", "ExploRepulse3"}});
  effect_hook(*confuse, [](World& w, Table& self, Point p1, Point p2) { return confuse_effect(w, self, p1, p2); });
  // The name must equal the CustomTipImage string of the weapon above, which is the link between
  // the two. Deriving from the weapon lets the preview use the same ProjectileArt.
  TableRef confuse_tip = derive_skill(w, "Science_Confuse_Tip", confuse,
                                      {{"TipImage", scene({{"Unit", Point(2, 3)},
                                                           {"Enemy", Point(2, 1)},
                                                           {"Target", Point(2, 1)},
                                                           {"CustomEnemy", "Firefly2"},
                                                           {"Length", 4}})}});
  // Replacing the effect on this record alone keeps the scripted enemy attack out of the real
  // weapon.
  effect_hook(*confuse_tip, [](World&, Table& self, Point, Point p2) { return confuse_tip_effect(self, p2); });

  // Defensive smoke around the user.
  TableRef smoke = weapon(w, "Science_SmokeDefense", "Skill", "weapons/science_smokedefense.png",
                          {{"PowerCost", 0},
                           {"Selfsmoke", true},
                           {"Allysmoke", true},
                           {"Smoke", 1},
                           {"ZoneTargeting", host::ZONE_ALL},
                           {"Upgrades", 2},
                           {"UpgradeCost", list_of({1, 1})},
                           {"Limited", 1},
                           {"LaunchSound", "/weapons/defensive_smoke"},
                           {"TipImage", surrounded}});
  area_hook(*smoke, [](World&, Table&, Point p1) { return around_area(p1); });
  effect_hook(*smoke,
              [](World& w, Table& self, Point p1, Point p2) { return smoke_defense_effect(w, self, p1, p2); });
  const Value smoke_tip = scene({{"Unit", Point(2, 2)},
                                 {"Target", Point(2, 1)},
                                 {"Enemy", Point(2, 3)},
                                 {"Enemy2", Point(3, 2)},
                                 {"Friendly", Point(2, 1)}});
  // The first upgrade turns off both ally and self smoke. In its scene the enemies at (2,3) and
  // (3,2) are smoked, while the friend at (2,1) and the mech at (2,2) stay clear. The second
  // upgrade adds a use, and the combined list repeats both changes.
  derive_upgrades(w, "Science_SmokeDefense", {{"Allysmoke", false}, {"Selfsmoke", false}, {"TipImage", smoke_tip}},
                  {{"Limited", 2}},
                  {{"Allysmoke", false}, {"Selfsmoke", false}, {"Limited", 2}, {"TipImage", smoke_tip}});

  // Area shield: a shell on the target and the tile beyond (or all four).
  TableRef shield = weapon(w, "Science_Shield", "LineArtillery", "weapons/science_shield.png",
                           {{"PowerCost", 0},
                            {"WideArea", false},
                            {"SelfShield", 0},
                            {"Shield", 1},
                            {"Cost", "high"},
                            {"ZoneTargeting", host::ZONE_NONE},
                            {"Upgrades", 2},
                            {"UpgradeCost", list_of({2, 2})},
                            {"Limited", 2},
                            {"LaunchSound", "/weapons/area_shield"},
                            {"ImpactSound", ""},
                            {"Explosion", ""},
                            {"TipImage", scene({{"Unit", Point(2, 3)},
                                                {"Building", Point(2, 1)},
                                                {"Friendly", Point(2, 0)},
                                                {"Target", Point(2, 1)}})}});
  effect_hook(*shield, [](World&, Table& self, Point p1, Point p2) { return shield_effect(self, p1, p2); });
  // WideArea raises the count from two shielded tiles to five. The first upgrade changes just the
  // uses, from 2 to 3.
  derive_upgrades(w, "Science_Shield", {{"Limited", 3}}, {{"WideArea", true}}, {{"Limited", 3}, {"WideArea", true}});

  // Status beams on the laser archetype, and the push beam; one upgrade each.
  const Value beam_tip = scene({{"Unit", Point(2, 4)},
                                {"Enemy", Point(2, 2)},
                                {"Friendly", Point(2, 1)},
                                {"Mountain", Point(2, 0)},
                                {"Target", Point(2, 2)}});
  // No hook is set and the returned record is dropped: targeting and effect come from
  // LaserDefault, steered by fields such as Fire and LaserArt.
  weapon(w, "Science_FireBeam", "LaserDefault", "weapons/science_firebeam.png",
         {{"PowerCost", 0},
          {"Damage", 0},
          {"MinDamage", 0},
          {"Fire", 1},
          {"FriendlyDamage", true},
          {"LaserArt", "effects/laser_fire"},
          {"ZoneTargeting", host::ZONE_DIR},
          {"Upgrades", 1},
          {"UpgradeCost", list_of({1})},
          {"Limited", 1},
          {"LaunchSound", "/weapons/fire_beam"},
          {"Explosion", ""},
          {"TipImage", beam_tip}});
  // With a single upgrade there is no second or combined record to make, so the _A record is
  // derived directly.
  derive_skill(w, "Science_FireBeam_A", "Science_FireBeam", {{"Limited", 2}});

  // Built like the fire beam, with Freeze in place of Fire. It costs 1 power to equip and 2 to
  // upgrade, where the fire beam costs 0 and 1.
  weapon(w, "Science_FreezeBeam", "LaserDefault", "weapons/science_freezebeam.png",
         {{"PowerCost", 1},
          {"Damage", 0},
          {"MinDamage", 0},
          {"Freeze", 1},
          {"FriendlyDamage", true},
          {"LaserArt", "effects/laser_freeze"},
          {"UpgradeList", list_of({"+1 Use"})},
          {"ZoneTargeting", host::ZONE_DIR},
          {"Upgrades", 1},
          {"UpgradeCost", list_of({2})},
          {"Limited", 1},
          {"LaunchSound", "/weapons/freeze_beam"},
          {"Explosion", ""},
          {"TipImage", beam_tip}});
  derive_skill(w, "Science_FreezeBeam_A", "Science_FreezeBeam", {{"Limited", 2}});

  TableRef push_beam = weapon(w, "Science_PushBeam", "Skill", "weapons/science_pushbeam.png",
                              {{"PowerCost", 0},
                               {"LaserArt", "effects/laser_push"},
                               {"Damage", 0},
                               {"MinDamage", 0},
                               {"ZoneTargeting", host::ZONE_DIR},
                               {"Upgrades", 1},
                               {"UpgradeCost", list_of({1})},
                               {"Limited", 1},
                               {"LaunchSound", "/weapons/push_beam"},
                               {"TipImage", beam_tip}});
  // This beam replaces both target area and effect, since it derives from plain Skill and not from
  // the laser archetype.
  area_hook(*push_beam, [](World& w, Table&, Point p1) { return push_beam_area(w, p1); });
  effect_hook(*push_beam,
              [](World& w, Table& self, Point p1, Point p2) { return push_beam_effect(w, self, p1, p2); });
  // The upgrade sets Limited to 0, the value the pull and repulse weapons carry, instead of adding
  // a second use as the two status beams do.
  derive_skill(w, "Science_PushBeam_A", "Science_PushBeam", {{"Limited", 0}});

  // Local shield: the user and the tiles around it; the ice version freezes.
  TableRef local = weapon(w, "Science_LocalShield", "Skill", "weapons/science_localshield.png",
                          {{"PowerCost", 0},
                           {"WideArea", 1},
                           {"IceVersion", 0},
                           {"PathSize", 1},
                           {"Push", 1},
                           {"Range", 1},
                           {"UpgradeList", list_of({"+1 Size", "+1 Use"})},
                           {"ZoneTargeting", host::ZONE_ALL},
                           {"Upgrades", 2},
                           {"UpgradeCost", list_of({1, 1})},
                           {"Limited", 1},
                           {"LaunchSound", "/weapons/localized_burst"},
                           {"Explosion", ""},
                           {"TipImage", scene({{"Unit", Point(2, 2)},
                                               {"Target", Point(2, 1)},
                                               {"Friendly", Point(2, 3)},
                                               {"Friendly2", Point(3, 2)},
                                               {"Building", Point(2, 1)}})}});
  // The area depends on WideArea, so the highlighted tiles grow with the size upgrade without
  // another hook.
  area_hook(*local, [](World&, Table& self, Point p1) { return local_shield_area(self, p1); });
  effect_hook(*local, [](World&, Table& self, Point p1, Point) { return local_shield_effect(self, p1); });
  // Friendly2 at (4,2) and Building1 at (1,1) are both two steps from the mech at (2,2), so they
  // are covered at WideArea 2 and not at 1, which is what this picture has to show.
  const Value local_tip = scene({{"Unit", Point(2, 2)},
                                 {"Target", Point(2, 1)},
                                 {"Friendly", Point(2, 3)},
                                 {"Friendly2", Point(4, 2)},
                                 {"Building", Point(2, 1)},
                                 {"Building1", Point(1, 1)},
                                 {"Enemy", Point(1, 2)}});
  derive_upgrades(w, "Science_LocalShield", {{"WideArea", 2}, {"TipImage", local_tip}}, {{"Limited", 2}},
                  {{"WideArea", 2}, {"Limited", 2}, {"TipImage", local_tip}});
}

}  // namespace rules
