// `scripts/missions/bosses/goo`: the goo leader, which splits on death into two
// smaller goos (large, medium, small: seven in all), its smothering attack,
// and `Mission_BlobBoss`, won when five goos have died.
#include <string>

#include "scripts/global/pawn.h"
#include "scripts/missions/bosses/boss.h"
#include "scripts/missions/missions/mission_internal.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// Defines a boss that is several units: each goo names in DeathSpawn what it splits into, and its
// death effect launches two of those onto free tiles nearby. UpdateMission collects the ids of the
// goos on the board in BlobList, and CountDeadBlobs counts those that have died. IsBossDead
// compares the count with BlobDeaths, which replaces the base's test of one pawn id. The list has
// to be filled while goos live, since a goo that is not in it is never counted.
const Key kDeathSpawn("DeathSpawn"), kBlobList("BlobList"), kBlobDeaths("BlobDeaths");
const Key kCountDeadBlobs("CountDeadBlobs"), kIsBossDead("IsBossDead");
constexpr int kGooHit = 4;
constexpr int kSplits = 2;

// Sorts the free tiles around the death into two rings, then draws a landing tile at random for
// each new goo. An empty DeathSpawn yields an empty effect, with no sound and no alert.
core::Ref<host::SkillEffect> split_effect(World& w, const Table& self, Point death) {
  auto fx = new_effect();
  const std::string spawn = field_text(self, kDeathSpawn);
  host::Board* b = board(w, "BlobBoss:GetDeathEffect");
  if (spawn.empty() || !b) return fx;
  fx->AddSound("/enemy/goo_boss/split");
  TableRef near = core::new_table(), backup = core::new_table();
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      const Point p(x, y);
      const int d = death.Manhattan(p);
      // Distance 0 is the dying goo's own tile and is left out. Tiles at 1 or 2 go to the near
      // list, those at 3 or 4 to the backup, and farther ones are not used.
      if (d == 0 || d > 4 || !b->IsValid(p) || b->IsBlocked(p, host::PATH_GROUND)) continue;
      (d <= 2 ? near : backup)->push(Value(p));
    }
  for (int i = 0; i < kSplits; ++i) {
    // Chosen anew on each pass, so with a single near tile the first goo lands there and the
    // second uses the backup. The draw removes the tile from its list, so both cannot land on the
    // same one.
    Table& from = near->length() > 0 ? *near : *backup;
    if (from.length() == 0) {
      // With both lists empty an alert is shown at the place of death and the loop ends. One goo
      // may already have been launched by then.
      fx->AddScript("Board:AddAlert(" + death.GetString() + ",\"Alert_BlobSpawn\")");
      break;
    }
    // The landing does no damage; it only carries the new pawn and its sound.
    host::SpaceDamage land(random_removal(w, from).point(), 0);
    land.sPawn = spawn;
    land.sSound = "/impact/generic/blob";
    fx->AddArtillery(death, land, "effects/shotup_crab2.png", host::NO_DELAY);
  }
  return fx;
}

// Offers the adjacent tiles that lie on the board, occupied or not, since the attack is meant to
// hit what stands there. From the corner (0, 0) that leaves two of the four.
core::Ref<host::PointList> goo_area(World& w, Point p1) {
  auto area = new_points();
  host::Board* b = board_for(w, "BlobBossAtk:GetTargetArea");
  for (int dir = host::DIR_UP; dir <= host::DIR_LEFT; ++dir) {
    Point t = p1 + dir_step(dir);
    if (b && b->IsValid(t)) area->push_back(t);
  }
  return area;
}

core::Ref<host::SkillEffect> goo_effect(World& w, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* b = board_for(w, "BlobBossAtk:GetSkillEffect");
  if (!b) return fx;
  fx->AddQueuedDamage(host::SpaceDamage(p2, kGooHit));
  // A mountain gets a second, separate hit of 4, not one hit of 8. The terrain is read when the
  // effect is built, not when the queued hits land.
  if (b->IsTerrain(p2, host::TERRAIN_MOUNTAIN)) fx->AddQueuedDamage(host::SpaceDamage(p2, kGooHit));
  const host::Unit* there = b->GetPawn(p2);
  // The move is queued after the hits, so the target is struck before the goo enters it. A mech on
  // the tile when the effect is built keeps the goo where it is.
  if (!there || !there->IsMech()) fx->AddQueuedMove(b->GetSimplePath(p1, p2), host::FULL_DELAY);
  return fx;
}

// Counted afresh from the list at each call, with no running total that could drift from the
// board.
int dead_blobs(World& w, Table& self) {
  int n = 0;
  for (const Value& id : entries(self, kBlobList))
    if (bosses::killed(w, id.integer())) ++n;
  return n;
}

// Every goo seen alive joins the list; so one that never stood on the board
// is never counted dead. A goo joins a new list that replaces the field: a
// look-ahead that played a split and put the mission's fields back must not
// leave the ids of goos that never lived, which a later Vek may be given.
void note_blobs(World& w, Table& self) {
  host::Board* b = w.board();
  if (!b) return;
  TableRef seen;
  for (int id : b->GetPawns(host::TEAM_ENEMY)) {
    host::Unit* u = b->GetPawn(id);
    // Matching part of the name takes in "BlobBoss", "BlobBossMed" and "BlobBossSmall" alike, so a
    // new size must keep "BlobBoss" in its type.
    if (!u || u->GetType().find("BlobBoss") == std::string::npos) continue;
    // Once a new list has been started it is the one checked, as it already holds the old ids and
    // those added in this pass.
    if (list_contains(seen ? *seen : *own_list(self, kBlobList), Value(id))) continue;
    if (!seen) {
      seen = core::new_table();
      for (const Value& v : entries(self, kBlobList)) seen->push(v);
    }
    seen->push(Value(id));
  }
  // With no new goo the field is left untouched.
  if (seen) self.set(kBlobList, Value(seen));
}

