// `scripts/color_map`: the mech palettes. A mech type's `ImageOffset` n picks
// palette n + 1: slot 1 the accent, 2 to 5 the main colour from light to
// dark, 6 to 8 the second colour from dark to light.
#include <array>

#include "host/ui_values.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

using Rgb = std::array<int, 3>;
using Palette = std::array<Rgb, 8>;

// 1 to 8 the corporation squads, 9 the squad of Vek mechs, 10 to 14 the edition's.
constexpr Palette kPalettes[] = {
    {{{221, 141, 140}, {136, 126, 68}, {63, 75, 50}, {29, 40, 31}, {15, 22, 16}, {34, 36, 34}, {67, 72, 68}, {134, 146, 120}}},
    {{{91, 255, 125}, {203, 123, 53}, {150, 58, 28}, {73, 36, 28}, {32, 19, 16}, {28, 28, 29}, {58, 51, 42}, {104, 97, 89}}},
    {{{255, 87, 85}, {78, 121, 132}, {47, 64, 71}, {30, 35, 45}, {13, 17, 25}, {32, 28, 24}, {63, 59, 46}, {134, 125, 108}}},
    {{{90, 255, 249}, {255, 253, 157}, {126, 120, 73}, {72, 59, 43}, {23, 19, 16}, {29, 30, 35}, {76, 79, 90}, {144, 155, 158}}},
    {{{255, 68, 86}, {70, 79, 68}, {34, 39, 37}, {20, 21, 22}, {10, 10, 11}, {38, 38, 38}, {81, 81, 81}, {127, 127, 127}}},
    {{{91, 211, 255}, {183, 84, 89}, {136, 35, 48}, {75, 29, 30}, {32, 16, 15}, {33, 34, 27}, {78, 70, 54}, {154, 140, 109}}},
    {{{255, 87, 85}, {198, 246, 250}, {125, 161, 165}, {73, 88, 98}, {24, 25, 33}, {46, 50, 57}, {85, 89, 93}, {126, 128, 126}}},
    {{{255, 238, 90}, {187, 162, 129}, {107, 80, 69}, {70, 46, 47}, {23, 17, 17}, {29, 35, 32}, {76, 90, 82}, {107, 154, 102}}},
    {{{255, 197, 86}, {139, 121, 164}, {85, 88, 112}, {36, 41, 65}, {9, 22, 27}, {61, 64, 48}, {111, 125, 124}, {215, 255, 210}}},
    {{{91, 211, 255}, {255, 238, 53}, {194, 114, 54}, {112, 52, 36}, {28, 14, 12}, {18, 20, 29}, {39, 50, 69}, {62, 97, 124}}},
    {{{255, 231, 71}, {255, 111, 193}, {157, 66, 168}, {54, 37, 57}, {24, 13, 29}, {52, 55, 39}, {95, 107, 107}, {188, 197, 181}}},
    {{{255, 253, 47}, {114, 250, 213}, {67, 104, 123}, {37, 47, 64}, {23, 23, 17}, {42, 37, 37}, {77, 58, 47}, {156, 127, 72}}},
    {{{255, 255, 210}, {108, 178, 126}, {63, 72, 71}, {28, 35, 34}, {12, 11, 13}, {20, 20, 20}, {58, 58, 54}, {102, 103, 93}}},
    {{{86, 217, 255}, {226, 198, 156}, {171, 67, 39}, {96, 54, 51}, {42, 33, 24}, {50, 51, 55}, {104, 107, 114}, {158, 166, 175}}},
};
// Taken from the array, so a new row raises both the reported count and the highest id GetColorMap
// accepts. It is 14 with the rows above.
constexpr int kPaletteCount = static_cast<int>(std::size(kPalettes));

constexpr bool kColorMapTest = false;

}  // namespace

// Copies the constant palettes into tables once, then defines the global functions that hand them
// out. GetColorMap's closure keeps its own reference to the outer table, which is why the palettes
// outlast this function.
void load_color_map(World& w) {
  // Built once; each call hands out the same colours.
  TableRef palettes = core::new_table();
  // Pushing in row order makes the position the id: kPalettes[0] lands at 1, which is what an
  // ImageOffset of 0 picks.
  for (const Palette& p : kPalettes) {
    TableRef colors = core::new_table();
    // The order inside a row becomes the slot number, so the accent at index 0 must stay first and
    // ends up in slot 1.
    for (const Rgb& c : p) colors->push(Value(core::make<host::GL_Color>(c[0], c[1], c[2])));
    palettes->push(Value(colors));
  }
  w.def("GetColorCount", [](World&) { return kPaletteCount; });
  w.def("GetColorModeCount", [](World&) { return 0; });
  // The returned table is the stored one, so a caller that changes it changes what later calls
  // see.
  w.def("GetColorMap", [palettes](World&, Value id) -> Value {
    if (!id.is_number()) return {};
    const double n = id.number();
    // Ids run from 1 to kPaletteCount and must be whole. 14 gives the last palette, 15 fails the
    // range test before the cast is reached, and 2.5 differs from its cast 2; both of these give
    // nil.
    if (n < 1 || n > kPaletteCount || n != static_cast<int>(n)) return {};
    return palettes->get(static_cast<int>(n));
  });
  w.def("IsColorMapTest", [](World&) { return kColorMapTest; });
}

}  // namespace rules
