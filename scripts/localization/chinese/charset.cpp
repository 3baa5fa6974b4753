#include "scripts/localization/charset.h"

#include <string>

namespace rules {

// The glyph list belongs to the presentation data; empty until it is written.
void load_localization_chinese_charset(core::World& w) {
  w.def("GetChineseCharSet", [](core::World&) { return std::string(); });
}

}  // namespace rules
