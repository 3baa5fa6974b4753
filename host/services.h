// What the rules layer asks of the engine host outside the board: settings,
// queries, randomness, the console and the localized texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/world.h"
#include "host/point.h"

namespace host {

// Derives from the object model's Host: the console, and the operations of
// inline points (host/point_script.h).
class Services : public core::Host {
 public:
  ~Services() override = default;
  core::Value point_method(core::World& w, Point p, core::Str* name, core::Args args, bool& found) override;

  // Randomness: one generator for the whole run.
  virtual int random_int(int n) = 0;     // 0..n-1; 0 for n <= 0
  virtual bool random_bool(int n) = 0;   // true with a chance of one in n

  void console_print(std::string_view line) override = 0;
  virtual std::string working_dir() const = 0;

  // Settings.
  virtual int difficulty() const = 0;
  virtual bool is_new_enemies() const = 0;
  virtual bool is_new_missions() const = 0;
  virtual bool is_new_equipment() const = 0;
  virtual bool is_passive_skill(std::string_view id) const = 0;
  virtual bool is_phone_ui() const = 0;
  virtual bool is_gamepad() const = 0;
  virtual bool is_touch() const = 0;
  virtual bool is_large_font() const = 0;
  virtual bool is_release() const = 0;
  virtual int screen_size_x() const = 0;
  virtual int screen_size_y() const = 0;
  virtual double board_scale() const = 0;
  virtual double default_scale() const = 0;

  // Localized texts of the running language.
  virtual bool is_localized_text(std::string_view id) const = 0;
  virtual std::string localized_text(std::string_view id) const = 0;
  // The id's text in a pilot's native language (by the host's language number).
  virtual std::string native_text(std::string_view id, int language) const = 0;
  // Texts of a named language (the custom-language route of the text lookup).
  virtual bool is_language_text(std::string_view language, std::string_view id) const = 0;
  virtual std::string language_text(std::string_view language, std::string_view id) const = 0;
};

}  // namespace host
