// `scripts/text_weapons`: the name and the description of every skill of the
// base game, under the skill id followed by "_Name" and "_Description". The
// upgraded forms of a weapon ("_A", "_B", "_AB") show their weapon's rows.
#include <string>

#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

// One skill's texts as pointers to string literals, which last for the whole run, so copying a row
// copies no text and nothing has to be freed. The rows below fill the members by position. Since
// all three have the same type, the compiler won't notice a name and a description that have
// changed places, and a row with too few strings would leave the rest null.
struct SkillText {
  // The stem of both keys, so it has to match the skill's id letter for letter. The ids follow no
  // single pattern: "ScorpionAtk1" has no underscore, "Burrower_Atk" has one and leaves out the
  // tier number that "Burrower_Atk2" carries, and the acid forms end in "_Acid". Copy an id; don't
  // derive it from its neighbours.
  const char* id;
  // The title, which need not be unique and can't serve to find a skill: "Stinger" belongs to both
  // "ScorpionAtk1" and "HornetAtk1", and "Artillery" to three of the archetypes. It may also
  // differ between two tiers, as "Stinger" and "Goring Spinneret" do.
  const char* name;
  // A finished sentence with its numbers written in; nothing here computes or fills them.
  // "SpiderlingAtk1" says 1 damage and "SpiderlingAtk2" says 2 only because the rows say so, so a
  // change to a skill's damage or reach has to be repeated in its text by hand.
  const char* description;
};

