#include "host/standin/services.h"

#include <algorithm>
#include <cstdlib>

#include "core/world.h"
#include "host/standin/board.h"

namespace host::standin {

std::string default_game_dir() {
  const char* env = std::getenv("RULES_GAME_DIR");
  std::string dir = env && *env ? env : RULES_GAME_DIR;
  if (dir.empty()) dir = "./";
  if (dir.back() != '/') dir += '/';
  return dir;
}

void Services::reseed(uint64_t seed) {
  // Mixed, not scaled: the stream adds one constant per draw, so a seed
  // scaled by it is its neighbour one draw on, and seeds s and s+1 would
  // play the same game a draw apart.
  uint64_t z = seed + 0x2545f4914f6cdd1dull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  state_ = z ^ (z >> 31);
  draws_ = 0;
}

// splitmix64: small, fast, and the same sequence on every platform.
uint64_t Services::next() {
  ++draws_;
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

int Services::random_int(int n) {
  if (!queued_ints_.empty()) {
    int a = queued_ints_.front();
    queued_ints_.pop_front();
    return n <= 0 ? 0 : std::clamp(a, 0, n - 1);
  }
  if (n <= 0) return 0;
  // Rejection keeps the draw uniform.
  uint64_t limit = UINT64_MAX - UINT64_MAX % static_cast<uint64_t>(n);
  uint64_t r;
  do {
    r = next();
  } while (r >= limit);
  return static_cast<int>(r % static_cast<uint64_t>(n));
}

bool Services::random_bool(int n) {
  if (!queued_bools_.empty()) {
    bool a = queued_bools_.front();
    queued_bools_.pop_front();
    return a;
  }
  if (n <= 1) return n == 1;
  return random_int(n) == 0;
}

bool Services::is_passive_skill(std::string_view id) const {
  // A variant ("Passive_Name_A") counts for its base id.
  auto matches = [&](std::string_view p) {
    return p == id || (p.size() > id.size() && p.compare(0, id.size(), id) == 0 && p[id.size()] == '_');
  };
  for (const auto& p : settings.passives)
    if (matches(p)) return true;
  // The `Passive` ids of the weapons the squad's mechs on the board carry.
  static const core::Key kPassive("Passive");
  Board* board = world ? dynamic_cast<Board*>(world->board()) : nullptr;
  if (!board) return false;
  for (const auto& u : board->units()) {
    if (!u->mech || u->team != TEAM_PLAYER) continue;
    for (const std::string& name : u->skills()) {
      const core::Table* skill = world->global(name).table();
      core::Value passive = skill ? skill->get(kPassive.str()) : core::Value();
      if (passive.is_text() && !passive.text().empty() && matches(passive.text())) return true;
    }
  }
  return false;
}

std::string Services::localized_text(std::string_view id) const {
  auto it = localized.find(id);
  return it == localized.end() ? std::string() : it->second;
}

std::string Services::native_text(std::string_view id, int language) const {
  auto l = native.find(language);
  if (l == native.end()) return localized_text(id);
  auto it = l->second.find(id);
  return it == l->second.end() ? std::string() : it->second;
}

bool Services::is_language_text(std::string_view language, std::string_view id) const {
  auto l = languages.find(language);
  return l != languages.end() && l->second.find(id) != l->second.end();
}

std::string Services::language_text(std::string_view language, std::string_view id) const {
  auto l = languages.find(language);
  if (l == languages.end()) return {};
  auto it = l->second.find(id);
  return it == l->second.end() ? std::string() : it->second;
}

}  // namespace host::standin
