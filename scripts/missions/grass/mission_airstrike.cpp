// `scripts/missions/grass/mission_airstrike`: a bomber runs over a plus of
// five tiles each turn and kills whatever stands on them. The plus is
// centred in columns 3 to 5 and rows 1 to 6 so that it always lies on the
// board, and it is only chosen where none of its tiles holds a building or
// a pod.
#include <string>

#include "scripts/global/skill.h"
#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// Sets up the air strike mission and its environment `Env_Airstrike`, which does the work.
// select_spaces hands back at most one tile, the centre of the plus. Blocking, marking and
// striking each receive that centre and expand it again through attack_area, so the tiles shown to
// the player are the tiles hit.
const Key kIsValidTarget("IsValidTarget"), kGetAttackArea("GetAttackArea"), kCombatIcon("CombatIcon");

// The centre comes first, then its four neighbours: (3, 1) gives itself, (3, 0), (3, 2), (2, 1)
// and (4, 1). Nothing is clipped to the board, so the caller has to choose a centre that leaves
// room.
TableRef attack_area(Point c) {
  TableRef area = core::make<Table>(std::initializer_list<Value>{Value(c)});
  for (int dir = host::DIR_UP; dir <= host::DIR_LEFT; ++dir) area->push(Value(c + dir_step(dir)));
  return area;
}

// Judges one tile, not the whole plus. Without a board each tile is refused, so select_spaces then
// finds no candidate.
bool valid_target(World& w, Point p) {
  host::Board* b = w.board();
  return b && b->IsValid(p) && !b->IsBuilding(p) && !b->IsPod(p);
}

// Tests the 18 possible centres and draws one of those whose five tiles all pass. If none does,
// the list stays empty and there is no strike; random_element is not asked to pick from an empty
// list.
TableRef select_spaces(World& w, Table& self) {
  TableRef candidates = core::new_table();
  for (int x = 3; x <= 5; ++x)
    for (int y = 1; y <= 6; ++y) {
      bool ok = true;
      // The check goes through the table's own `IsValidTarget`, so a derived environment can
      // replace it. Once one tile fails, the remaining ones are no longer asked.
      for (const Value& t : attack_area({x, y})->list())
        ok = ok && call(w, self, kIsValidTarget, {t}).truthy();
      if (ok) candidates->push(Value(Point(x, y)));
    }
  TableRef out = core::new_table();
  if (candidates->length() > 0) out->push(random_element(w, *candidates));
  return out;
}

// Marks all five tiles as deadly in the planned colour. While the strike is active the same icon
// is set again in the striking colour, which has to come second to be the one that remains.
void mark_space(World& w, Table& self, Point c, bool active) {
  host::Board* b = w.board();
  if (!b) return;
  const std::string icon = text_field(self, kCombatIcon);
  for (const Value& t : attack_area(c)->list()) {
    b->MarkSpaceImage(t.point(), icon, planned_color());
    b->MarkSpaceDesc(t.point(), "air_strike", host::EFFECT_DEADLY);
    if (active) b->MarkSpaceImage(t.point(), icon, striking_color());
  }
}

// The voice, the sound and the bomber are added before the damage, so the plane is under way when
// the tiles blow up. One damage record serves all five tiles, and only its place changes between
// them.
core::Ref<host::SkillEffect> attack_effect(Point c) {
  auto fx = new_effect();
  fx->AddVoice("Mission_Airstrike_Incoming", -1);
  fx->AddDelay(0.75);
  fx->AddSound("/props/airstrike");
  fx->AddAirstrike(c, "units/mission/bomber_1.png");
  host::SpaceDamage hit(host::DAMAGE_DEATH);
  hit.sAnimation = "ExploArt2";
  hit.sSound = "/props/airstrike_explosion";
  for (const Value& t : attack_area(c)->list()) {
    hit.loc = t.point();
    fx->AddDamage(hit);
    fx->AddBounce(hit.loc, 6);
  }
  return fx;
}

}  // namespace

void load_missions_grass_mission_airstrike(World& w) {
  derive_class(w, "Mission_Airstrike", "Mission_Auto",
               {{"Environment", "Env_Airstrike"},
                {"UseBonus", true},
                {"BonusPool", list_of({BONUS_GRID, BONUS_MECHS, BONUS_KILL_FIVE, BONUS_DEBRIS, BONUS_SELFDAMAGE})}});

  TableRef env = derive_class(w, "Env_Airstrike", "Env_Attack",
                              {{"Image", "env_airstrike"},
                               {"CombatIcon", "combat/tile_icon/tile_airstrike.png"},
                               {"Damage", host::DAMAGE_DEATH}});
  def(*env, Key("SelectSpaces"), [](World& w, Table& self) { return select_spaces(w, self); });
  def(*env, kGetAttackArea, [](World&, Table&, Point c) { return attack_area(c); });
  def(*env, kIsValidTarget, [](World& w, Table&, Point p) { return valid_target(w, p); });
  // Keeps Vek from emerging on any of the five tiles, with a temporary block, as the plus is
  // chosen anew for each strike.
  def(*env, Key("BlockSpawn"), [](World& w, Table&, Point c) {
    if (host::Board* b = board(w, "Env_Airstrike:BlockSpawn"))
      for (const Value& t : attack_area(c)->list()) b->BlockSpawn(t.point(), host::BLOCKED_TEMP);
  });
  def(*env, Key("MarkSpace"), [](World& w, Table& self, Point c, bool active) { mark_space(w, self, c, active); });
  def(*env, Key("GetAttackEffect"), [](World&, Table&, Point c) { return attack_effect(c); });
}

}  // namespace rules
