#include "scripts/localization/charset.h"

#include <string>

namespace rules {

// The glyph list belongs to the presentation data; empty until it is written.
void load_localization_thai_charset(core::World& w) {
  w.def("GetThaiCharSet", [](core::World&) { return std::string(); });
}

}  // namespace rules