// Below BlobDeaths it shows a running line with the number of dead goos; from that number on it
// switches to the completed line. Three deaths out of a required 5 give the first form with "3".
void goo_line(World& w, Table& self) {
  host::Game* g = game(w, "Mission_BlobBoss:UpdateObjectives");
  if (!g) return;
  host::ObjectiveLine line;
  int dead = call(w, self, kCountDeadBlobs).integer();
  if (dead < int_field(self, kBlobDeaths)) {
    line.id = "Mission_BlobBoss_Obj_InGame";
    line.param1 = core::format_number(dead);
    line.has_params = true;
    line.status = host::OBJ_STANDARD;
  } else {
    line.id = "Mission_BlobBoss_Obj";
    line.status = host::OBJ_COMPLETE;
  }
  g->AddObjective(line);
}

}  // namespace

void load_missions_bosses_goo(World& w) {
  TableRef atk = derive_skill(w, "BlobBossAtk", "Skill",
                              {{"Class", "Enemy"},
                               {"PathSize", 1},
                               {"ScoreNothing", 0},
                               {"TipImage", scene({{"Unit", Point(2, 2)},
                                                   {"Building", Point(2, 1)},
                                                   {"Target", Point(2, 1)},
                                                   {"CustomPawn", "BlobBoss"}})}});
  area_hook(*atk, [](World& w, Table&, Point p1) { return goo_area(w, p1); });
  effect_hook(*atk, [](World& w, Table&, Point p1, Point p2) { return goo_effect(w, p1, p2); });
  // The smaller goos' attacks keep the area and effect of the large one and differ only in the
  // pawn shown in the tip.
  for (const char* size : {"Med", "Small"}) {
    const std::string pawn = std::string("BlobBoss") + size;
    derive_skill(w, "BlobBossAtk" + std::string(size), atk,
                 {{"TipImage", scene({{"Unit", Point(2, 2)},
                                      {"Building", Point(2, 1)},
                                      {"Target", Point(2, 1)},
                                      {"CustomPawn", Value(pawn)}})}});
  }

  TableRef goo = bosses::boss_pawn(w, "BlobBoss",
                                   {{"Health", 3},
                                    {"MoveSpeed", 3},
                                    {"Image", "slimeb"},
                                    {"ImageOffset", 0},
                                    {"SkillList", list_of({"BlobBossAtk"})},
                                    {"Ranged", 0},
                                    {"ImpactMaterial", host::IMPACT_BLOB},
                                    {"SoundLocation", "/enemy/goo_boss/"},
                                    {"IsDeathEffect", true},
                                    {"DeathSpawn", "BlobBossMed"},
                                    {"Tier", host::TIER_BOSS}});
  // Hooked on the large goo before the smaller ones are derived from it. The effect reads
  // DeathSpawn from the record it is called on, so one method serves each size.
  if (goo)
    def_hook(*goo, "GetDeathEffect", [](World& w, Table& self, Point p) { return split_effect(w, self, p); });
  derive_pawn(w, "BlobBossMed", "BlobBoss",
              {{"Health", 2},
               {"Image", "slimeb2"},
               {"SkillList", list_of({"BlobBossAtkMed"})},
               {"Portrait", "enemy/BlobBoss"},
               {"DeathSpawn", "BlobBossSmall"}});
  AddPawnName(w, "BlobBossMed");
  derive_pawn(w, "BlobBossSmall", "BlobBoss",
              {{"Health", 1},
               {"Image", "slimeb3"},
               {"SkillList", list_of({"BlobBossAtkSmall"})},
               {"Portrait", "enemy/BlobBoss"},
               {"DeathSpawn", ""}});
  AddPawnName(w, "BlobBossSmall");

  // Seven goos can appear in all, one large, two medium and four small, so five deaths win the
  // mission even with two still alive.
  TableRef m = bosses::boss_mission(w, "Mission_BlobBoss",
                                    {{"BossPawn", "BlobBoss"},
                                     {"BossText", "Mission_BlobBoss_Obj"},
                                     {"SpawnStartMod", -1},
                                     {"SpawnMod", -1},
                                     {"BlobDeaths", 5}});
  if (!m) return;
  bosses::start_then_block(*m, {"Jelly_Explode"});
  def(*m, kUpdateMission, [](World& w, Table& self) { note_blobs(w, self); });
  def(*m, kCountDeadBlobs, [](World& w, Table& self) { return dead_blobs(w, self); });
  // Replaces the base's test of BossID, which would call the mission won as soon as the first,
  // large goo died.
  def(*m, kIsBossDead, [](World& w, Table& self) {
    return call(w, self, kCountDeadBlobs).integer() >= int_field(self, kBlobDeaths);
  });
  def(*m, kUpdateObjectives, [](World& w, Table& self) { goo_line(w, self); });
}

}  // namespace rules
