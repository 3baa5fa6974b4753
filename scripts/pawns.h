// Pawn types as data: the mech table (both modules' mechs in one table), and
// rows of allied and object units, Vek families, Psion leaders and A.C.I.D.
// forms that the pawn modules turn into records. The builders apply the
// naming and tier rules, so a row says only what the content says.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/world.h"
#include "host/constants.h"

namespace rules {

// Flags a row can set; each stands for one field.
enum PawnFlag : unsigned {
  kFlying = 1u << 0,           // Flying true
  kArmor = 1u << 1,            // Armor true
  kRanged = 1u << 2,           // Ranged 1
  kJumper = 1u << 3,           // Jumper true
  kLargeShield = 1u << 4,      // LargeShield true
  kVoidShockImmune = 1u << 5,  // VoidShockImmune true
  kBurrows = 1u << 6,          // Burrows true
  kUnpushable = 1u << 7,       // Pushable false
  kMinor = 1u << 8,            // Minor true
  kIgnoreSmoke = 1u << 9,      // IgnoreSmoke true
  kNoPortrait = 1u << 10,      // IsPortrait false
  kNeutral = 1u << 11,         // Neutral true
  kAvoidingMines = 1u << 12,   // AvoidingMines true
  kNoSpawnLimit1 = 1u << 13,   // SpawnLimit false, on the tier-1 type only
};

// One mech type. Every mech is on TEAM_PLAYER, Massive, and of IMPACT_METAL
// (IMPACT_INSECT for the TechnoVek class).
struct MechRow {
  std::string_view squad;  // the squad's text id; empty for a mech in no squad
  std::string_view type;
  std::string_view cls;
  int health;
  int move;
  std::string_view image;
  int palette;  // ImageOffset
  std::array<std::string_view, 2> skills;  // in slot order; empty views are no slot
  unsigned flags;
  bool listed;  // registered with AddPawn; else derived from Pawn and not listed
  std::string_view sound;
};

// Every mech type of both modules, grouped by squad; within a squad in
// registration order.
std::span<const MechRow> mech_rows();

// Makes the mechs of one squad (empty: the mechs in no squad) in table order.
void add_mechs(core::World& w, std::string_view squad);

// An allied, neutral or object unit; always registered and listed.
struct UnitRow {
  std::string_view type{};
  int team = host::TEAM_NONE;
  int health = 0;
  int move = 0;
  std::string_view image{};
  std::string_view name{};  // literal Name; empty: none
  unsigned flags = 0;
  int material = host::IMPACT_NULL;
  std::array<std::string_view, 1> skills{};
  // Upgrades by tier: entry i serves tier i + 2 (GetUpgrades reads place tier - 1).
  std::array<std::array<std::string_view, 2>, 3> upgrades{};
  std::string_view sound{};
};
void add_units(core::World& w, std::span<const UnitRow> rows);

// How an enemy family's types are made.
enum class Make {
  kRegistered,       // a record of fields, then AddPawn
  kNewThenAddPawn,   // new of Pawn, then AddPawn (ends the same as registered)
  kAlphaDerived,     // tier 1 registered; the Alpha is new of tier 1, not listed
};

// A Vek family (or a one-tier enemy kind). Types are the family followed by
// "1" and, with two tiers, "2" for the Alpha. The Alpha differs by rule:
// Tier TIER_ALPHA, ImageOffset 1 when both tiers share an image, its own
// health, the "2" attack, the "_2/" sound folder, "Alpha " before a literal
// Name. Every enemy type is on TEAM_ENEMY.
struct EnemyRow {
  std::string_view family{};
  int tiers = 2;
  std::string_view name{};  // tier 1's literal Name; empty: none
  int health = 0;
  int alpha_health = 0;
  int move = 0;
  int alpha_move = -1;     // -1: the tier-1 value
  std::string_view image{};  // shared by both tiers; empty: each tier's type name in lower case
  int image_offset = 0;    // tier 1's
  unsigned flags = 0;
  std::string_view attack{};        // empty: family + "Atk1"
  std::string_view alpha_attack{};  // empty: family + "Atk2"
  bool no_skills = false;
  // The sound bank: a folder word gives "/enemy/<word>_<tier>/"; a text
  // beginning with '/' is the whole bank of a one-tier kind; empty: none.
  std::string_view sound{};
  int material = host::IMPACT_NULL;
  int leader = host::LEADER_NONE;
  std::string_view tooltip{};
  std::string_view portrait{};
  int faction = host::FACTION_DEFAULT;
  int legacy_move = 0;  // `Move`: set on a few kinds, read by nobody (no getter)
  Make make = Make::kRegistered;
};
void add_enemies(core::World& w, std::span<const EnemyRow> rows);

// A Psion leader derived from `Jelly_Health1`; it sets these four fields only.
struct PsionRow {
  std::string_view type;
  std::string_view image;
  int image_offset;
  int leader;
  std::string_view tooltip;
};
void add_psions(core::World& w, std::span<const PsionRow> rows);

// The type name of a family's tier: family + "1" or "2".
std::string type_name(std::string_view family, int tier);

}  // namespace rules
