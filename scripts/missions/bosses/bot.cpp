// `scripts/missions/bosses/bot`: the bot leader, an artillery robot that heals
// itself when hurt, its stronger form from the third island on, and
// `Mission_BotBoss`, which starts with two frozen robots beside it.
#include <string>

#include "scripts/global/pawn.h"
#include "scripts/missions/bosses/boss.h"
#include "scripts/missions/missions/mission_internal.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// The bot leader's weapons, 1-based in its SkillList.
constexpr int kArtillery = 1, kHeal = 2;

// Returns a position in SkillList, not a skill name. At full health the bot picks 1, the
// artillery; after losing any health it picks 2, the heal. With no acting unit it falls back to
// the artillery.
int bot_weapon(World& w) {
  host::Unit* bot = acting_unit(w, "BotBoss:GetWeapon");
  return bot && bot->IsDamaged() ? kHeal : kArtillery;
}

// Works in two stages: the shield is applied at once, while the repair is queued and comes with
// the bot's attack. Damage of -5 restores 5 health, and iShield goes from 1 in the first stage to
// -1 in the second.
core::Ref<host::SkillEffect> heal_effect(Point p1) {
  auto fx = new_effect();
  host::SpaceDamage shield(p1, 0);
  shield.iShield = 1;
  fx->AddDamage(shield);
  host::SpaceDamage heal(p1, -5);
  heal.iShield = -1;
  fx->AddQueuedDamage(heal);
  return fx;
}

// Each of the two robots is made and placed on its own, so a failure with the first does not stop
// the second from being tried.
void add_robots(World& w, Table& self) {
  host::Board* b = board(w, "Mission_BotBoss:StartMission");
  if (!b) return;
  for (int i = 0; i < 2; ++i) {
    Value made = call(w, self, kNextRobot, {Value(false)});
    auto* robot = made.as<host::Unit>();
    if (!robot) continue;
    // Frozen before it stands on the board.
    robot->SetFrozen(true);
    if (b->AddPawn(w, *robot) == host::kNoTile) say(w, "Mission_BotBoss: the host could not place the robot " + robot->GetType());
  }
}

}  // namespace

void load_missions_bosses_bot(World& w) {
  derive_skill(w, "SnowBossAtk", "SnowartAtk1", {{"Damage", 2}});
  derive_skill(w, "SnowBossAtk2", "SnowartAtk1", {{"Damage", 4}});
  TableRef heal = derive_skill(w, "BossHeal", "SelfTarget", {{"Name", "Boss Heal"}});
  // The target is ignored: both stages land on the bot's own tile.
  effect_hook(*heal, [](World&, Table&, Point p1, Point) { return heal_effect(p1); });

  TableRef bot = bosses::boss_pawn(w, "BotBoss",
                                   {{"Health", 5},
                                    {"MoveSpeed", 3},
                                    {"Image", "snow_boss"},
                                    {"ImageOffset", 0},
                                    {"SkillList", list_of({"SnowBossAtk", "BossHeal"})},
                                    {"SelfHeal", true},
                                    {"ImpactMaterial", host::IMPACT_METAL},
                                    {"SoundLocation", "/enemy/snowart_1/"},
                                    {"DefaultFaction", host::FACTION_BOTS},
                                    {"Tier", host::TIER_BOSS}});
  if (bot) def_hook(*bot, "GetWeapon", [](World& w, Table&) { return bot_weapon(w); });
  // The order in SkillList must stay artillery first, heal second, because bot_weapon returns 1 or
  // 2 for either form.
  derive_pawn(w, "BotBoss2", "BotBoss", {{"Health", 6}, {"SkillList", list_of({"SnowBossAtk2", "BossHeal"})}});
  AddPawnName(w, "BotBoss2");

  TableRef m = bosses::boss_mission(w, "Mission_BotBoss",
                                    {{"BossPawn", "BotBoss"},
                                     {"BossText", "Mission_BotBoss_Obj"},
                                     {"SpawnStartMod", -1},
                                     {"BossGeneric", false}});
  if (!m) return;
  // StartBoss takes its type from here, not from the BossPawn field. Sector 2 still gives
  // "BotBoss", sector 3 gives "BotBoss2".
  def(*m, Key("GetBossPawn"), [](World& w, Table&) { return std::string(GetSector(w) > 2 ? "BotBoss2" : "BotBoss"); });
  // The boss is placed before the robots, while the tiles they will occupy are still free.
  def(*m, kStartMission, [](World& w, Table& self) {
    bosses::start_boss(w, self);
    add_robots(w, self);
  });
}

}  // namespace rules
