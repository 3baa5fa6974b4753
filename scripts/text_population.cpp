// `scripts/text_population`: the islanders' barks. A bark is the localized
// text "<event>_<n>"; the events and their counts are here, the texts are
// the host's.
#include <string>
#include <vector>

#include "host/game.h"
#include "host/services.h"
#include "scripts/global.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"
#include "scripts/text.h"
#include "scripts/text_tables.h"

namespace rules {

namespace {

struct PopEvent {
  std::string_view name;
  int count;
  int odds;  // percent; -1: always speaks
};

const PopEvent kPopEvents[] = {
    {"Opening", 24, -1},       {"Closing", 14, -1},        {"Closing_Dead", 14, -1},  {"Closing_Perfect", 12, -1},
    {"Closing_Bad", 7, -1},    {"Threatened", 19, 50},     {"Killed", 14, 50},        {"Shielded", 8, 50},
    {"Frozen", 9, 50},         {"Wind_Triggered", 9, 50},  {"Smoked", 11, 50},
};

const PopEvent* find_event(std::string_view name) {
  for (const PopEvent& e : kPopEvents)
    if (e.name == name) return &e;
  return nullptr;
}

// Both tags in one pass over the bark's own text: a squad name the player
// typed is inserted as it is and never read for "#corp".
std::string fill_tags(std::string_view text, std::string_view squad, std::string_view corp) {
  static constexpr std::string_view kSquad = "#squad", kCorp = "#corp";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, kSquad.size(), kSquad) == 0) {
      out += squad;
      i += kSquad.size();
    } else if (text.compare(i, kCorp.size(), kCorp) == 0) {
      out += corp;
      i += kCorp.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> GetPopulationTexts(World& w, std::string_view event, int count) {
  std::vector<std::string> barks;
  const PopEvent* e = find_event(event);
  host::Game* game = w.game();
  if (!e || !game) return barks;
  // The odds are drawn before the count is looked at, as the stream expects.
  if (e->odds >= 0 && w.host().random_int(100) > e->odds) return barks;

  TableRef numbers = core::new_table();
  for (int n = 1; n <= e->count; ++n) numbers->push(Value(n));
  for (int i = 0; i < count && numbers->length() > 0; ++i) {
    std::string id = std::string(e->name) + "_" + random_removal(w, *numbers).to_string();
    // A number without a text is used up all the same.
    if (!w.host().is_localized_text(id)) continue;
    log_text(w, "Adding voice id " + id);
    barks.push_back(w.host().localized_text(id));
  }
  if (barks.empty()) return barks;

  const std::string corp = GetText(w, game->GetCorp().bark_name);
  const std::string squad = game->GetSquad();
  for (std::string& b : barks) b = fill_tags(b, squad, corp);
  return barks;
}

void load_text_population(World& w) {
  w.set_global(std::string_view("GetPopulationTexts"),
               Value(core::raw_fn(
                   [](World& w, Args a) -> Value {
                     Value event = a.size() > 0 ? a[0] : Value();
                     Value count = a.size() > 1 ? a[1] : Value();
                     const int n = count.is_number() ? count.integer() : 0;
                     std::vector<std::string> barks =
                         event.is_text() ? GetPopulationTexts(w, event.text(), n) : std::vector<std::string>();
                     if (n == 1) return Value(barks.empty() ? std::string() : barks.front());
                     TableRef list = core::new_table();
                     for (std::string& b : barks) list->push(Value(b));
                     return Value(list);
                   },
                   "GetPopulationTexts")));
}

}  // namespace rules
