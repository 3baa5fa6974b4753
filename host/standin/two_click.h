// The two-click protocol's translation as the stand-in host drives it, for
// every caller that plays a use (the weapon console, the player): once a
// first click p2 needs a second click, the weapon's `TranslateFirstClick`
// (p1, p2) gives the point that stands for p2 in the second area, the
// second-click group and the final effect.
#pragma once

#include "core/world.h"
#include "host/point.h"

namespace host::standin {

// The point that stands for the first click; p2 itself when the record has
// no such hook, and p2 with a log line when the hook gives no point.
Point translate_first_click(core::World& w, const core::Value& weapon, Point p1, Point p2);

}  // namespace host::standin
