#include "host/standin/startup.h"

#include <fstream>
#include <string>

#include "host/standin/runner/map_data.h"
#include "host/standin/world.h"
#include "maps/maphelper.h"

namespace host::standin {

namespace {

// The stand-in has no language files: the lines of the dialog files become
// its localized texts under the ids the voice lines are looked up by,
// "<trigger>_<personality>_<n>". A trigger a personality leaves to its
// parent gets ids of its own too. Texts already localized are kept.
void localize_dialog_lines(core::World& w, Services& host) {
  core::Table* all = w.global_table("Personality");
  if (!all) return;
  all->each([&](const core::Value& id, const core::Value& record) {
    if (!id.is_text()) return;
    for (const core::Table* r = record.table(); r; r = r->base())
      r->each([&](const core::Value& trigger, const core::Value& lines) {
        const core::Table* list = lines.table();
        if (!trigger.is_text() || !list) return;
        const std::string key = std::string(trigger.text()) + "_" + std::string(id.text()) + "_";
        if (host.is_localized_text(key + "1")) return;
        int n = 0;
        for (const core::Value& line : list->list())
          if (line.is_text()) host.localized[key + std::to_string(++n)] = std::string(line.text());
      });
  });
}

// The host's English texts of the edition's content (english.txt beside this
// file, in the game folder). A line without a tab is logged and skipped.
void load_english_texts(core::World& w, Services& host) {
  const std::string path = host.working_dir() + "host/standin/english.txt";
  std::ifstream in(path);
  if (!in) {
    w.log("stand-in: no English texts at " + path);
    return;
  }
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) {
      w.log("stand-in: english.txt line " + std::to_string(number) + " has no id and tab, skipped");
      continue;
    }
    std::string text;
    for (size_t i = tab + 1; i < line.size(); ++i) {
      if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
        text += '\n';
        ++i;
      } else {
        text += line[i];
      }
    }
    host.localized.emplace(line.substr(0, tab), std::move(text));
  }
}

}  // namespace

Started start_rules(uint64_t seed, bool echo, const Settings* settings) {
  Started s;
  s.world = make_world(seed);
  core::World& w = *s.world;
  if (settings)
    if (Services* host = services(w)) host->settings = *settings;
  w.set_echo(echo);
  rules::install_entry_points(w);
  s.report = rules::load_modules(w);
  if (Services* host = services(w)) {
    load_english_texts(w, *host);
    localize_dialog_lines(w, *host);
  }
  // The map registry and the map files load outside the module list.
  rules::load_maps_maphelper(w);
  install_maps(w);
  return s;
}

}  // namespace host::standin