// The array's size comes from its rows, so a new row needs no other change. Both keys are found by
// id, so the grouping only helps the reader. Each id stands once; keep it so, or two rows would
// compete for the same keys. Some rows repeat another's texts on purpose of the id alone, such as
// "Prime_ShieldBash" and "Prime_Shield_Bash_Tip", "Science_Confuse" and "Science_Confuse_Tip", or
// the four "Laser_" directions; edit such rows together, as nothing links them.
const SkillText kSkills[] = {
    // Vek attacks; the two tiers of a family mostly share a title.
    {"SpiderlingAtk1", "Tiny Fangs", "Bites an adjacent tile for 1 damage."},
    {"SpiderlingAtk2", "Tiny Fangs", "Bites an adjacent tile for 2 damage."},
    {"ScorpionAtk1", "Stinger", "Webs an adjacent target, then stabs it for 1 damage."},
    {"ScorpionAtk2", "Goring Spinneret", "Webs an adjacent target, then stabs it for 3 damage."},
    {"Burrower_Atk", "Spiked Claws", "Slashes the tile in front and the two beside it for 1 damage."},
    {"Burrower_Atk2", "Spiked Claws", "Slashes the tile in front and the two beside it for 2 damage."},
    {"HornetAtk1", "Stinger", "Stings an adjacent tile for 1 damage."},
    {"HornetAtk2", "Launching Stinger", "Stings an adjacent tile and the tile behind it for 2 damage."},
    {"CrabAtk1", "Expanding Shells", "Lobs a shell that hits its target and the tile behind it for 1 damage."},
    {"CrabAtk2", "Expanding Shells", "Lobs a shell that hits its target and the tile behind it for 3 damage."},
    {"ScarabAtk1", "Spitting Glands", "Lobs a glob of acid at a distant tile for 1 damage."},
    {"ScarabAtk2", "Spitting Glands", "Lobs a glob of acid at a distant tile for 3 damage."},
    {"CentipedeAtk1", "Acidic Vomit", "Spits a projectile that applies A.C.I.D. to its target and the tiles beside it."},
    {"CentipedeAtk2", "Corrosive Vomit", "Spits a projectile that applies A.C.I.D. and deals 2 damage to its target and the tiles beside it."},
    {"LeaperAtk1", "Hooked Talons", "Webs an adjacent target, then strikes it for 3 damage."},
    {"LeaperAtk2", "Hooked Talons", "Webs an adjacent target, then strikes it for 5 damage."},
    {"ScorpionAtk_Acid", "Acidic Stinger", "Webs an adjacent target, then stabs it for 1 damage and applies A.C.I.D."},
    {"HornetAtk_Acid", "Acidic Stinger", "Stings an adjacent tile for 1 damage and applies A.C.I.D."},
    {"CentipedeAtk_Acid", "Acidic Vomit", "Spits a projectile that applies A.C.I.D. to its target and the tiles beside it."},
    {"FireflyAtk1", "Accelerating Thorax", "Fires a glowing projectile that hits the first unit in its path for 1 damage."},
    {"FireflyAtk2", "Accelerating Thorax", "Fires a glowing projectile that hits the first unit in its path for 3 damage."},
    {"FireflyAtk_Acid", "Acidic Thorax", "Fires a projectile that hits the first unit in its path for 1 damage and applies A.C.I.D."},
    {"BeetleAtk1", "Flaming Abdomen", "Charges in a line, pushing and damaging the first unit it hits for 1 damage."},
    {"BeetleAtk2", "Flaming Abdomen", "Charges in a line, leaving fire behind, and hits the first unit for 3 damage."},
    {"DiggerAtk1", "Digging Tusks", "Raises rocks around itself, then strikes every adjacent tile for 1 damage."},
    {"DiggerAtk2", "Digging Tusks", "Raises rocks around itself, then strikes every adjacent tile for 2 damage."},
    {"BlobberAtk1", "Unstable Growths", "Throws a sticky blob that explodes when the next turn begins."},
    {"BlobberAtk2", "Volatile Growths", "Throws a larger blob that explodes with more force when the next turn begins."},
    {"BlobAtk1", "Unstable Guts", "Explodes, dealing 1 damage to itself and every adjacent tile."},
    {"BlobAtk2", "Volatile Guts", "Explodes, dealing 3 damage to itself and every adjacent tile."},
    {"SpiderAtk1", "Egg Sac", "Webs a target in its reach and lays an egg nearby that hatches into a Spiderling."},
    {"SpiderAtk2", "Plentiful Egg Sac", "Webs a target in its reach and lays an egg that hatches into an Alpha Spiderling."},
    {"WebeggHatch1", "Hatching", "Cracks open at the start of the enemy turn, releasing a Spiderling."},
    {"Jelly_Health_Tooltip", "Vigor Psion", "While this Psion lives, every other Vek has +1 Health."},
    {"Jelly_Armor_Tooltip", "Carapace Psion", "While this Psion lives, every other Vek takes 1 less damage from weapons."},
    {"Jelly_Regen_Tooltip", "Mending Psion", "While this Psion lives, every other Vek heals 1 at the start of its turn."},
    {"Jelly_Explode_Tooltip", "Volatile Psion", "While this Psion lives, every other Vek explodes when it dies, damaging adjacent tiles."},
    {"Jelly_Lava_Tooltip", "Molten Psion", "While this Psion lives, every tile of the board is struck by its power."},
    {"SnowtankAtk1", "Gun-Bot Cannon", "Fires a projectile that hits the first unit in its path for 1 damage."},
    {"SnowtankAtk2", "Gun-Mech Cannon", "Fires a projectile that hits the first unit in its path for 3 damage."},
    {"SnowlaserAtk1", "Beam-Bot Laser", "Fires a piercing beam that deals 2 damage, 1 less on each tile it passes."},
    {"SnowlaserAtk2", "Beam-Mech Laser", "Fires a piercing beam that deals 4 damage, 1 less on each tile it passes."},
    {"SnowartAtk1", "Mortar-Bot Shell", "Lobs a shell at a distant tile for 1 damage."},
    {"SnowartAtk2", "Mortar-Mech Shell", "Lobs a shell at a distant tile for 3 damage."},
    {"SnowmineAtk1", "Lay Mine", "Drops a freezing mine on a nearby tile."},
    // Prime weapons.
    {"Prime_Punchmech", "Piston Fist", "Punches an adjacent tile for 2 damage and pushes it."},
    {"Prime_ShieldBash", "Shield Ram", "Strikes an adjacent tile for 2 damage and flips the direction of its attack."},
    {"Prime_Shield_Bash_Tip", "Shield Ram", "Strikes an adjacent tile for 2 damage and flips the direction of its attack."},
    {"Prime_RocketPunch", "Rocket Fist", "Punches an adjacent tile for 2 damage, pushing the target and the Mech back."},
    {"Prime_RightHook", "Sidewinder Fist", "Punches an adjacent tile for 2 damage and pushes it sideways."},
    {"Prime_Lightning", "Arc Whip", "Chains 2 damage through every adjacent unit from the target, sparing buildings."},
    {"Prime_Lasermech", "Focus Beam", "Fires a piercing beam that deals 3 damage, 1 less on each tile after the first."},
    {"Prime_Rockmech", "Boulder Toss", "Throws a rock that hits the first unit in its path for 2 damage; the rock stays."},
    {"Prime_Shift", "Switch Throw", "Lifts an adjacent unit and throws it over the Mech to the tile behind."},
    {"Prime_Flamethrower", "Torch Spray", "Pushes an adjacent target and sets it on Fire. Deals 2 damage to units already burning."},
    {"Prime_Spear", "Lance", "Stabs 2 tiles in a line for 2 damage, pushing the far one."},
    {"Prime_Areablast", "Shock Burst", "Damages and pushes every tile around the Mech."},
    {"Prime_SpinFist", "Whirl Fist", "Spins, damaging every adjacent tile and pushing it away. Damages the Mech too."},
    {"Prime_Leap", "Pounce", "Leaps to a free tile, damaging and pushing every tile around the landing."},
    {"Prime_Sword", "Sweeping Blade", "Cuts the target and the two tiles beside it for 2 damage, pushing them."},
    {"Prime_Smash", "Ram Hammer", "Crushes one adjacent tile for 4 damage."},
    // Ranged weapons.
    {"Ranged_Artillerymech", "Mortar Cannon", "Lobs a shell that damages its target and pushes the tiles beside it."},
    {"Ranged_Defensestrike", "Cover Fire", "Lobs a shell that spares its target but damages and pushes the tiles around it."},
    {"Ranged_Rockthrow", "Rock Launcher", "Lobs a rock that damages its target and leaves the rock on an empty tile."},
    {"Ranged_Rocket", "Rocket Artillery", "Fires a rocket that damages its target, pushes it, and leaves Smoke behind the Mech."},
    {"Ranged_Ignite", "Flame Shell", "Lobs a shell that sets its target on Fire and pushes the tiles beside it."},
    {"Ranged_ScatterShot", "Scatter Mortar", "Lobs a shell that damages its target and the tiles beside it."},
    {"Ranged_BackShot", "Twin Mortar", "Lobs shells at the target and at the tile the same distance behind the Mech."},
    {"Ranged_Ice", "Frost Shell", "Lobs a shell that Freezes its target."},
    {"Ranged_SmokeBlast", "Smoke Shell", "Lobs a shell that fills its target with Smoke and pushes the tiles beside it."},
    {"Ranged_Fireball", "Napalm Shell", "Lobs a shell that sets its target on Fire and pushes the tiles around it."},
    {"Ranged_RainingVolley", "Rolling Barrage", "Shells every tile in a line, damaging each one."},
    {"Ranged_Wide", "Wide Mortar", "Lobs a shell that damages a line of three tiles across its path."},
    {"Ranged_Dual", "Split Mortar", "Lobs shells that strike two tiles beside the target, sparing its center."},
    // Brute weapons.
    {"Brute_Tankmech", "Taurus Cannon", "Fires a shell that hits the first unit in its path for 1 damage and pushes it."},
    {"Brute_Mirrorshot", "Double Cannon", "Fires shells forward and backward, each pushing the first unit it hits."},
    {"Brute_PhaseShot", "Phase Cannon", "Fires a shell through buildings and mountains at the first unit beyond them."},
    {"Brute_Unstable", "Volatile Cannon", "Fires a powerful shell that pushes its target and knocks the Mech back, damaging it."},
    {"Brute_Jetmech", "Smoke Bombs", "Flies over tiles, dropping bombs that leave Smoke on each tile passed."},
    {"Brute_Bombrun", "Carpet Bombs", "Flies over any number of tiles, bombing each one it passes."},
    {"Brute_Grapple", "Grappling Hook", "Pulls the first unit in a line toward the Mech, or pulls the Mech to a building or mountain."},
    {"Brute_Shrapnel", "Shrapnel Shot", "Fires a shell that bursts on the first unit, pushing the tiles on either side of it."},
    {"Brute_Sonic", "Sonic Pulse", "Sends a wave that pushes every unit in a wide arc in front of the Mech."},
    {"Brute_Beetle", "Headlong Charge", "Charges in a line, slamming into the first unit for 2 damage. Damages the Mech too."},
    {"Brute_Heavyrocket", "Heavy Rocket", "Fires a large rocket that deals 3 damage and pushes the tiles around its target."},
    {"Brute_Shockblast", "Shock Blast", "Fires a blast that damages the first unit and the tile behind it, pushing both."},
    {"Brute_Splitshot", "Split Shell", "Fires a shell that damages the first unit and splits to push the tiles beside it."},
    {"Brute_Sniper", "Marksman Rifle", "Fires a shot whose damage grows with the distance to the first unit hit."},
    // Science weapons.
    {"Science_Pullmech", "Tractor Beam", "Pulls the first unit in a line toward the Mech."},
    {"Science_Gravwell", "Gravity Well", "Pulls a distant target one tile toward the Mech."},
    {"Science_Repulse", "Repulsor", "Pushes every adjacent tile away from the Mech."},
    {"Science_Swap", "Swap Beacon", "Trades places with a unit or an empty tile within reach."},
    {"Science_AcidShot", "A.C.I.D. Projector", "Fires a projectile that applies A.C.I.D. to the first unit and pushes it."},
    {"Science_Confuse", "Scrambler", "Turns the attack direction of the first enemy hit around."},
    {"Science_Confuse_Tip", "Scrambler", "Turns the attack direction of the first enemy hit around."},
    {"Science_SmokeDefense", "Smoke Screen", "Surrounds the Mech with Smoke."},
    {"Science_Shield", "Shield Projector", "Projects a Shield on two tiles in a line."},
    {"Science_FireBeam", "Fire Beam", "Sets every tile in a line on Fire."},
    {"Science_FreezeBeam", "Freeze Beam", "Freezes every tile in a line up to the first obstacle."},
    {"Science_PushBeam", "Push Beam", "Pushes every unit in a line away from the Mech."},
    {"Science_LocalShield", "Shield Pulse", "Shields the Mech and every adjacent tile."},
    // Deployed units and their shots.
    {"Deploy_TankShot", "Light Cannon", "Fires a shell that pushes the first unit in its path."},
    {"Archive_ArtShot", "Old Artillery", "Lobs two shells in a line: one on the tile, one just beyond it."},
    {"Rocket_Launch", "Launch", "Lifts off, destroying everything on the four tiles around the silo."},
    {"Deploy_TankShot2", "Light Cannon", "Fires a shell that deals 2 damage to the first unit in its path and pushes it."},
    {"Deploy_ShieldTankShot", "Shield Shot", "Shields the first unit in its path."},
    {"Deploy_ShieldTankShot2", "Shield Shot", "Shields the first unit in its path and pushes it."},
    {"Deploy_AcidTankShot", "A.C.I.D. Shot", "Applies A.C.I.D. to the first unit in its path."},
    {"Deploy_AcidTankShot2", "A.C.I.D. Shot", "Applies A.C.I.D. to the first unit in its path and pushes it."},
    {"Deploy_IceTankShot", "Freeze Shot", "Freezes the first unit in its path."},
    {"Deploy_PullTankShot", "Pull Shot", "Pulls the first unit in its path toward the tank."},
    {"DeploySkill_Tank", "Deploy Light Tank", "Drops a small tank that can push enemies with its cannon."},
    {"DeploySkill_ShieldTank", "Deploy Shield Tank", "Drops a small tank that can Shield units in a line."},
    {"DeploySkill_AcidTank", "Deploy A.C.I.D. Tank", "Drops a small tank that fires A.C.I.D. at units in a line."},
    {"DeploySkill_PullTank", "Deploy Pull Tank", "Drops a small tank that pulls units toward itself."},
    {"DeploySkill_IceTank", "Deploy Freeze Tank", "Drops a small tank that Freezes units in a line."},
    {"DeploySkill_SGenerator", "Deploy Shield Array", "Drops a generator that Shields the tiles around it each turn."},
    // Support weapons.
    {"Support_Boosters", "Thrust Boosters", "Jumps to an adjacent free tile, pushing the tiles around the landing."},
    {"Support_Smoke", "Smoke Run", "Flies to a free tile, leaving Smoke on every tile in between."},
    {"Support_Refrigerate", "Refrigerate", "Freezes the Mech and every adjacent unit."},
    {"Support_Destruct", "Self-Destruct", "Destroys the Mech, killing every unit on the adjacent tiles."},
    {"Support_Force", "Quake Charge", "Damages a distant tile and pushes every unit around it."},
    {"Support_SmokeDrop", "Smoke Drop", "Drops Smoke on a target and the tiles around it."},
    {"Support_Repair", "Repair Drop", "Heals every ally on the board and puts out their fires."},
    {"Support_Repair_Tooltip", "Repair Drop", "Heals every ally on the board and puts out their fires."},
    {"Support_Missiles", "Missile Salvo", "Fires missiles at a line of tiles, damaging each one."},
    {"Support_Wind", "Wind Torrent", "Pushes every unit on the board in one direction."},
    {"Support_Blizzard", "Blizzard", "Freezes a target and the tiles around it."},
    // Passives.
    {"Passive_FlameImmune", "Flame Shielding", "Every Mech is immune to Fire."},
    {"Passive_Electric", "Storm Generator", "Smoke deals 1 damage to enemy units in it at the start of each turn."},
    {"Passive_Leech", "Viscera Nanobots", "A Mech that kills an enemy heals 1."},
    {"Passive_Defenses", "Networked Armor", "Every building gains a point of armor."},
    {"Passive_MassRepair", "Field Repair", "Repairing heals every Mech instead of one."},
    {"Passive_AutoShields", "Auto-Shields", "A building that is damaged gains a Shield."},
    {"Passive_Burrows", "Burrow Detector", "Vek emerging from the ground take 1 damage."},
    {"Passive_Psions", "Psion Receiver", "Mechs receive the bonus of any living Psion."},
    {"Passive_Boosters", "Kickoff Boosters", "Mechs move 1 tile further in the first turn."},
    {"Passive_Medical", "Medical Supplies", "Pilots of destroyed Mechs survive the battle."},
    {"Passive_FriendlyFire", "Vek Hormones", "Vek deal more damage to other Vek."},
    {"Passive_FastDecay", "Fast Decay", "Corpses and debris vanish at once."},
    {"Passive_ForceAmp", "Force Amp", "Vek take 1 extra damage from bumps and blocked spawns."},
    {"Passive_Ammo", "Ammo Cache", "Limited weapons gain one extra use."},
    {"Passive_CritDefense", "Critical Shields", "Critical buildings gain a Shield whenever the Grid is low."},
    // Vek-made mech weapons.
    {"Vek_Beetle", "Beetle Ram", "Charges in a line, slamming into the first unit and pushing it."},
    {"Vek_Hornet", "Hornet Stinger", "Stabs every tile in a line up to its reach."},
    {"Vek_Scarab", "Scarab Shell", "Lobs a glob that damages its target and pushes the tiles beside it."},
    // Pilot actions and the shared archetypes.
    {"Move", "Move", "Moves the unit to a tile within its reach."},
    {"Skill_Repair", "Repair", "Repairs 1 damage and removes Fire, Ice and A.C.I.D. from the Mech."},
    {"Skill_Repair_Power", "Grid Repair", "Repairs the Mech and restores a point of Grid Power."},
    {"Skill_Repair_Punch", "Repair Punch", "Repairs the Mech, then punches an adjacent tile for 2 damage."},
    {"SelfTarget", "Self Action", "Acts on the unit's own tile."},
    {"Leap_Attack", "Leap", "Jumps to a free tile within reach."},
    {"LineArtillery", "Artillery", "Lobs a shell over obstacles at a tile in a line."},
    {"Artillery", "Artillery", "Lobs a shell over obstacles at a tile in reach."},
    {"Deployable", "Deploy", "Drops a unit on an empty tile."},
    {"ArtilleryDefault", "Artillery", "Lobs a shell over obstacles at a tile in a line."},
    {"TankDefault", "Cannon", "Fires a shell that hits the first unit in its path."},
    {"Laser_Base", "Laser", "Fires a piercing beam that loses strength on each tile it passes."},
    {"LaserDefault", "Laser", "Fires a piercing beam that loses strength on each tile it passes."},
    {"Grenade_Base", "Grenade", "Throws a grenade at a tile in reach."},
    {"Punch", "Punch", "Strikes an adjacent tile."},
    {"PunchValues", "Punch", "Strikes an adjacent tile."},
    {"Civilian_Primary", "Cannon", "Fires a shell that pushes the first unit in its path."},
    {"Grenade_Force", "Force Grenade", "Throws a grenade that pushes the target."},
    {"EggHatch", "Hatching", "Cracks open, releasing what is inside."},
    {"PassiveSkill", "Passive", "A lasting effect while the Mech carries it."},
    // Mission units of the acid and desert islands.
    {"Acid_Tank_Attack", "A.C.I.D. Cannon", "Coats the first unit in its path with A.C.I.D."},
    {"Acid_Death_Tooltip", "Acid Vat", "Bursts when destroyed, leaving a pool of A.C.I.D. water."},
    {"Disposal_Attack", "Waste Launcher", "Lobs A.C.I.D. on a tile and its neighbours, killing what stands there and levelling mountains."},
    {"Laser_U_Atk", "Turret Beam", "Fires a beam every turn that hits every unit in its line."},
    {"Laser_R_Atk", "Turret Beam", "Fires a beam every turn that hits every unit in its line."},
    {"Laser_D_Atk", "Turret Beam", "Fires a beam every turn that hits every unit in its line."},
    {"Laser_L_Atk", "Turret Beam", "Fires a beam every turn that hits every unit in its line."},
    {"Piston_U_Atk", "Compactor Slam", "Shoves the tile in front of it every turn."},
    {"Piston_R_Atk", "Compactor Slam", "Shoves the tile in front of it every turn."},
    {"Piston_D_Atk", "Compactor Slam", "Shoves the tile in front of it every turn."},
    {"Piston_L_Atk", "Compactor Slam", "Shoves the tile in front of it every turn."},
    {"Filler_Attack", "Fill Chasms", "Fills the chasms above and below it with road, wave by wave."},
    {"Terraformer_Attack", "Terraform", "Kills what stands on six tiles ahead and turns them into sand."},
};

}  // namespace

