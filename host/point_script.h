// Points are inline values, not host objects, so the world asks these when
// a script reads a field of a point or calls one of its operations.
#pragma once

#include "core/value.h"
#include "host/point.h"

namespace host {

// `p.x`, `p.y`. `found` is cleared for any other name.
core::Value point_field(core::World& w, Point p, core::Str* name, bool& found);
// `p.x = n`, `p.y = n` on the caller's copy; a non-number logs and leaves it.
// `found` is cleared for any other name.
void point_set_field(core::World& w, Point& p, core::Str* name, const core::Value& v, bool& found);
// `p:GetString()`, `p:GetLuaString()`, `p:Manhattan(q)`; arguments without
// the receiver. `found` is cleared for any other name.
core::Value point_method(core::World& w, Point p, core::Str* name, core::Args args, bool& found);

}  // namespace host
