#include "host/standin/game.h"

#include "core/world.h"
#include "host/services.h"
#include "host/standin/board.h"
#include "host/voice_values.h"

namespace host::standin {

namespace {

// Null when there is no board or it is of another kind, so callers test the result.
Board* standin_board(core::World& w) { return dynamic_cast<Board*>(w.board()); }

// The squad's living placed mechs, in board order.
std::vector<Unit*> living_mechs(core::World& w) {
  std::vector<Unit*> out;
  if (Board* b = standin_board(w))
    for (const auto& u : b->units())
      if (u->mech && !u->dead && u->placed()) out.push_back(u.get());
  return out;
}

core::Value get_text(core::World& w, std::initializer_list<core::Value> args) {
  core::Value f = w.global("GetText");
  return f.is_function() ? w.call(f, args) : core::Value();
}

// An optional minus sign followed by digits alone: "12" and "-3" are counts, while "", "-" and
// "3a" are not.
bool is_count(const std::string& p) {
  size_t i = !p.empty() && p[0] == '-' ? 1 : 0;
  return i < p.size() && p.find_first_not_of("0123456789", i) == std::string::npos;
}

// A parameter is a count as text or a text id; an id that resolves to
// nothing is shown as it is.
core::Value parameter(core::World& w, const std::string& p) {
  if (p.empty() || is_count(p)) return core::Value(p);
  core::Value text = get_text(w, {core::Value(p)});
  return text.is_text() && !text.text().empty() ? text : core::Value(p);
}

}  // namespace

// Blanks at the start are dropped, runs become one and the trailing one is removed, so "Kill\n  2
// Vek " reads "Kill 2 Vek". Without a text from GetText the line is empty.
std::string objective_line_text(core::World& w, const ObjectiveLine& line) {
  core::Value text = get_text(w, {core::Value(line.id), parameter(w, line.param1), parameter(w, line.param2)});
  std::string out;
  for (char c : text.is_text() ? std::string(text.text()) : std::string()) {
    if (c == '\n' || c == ' ') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The initializer follows the field order of Tip. The log entry outlives the tip when it is
// dismissed or cleared.
void Game::show(const char* kind, const std::string& id, Point tile, bool permanent) {
  tips.push_back({kind, id, tile, permanent, turn, team_turn});
  log.push_back(std::string(kind) + " " + id + (tile == kNoTile ? "" : " at " + tile.GetString()));
}

// A temporary tip stops counting as soon as turn or team turn changes, even before dismiss_tips
// erases it.
bool Game::IsTip() const {
  for (const Tip& t : tips)
    if (t.permanent || (t.turn == turn && t.team_turn == team_turn)) return true;
  return false;
}

void Game::dismiss_tips() {
  std::erase_if(tips, [&](const Tip& t) { return !t.permanent && (t.turn != turn || t.team_turn != team_turn); });
}

void Game::ModifyPowerGrid(int amount) {
  if (!power) return;
  // Excess is lost at both ends: with 6 of 7, adding 3 gives 7 and taking 9 gives 0.
  power->SetValue(std::clamp(power->GetValue() + amount, 0, power->GetMax()));
}

host::Unit* Game::GetPawn(core::World& w, int id) const {
  Board* b = standin_board(w);
  return b ? b->GetPawn(id) : nullptr;
}

host::Unit* Game::GetRandomVoice(core::World& w) {
  std::vector<Unit*> mechs = living_mechs(w);
  // Returns before drawing, so a squad without living mechs uses up no random number.
  if (mechs.empty()) return nullptr;
  return mechs[static_cast<size_t>(w.host().random_int(static_cast<int>(mechs.size())))];
}

int Game::GetAnotherVoice(core::World& w, int main, int target) {
  std::vector<int> ids;
  for (Unit* u : living_mechs(w))
    if (u->id != main && u->id != target) ids.push_back(u->id);
  if (ids.empty()) return kNoUnit;
  return ids[static_cast<size_t>(w.host().random_int(static_cast<int>(ids.size())))];
}

void Game::AddVoicePopup(core::World& w, const core::Value& popup) {
  auto* p = popup.as<VoicePopup>();
  if (!p) {
    w.log("Game:AddVoicePopup: a VoicePopup expected, got " + std::string(core::type_name(popup.type())));
    return;
  }
  // An empty text is still recorded, so IsVoicePopup becomes true although nothing is logged.
  popups.push_back(p->text());
  // A popup with no line shows nothing.
  if (p->text().empty()) return;
  std::string line = "voice #" + std::to_string(p->pawn()) + ": " + p->text();
  log.push_back(line);
  // The runner writes the game's log into the turn-by-turn log; without a board, the world's log.
  if (!standin_board(w)) w.log(line);
}

}  // namespace host::standin
