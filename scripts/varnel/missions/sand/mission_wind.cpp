// `scripts/varnel/missions/sand/mission_wind`: gusts push every unit along two
// inner columns, up or down. This `Mission_Wind` loads after the
// critical-building mission of the same name and takes the name over.
//
// A gust never blows along a column of the last one, so a planning draws
// only from the columns still allowed. A saved last gust may leave fewer
// than two of them: the gust then uses what is left (logged), and none at
// all when nothing is.
#include <algorithm>
#include <string>
#include <vector>

#include "scripts/global/skill.h"
#include "host/services.h"
#include "scripts/modules.h"
#include "scripts/varnel/missions/edition_missions.h"

namespace rules {

using namespace missions;

namespace {

const Key kIndices("Indices"), kLastIndices("LastIndices"), kWindDir("WindDir"), kFreeze("Freeze");
constexpr int kFirstColumn = 1, kLastColumn = 5, kColumnsPerGust = 2;

std::vector<int> columns(const Table& self, const Key& key) {
  std::vector<int> out;
  for (const Value& v : entries(self, key))
    if (v.is_number()) out.push_back(v.integer());
  return out;
}

// Up or down; anything else a save holds blows down.
int wind_dir(World& w, const Table& self) {
  int dir = int_field(self, kWindDir);
  if (dir == host::DIR_UP || dir == host::DIR_DOWN) return dir;
  say(w, "Env_RandomWind: WindDir " + std::to_string(dir) + " taken as down");
  return host::DIR_DOWN;
}

void start(Table& self) {
  self.set(kIndices, Value(core::new_table()));
  self.set(kLastIndices, Value(core::new_table()));
}

bool plan(World& w, Table& self) {
  self.set(kWindDir, Value(w.host().random_bool(2) ? host::DIR_UP : host::DIR_DOWN));
  const std::vector<int> last = columns(self, kLastIndices);
  TableRef allowed = core::new_table();
  for (int x = kFirstColumn; x <= kLastColumn; ++x)
    if (std::find(last.begin(), last.end(), x) == last.end()) allowed->push(Value(x));
  if (allowed->length() < kColumnsPerGust)
    say(w, "Env_RandomWind: only " + std::to_string(allowed->length()) + " columns are free of the last gust");
  TableRef indices = core::new_table();
  while (indices->length() < kColumnsPerGust && allowed->length() > 0) indices->push(random_removal(w, *allowed));
  self.set(kIndices, Value(indices));
  return false;
}

void mark_board(World& w, Table& self) {
  const std::vector<int> cols = columns(self, kIndices);
  host::Board* b = w.board();
  if (!b || cols.empty()) return;
  const bool up = wind_dir(w, self) == host::DIR_UP;
  const std::string image =
      up ? "varnel/combat/tile_icon/tile_wind_up.png" : "varnel/combat/tile_icon/tile_wind_down.png";
  const char* tip = self.get(kFreeze.str()).truthy() ? "ice_wind" : "wind";
  for (int x : cols)
    for (int y = 0; y < 8; ++y) {
      b->MarkSpaceImage({x, y}, image, planned_color());
      b->MarkSpaceDesc({x, y}, tip);
    }
}

bool apply(World& w, Table& self) {
  const std::vector<int> cols = columns(self, kIndices);
  if (cols.empty()) return false;
  host::Board* b = board(w, "Env_RandomWind:ApplyEffect");
  if (!b) return false;
  const int dir = wind_dir(w, self);
  host::SpaceDamage gust(0);
  gust.iPush = dir;
  gust.sAnimation = dir_anim("windpush_", dir);
  if (self.get(kFreeze.str()).truthy()) gust.iFrozen = 1;
  auto fx = new_effect();
  fx->AddSound("/props/wind_mission");
  fx->AddEmitter({3, 3}, dir_anim("Emitter_Wind_", dir));
  fx->AddEmitter({4, 4}, dir_anim("Emitter_Wind_", dir));
  // From the edge the wind blows towards, so the unit in front moves first.
  int y = dir == host::DIR_UP ? 0 : 7;
  for (int row = 0; row < 8; ++row, y -= dir_step(dir).y) {
    bool occupied = false;
    for (int x : cols) occupied = occupied || b->IsPawnSpace({x, y});
    for (size_t i = 0; i < cols.size(); ++i) {
      gust.loc = Point(cols[i], y);
      gust.fDelay = i + 1 == cols.size() && i > 0 && occupied ? 0.2 : 0;
      fx->AddDamage(gust);
    }
  }
  fx->iOwner = host::ENV_EFFECT;
  b->AddEffect(*fx);
  self.set(kLastIndices, self.get(kIndices.str()));
  self.set(kIndices, Value(core::new_table()));
  return false;
}

}  // namespace

void load_varnel_missions_sand_mission_wind(World& w) {
  derive_class(w, "Mission_Wind", "Mission_Infinite",
               {{"UseBonus", true},
                {"BonusPool",
                 list_of({BONUS_GRID, BONUS_MECHS, BONUS_KILL_FIVE, BONUS_DEBRIS, BONUS_PACIFIST, BONUS_SELFDAMAGE})},
                {"Environment", "Env_RandomWind"}});

  TableRef env = derive_class(w, "Env_RandomWind", "Env_Attack",
                              {{"CombatIcon", "varnel/combat/tile_icon/tile_wind_down.png"},
                               {"Indices", list_of({})},
                               {"LastIndices", list_of({})},
                               {"WindDir", host::DIR_DOWN},
                               {"Freeze", false}});
  def(*env, kStart, [](World&, Table& self) { start(self); });
  def(*env, kIsEffect, [](World&, Table&) { return true; });
  def(*env, kPlan, [](World& w, Table& self) { return plan(w, self); });
  def(*env, kMarkBoard, [](World& w, Table& self) { mark_board(w, self); });
  def(*env, kApplyEffect, [](World& w, Table& self) { return apply(w, self); });
}

}  // namespace rules
