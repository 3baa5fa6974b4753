// `scripts/varnel/missions/sand/mission_trapped`: two buildings are rigged to
// blow up, each standing in place of a building, apart from each other
// when the board allows. The player may set one off: it destroys itself
// and every neighbour that is no building.
#include <cstdlib>

#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/modules.h"
#include "scripts/varnel/missions/edition_missions.h"

namespace rules {

using namespace missions;

namespace {

const char* const kTrapped = "Trapped_Building";

bool adjacent(Point a, Point b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }

void start(World& w, Table& self) {
  TableRef tiles = replaceable_buildings(w, self);
  std::optional<Point> first = draw_tile(w, *tiles);
  place_on_building(w, first, kTrapped, "Mission_Trapped");
  if (!first || tiles->length() == 0) return;
  // Apart from the first when it can be; the last tile left is taken anyway.
  Point second = random_removal(w, *tiles).point();
  while (adjacent(*first, second) && tiles->length() > 0) second = random_removal(w, *tiles).point();
  place_on_building(w, second, kTrapped, "Mission_Trapped");
}

// The four neighbours, up, right, down, left, that hold no building; a tile
// off the board holds none and stays in.
std::vector<Point> blast_tiles(World& w, Point p1) {
  std::vector<Point> out;
  host::Board* b = board_for(w, "Trapped_Explode");
  for (int dir = host::DIR_UP; dir <= host::DIR_LEFT; ++dir) {
    Point p = p1 + dir_step(dir);
    if (!(b && b->IsBuilding(p))) out.push_back(p);
  }
  return out;
}

}  // namespace

void load_varnel_missions_sand_mission_trapped(World& w) {
  TableRef m = derive_class(w, "Mission_Trapped", "Mission_Infinite", {{"UseBonus", true}, {"SpawnMod", 2}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });

  derive_pawn(w, kTrapped, "Pawn",
              {{"Image", "trapped_bldg"},
               {"Health", 2},
               {"MoveSpeed", 0},
               {"DefaultTeam", host::TEAM_PLAYER},
               {"IgnoreSmoke", true},
               {"NonGrid", true},
               {"Pushable", false},
               {"IsPortrait", true},
               {"SkillList", list_of({"Trapped_Explode"})}});
  TableRef blast = derive_skill(w, "Trapped_Explode", "Skill",
                                {{"Icon", "weapons/support_destruct.png"},
                                 {"PathSize", 1},
                                 {"Name", "Area Blast"},
                                 {"Description", "Self-Destruct, damaging neighboring tiles."},
                                 {"LaunchSound", "/weapons/trapped_building"},
                                 {"Explosion", "ExploAir2"},
                                 {"TipImage", scene({{"Unit", Point(2, 2)},
                                                     {"Enemy1", Point(2, 1)},
                                                     {"Enemy2", Point(2, 3)},
                                                     {"Building1", Point(3, 2)},
                                                     {"Target", Point(2, 1)},
                                                     {"CustomPawn", kTrapped}})}});
  area_hook(*blast, [](World& w, Table&, Point p1) {
    auto area = new_points();
    for (Point p : blast_tiles(w, p1)) area->push_back(p);
    area->push_back(p1);
    return area;
  });
  effect_hook(*blast, [](World& w, Table&, Point p1, Point) {
    auto fx = new_effect();
    host::SpaceDamage d(p1, host::DAMAGE_DEATH);
    fx->AddDamage(d);
    for (Point p : blast_tiles(w, p1)) {
      d.loc = p;
      fx->AddDamage(d);
    }
    return fx;
  });
}

}  // namespace rules
