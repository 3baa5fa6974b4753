#include "host/standin/game.h"

#include "core/world.h"
#include "host/services.h"
#include "host/standin/board.h"
#include "host/voice_values.h"

namespace host::standin {

namespace {

Board* standin_board(core::World& w) { return dynamic_cast<Board*>(w.board()); }

// The squad's living placed mechs, in board order.
std::vector<Unit*> living_mechs(core::World& w) {
  std::vector<Unit*> out;
  if (Board* b = standin_board(w))
    for (const auto& u : b->units())
      if (u->mech && !u->dead && u->placed()) out.push_back(u.get());
  return out;
}

}  // namespace

void Game::show(const char* kind, const std::string& id, Point tile, bool permanent) {
  tips.push_back({kind, id, tile, permanent, turn, team_turn});
  log.push_back(std::string(kind) + " " + id + (tile == kNoTile ? "" : " at " + tile.GetString()));
}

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
  power->SetValue(std::clamp(power->GetValue() + amount, 0, power->GetMax()));
}

host::Unit* Game::GetPawn(core::World& w, int id) const {
  Board* b = standin_board(w);
  return b ? b->GetPawn(id) : nullptr;
}

host::Unit* Game::GetRandomVoice(core::World& w) {
  std::vector<Unit*> mechs = living_mechs(w);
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
  std::string line = "voice #" + std::to_string(p->pawn()) + ": " + p->text();
  popups.push_back(p->text());
  log.push_back(line);
  // The turn-by-turn log prints the board's trace; without a board, the world's log.
  if (Board* b = standin_board(w))
    b->flow().trace.push_back(line);
  else
    w.log(line);
}

}  // namespace host::standin
