// Writes the glyph sets' selections from the Unicode data:
//   glyph_sets [UNICODE_FOLDER] > scripts/localization/selections.inc
#include <cstdio>

#include "tools/glyphs/glyph_rules.h"

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "/usr/share/unicode";
  std::string error;
  glyphs::UnicodeTables t = glyphs::read_tables(folder, error);
  if (!error.empty()) {
    std::fprintf(stderr, "glyph_sets: %s (install the unicode-data package)\n", error.c_str());
    return 1;
  }
  const std::string text = glyphs::render(glyphs::select(t));
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}
