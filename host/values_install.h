// Registers the engine host's values for scripts: the constructors Point,
// PointList, SpaceDamage, SoundEffect, SkillEffect and Objective, the query
// GetDirection, and every constant.
#pragma once

namespace core {
class World;
}

namespace host {

void install_values(core::World& w);

}  // namespace host
