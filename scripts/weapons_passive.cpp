// `scripts/weapons_passive`: the passive equipment. A passive is never
// fired: the host applies the standing effect its `Passive` id names. The
// records give the id, the card and a tooltip demo played on fixed tiles.
#include <cctype>
#include <string>
#include <string_view>

#include "scripts/global/skill.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

using host::SpaceDamage;

namespace {

// Registers the passive equipment records and builds the effects their tooltips play.
// load_weapons_passive first derives the common base, then passes each base item through
// passive(), which adds the icon path. Items with a moving tooltip get a GetSkillEffect hook
// through demo(). Those hooks ignore the two points they are given, because the tiles are fixed
// constants that must agree with the TipImage scene of the same record. Move a unit in a scene and
// the matching demo has to move with it.
const Key kIcon("Icon");
const Key kDamage("Damage");
const Key kHeal("Heal");
const Key kGetSkillEffect("GetSkillEffect");

// "Passive_MassRepair" -> "weapons/passives/passive_massrepair.png".
std::string passive_icon(std::string_view name) {
  // Only a leading prefix is cut. substr clamps its length, so a name shorter than the prefix
  // compares unequal and is kept whole instead of throwing.
  constexpr std::string_view kPrefix = "Passive_";
  if (name.substr(0, kPrefix.size()) == kPrefix) name.remove_prefix(kPrefix.size());
  std::string icon = "weapons/passives/passive_";
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char may hold.
  for (char c : name) icon += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return icon + ".png";
}

// The icon is set after the record is derived, so it wins over an Icon given in fields.
// "PassiveSkill" has to be registered before the first call. The returned reference lets the
// caller attach a demo or derive an upgrade from the record.
TableRef passive(World& w, std::string_view name, Fields fields) {
  TableRef rec = derive_skill(w, name, "PassiveSkill", fields);
  rec->set(kIcon, Value(passive_icon(name)));
  return rec;
}

// Accepts any callable with the hook's parameters: the world, the record the hook runs on, and two
// values the demos leave unnamed.
template <class F>
void demo(Table& rec, F f) {
  def_hook(rec, kGetSkillEffect, std::move(f));
}

// Returned by value, so a caller can go on to change the entry, as crit_defense_demo does when it
// adds a shield.
SpaceDamage hidden(Point tile, int damage) {
  SpaceDamage d(tile, damage);
  d.bHide = true;
  return d;
}

// A pause, then a hidden hit of 5 on the demo mech.
Value decay_demo() {
  // Shared by Passive_Medical and Passive_FastDecay. Both scenes put their unit on (2,2), and a
  // new scene using this demo must do the same.
  auto fx = new_effect();
  fx->AddDelay(1);
  fx->AddDamage(hidden(Point(2, 2), 5));
  return Value(fx);
}

// The amounts of the first two hits are fixed for the show; only the last one comes from the
// record. Negative damage repairs, so Heal 1 becomes -1 and Heal 2 becomes -2.
Value leech_demo(Table& self) {
  auto fx = new_effect();
  // One hidden entry serves the whole demo: the Vek strikes the mech, is
  // shot dead, and the mech drinks the kill.
  SpaceDamage d = hidden(Point(2, 3), 2);
  fx->AddMelee(Point(3, 3), d);
  fx->AddDelay(1.5);
  // From here the entry is rewritten between Add calls, so each call has to stay directly after
  // the assignments meant for it. The hidden flag set at the start carries over to all three uses.
  d.loc = Point(2, 1);
  d.iDamage = 6;
  fx->AddProjectile(d, "effects/shot_mechtank");
  d.loc = Point(2, 3);
  d.iDamage = -field_int(self, kHeal);
  fx->AddDamage(d);
  return Value(fx);
}

// The three tiles are those of the damaged units in the Passive_MassRepair scene. Only the first
// repair is left visible; the other two are hidden.
Value repair_demo() {
  auto fx = new_effect();
  fx->AddDamage(SpaceDamage(Point(2, 3), -1));
  fx->AddDamage(hidden(Point(2, 1), -1));
  fx->AddDamage(hidden(Point(3, 2), -1));
  return Value(fx);
}

// The strike starts from the unit's tile (2,2) and lands on the building at (2,1), after half a
// second in which the untouched scene can be seen.
Value shields_demo() {
  auto fx = new_effect();
  fx->AddDelay(0.5);
  fx->AddMelee(Point(2, 2), hidden(Point(2, 1), 1));
  return Value(fx);
}

Value boosters_demo() {
  auto fx = new_effect();
  // The tiles are written inside script text, where the compiler cannot check them. They must name
  // the unit on (2,2) and the friendly on (2,1) of the Passive_Boosters scene.
  fx->AddScript("Board:GetPawn(Point(2,2)):AddMoveBonus(1)");
  fx->AddScript("Board:GetPawn(Point(2,1)):AddMoveBonus(1)");
  fx->AddDelay(1);
  return Value(fx);
}

Value crit_defense_demo() {
  auto fx = new_effect();
  // The blow on the first building is queued ahead of the shields, so the shields read as the
  // answer to it.
  fx->AddMelee(Point(2, 2), SpaceDamage(Point(2, 1), 1));
  for (Point p : {Point(2, 1), Point(1, 1), Point(3, 3)}) {
    // Zero damage makes the entry a pure shield carrier. The list covers all three buildings of
    // the scene, including the one just struck.
    SpaceDamage guard = hidden(p, 0);
    guard.iShield = 1;
    fx->AddDamage(guard);
  }
  return Value(fx);
}

// The repulse itself, for a user on (2,1) aiming at (2,2).
Value force_amp_demo(World& w) {
  // Looked up when the tooltip runs, not when the records load, so this loader does not depend on
  // Science_Repulse being registered before it.
  Value repulse = w.global("Science_Repulse");
  if (!repulse.is_table()) {
    log_text(w, "Passive_ForceAmp:GetSkillEffect: Science_Repulse is missing");
    // An empty effect keeps the hook's promise to return an effect, even when there is nothing to
    // show.
    return Value(new_effect());
  }
  Value fx = w.method(repulse, core::Str::intern("GetSkillEffect"), {Value(Point(2, 1)), Value(Point(2, 2))});
  // The called hook may return any value, so the result is checked before it is handed on.
  // Anything that is not an effect is logged and replaced.
  if (!effect_of(fx)) {
    log_text(w, "Passive_ForceAmp:GetSkillEffect: Science_Repulse gave no effect");
    return Value(new_effect());
  }
  return fx;
}

}  // namespace

