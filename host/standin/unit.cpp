#include "host/standin/unit.h"

#include <algorithm>

#include "core/world.h"
#include "host/standin/board.h"
#include "host/standin/effect_player.h"

namespace host::standin {

// Extra spaces are offsets from the unit's own tile: at (3,3) an offset of (1,0) covers (4,3). The
// own tile counts only if (0,0) is listed.
bool Unit::covers_extra(Point tile) const {
  if (!placed()) return false;
  return std::any_of(extra_spaces.begin(), extra_spaces.end(), [&](Point o) { return space + o == tile; });
}

int Unit::GetPathProf() const {
  // A negative path_prof means none was set, so the flying flag decides.
  if (path_prof >= 0) return path_prof;
  return flying ? PATH_FLYER : PATH_GROUND;
}

// A penalty cannot push the speed below zero: 3 with a bonus of -4 gives 0.
int Unit::GetMoveSpeed() const { return std::max(0, move_speed + move_bonus); }

double Unit::GetCustomPositionScore(core::World& w, Point tile) const {
  static const core::Key kGetPositionScore("GetPositionScore");
  if (!record) return 0;
  core::Value getter = record->get(kGetPositionScore.str());
  if (!getter.is_function()) return 0;
  // The record goes in as the first argument because the function is called directly, not as a
  // method.
  return w.call(getter, {core::Value(record), core::Value(tile)}).number();
}

bool Unit::IsAbility(const std::string& id) const {
  return std::find(abilities.begin(), abilities.end(), id) != abilities.end();
}

bool team_matches(const Unit& unit, int team) {
  switch (team) {
    case TEAM_ANY: return true;
    // Decided by the mech flag alone, whatever team the unit is on.
    case TEAM_MECH: return unit.mech;
    case TEAM_ENEMY_MAJOR: return unit.team == TEAM_ENEMY && !unit.minor;
    default: return unit.team == team;
  }
}

}  // namespace host::standin

