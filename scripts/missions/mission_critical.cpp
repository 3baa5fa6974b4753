// `scripts/missions/mission_critical`: `Mission_Critical`, two critical
// buildings that must not be damaged, and its variants. Derived missions
// change only `Image`, `FlavorBase`, `Objectives` (its text id is read) and
// `Reward`; the damaged count is read from the board on every call, so the
// lines follow the buildings as they stand, and a building that was never
// placed counts as damaged.
#include <string>
#include <vector>

#include "host/objective.h"
#include "scripts/missions/missions/mission_internal.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

const Key kCriticals("Criticals"), kFlavorBase("FlavorBase"), kTileTooltips("TILE_TOOLTIPS");
const Key kGetDamagedCount("GetDamagedCount"), kUpdateDescriptions("UpdateDescriptions");

Value power_objective(std::string id, int value) {
  auto o = core::make<host::Objective>(std::move(id), value);
  o->category = host::REWARD_POWER;
  return Value(o);
}

struct Variant {
  const char* name;
  const char* image;        // null: the base's
  const char* flavor;       // null: the base's
  const char* objective;    // null: the base's
};

// `Mission_Wind` has no fields of its own written anywhere; it takes the
// siblings' form with its own text rows (a later module replaces it).
const Variant kVariants[] = {
    {"Mission_Solar", nullptr, nullptr, nullptr},
    {"Mission_Power", "str_power1", "Mission_Power", "Mission_Power_Objective"},
    {"Mission_Wind", "str_wind1", "Mission_Wind", "Mission_Wind_Objective"},
};

std::vector<Point> criticals(const Table& self) {
  std::vector<Point> out;
  for (const Value& v : entries(self, kCriticals))
    if (v.is_point()) out.push_back(v.point());
  return out;
}

// A building that could not be placed never stood: it counts as lost, as a
// damaged one does. Before the start nothing is decided.
int damaged_count(World& w, const Table& self) {
  host::Board* b = w.board();
  if (!b || !self.get(kCriticals).is_table()) return 0;
  std::vector<Point> tiles = criticals(self);
  int n = tiles.size() < 2 ? 2 - static_cast<int>(tiles.size()) : 0;
  for (Point p : tiles)
    if (n < 2 && b->IsDamaged(p)) ++n;
  return n;
}

void start_critical(World& w, Table& self) {
  TableRef tiles = core::new_table();
  self.set(kCriticals, Value(tiles));
  host::Board* b = board(w, "Mission_Critical");
  if (!b) return;
  std::string image = text_field(self, kImage);
  for (int i = 0; i < 2; ++i) {
    Point tile = b->AddUniqueBuilding(w, image);
    if (tile == host::kNoTile)
      say(w, "Mission_Critical: no tile for critical building " + std::to_string(i + 1));
    else
      tiles->push(Value(tile));
  }
}

void update_descriptions(World& w, Table& self) {
  Table* tips = w.global_table(kTileTooltips);
  host::Board* b = w.board();
  std::string name = text_field(self, kFlavorBase) + "_Name";
  std::vector<Point> tiles = criticals(self);
  for (size_t i = 0; i < tiles.size(); ++i) {
    std::string key = name + std::to_string(i + 1);
    bool damaged = b && b->IsDamaged(tiles[i]);
    if (tips)
      tips->set(key, Value(core::make<Table>(std::initializer_list<Value>{
                         Value(name), Value(damaged ? "Mission_Critical_Tip_Past" : "Mission_Critical_Tip_Present")})));
    if (b) b->MarkSpaceDesc(tiles[i], key);
  }
}

void critical_objectives(World& w, Table& self) {
  host::Game* g = game(w, "Mission_Critical");
  if (!g) return;
  int damaged = call(w, self, kGetDamagedCount).integer();
  host::ObjectiveLine line;
  line.id = "Mission_Critical_InGame";
  line.param1 = text_field(self, kFlavorBase) + "_Objective_InGame";
  line.param2 = std::to_string(2 - damaged);
  line.has_params = true;
  line.status = damaged >= 2 ? host::OBJ_FAILED : host::OBJ_STANDARD;
  line.category = int_field(self, kReward);
  line.value = 2;
  line.lost = damaged;
  g->AddObjective(line);
}

Value critical_completed(World& w, Table& self) {
  Value objectives = self.get(kObjectives.str());
  auto* o = objectives.as<host::Objective>();
  if (!o) {
    say(w, "Mission_Critical: Objectives is no objective");
    return objectives;
  }
  switch (call(w, self, kGetDamagedCount).integer()) {
    case 0: return objectives;
    case 1: {
      auto half = core::make<host::Objective>("Mission_Critical_Damaged", o->text, "", 1, 2);
      half->category = host::REWARD_POWER;
      return Value(half);
    }
    default: return Value(o->Failed());
  }
}

}  // namespace

void load_missions_mission_critical(World& w) {
  TableRef critical = New(w, TableRef(w.global_table("Mission_Infinite")),
                          core::make<Table>(std::initializer_list<std::pair<Key, Value>>{
                              {kImage, Value("str_solar1")},
                              {kFlavorBase, Value("Mission_Solar")},
                              {kObjectives, power_objective("Mission_Solar_Objective", 2)},
                              {kReward, Value(host::REWARD_POWER)},
                          }));
  def(*critical, kStartMission, [](World& w, Table& self) { start_critical(w, self); });
  def(*critical, kGetDamagedCount, [](World& w, Table& self) { return damaged_count(w, self); });
  def(*critical, kUpdateDescriptions, [](World& w, Table& self) { update_descriptions(w, self); });
  def(*critical, kUpdateMission, [](World& w, Table& self) { call(w, self, kUpdateDescriptions); });
  def(*critical, kUpdateObjectives, [](World& w, Table& self) { critical_objectives(w, self); });
  def(*critical, kGetCompletedObjectives, [](World& w, Table& self) { return critical_completed(w, self); });
  w.set_global("Mission_Critical", Value(critical));

  for (const Variant& v : kVariants) {
    TableRef fields = core::new_table();
    if (v.image) fields->set(kImage, Value(v.image));
    if (v.flavor) fields->set(kFlavorBase, Value(v.flavor));
    if (v.objective) fields->set(kObjectives, power_objective(v.objective, 2));
    w.set_global(std::string_view(v.name), Value(New(w, critical, fields)));
  }
}

}  // namespace rules