// Flattens the rows into one table of plain strings, two entries to a skill, and publishes it
// under a single name. The row for "Prime_Punchmech" becomes "Prime_Punchmech_Name" with "Piston
// Fist" and "Prime_Punchmech_Description" with "Punches an adjacent tile for 2 damage and pushes
// it." No row has an upgrade suffix, so there is no "Prime_Punchmech_A_Name" entry: a lookup for
// an upgraded form has to use the weapon's own id.
void load_text_weapons(World& w) {
  // A fresh table on each call, so the result depends on the rows alone and not on what an earlier
  // call published. Unlike the tooltip tables, which nest a pair under each id, this one is flat:
  // a reader asks for one text by its full key and gets a string, not an inner table.
  TableRef texts = core::new_table();
  // Walks every row once and treats them all alike, with no case for tiers, passives or tooltip
  // rows. The result holds twice as many entries as there are rows as long as the ids differ. Two
  // different ids can't collide here: both suffixes are fixed, so taking the suffix off a key
  // gives back exactly one id.
  for (const SkillText& s : kSkills) {
    // The id has to become a std::string before a suffix is joined to it: a const char* and a
    // string literal can't be added with +. Made once and used for both keys, so the two entries
    // of a row can't drift apart. It must not be null, which std::string does not accept; each row
    // above gives an id.
    const std::string id(s.id);
    // The suffix is added after the whole id, whatever the id ends in: "Support_Repair_Tooltip"
    // gives "Support_Repair_Tooltip_Name", not "Support_Repair_Name", which belongs to the
    // "Support_Repair" row. The underscore is part of the suffix and the case counts, so a lookup
    // has to be spelled the same way.
    texts->set(id + "_Name", Value(s.name));
    // Set along with the name in the same pass, so a skill in this table has both entries or
    // neither. For "Move" the pair is "Move_Name" with "Move" and "Move_Description" with "Moves
    // the unit to a tile within its reach." The text goes in as written, with no tags replaced as
    // there are in the barks.
    texts->set(id + "_Description", Value(s.description));
  }
  // Published last, once the loop has filled the table, so the global is not set to a half-built
  // one. The name is what scripts look up, so renaming it here means renaming it wherever it is
  // read. Nothing is returned: the global is the only way this function hands over its result.
  w.set_global(std::string_view("Weapon_Texts"), Value(texts));
}

}  // namespace rules
