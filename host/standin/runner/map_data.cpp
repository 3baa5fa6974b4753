#include "host/standin/runner/map_data.h"

#include <algorithm>

#include "host/constants.h"
#include "host/standin/world.h"
#include "maps/maphelper.h"

namespace host::standin {

namespace {

// The zone rows of most maps: Vek come from the right-hand columns.
#define ENEMY_RIGHT                                                                                     \
  {".....eee", ".....eee", "......ee", "......ee", "......ee", "......ee", ".....eee", ".....eee"}

// Each entry is name, tag, terrain rows, zone rows, legend. The row index is y and the letter
// index is x, so in any1 the first terrain row "..M....." puts a mountain on (2,0) and the second,
// ".B..B..M", puts buildings on (1,1) and (4,1) and a mountain on (7,1). The grids are read apart,
// so a letter may mean one thing in each: in terraformer1 a `g` is a grassland floor in the
// terrain and the "grass" zone in the zones. Names must be unique, since each becomes a global and
// `find_map` stops at the first match. Order matters too: the runner draws an index into the
// matching maps, so a new or moved entry can change which map a seed gives.
const MapData kMaps[] = {
    // ---- generic ----
    {"any1", "generic",
     {"..M.....", ".B..B..M", "..B...W.", ".F...B..", "...B....", ".B..F.B.", "M...B...", "..B...M."},
     ENEMY_RIGHT, "e=enemy"},
    {"any2", "generic",
     {"M......M", "..BB....", ".....F..", ".B.W....", ".B.W..M.", "....B...", "..F.B..F", "M.....B."},
     ENEMY_RIGHT, "e=enemy"},
    {"any3", "generic",
     {"...MM...", ".B....B.", ".B.FF...", "....D...", "..B....W", ".M..B..W", "..B.....", "....M..."},
     ENEMY_RIGHT, "e=enemy"},
    {"any4", "generic",
     {"W.......", "W.B..B..", "..B.....", ".F..M..F", "...BB...", ".M......", "..B..B.M", "........"},
     ENEMY_RIGHT, "e=enemy"},
    {"any5", "generic",
     {"..F.....", ".D...M..", "...B....", ".B..B.W.", "......W.", ".B.M.B..", "...B....", ".F....M."},
     ENEMY_RIGHT, "e=enemy"},
    {"any6", "generic",
     {"M.......", ".B.B.F..", "....B...", "..M.....", ".B...B..", "..B.F..M", ".B......", "...B..W."},
     ENEMY_RIGHT, "e=enemy"},
    {"any7", "generic",
     {"........", ".BB..M..", "......F.", ".B.D....", "....M...", ".B..B..W", "..F..B.W", "M......."},
     ENEMY_RIGHT, "e=enemy"},
    {"any8", "generic",
     {"..M..M..", ".B......", "..B.B...", "......F.", ".BW..B..", ".BW.....", "...B.M..", ".F......"},
     ENEMY_RIGHT, "e=enemy"},
    {"any9", "generic",
     {"......M.", ".B.B....", "...F..B.", ".M......", "..B..B..", ".B...W..", "...BW...", "M......."},
     ENEMY_RIGHT, "e=enemy"},
    // Few buildings, all in a clump: the map a freeze-the-buildings mission vetoes.
    {"any10", "generic",
     {"M......M", "........", "..F..M..", ".BBB....", ".BB..F..", "........", "..M...W.", "M.....W."},
     ENEMY_RIGHT, "e=enemy"},

    // ---- missions' own kinds ----
    // Rails up column 4: the train starts with its front on (4,6).
    {"train1", "train",
     {"..M.....", ".B......", ".B.B....", "......M.", ".F...B..", ".B....F.", "..B.....", "M.B....."},
     {".....eee", ".....eee", ".....eee", "......ee", "......ee", "......ee", "......ee", "......ee"}, "e=enemy"},
    {"train2", "train",
     {"M......M", "..B.....", "..B..B..", ".M......", "..B...F.", ".B...B..", "........", ".F.B...."},
     {"......ee", "......ee", "......ee", "......ee", "......ee", "......ee", "......ee", "......ee"}, "e=enemy"},
    {"satellite1", "satellite",
     {"...M....", ".B..B...", "........", ".B...F..", "..B.....", "........", ".B..B.M.", "M......."},
     {".....eee", ".....eee", ".s.s..ee", "......ee", "......ee", ".s.s..ee", ".....eee", ".....eee"},
     "e=enemy s=satellite"},
    {"satellite2", "satellite",
     {"M.......", "..B..B..", "........", ".B.M....", "...B....", ".....F..", ".B..B...", "......M."},
     {".....eee", ".....eee", "..s.s.ee", "......ee", "s.....ee", "......ee", "..s..eee", ".....eee"},
     "e=enemy s=satellite"},
    // Acid pools to the right, where acid-coated Vek rise.
    {"acid_pool1", "acid_pool",
     {"..M.....", ".B...aa.", "..B..a..", ".B......", "...B..a.", ".F...aa.", "..B.....", "M..B...."},
     ENEMY_RIGHT, "e=enemy"},
    {"disposal1", "disposal",
     {"..M..M..", ".B......", "..B.....", ".......A", ".B..B..A", "..B.....", ".....M..", "M..B...."},
     {".....eee", ".....eee", "...d..ee", "...d..ee", "......ee", "......ee", ".....eee", ".....eee"},
     "e=enemy d=disposal"},
    {"lasers1", "lasers",
     {"M.......", ".B..B...", "........", ".B...M..", "...B....", ".B..F...", "...B....", "......M."},
     {"...l.eee", ".....eee", "......ee", "l.....ee", "......ee", "......ee", ".....eee", "..l..eee"},
     "e=enemy l=lasers"},
    {"pistons1", "pistons",
     {"..M.....", ".B...B..", "........", ".B.B....", "........", "..B..F..", ".B......", "M......M"},
     {".....eee", ".....eee", "..p.p.ee", "......ee", "..p.p.ee", "......ee", ".....eee", ".....eee"},
     "e=enemy p=pistons"},
    // The dam stands at the top; the two columns below it flood.
    {"dam1", "dam",
     {"M.......", "..B..B..", ".B......", "........", ".B..F..B", "......B.", ".B......", "M......M"},
     {"...d.eee", ".....eee", "......ee", "......ee", "......ee", "......ee", ".....eee", ".....eee"},
     "e=enemy d=dam"},
    {"tide1", "tide",
     {"..M.....", ".B..B...", "...B....", ".B...F..", "..B.....", ".B..B...", "...M....", "WWWWWWWW"},
     {".....eee", ".....eee", "......ee", "......ee", "......ee", "......ee", "......ee", "........"}, "e=enemy"},
    {"cataclysm1", "cataclysm",
     {"..M.....", ".B..B...", "..B.....", ".B...F..", "...B....", ".B..B...", "......M.", "HH......"},
     ENEMY_RIGHT, "e=enemy"},
    // Mountains to bring down.
    {"mountain1", "mountain",
     {"M..M....", ".B...M..", "..M.....", ".B..B.M.", "..M.....", ".B...M..", "..B.M...", "M......."},
     ENEMY_RIGHT, "e=enemy"},
    {"sand_hole1", "sand_hole",
     {"SS.M..SS", ".B..SS..", "S.B..S..", ".B.SS...", "..B..SS.", ".BS..B..", "S..B.SS.", "M.S....."},
     {".....eee", ".....hhh", "......hh", "......ee", "......ee", "......hh", ".....hhh", ".....eee"},
     "e=enemy h=hornets"},
    // A chasm for the earth mover to fill.
    // The earth mover stands below the chasm, in the column its waves fill.
    {"filler1", "filler",
     {"..M.....", ".B..B...", "...HH...", ".B.HH...", "..B.....", ".B...F..", "...B....", "M......."},
     {".....eee", ".....eee", "......ee", "......ee", "...f..ee", "...f..ee", ".....eee", ".....eee"},
     "e=enemy f=filler"},
    // The terraformer stands beside the grassland it turns to sand: its blast
    // covers two rows of three ahead of it, so the grass takes two blasts,
    // one east and one north, and no building stands in either.
    {"terraformer1", "terraformer",
     {"..M.....", ".B..g...", "....gg..", ".B..gg..", "...Bgg..", ".BB.....", "..B..F..", "M......."},
     {"......ee", "....g.ee", "....ggee", "...tggee", "....ggee", "......ee", ".....eee", ".....eee"},
     "e=enemy t=terraformer g=grass"},

    // ---- the final island ----
    // The supervolcano takes the four top-left tiles.
    {"final_island1", "final_island",
     {"MM......", "MM..B...", "...B..L.", "..B.....", ".B...M..", "..B.B...", ".....L..", "M......."},
     {"..ppp.ee", ".....eee", "p.....ee", "p..m..ee", "p.....ee", "ff...fee", "ffff..ee", "ffff..ee"},
     "e=enemy p=pylons f=falling m=mountain"},
    {"final_cave1", "final_cave",
     {"...M....", ".M......", "........", ".L....M.", "....L...", ".M......", "........", "....M..."},
     {"...m..ee", ".m....ee", ".dd...ee", "..p.p.ee", ".dd...ee", ".m.p..ee", ".dd...ee", "....m.ee"},
     "e=enemy d=deployment p=pylons m=mountain"},

    // ---- the tutorial's fixed map ----
    {"tutorial", "tutorial",
     {"M.....B.", "........", "..B.....", "......B.", "....B...", "........", "...B....", "M......M"},
     {"......ee", "......ee", "......ee", "......ee", ".......e", ".......e", "......ee", "......ee"}, "e=enemy"},
};

#undef ENEMY_RIGHT

// Field names of a map's record. The mission runner looks up "tags" by the same text when it
// filters maps, so the two must change together.
const core::Key kTags("tags"), kZones("zones");

// The zone letter's name in the legend ("e=enemy s=satellite"); empty when
// the letter is not there.
std::string_view zone_of(const MapData& map, char letter) {
  std::string_view legend = map.legend;
  // Stopping one short of the end keeps the look at `i + 1` inside the text, and an empty legend
  // skips the loop.
  for (size_t i = 0; i + 1 < legend.size(); ++i) {
    // A letter counts only at the start of an entry (the first character or just after a space)
    // and with '=' behind it, so letters inside a zone's name do not match.
    if ((i == 0 || legend[i - 1] == ' ') && legend[i] == letter && legend[i + 1] == '=') {
      size_t end = legend.find(' ', i + 2);
      // In "e=enemy s=satellite", 'e' is found at 0 and the next space at 7, so 7 - 0 - 2 = 5
      // letters give "enemy". 's' is found at 8 with no space after it, so the rest of the text
      // from 10 on is the name. The result is a view into the legend, not a copy.
      return legend.substr(i + 2, end == std::string_view::npos ? std::string_view::npos : end - i - 2);
    }
  }
  return {};
}

// The letter at column x of row y. A null row, or one shorter than x, reads as '.', which means
// road in the terrain and no zone in the zones. Neither coordinate is checked against the grid's
// lower or upper edge apart from that, so callers keep both within 0 to 7.
char at(const std::array<const char*, 8>& rows, Point p) {
  std::string_view row = rows[static_cast<size_t>(p.y)] ? rows[static_cast<size_t>(p.y)] : "";
  return p.x < static_cast<int>(row.size()) ? row[static_cast<size_t>(p.x)] : '.';
}

}  // namespace

std::span<const MapData> all_maps() { return kMaps; }

// An exact match on the name, or null when there is none. `choose_map` relies on the null to fall
// back to choosing by tag.
const MapData* find_map(std::string_view name) {
  // Taken by reference, so the address returned is the table's own entry and not that of a loop
  // copy.
  for (const MapData& m : kMaps)
    if (name == m.name) return &m;
  return nullptr;
}

std::vector<std::string> zone_names(const MapData& map) {
  std::vector<std::string> out;
  std::string_view legend = map.legend;
  size_t i = 0;
  while (i < legend.size()) {
    size_t end = legend.find(' ', i);
    std::string_view entry = legend.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
    // An entry needs a letter, '=' and at least one more character. Others, such as the empty one
    // between two spaces, are passed over. Two letters sharing a name would list it twice.
    if (entry.size() > 2 && entry[1] == '=') out.emplace_back(entry.substr(2));
    if (end == std::string_view::npos) break;
    i = end + 1;
  }
  return out;
}

// Matches by zone name rather than by letter, so letters that share a name would pool their tiles.
// For satellite1 and "satellite" the result is (1,2), (1,5), (3,2), (3,5): x moves slowest. A name
// that no letter on the grid carries gives an empty list.
std::vector<Point> zone_tiles(const MapData& map, std::string_view zone) {
  std::vector<Point> out;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      char c = at(map.zones, {x, y});
      if (c != '.' && zone_of(map, c) == zone) out.push_back({x, y});
    }
  return out;
}

