// Text lookup: text ids resolved against the host's localized texts and the
// text tables, tooltips, tutorial tip positions, the play-time text and the
// character sets of the host's line breaking. Each is also a global hook.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/value.h"
#include "core/world.h"
#include "host/point.h"

namespace rules {

// The display text of an id; "$1".."$3" take r1..r3 (nil or "" leaves the
// placeholder as it is).
std::string GetText(core::World& w, std::string_view id, const core::Value& r1 = {}, const core::Value& r2 = {},
                    const core::Value& r3 = {});
// Whether the current language has the id (the tables are not consulted).
bool IsText(core::World& w, std::string_view id);
std::string GetCustomLanguageText(core::World& w, std::string_view id, int language);
// GetCustomLanguageText with "#squad" and "#corp" filled from the running game.
std::string GetDialogText(core::World& w, std::string_view id, int language);
std::string GetTimeString(std::string_view language, const core::Value& hours, const core::Value& minutes,
                          const core::Value& seconds);
host::Point GetTipLocation(core::World& w, std::string_view id);

// Every occurrence of `from` in `text` replaced by `to`, as plain text.
std::string replace_all(std::string text, std::string_view from, std::string_view to);

// The thirteen line-breaking character sets by hook name.
struct CharSet {
  std::string_view hook;
  std::span<const char32_t> code_points;
};
std::span<const CharSet> line_break_char_sets();
std::string utf8_encode(std::span<const char32_t> code_points);

}  // namespace rules
