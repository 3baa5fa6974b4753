// `scripts/fonts`: the text styles of the user interface, a font file and a
// point size for each named style, in three size modes and two font families.
#pragma once

#include <string>

#include "core/value.h"

namespace rules {

// The host's style value: a font file path and a point size.
class StyleInfo : public core::Object {
 public:
  static constexpr const char* kClassName = "StyleInfo";
  std::string_view class_name() const override { return kClassName; }
  StyleInfo(std::string font_path, int point_size) : font(std::move(font_path)), size(point_size) {}

  std::string font;
  int size = 0;

  core::Value get(core::World& w, core::Str* key) override;
  std::string describe() const override;
};

}  // namespace rules