namespace host::standin {

namespace {

const core::Key kSkillList("SkillList"), kLimited("Limited"), kGetLimited("GetLimited"), kPawn("Pawn"),
    kGetSkillEffect("GetSkillEffect");

// Runs of spaces, also at either end, yield no empty words: " a  b " gives "a" and "b".
std::vector<std::string> split_words(const std::string& s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ') ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

}  // namespace

void Unit::Kill(bool effects) {
  // A second kill does nothing, so the board handles a death once.
  if (dead) return;
  if (board) {
    board->kill_unit(*this, effects);
    return;
  }
  dead = true;
  health = 0;
}

void Unit::SetHealth(int h) {
  // A dead unit keeps its health, so this cannot revive it.
  if (dead) return;
  const int was = health;
  // With a maximum of 3, a request for 5 gives 3 and one for -1 gives 0, which kills below.
  health = std::clamp(h, 0, max_health);
  // Told as a hit or a heal is, so a log never shows a unit dying to less than its health.
  if (health != was && board && placed())
    board->flow().trace.push_back(who(*this) + "'s health is set to " + std::to_string(health) +
                                  " at " + space.GetString());
  if (health == 0) Kill(true);
}

void Unit::SetInfected(bool on) {
  // Told, so the count of infected mechs an objective shows follows from the log.
  if (on != infected && board && placed() && !dead)
    board->flow().trace.push_back(who(*this) + (on ? " is infected at " : " is no longer infected at ") +
                                  space.GetString());
  // Set even off the board or when dead; only the trace line depends on those.
  infected = on;
}

// A status a script or an effect sets is told, so a log shows why a hit
// is doubled, taken by a shield or missed by a frozen unit's attack.
void Unit::SetAcid(bool on) {
  if (on != acid && board && placed() && !dead)
    board->flow().trace.push_back(who(*this) + (on ? " is coated in A.C.I.D. at " : " is no longer coated in A.C.I.D. at ") +
                                  space.GetString());
  acid = on;
}

void Unit::SetFrozen(bool on) {
  if (on != frozen && board && placed() && !dead)
    board->flow().trace.push_back(who(*this) + (on ? " is frozen at " : " thaws at ") + space.GetString());
  frozen = on;
}

void Unit::SetShield(bool on) {
  if (on != shield && board && placed() && !dead)
    board->flow().trace.push_back(who(*this) + (on ? " is shielded at " : "'s shield is removed at ") + space.GetString());
  shield = on;
}

void Unit::FlyAway() {
  if (board) board->take_off(*this);
}

void Unit::SetSpace(Point tile) {
  // A dead unit, one without a board or a tile off the board skips the occupancy check, and the
  // tile is stored as given.
  if (board && !dead && board->on_board(tile)) {
    Unit* there = board->unit_at(tile);
    if (there && there != this) tile = aside(tile, who(*there));
  }
  space = tile;
}

// Only picks a tile; the caller must store it, and must have checked that board is set. When no
// tile is free, the wanted one comes back without a trace line.
Point Unit::aside(Point tile, const std::string& by) {
  Point free = board->nearest_free(tile, GetPathProf(), this);
  if (free == kNoTile) return tile;
  board->flow().trace.push_back(who(*this) + " finds " + tile.GetString() + " taken by " + by +
                                " and comes to " + free.GetString());
  return free;
}

void Unit::SpawnAnimation() {
  if (!board) return;
  // An arrival does not land where a Vek is about to emerge.
  if (!dead && board->IsSpawning(space)) space = aside(space, "an emerging Vek");
  board->flow().trace.push_back(who(*this) + " arrives at " + space.GetString());
}

std::string Unit::GetPilotName(int form) const {
  std::vector<std::string> words = split_words(pilot_name);
  if (words.empty()) return pilot_name;
  switch (form) {
    case NAME_FIRST: return words.front();
    case NAME_SECOND: return words.back();
    case NAME_REVERSE: {
      std::string out;
      // The index is tested before it is decremented, so the unsigned loop ends after word 0: "a b
      // c" becomes "c b a".
      for (size_t i = words.size(); i-- > 0;) out += (out.empty() ? "" : " ") + words[i];
      return out;
    }
    default: return pilot_name;
  }
}

std::vector<std::string> Unit::skills() const {
  std::vector<std::string> out;
  if (!record) return out;
  if (const core::Table* list = record->get(kSkillList.str()).table())
    for (const core::Value& v : list->list())
      out.push_back(v.is_text() ? std::string(v.text()) : std::string());
  return out;
}

// Gives -1 for a weapon without a limit and 0 for a bad number or a missing record. A limit of 2
// with one use spent gives 1.
int Unit::uses_left(core::World& w, int weapon) const {
  std::vector<std::string> names = skills();
  if (weapon < 1 || weapon > static_cast<int>(names.size())) return 0;
  core::Value rec = w.global(names[static_cast<size_t>(weapon - 1)]);
  core::Table* t = rec.table();
  if (!t) return 0;
  // The hook, where there is one, takes precedence over the plain field.
  core::Value limit = w.has_method(rec, kGetLimited.str()) ? w.method(rec, kGetLimited.str(), {}) : t->get(kLimited.str());
  int n = limit.is_number() ? limit.integer() : 0;
  if (n <= 0) return -1;
  // The list of uses is indexed by weapon number, so slot 0 stays unused, and a short list means
  // nothing spent yet.
  int spent = static_cast<size_t>(weapon) < uses.size() ? uses[static_cast<size_t>(weapon)] : 0;
  return std::max(0, n - spent);
}

int Unit::GetShotsRemaining(core::World& w) const {
  int total = 0;
  // Unlimited weapons add nothing: uses left of 2, -1 and 1 total 3.
  for (int i = 1; i <= static_cast<int>(skills().size()); ++i) total += std::max(0, uses_left(w, i));
  return total;
}

bool Unit::FireWeapon(core::World& w, Point target, int weapon) {
  const std::string me = who(*this);
  if (dead || !placed() || !board) {
    w.log("FireWeapon: " + me + " is not on the board");
    return false;
  }
  std::vector<std::string> names = skills();
  if (weapon < 1 || weapon > static_cast<int>(names.size())) {
    w.log("FireWeapon: " + me + " has no weapon " + std::to_string(weapon));
    return false;
  }
  const std::string& name = names[static_cast<size_t>(weapon - 1)];
  core::Value rec = w.global(name);
  if (!rec.is_table()) {
    w.log("FireWeapon: weapon \"" + name + "\" of " + me + " is not a record");
    return false;
  }
  int left = uses_left(w, weapon);
  // Only an exact 0 refuses; -1 means no limit and goes on.
  if (left == 0) {
    w.log("FireWeapon: " + me + " has no use of " + name + " left in this battle");
    return false;
  }
  // The hooks see the firing unit as `Pawn`, as when the player fires it.
  core::Value old_pawn = w.global(kPawn);
  w.set_global(kPawn, core::Value(this));
  core::Value made = w.method(rec, kGetSkillEffect.str(), {core::Value(space), core::Value(target)});
  // Restored before the result is checked, so a refusal below also leaves the old Pawn in place.
  w.set_global(kPawn, old_pawn);
  auto* fx = made.as<SkillEffect>();
  if (!fx) {
    w.log("FireWeapon: " + name + ":GetSkillEffect gave " + made.to_string() + "; nothing fires");
    return false;
  }
  // Counted only once an effect exists, so a failed hook costs no use, and before playback, so the
  // shot is already spent while its effect runs. Weapon 2 needs a list of three slots.
  if (left > 0) {
    if (uses.size() <= static_cast<size_t>(weapon)) uses.resize(static_cast<size_t>(weapon) + 1, 0);
    ++uses[static_cast<size_t>(weapon)];
  }
  core::Ref<SkillEffect> keep(fx);
  board->flow().trace.push_back(me + " fires " + name + " at " + target.GetString());
  EffectPlayer(w, *board).play(*keep, id, name);
  return true;
}

}  // namespace host::standin