void install_maps(core::World& w) {
  // An `AddMap` that is already defined is kept; the registry is loaded only when there is none to
  // call.
  if (!w.global(std::string_view("AddMap")).is_function()) rules::load_maps_maphelper(w);
  for (const MapData& m : kMaps) {
    core::TableRef record = core::new_table();
    core::TableRef tags = core::new_table();
    tags->push(core::Value(m.tag));
    // The runner's sector filter accepts this tag in place of the sector's own, so these maps fit
    // whichever sector is asked for.
    tags->push(core::Value("any_sector"));
    record->set(kTags.str(), core::Value(tags));
    core::TableRef zones = core::new_table();
    for (const std::string& z : zone_names(m)) zones->push(core::Value(z));
    record->set(kZones.str(), core::Value(zones));
    // `AddMap` is handed only the name, so the record is put under that name first. The runner
    // later reads the tags back through the same global.
    w.set_global(std::string_view(m.name), core::Value(record));
    rules::AddMap(w, m.name);
  }
}

// Letters are case-sensitive: 'G' is plain ground while 'g' is road with a grass floor. An unknown
// letter returns before the board is touched, leaving the caller to decide what the tile becomes.
bool lay_out_tile(Board& b, Point p, char c) {
  switch (c) {
    case '.': b.SetTerrain(p, TERRAIN_ROAD); break;
    case 'B': b.set_building(p, 1); break;
    case 'D': b.set_building(p, 2); break;
    case 'M': b.set_mountain(p); break;
    case 'W': b.SetTerrain(p, TERRAIN_WATER); break;
    case 'a':
    case 'A': b.SetTerrain(p, TERRAIN_ACID); break;  // water that is acid
    case 'L': b.SetTerrain(p, TERRAIN_LAVA); break;  // water that is lava
    case 'H': b.SetTerrain(p, TERRAIN_HOLE); break;
    case 'F': b.SetTerrain(p, TERRAIN_FOREST); break;
    case 'S': b.SetTerrain(p, TERRAIN_SAND); break;
    case 'I': b.SetTerrain(p, TERRAIN_ICE); break;
    case 'G': b.SetTerrain(p, TERRAIN_GROUND); break;
    case 'g': b.SetTerrain(p, TERRAIN_ROAD); b.SetCustomTile(p, "ground_grass.png"); break;
    default: return false;
  }
  return true;
}

