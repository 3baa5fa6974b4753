// `scripts/missions/acid/mission_fence`: up to five short walls between the
// inner columns, none beside another and at most one from a one-tile run.
#include <vector>

#include "scripts/missions/island_support.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// Gathers every place a wall may stand, column by column, then draws from that pool until five
// walls are up or it is empty. IsObstructed is asked through the mission table, so a derived
// mission can change what counts as blocked.
const Key kIsObstructed("IsObstructed");
constexpr int kMaxWalls = 5;

struct Candidate {
  Point tile;
  bool single;
};

void start(World& w, Table& self) {
  host::Board* b = board(w, "Mission_Fence:StartMission");
  if (!b) return;
  auto obstructed = [&](Point p) { return call(w, self, kIsObstructed, {Value(p)}).truthy(); };
  std::vector<Candidate> candidates;
  for (int x = 1; x <= 4; ++x) {
    std::vector<Point> run;
    // Whether a tile is a one-tile run is known only when its run ends, so tiles wait here until
    // then. Open rows 2 to 4 give three ordinary candidates, while row 6 alone gives one marked
    // single.
    auto close_run = [&] {
      for (Point p : run) candidates.push_back({p, run.size() == 1});
      run.clear();
    };
    for (int y = 0; y < 8; ++y) {
      Point p(x, y);
      bool open = !obstructed(p) && !obstructed(Point(x + 1, y)) && !b->IsTerrain(p, host::TERRAIN_WATER);
      if (open)
        run.push_back(p);
      else
        close_run();
    }
    // A run that reaches the last row has no blocked tile after it to close it.
    close_run();
  }
  int walls = 0;
  bool single_used = false;
  while (walls < kMaxWalls && !candidates.empty()) {
    size_t i = static_cast<size_t>(w.host().random_int(static_cast<int>(candidates.size())));
    Candidate c = candidates[i];
    // The candidate leaves the pool before it is judged, so rejected ones are not drawn again and
    // the loop must end.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    if (c.single && single_used) continue;
    bool beside_wall = false;
    for (int d = host::DIR_UP; d <= host::DIR_LEFT; ++d)
      beside_wall = beside_wall || b->IsWall(c.tile + host::direction_vector(d), host::DIR_ANY, host::PATH_GROUND);
    if (beside_wall) continue;
    b->SetWall(true, c.tile, host::DIR_RIGHT);
    ++walls;
    single_used = single_used || c.single;
  }
}

}  // namespace

void load_missions_acid_mission_fence(World& w) {
  TableRef m = derive_class(w, "Mission_Fence", "Mission_Auto", {{"UseBonus", true}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  def(*m, kIsObstructed, [](World& w, Table&, Point p) {
    host::Board* b = board(w, "IsObstructed");
    return b && (b->IsBuilding(p) || b->IsTerrain(p, host::TERRAIN_MOUNTAIN));
  });
}

}  // namespace rules
