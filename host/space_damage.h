// One tile event of an effect. Content builds one, adds it to a SkillEffect
// (which keeps a copy), changes it and adds it again.
#pragma once

#include <string>

#include "core/value.h"
#include "host/constants.h"
#include "host/point.h"

namespace host {

// The plain fields, shared by SpaceDamage and the events of an effect.
// Defaults are neutral: off the board, no damage, no push, statuses left,
// terrain kept, nothing placed, no timing given.
struct SpaceDamageFields {
  Point loc = kNoTile;
  int iDamage = 0;             // below 0 heals; DAMAGE_DEATH kills; DAMAGE_ZERO deals none but hits
  int iPush = DIR_NONE;        // a direction, DIR_NONE, or DIR_FLIP (turns the target's queued attack)
  int iFire = 0;               // statuses: 1 or EFFECT_CREATE sets, EFFECT_REMOVE clears, 0 leaves
  int iAcid = 0;
  int iSmoke = 0;
  int iShield = 0;
  int iFrozen = 0;
  int iCrack = 0;              // EFFECT_CREATE cracks the tile
  int iInjure = 0;             // EFFECT_REMOVE clears the unit's injured state
  int iTerrain = kTerrainKeep;
  // Names and scripts are counted texts, so that copying an entry (every
  // effect the enemy AI weighs copies its entries) allocates nothing.
  core::Text sPawn;            // pawn type placed on the tile
  core::Text sItem;            // tile item placed
  core::Text sAnimation;
  core::Text sSound;
  core::Text sScript;          // effect script run when the entry plays
  core::Text sImageMark;       // icon drawn on the tile in the preview
  bool bHide = false;          // left out of the preview
  bool bHidePath = false;      // the shot's path is not drawn
  bool bHideIcon = false;      // no damage icon in the preview
  bool bKO_Effect = false;     // the hit is predicted to kill
  bool bEvacuate = false;      // the unit on the tile leaves the board
  double fDelay = kDelayNone;  // seconds of pause after it; kDelayNone = none given

  bool operator==(const SpaceDamageFields&) const = default;
};

// The fields by name, for scripts and for the canonical dump.
// Reads give nil for an unknown name; writes give false for an unknown name
// and log (leaving the field) for a value of the wrong type.
bool damage_field_get(const SpaceDamageFields& d, core::Str* name, core::Value& out);
bool damage_field_set(core::World& w, SpaceDamageFields& d, core::Str* name, const core::Value& v,
                      std::string_view owner);
// " iDamage=2 iPush=1 sAnimation=\"x\"": the fields other than loc that
// differ from their defaults, in the order of the struct.
std::string damage_fields_text(const SpaceDamageFields& d);
// Pieces of the dump: DAMAGE_DEATH/DAMAGE_ZERO by name, FULL_DELAY by name
// (other delays as %.14g numbers), texts in double quotes with \" \\ \n.
std::string damage_amount_text(int d);
std::string delay_text(double seconds);
std::string quoted_text(std::string_view s);

class SpaceDamage : public core::Object, public SpaceDamageFields {
 public:
  static constexpr const char* kClassName = "SpaceDamage";

  SpaceDamage() = default;
  explicit SpaceDamage(int amount) { iDamage = amount; }
  explicit SpaceDamage(Point tile) { loc = tile; }
  SpaceDamage(Point tile, int amount) {
    loc = tile;
    iDamage = amount;
  }
  SpaceDamage(Point tile, int amount, int push) {
    loc = tile;
    iDamage = amount;
    iPush = push;
  }
  explicit SpaceDamage(const SpaceDamageFields& f) : SpaceDamageFields(f) {}
  // Copies are fresh objects with the same fields (the count is not copied).
  SpaceDamage(const SpaceDamage& o) : core::Object(), SpaceDamageFields(o) {}
  SpaceDamage& operator=(const SpaceDamage& o) {
    SpaceDamageFields::operator=(o);
    return *this;
  }

  const SpaceDamageFields& fields() const { return *this; }
  SpaceDamageFields& fields() { return *this; }

  std::string_view class_name() const override { return kClassName; }
  core::Value get(core::World& w, core::Str* key) override;
  bool set(core::World& w, core::Str* key, const core::Value& v) override;
  std::string describe() const override;
};

// A sound entry at a tile; added like a SpaceDamage.
class SoundEffect : public SpaceDamage {
 public:
  static constexpr const char* kClassName = "SoundEffect";
  SoundEffect() = default;
  SoundEffect(Point tile, std::string path) : SpaceDamage(tile) { sSound = std::move(path); }
  std::string_view class_name() const override { return kClassName; }
};

// Script constructors: SpaceDamage(), (amount), (tile), (tile, amount),
// (tile, amount, push); SoundEffect(tile, path). Bad arguments log and give
// the neutral entry.
core::Value make_space_damage(core::World& w, core::Args args);
core::Value make_sound_effect(core::World& w, core::Args args);

}  // namespace host
