// `scripts/missions/acid/mission_respawn`: Vek that die come back where they
// fell, at the start of the next enemy phase. The mission remembers each
// living Vek's type and last tile by id; the records are saved with it, so
// their texts are outside input when the return is written as scripts.
#include <algorithm>
#include <optional>
#include <vector>

#include "core/save_text.h"
#include "scripts/global/pawn.h"
#include "scripts/missions/island_support.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// While the board is idle, the update records living enemies in a table keyed by unit id. When the
// enemy phase begins, each record whose unit is no longer alive is taken out and, if it passes the
// checks, turned into an effect whose scripts play an animation and add a new pawn. Both halves
// share only the saved Enemies table, and a returned Vek is picked up by a later update under its
// new id.
const Key kEnemies("Enemies"), kId("id"), kNameField("name"), kSpace("space"), kMinor("Minor");

void update(World& w, Table& self) {
  host::Board* b = board(w, "Mission_Respawn:UpdateMission");
  if (!b || b->IsBusy()) return;
  if (!self.get(kEnemies.str()).is_table()) self.set(kEnemies, Value(core::new_table()));
  Table* enemies = self.get(kEnemies.str()).table();
  for (int id : b->GetPawns(host::TEAM_ENEMY)) {
    host::Unit* u = b->GetPawn(id);
    // Dead units are skipped, so their record keeps the last tile at which an update saw them
    // alive; that tile is where they return.
    if (!u || !b->IsPawnAlive(id)) continue;
    Table* record = enemies->get(id).table();
    if (!record) {
      TableRef fresh = core::new_table();
      fresh->set(kId, Value(id));
      fresh->set(kNameField, Value(u->GetType()));
      enemies->set(id, Value(fresh));
      record = fresh.get();
      u->SetActive(true);
    }
    record->set(kSpace, Value(u->GetSpace()));
  }
}

// The pawn type a saved name names: a record derived from the pawn base.
const Table* pawn_type(World& w, const Table* pawn_base, const Value& name) {
  if (!name.is_text() || !pawn_base) return nullptr;
  // The name may come from a save, so naming some table is not enough: its chain of bases must
  // reach the pawn base.
  const Table* t = w.global_table(name.text());
  for (const Table* r = t; r; r = r->base())
    if (r == pawn_base) return t;
  return nullptr;
}

void return_vek(World& w, Table& self, const Table* pawn_base) {
  host::Game* g = w.game();
  host::Board* b = board(w, "Mission_Respawn:NextTurn");
  Table* enemies = self.get(kEnemies.str()).table();
  if (!g || !b || !enemies || g->GetTeamTurn() != host::TEAM_ENEMY) return;
  // The keys are copied first because the loop below removes entries, which should not happen
  // while the table is being walked.
  std::vector<Value> keys;
  enemies->each([&](const Value& k, const Value&) { keys.push_back(k); });
  // Tiles chosen in this phase count as taken: two returning Vek never
  // share one.
  std::vector<Point> chosen;
  auto taken = [&](Point p) {
    return b->IsBlocked(p, host::PATH_GROUND) || std::find(chosen.begin(), chosen.end(), p) != chosen.end();
  };
  for (const Value& key : keys) {
    // This value keeps hold of the record, which is still read after its entry is removed from the
    // table.
    Value held = enemies->get(key);
    const Table* record = held.table();
    if (record && pawn_alive(w, record->get(kId.str()))) continue;
    // Removed before the checks that follow, so a death is handled once: a Vek that cannot return
    // now is not tried again next turn.
    enemies->set(key, Value());
    if (!record) continue;
    Value space = record->get(kSpace.str());
    if (!space.is_point()) {
      say(w, "Mission_Respawn: the record of " + key.to_string() + " holds no tile; it stays dead");
      continue;
    }
    std::optional<Point> tile;
    if (!taken(space.point())) tile = space.point();
    // If the old tile is taken, random tiles of the enemy zone are tried, each at most once as
    // drawn. When none is free the Vek stays dead.
    if (!tile) {
      TableRef zone = zone_list(w, "enemy");
      while (zone->length() > 0 && !tile) {
        Point p = random_removal(w, *zone).point();
        if (!taken(p)) tile = p;
      }
    }
    const Table* type = pawn_type(w, pawn_base, record->get(kNameField.str()));
    if (!tile || !type) {
      if (!type) say(w, "Mission_Respawn: " + record->get(kNameField.str()).to_string() + " names no pawn type; it stays dead");
      continue;
    }
    // Minor types do not return, and leaving before the tile is noted keeps it free for the next
    // Vek.
    if (type->get(kMinor.str()).truthy()) continue;
    chosen.push_back(*tile);
    std::string name(record->get(kNameField.str()).text());
    std::string image = type->get(kImage.str()).to_string();
    auto fx = core::make<host::SkillEffect>();
    // Name and image are quoted because they are written into script source, where a stray quote
    // in a saved name would otherwise end the string early.
    fx->AddScript("Board:AddAnimation(" + tile->GetString() + "," + core::quote_text(image + "d") + "," +
                  std::to_string(host::ANIM_REVERSE + host::ANIM_DELAY) + ")");
    fx->AddDelay(-1);
    fx->AddScript("Board:AddPawn(" + core::quote_text(name) + "," + tile->GetString() + ")");
    b->AddEffect(*fx);
  }
}

}  // namespace

void load_missions_acid_mission_respawn(World& w) {
  TableRef m = derive_class(w, "Mission_Respawn", "Mission", {{"SpawnStart", 0}, {"UseBonus", true}});
  TableRef pawn_base = pawn_base_class(w, "Mission_Respawn");
  def(*m, kStartMission, [](World& w, Table& self) {
    host::Board* b = board(w, "Mission_Respawn:StartMission");
    // SpawnStart is 0, so the opening enemies come from here: up to three, with a draw that yields
    // no unit simply skipped.
    for (int i = 0; b && i < 3; ++i) {
      Value next = call(w, self, kNextPawn);
      if (auto* vek = next.as<host::Unit>()) b->SpawnPawn(w, *vek);
    }
  });
  def(*m, kUpdateMission, [](World& w, Table& self) { update(w, self); });
  def(*m, kNextTurn, [pawn_base](World& w, Table& self) { return_vek(w, self, pawn_base.get()); });
}

}  // namespace rules
