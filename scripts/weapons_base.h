// `scripts/weapons_base`: the weapon archetypes (SelfTarget, Leap_Attack,
// LineArtillery, Artillery, Deployable, ArtilleryDefault, TankDefault,
// Laser_Base, LaserDefault, Grenade_Base), the targeting functions, and a few
// stand-alone records (Punch, Civilian_Primary, Grenade_Force, EggHatch).
// The functions are globals of the same names as well; C++ content calls
// them directly.
#pragma once

#include <optional>
#include <string>

#include "core/table.h"
#include "core/world.h"
#include "host/board.h"
#include "host/constants.h"
#include "host/point.h"
#include "host/point_list.h"
#include "host/skill_effect.h"
#include "host/space_damage.h"

namespace rules {

// The first tile on the line from p1 toward p2 that blocks `profile`, or the
// last board tile when nothing does (p1 itself when the first step leaves
// the board).
host::Point GetProjectileEnd(core::World& w, host::Point p1, host::Point p2, int profile = host::PATH_PROJECTILE);
// Board tiles within Manhattan distance `size` of center, row by row.
core::Ref<host::PointList> general_DiamondTarget(core::World& w, host::Point center, int size);
// Board tiles of the square center +- (size, size), row by row.
core::Ref<host::PointList> general_SquareTarget(core::World& w, host::Point center, int size);
// Up to `count` random tiles free for ground units, from the rectangle of
// `size` (default: the board) whose top-left tile is `corner`; a list table.
core::TableRef getUnoccupiedSpaces(core::World& w, int count, std::optional<host::Point> corner = std::nullopt,
                                   std::optional<host::Point> size = std::nullopt);

// `Laser_Base:AddLaser` with the record's fields: a beam from `start` along
// `dir`, appended to `fx`; queued puts it in the queued list.
void AddLaser(core::World& w, const core::Table& self, host::SkillEffect& fx, host::Point start, int dir,
              bool queued = false, std::optional<host::Point> forced_end = std::nullopt);

// Whether the tile lies on the outer ring of the board.
bool on_border(const host::Board& board, host::Point p);

// A Psion tooltip's preview of Vek rising: a hidden Scorpion1 placed at the
// target and at (1, 1).
core::Ref<host::SkillEffect> rising_vek_preview(host::Point target);

// An entry on the tile: its damage, push and animation.
host::SpaceDamage entry(host::Point tile, int damage = 0, int push = host::DIR_NONE, std::string anim = {});

}  // namespace rules
