/*
 * Registers the global functions through which scripts ask the host about difficulty, interface,
 * screen, texts and random numbers. Each one is a small lambda without captures that forwards to
 * the host services of the world passed in at the call, so nothing is read at registration and an
 * answer reflects the services at that moment.
 */
#include "host/queries.h"

#include <string>

#include "core/world.h"
#include "host/services.h"

namespace host {

void install_queries(core::World& w) {
  using core::World;
  w.def("GetDifficulty", [](World& w) { return w.host().difficulty(); });
  w.def("IsNewEnemies", [](World& w) { return w.host().is_new_enemies(); });
  w.def("IsNewMissions", [](World& w) { return w.host().is_new_missions(); });
  w.def("IsNewEquipment", [](World& w) { return w.host().is_new_equipment(); });
  w.def("IsPassiveSkill", [](World& w, const std::string& id) { return w.host().is_passive_skill(id); });
  w.def("IsPhoneUI", [](World& w) { return w.host().is_phone_ui(); });
  w.def("IsGamepad", [](World& w) { return w.host().is_gamepad(); });
  w.def("IsTouch", [](World& w) { return w.host().is_touch(); });
  w.def("IsLargeFont", [](World& w) { return w.host().is_large_font(); });
  w.def("IsRelease", [](World& w) { return w.host().is_release(); });
  w.def("ScreenSizeX", [](World& w) { return w.host().screen_size_x(); });
  w.def("ScreenSizeY", [](World& w) { return w.host().screen_size_y(); });
  w.def("GetBoardScale", [](World& w) { return w.host().board_scale(); });
  w.def("GetDefaultScale", [](World& w) { return w.host().default_scale(); });
  w.def("GetWorkingDir", [](World& w) { return w.host().working_dir(); });
  // Takes the raw value and makes the text here, so the argument need not be a string.
  w.def("ConsolePrint", [](World& w, core::Value v) { w.host().console_print(v.to_string()); });
  // A bound of 0 or below, such as -3, gives 0 without asking the host, which therefore only sees
  // bounds of 1 or more.
  w.def("random_int", [](World& w, int n) { return n <= 0 ? 0 : w.host().random_int(n); });
  w.def("random_bool", [](World& w, int n) { return w.host().random_bool(n); });
  w.def("IsLocalizedText", [](World& w, const std::string& id) { return w.host().is_localized_text(id); });
  w.def("GetLocalizedText", [](World& w, const std::string& id) { return w.host().localized_text(id); });
  // The language number picks a pilot's native language; the services hold one.
  w.def("GetNativeText", [](World& w, const std::string& id, int language) { return w.host().native_text(id, language); });
  // The language comes first here and is text, while GetNativeText takes the id first and then a
  // number.
  w.def("IsLanguageText", [](World& w, const std::string& language, const std::string& id) {
    return w.host().is_language_text(language, id);
  });
  w.def("GetLanguageText", [](World& w, const std::string& language, const std::string& id) {
    return w.host().language_text(language, id);
  });
}

}  // namespace host
