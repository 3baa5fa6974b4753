// The stand-in host's settings, randomness, console and localized texts.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "host/services.h"

namespace core {
class World;
}

namespace host::standin {

// The game folder: $RULES_GAME_DIR when set, else the project's own folder as
// built, so the dialog files are found from any current directory.
std::string default_game_dir();

struct Settings {
  int difficulty = 1;  // DIFF_NORMAL
  bool new_enemies = true;
  bool new_missions = true;
  bool new_equipment = true;
  bool phone_ui = false;
  bool gamepad = false;
  bool touch = false;
  bool large_font = false;
  bool release = true;
  int screen_x = 1280;
  int screen_y = 720;
  double board_scale = 1.0;
  double default_scale = 1.0;
  std::string working_dir = default_game_dir();
  std::vector<std::string> passives;  // passive ids the squad carries beside its mechs' weapons
};

class Services : public host::Services {
 public:
  explicit Services(uint64_t seed = 1) { reseed(seed); }

  // The world these services serve (set by make_world), so IsPassiveSkill
  // can read the passives the squad's mechs carry on the current board.
  core::World* world = nullptr;

  Settings settings;
  // Localized texts of the running language, and of named languages.
  std::map<std::string, std::string, std::less<>> localized;
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> languages;
  // Texts by native language number; a language without an entry answers in
  // the running language.
  std::map<int, std::map<std::string, std::string, std::less<>>> native;
  // Console lines the host received.
  std::vector<std::string> console;

  void reseed(uint64_t seed);
  // Tests queue exact answers; each draw takes the next queued one first.
  void queue_int(int answer) { queued_ints_.push_back(answer); }
  void queue_bool(bool answer) { queued_bools_.push_back(answer); }
  uint64_t draws() const { return draws_; }

  int random_int(int n) override;
  bool random_bool(int n) override;
  void console_print(std::string_view line) override { console.emplace_back(line); }
  std::string working_dir() const override { return settings.working_dir; }
  int difficulty() const override { return settings.difficulty; }
  bool is_new_enemies() const override { return settings.new_enemies; }
  bool is_new_missions() const override { return settings.new_missions; }
  bool is_new_equipment() const override { return settings.new_equipment; }
  bool is_passive_skill(std::string_view id) const override;
  bool is_phone_ui() const override { return settings.phone_ui; }
  bool is_gamepad() const override { return settings.gamepad; }
  bool is_touch() const override { return settings.touch; }
  bool is_large_font() const override { return settings.large_font; }
  bool is_release() const override { return settings.release; }
  int screen_size_x() const override { return settings.screen_x; }
  int screen_size_y() const override { return settings.screen_y; }
  double board_scale() const override { return settings.board_scale; }
  double default_scale() const override { return settings.default_scale; }
  bool is_localized_text(std::string_view id) const override { return localized.find(id) != localized.end(); }
  std::string localized_text(std::string_view id) const override;
  std::string native_text(std::string_view id, int language) const override;
  bool is_language_text(std::string_view language, std::string_view id) const override;
  std::string language_text(std::string_view language, std::string_view id) const override;

  friend class Foresight;  // a look-ahead puts the random stream back

 private:
  uint64_t next();
  uint64_t state_ = 0;
  uint64_t draws_ = 0;
  std::deque<int> queued_ints_;
  std::deque<bool> queued_bools_;
};

}  // namespace host::standin