void load_weapons_passive(World& w) {
  // Must come first: passive() names this record as the base of each item below.
  derive_skill(w, "PassiveSkill", "Artillery", {{"Class", ""}, {"Explosion", ""}});

  // No demo is attached here. The scene alone tells the story, with a fire on each of the three
  // occupied tiles.
  passive(w, "Passive_FlameImmune",
          {{"Passive", "Flame_Immune"},
           {"PowerCost", 0},
           {"Upgrades", 0},
           {"TipImage", scene({{"Unit", Point(2, 3)},
                               {"Friendly", Point(2, 1)},
                               {"Friendly2", Point(3, 2)},
                               {"Fire1", Point(2, 3)},
                               {"Fire2", Point(2, 1)},
                               {"Fire3", Point(3, 2)}})}});

  TableRef electric =
      passive(w, "Passive_Electric",
              {{"Passive", "Electric_Smoke"},
               {"PowerCost", 0},
               {"Upgrades", 1},
               {"UpgradeCost", list_of({3})},
               {"Damage", 1},
               {"TipImage",
                scene({{"Unit", Point(2, 3)}, {"Enemy", Point(2, 1)}, {"Smoke", Point(2, 1)}, {"Target", Point(2, 1)}})}});
  // Reads Damage from the record it runs on, so one body shows 1 for the base values and 2 for
  // those of the _A record.
  demo(*electric, [](World&, Table& self, Value, Value) {
    auto fx = new_effect();
    fx->AddDamage(SpaceDamage(Point(2, 1), field_int(self, kDamage)));
    return Value(fx);
  });
  // Upgrades are derived from the finished base record, not through passive(), so no icon path is
  // computed from the _A name. The new Passive id is what selects the stronger standing effect.
  derive_skill(w, "Passive_Electric_A", electric, {{"Passive", "Electric_Smoke_A"}, {"Damage", 2}});

  TableRef leech =
      passive(w, "Passive_Leech",
              {{"Passive", "Leech_Kill"},
               {"PowerCost", 0},
               {"Upgrades", 1},
               {"UpgradeCost", list_of({2})},
               {"Heal", 1},
               {"TipImage",
                scene({{"Unit", Point(2, 3)}, {"Enemy2", Point(3, 3)}, {"Enemy", Point(2, 1)}, {"Target", Point(2, 1)}})}});
  // Needs the record for Heal, unlike the demos that use constants alone.
  demo(*leech, [](World&, Table& self, Value, Value) { return leech_demo(self); });
  derive_skill(w, "Passive_Leech_A", leech, {{"Passive", "Leech_Kill_A"}, {"Heal", 2}});

  TableRef defenses =
      passive(w, "Passive_Defenses",
              {{"Passive", "Bonus_Health"},
               {"PowerCost", 1},
               {"Upgrades", 1},
               {"UpgradeCost", list_of({2})},
               {"Health", 1},
               {"TipImage", scene({{"Unit", Point(2, 3)}, {"Friendly", Point(2, 1)}, {"Friendly2", Point(3, 2)}})}});
  derive_skill(w, "Passive_Defenses_A", defenses, {{"Passive", "Bonus_Health_A"}, {"Health", 2}});

  TableRef repair = passive(w, "Passive_MassRepair",
                            {{"Passive", "Mass_Repair"},
                             {"PowerCost", 0},
                             {"Upgrades", 0},
                             {"TipImage", scene({{"Unit_Damaged", Point(2, 3)},
                                                 {"Friendly_Damaged", Point(2, 1)},
                                                 {"Friendly2_Damaged", Point(3, 2)},
                                                 {"Target", Point(2, 4)}})}});
  demo(*repair, [](World&, Table&, Value, Value) { return repair_demo(); });

  // The building at (2,1) is the tile shields_demo strikes, and the unit at (2,2) is where the
  // blow starts.
  TableRef shields = passive(
      w, "Passive_AutoShields",
      {{"Passive", "Auto_Shield"},
       {"PowerCost", 0},
       {"Upgrades", 0},
       {"Explosion", ""},
       {"TipImage", scene({{"Unit", Point(2, 2)}, {"Building", Point(2, 1)}, {"CustomPawn", "Scorpion1"}})}});
  demo(*shields, [](World&, Table&, Value, Value) { return shields_demo(); });

  passive(w, "Passive_Burrows",
          {{"Passive", "Passive_Burrows"},
           {"PowerCost", 1},
           {"Upgrades", 0},
           {"TipImage", scene({{"Unit", Point(2, 2)}, {"Spawn", Point(2, 2)}})}});

  passive(w, "Passive_Psions",
          {{"Passive", "Psion_Leech"},
           {"PowerCost", 0},
           {"Upgrades", 0},
           {"TipImage", scene({{"Unit", Point(2, 2)}, {"Enemy", Point(2, 1)}, {"CustomPawn", "Jelly_Health1"}})}});

  TableRef boosters = passive(w, "Passive_Boosters",
                              {{"Passive", "Kickoff_Booster"},
                               {"PowerCost", 0},
                               {"Upgrades", 1},
                               {"UpgradeCost", list_of({2})},
                               {"TipImage", scene({{"Unit", Point(2, 2)}, {"Friendly", Point(2, 1)}})}});
  demo(*boosters, [](World&, Table&, Value, Value) { return boosters_demo(); });
  // Only the effect id changes. boosters_demo reads no field, so its script text grants a bonus of
  // 1 whichever record it is run for.
  derive_skill(w, "Passive_Boosters_A", boosters, {{"Passive", "Kickoff_Booster_A"}});

  TableRef medical = passive(w, "Passive_Medical",
                             {{"Passive", "Passive_Medical"},
                              {"PowerCost", 0},
                              {"Upgrades", 0},
                              {"TipImage", scene({{"Unit", Point(2, 2)}})}});
  demo(*medical, [](World&, Table&, Value, Value) { return decay_demo(); });

  TableRef friendly = passive(
      w, "Passive_FriendlyFire",
      {{"Passive", "Passive_FriendlyFire"},
       {"PowerCost", 0},
       {"Upgrades", 2},
       {"UpgradeCost", list_of({1, 2})},
       {"Damage", 1},
       {"TipImage", scene({{"Unit", Point(2, 2)}, {"CustomPawn", "Scorpion2"}, {"Friendly", Point(2, 1)}})}});
  // The friendly on (2,1) strikes the unit on (2,2). The leading 1 is the demo's plain hit and
  // Damage is the bonus on top: the base record shows 2, the A and B records 3, and the AB record
  // 4.
  demo(*friendly, [](World&, Table& self, Value, Value) {
    auto fx = new_effect();
    fx->AddMelee(Point(2, 1), SpaceDamage(Point(2, 2), 1 + field_int(self, kDamage)));
    return Value(fx);
  });
  // The combined record states its own total. Each single upgrade raises the bonus from 1 to 2,
  // and both together make it 3.
  derive_upgrades(w, "Passive_FriendlyFire", {{"Passive", "Passive_FriendlyFire_A"}, {"Damage", 2}},
                  {{"Passive", "Passive_FriendlyFire_B"}, {"Damage", 2}},
                  {{"Passive", "Passive_FriendlyFire_AB"}, {"Damage", 3}});

  TableRef decay = passive(w, "Passive_FastDecay",
                           {{"Passive", "Passive_FastDecay"},
                            {"PowerCost", 0},
                            {"Upgrades", 0},
                            {"TipImage", scene({{"Unit", Point(2, 2)}, {"CustomPawn", "Scorpion1"}})}});
  demo(*decay, [](World&, Table&, Value, Value) { return decay_demo(); });

  // The scene must keep (2,1) and (2,2) occupied as they are, since force_amp_demo passes exactly
  // these tiles to the repulse.
  TableRef force = passive(w, "Passive_ForceAmp",
                           {{"Passive", "Passive_ForceAmp"},
                            {"PowerCost", 1},
                            {"Upgrades", 0},
                            {"TipImage", scene({{"Unit", Point(2, 2)},
                                                {"CustomPawn", "Scorpion1"},
                                                {"Enemy", Point(2, 1)},
                                                {"Mountain", Point(2, 3)},
                                                {"Friendly2", Point(3, 2)},
                                                {"Spawn", Point(3, 2)}})}});
  demo(*force, [](World& w, Table&, Value, Value) { return force_amp_demo(w); });

  passive(w, "Passive_Ammo",
          {{"Passive", "Passive_Ammo"},
           {"PowerCost", 1},
           {"Upgrades", 0},
           {"TipImage", scene({{"Unit", Point(2, 2)}})}});

  TableRef crit = passive(w, "Passive_CritDefense",
                          {{"Passive", "Passive_CritDefense"},
                           {"PowerCost", 0},
                           {"Upgrades", 0},
                           {"TipImage", scene({{"Unit", Point(2, 2)},
                                               {"Building1", Point(2, 1)},
                                               {"Building2", Point(1, 1)},
                                               {"Building3", Point(3, 3)},
                                               {"CustomPawn", "Scorpion1"}})}});
  demo(*crit, [](World&, Table&, Value, Value) { return crit_defense_demo(); });
}

}  // namespace rules