// Works on a fixed 8 by 8 area whatever the board's own size, so the board must have a tile at
// each of those points. `w` serves only for logging: a bad letter is reported and the layout goes
// on.
void lay_out_map(core::World& w, Battle& battle, const MapData& map) {
  Board& b = battle.board();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      Point p{x, y};
      // A map replaces what stood before: statuses, pods, items and floors too.
      *b.tile(p) = Tile{};
      // The floor is cleared before the letter is laid, because 'g' sets a custom floor of its own
      // that a later clearing would wipe out.
      b.SetCustomTile(p, "");
      char c = at(map.terrain, p);
      if (!lay_out_tile(b, p, c)) {
        // The tile has just been reset, so an unknown letter ends up as plain road and not as
        // whatever stood there before.
        b.SetTerrain(p, TERRAIN_ROAD);
        w.log(std::string("map ") + map.name + ": unknown terrain letter '" + c + "' at " + p.GetString());
      }
      char z = at(map.zones, p);
      // Only reported: a letter without a legend entry puts its tile in none of the named zones.
      if (z != '.' && zone_of(map, z).empty())
        w.log(std::string("map ") + map.name + ": zone letter '" + z + "' at " + p.GetString() + " is not in its legend");
    }
  // Zones are set from the legend's names, so one that is listed but has no letter on the grid is
  // still set, with no tiles.
  for (const std::string& z : zone_names(map)) b.set_zone(z, zone_tiles(map, z));
}

}  // namespace host::standin
