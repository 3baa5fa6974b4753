// `scripts/varnel/missions/snow/mission_hacking`: a hacking tower holds a
// robot on the enemy's side; once the tower falls the robot, if it still
// lives, is replaced by one that fights for the player. Only a living bot
// changes sides.
#include <string>

#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// Puts a shielded tower and a shielded bot on the board, keeps their ids in HackID and BotID, and
// lets the later hooks decide by asking the board whether those ids are alive. Once the tower is
// dead and the bot is not, the update hook swaps the bot for a player pawn and writes the new id
// over BotID. Objectives and status therefore follow the replacement without knowing that a swap
// took place.
const Key kBotID("BotID"), kHackID("HackID");

void shield(World& w, int id) {
  // An id with no unit behind it is passed over, so a caller need not check whether placing
  // succeeded.
  if (host::Unit* u = unit_of(w, id)) u->SetShield(true);
}

void start(World& w, Table& self) {
  int tower = replace_building(w, self, "Hacked_Building");
  shield(w, tower);
  self.set(kHackID, Value(tower));
  int bot = place_pawn(w, "Snowtank1");
  shield(w, bot);
  self.set(kBotID, Value(bot));
}

void next_turn(World& w, Table& self) {
  host::Game* g = w.game();
  host::Board* b = w.board();
  // Only the player's phase of turn 1 passes, which keeps the tutorial from coming up on later
  // turns.
  if (!g || !b || g->GetTurnCount() != 1 || g->GetTeamTurn() != host::TEAM_PLAYER) return;
  g->AddTutorial("Tutorial_HackMission", b->GetPawnSpace(int_field(self, kHackID)));
}

// Without a board the answer is false, so bot and tower both read as dead and update leaves at its
// first test.
bool alive(World& w, const Table& self, const Key& id) {
  host::Board* b = w.board();
  return b && b->IsPawnAlive(int_field(self, id));
}
bool bot_alive(World& w, const Table& self) { return alive(w, self, kBotID); }
bool tower_alive(World& w, const Table& self) { return alive(w, self, kHackID); }

void update(World& w, Table& self) {
  if (tower_alive(w, self) || !bot_alive(w, self)) return;
  host::Unit* bot = unit_of(w, int_field(self, kBotID));
  host::Board* b = w.board();
  // The team test makes the swap happen once: afterwards BotID names a pawn whose DefaultTeam is
  // the player's, and later updates stop here although the tower is still dead.
  if (!bot || !b || bot->GetTeam() == host::TEAM_PLAYER) return;
  // The new bot enters at full health; only the tile and the shield carry over.
  const Point tile = bot->GetSpace();
  // Tile and shield are read before RemovePawn, because the old unit must not be consulted once it
  // is off the board. Removing it first also clears the tile for its successor.
  const bool shielded = bot->IsShield();
  b->RemovePawn(bot->GetId());
  int friend_id = place_pawn(w, "Snowtank1_Player", tile);
  if (host::Unit* u = unit_of(w, friend_id)) u->SetShield(shielded);
  // Without this, BotID would still name the removed unit, and the bot objective would turn to
  // failed just when the player has won the bot over.
  self.set(kBotID, Value(friend_id));
  voice(w, "Mission_Hacking_NewFriend");
}

// During play the bot's line can only stay open or fail, and the tower's can only stay open or
// complete; keeping the bot is not credited until the mission ends.
void update_objectives(World& w, Table& self) {
  add_line(w, "Mission_Hacking_Obj_Bot", bot_alive(w, self) ? host::OBJ_STANDARD : host::OBJ_FAILED);
  add_line(w, "Mission_Hacking_Obj_Tower", tower_alive(w, self) ? host::OBJ_STANDARD : host::OBJ_COMPLETE);
}

// Entry i of the objective list as it ends: a copy, failed or not.
Value result(World& w, const Table& self, int i, bool kept) {
  const Table* list = self.get(kObjectives.str()).table();
  const auto* o = list ? list->get(i).as<host::Objective>() : nullptr;
  // An entry that is missing or of another type is logged and answered with an empty Value instead
  // of being dereferenced.
  if (!o) {
    say(w, "Mission_Hacking: objective " + std::to_string(i) + " is no objective");
    return Value();
  }
  return kept ? Value(core::make<host::Objective>(*o)) : Value(o->Failed());
}

Value completed(World& w, Table& self) {
  TableRef out = core::new_table();
  // The numbers 1 and 2 are positions in the Objectives list set at load, bot first and tower
  // second, so reordering that list means changing these too. The tower's goal is its destruction,
  // hence the negation.
  out->push(result(w, self, 1, bot_alive(w, self)));
  out->push(result(w, self, 2, !tower_alive(w, self)));
  return Value(out);
}

// The order of the tests sorts out four cases. Bot dead with the tower standing is Failure, both
// dead is BotDestroyed, both alive is TowerAlive, and a living bot with the tower down is Success.
std::string status(World& w, const Table& self) {
  const bool bot = bot_alive(w, self), tower = tower_alive(w, self);
  if (!bot && tower) return "Failure";
  if (!bot) return "BotDestroyed";
  if (tower) return "TowerAlive";
  return "Success";
}

void add_pawns(World& w) {
  derive_pawn(w, "Hacked_Building", "Pawn",
              {{"Image", "hackbuilding"},
               {"Health", 1},
               {"MoveSpeed", 0},
               {"DefaultTeam", host::TEAM_ENEMY},
               {"IgnoreSmoke", true},
               {"Pushable", false},
               {"Minor", true},
               {"NonGrid", true},
               {"IsPortrait", false},
               {"Mission", true},
               {"Neutral", true},
               {"SoundLocation", "/support/hacking"}});
  // The player's bot is written out in full, while its weapon is tied to it by name only: renaming
  // SnowtankAtk1_Player in the skill below means renaming it in SkillList.
  AddPawn(w, "Snowtank1_Player",
          {{"Health", 1},
           {"MoveSpeed", 3},
           {"Image", "snowtank1"},
           {"SkillList", list_of({"SnowtankAtk1_Player"})},
           {"SoundLocation", "/enemy/snowtank_1/"},
           {"DefaultTeam", host::TEAM_PLAYER}});
  derive_skill(w, "SnowtankAtk1_Player", "TankDefault",
               {{"Icon", "varnel/weapons/SnowtankAtk1_Player.png"},
                {"Fire", 1},
                {"Damage", 1},
                {"Push", 0},
                {"TipImage", standard_tip(w, "Ranged")}});
}

}  // namespace

void load_varnel_missions_snow_mission_hacking(World& w) {
  add_pawns(w);
  TableRef m = derive_class(w, "Mission_Hacking", "Mission_Infinite",
                            {{"SpawnMod", 0},
                             {"SpawnStartMod", -1},
                             {"Objectives", list_of({objective("Mission_Hacking_Obj_Bot", 1, 1),
                                                     objective("Mission_Hacking_Obj_Tower", 1, 1)})},
                             {"BotID", host::kNoUnit},
                             {"HackID", host::kNoUnit},
                             {"UseBonus", false}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  def(*m, kNextTurn, [](World& w, Table& self) { next_turn(w, self); });
  def(*m, kUpdateMission, [](World& w, Table& self) { update(w, self); });
  def(*m, kUpdateObjectives, [](World& w, Table& self) { update_objectives(w, self); });
  def(*m, kGetCompletedObjectives, [](World& w, Table& self) { return completed(w, self); });
  def(*m, kGetCompletedStatus, [](World& w, Table& self) { return status(w, self); });
}

}  // namespace rules
