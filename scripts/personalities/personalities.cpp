// `scripts/personalities/personalities`: the `PilotPersonality` class, the
// `Personality` table from the two dialog files, `GetPersonalityName` and
// the line picker `GetPilotDialog`.
#include "scripts/personalities/personalities.h"

#include "host/services.h"
#include "scripts/global.h"
#include "scripts/modules.h"
#include "scripts/personalities/csv.h"
#include "scripts/pilots.h"
#include "scripts/prelude.h"
#include "scripts/text.h"

namespace rules {

namespace {

// The Personality global maps an id to its record; a record holds Label, Name and, under each
// trigger's name, a list of lines.
const Key kPilotPersonality("PilotPersonality"), kPersonality("Personality"), kLabel("Label"), kName("Name");

struct DialogFile {
  std::string_view path;
  size_t first_data_row;
};
// In order: the first file to name a personality sets its label and name.
constexpr DialogFile kDialogFiles[] = {
    {"scripts/personalities/pilots.csv", 8},
    {"scripts/personalities/missions.csv", 3},
};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The table is made on demand, so callers may dereference the result without a null check.
Table* personality_table(World& w) {
  Table* t = w.global_table(kPersonality);
  if (!t) {
    w.set_global(kPersonality, Value(core::new_table()));
    t = w.global_table(kPersonality);
  }
  return t;
}

// `record:GetPilotDialog(event)`: a random loaded line of that trigger.
Value record_dialog(World& w, Table& record, const std::string& event) {
  // The read is get, not rawget, so a trigger the record lacks can still be answered by the parent
  // it was created from.
  Value v = record.get(std::string_view(event));
  if (Table* list = v.table()) return random_element(w, *list);
  if (!v.is_nil()) return v;
  log_text(w, "No pilot dialog found for " + event + " event in " + record.get(kLabel).to_string());
  return Value("");
}

}  // namespace

// This picks a text id, not a loaded line: the Personality table is not consulted. For event
// "Intro" and personality "Rust" it probes Intro_Rust_1 or Intro_Rust1, then number 2, and so on.
// Numbering must start at 1 without gaps: with 1, 2 and 4 present the count stops at 2 and 4 is
// never picked.
std::string GetPilotDialog(World& w, std::string_view personality, std::string_view event) {
  log_text(w, "Finding dialog for:" + std::string(personality) + ", event: " + std::string(event));
  const std::string key = std::string(event) + "_" + std::string(personality);
  auto underscored = [&](int n) { return key + "_" + std::to_string(n); };
  auto joined = [&](int n) { return key + std::to_string(n); };
  int count = 0;
  while (IsText(w, underscored(count + 1)) || IsText(w, joined(count + 1))) ++count;
  if (count == 0) {
    log_text(w, "No localization dialog:" + key + "_1 Maybe sending default?");
    return "";
  }
  int c = w.host().random_int(count) + 1;
  // The underscored form wins when both exist; the count above ensures that at least one does.
  return IsText(w, underscored(c)) ? underscored(c) : joined(c);
}

std::string GetPersonalityName(World& w, std::string_view id) {
  if (Table* all = w.global_table(kPersonality))
    if (Table* p = all->rawget(Value(id)).table()) {
      // An empty name cell is stored as the record's own empty text, so it leads to a random name
      // and not to the parent's.
      Value name = p->get(kName);
      if (name.is_text() && !name.text().empty()) return std::string(name.text());
    }
  return GetRandomName(w);
}

std::vector<std::string> split_dialog_cell(std::string_view cell, std::string_view trigger) {
  std::string s(cell);
  // The trailing comma must go before the split, or a cell ending in `",` would yield an extra
  // empty line.
  if (!s.empty() && s.back() == ',') s.pop_back();
  s = replace_all(std::move(s), "\xE2\x80\x9C", "");
  s = replace_all(std::move(s), "\xE2\x80\x9D", "");
  s = replace_all(std::move(s), "\xE2\x80\x98", "'");
  s = replace_all(std::move(s), "\xE2\x80\x99", "'");
  s = replace_all(std::move(s), "\xE2\x80\xA6", "...");
  s = replace_all(std::move(s), "\xE2\x80\x93", "-");

  std::vector<std::string> pieces;
  if (trigger == "Region_Names") {
    pieces.push_back(std::move(s));
  } else {
    size_t start = 0;
    // The bound is written as i + 1 so that an empty cell does not wrap size() - 1 around. Traced
    // on `"Hi.", "Go!"`: the quote at 4 and comma at 5 close the first piece, the blank is
    // skipped, and the next piece starts at 7.
    for (size_t i = 0; i + 1 < s.size(); ++i) {
      if (s[i] != '"' || s[i + 1] != ',') continue;
      pieces.push_back(s.substr(start, i - start));
      size_t j = i + 2;
      while (j < s.size() && is_blank(s[j])) ++j;
      start = j;
      // The loop's own ++i then resumes exactly at j.
      i = j - 1;
    }
    pieces.push_back(s.substr(start));
    // A cell that begins with `",` leaves an empty first piece. The size check keeps at least one
    // piece, so random_element never gets an empty list from here.
    if (pieces.size() > 1 && pieces.front().empty()) pieces.erase(pieces.begin());
  }
  // Quotes are stripped last because the split relies on them.
  for (std::string& p : pieces) p = replace_all(std::move(p), "\"", "");
  return pieces;
}

void load_dialog_file(World& w, const std::string& path, size_t first_data_row) {
  auto rows = read_csv_file(w, path);
  if (!rows || rows->empty()) return;
  Table& all = *personality_table(w);
  TableRef base(w.global_table(kPilotPersonality));
  // Rows and columns count from 1, and a cell outside the sheet reads as empty, so short rows need
  // no special care. The views point into rows.
  auto cell = [&](size_t r, size_t c) -> std::string_view {
    if (r < 1 || r > rows->size()) return {};
    const CsvRow& row = (*rows)[r - 1];
    return c >= 1 && c <= row.size() ? std::string_view(row[c - 1]) : std::string_view();
  };
  const size_t width = rows->front().size();

  // Row 1 holds labels, row 2 ids, row 3 parents and row 4 names, with personalities from column 4
  // on. An id already known keeps its record, though the second pass still gives it lines.
  for (size_t c = 4; c <= width; ++c) {
    Value id(cell(2, c));
    if (id.text().empty() || !all.rawget(id).is_nil()) continue;
    std::string_view parent = cell(3, c);
    TableRef from = base;
    // A parent counts only if it is already in the table, from an earlier column or file;
    // otherwise the base class stands in.
    if (!parent.empty())
      if (Table* p = all.rawget(Value(parent)).table()) from = TableRef(p);
    TableRef record = New(w, from);
    record->set(kLabel, Value(cell(1, c)));
    record->set(kName, Value(cell(4, c)));
    all.set(id, Value(record));
  }

  for (size_t r = first_data_row; r <= rows->size(); ++r) {
    std::string_view trigger = cell(r, 2);
    if (trigger.empty()) continue;
    for (size_t c = 4; c <= width; ++c) {
      std::string_view id = cell(2, c), text = cell(r, c);
      if (id.empty() || text.empty()) continue;
      Table* record = all.rawget(Value(id)).table();
      if (!record) continue;
      TableRef lines = core::new_table();
      for (std::string& line : split_dialog_cell(text, trigger)) lines->push(Value(line));
      // This replaces the record's own list for the trigger, so a later row or file wins over an
      // earlier one. Empty cells were skipped above and leave the earlier lines in place.
      record->set(Value(trigger), Value(lines));
    }
  }
}

void load_personalities_personalities(World& w) {
  TableRef cls(new Table{{kLabel, "NULL"}});
  CreateClass(w, *cls);
  cls->set("GetPilotDialog", Value(core::fn([](World& w, Table& self, std::string event) {
             return record_dialog(w, self, event);
           }, "GetPilotDialog")));
  w.set_global(kPilotPersonality, Value(cls));
  w.set_global(kPersonality, Value(core::new_table()));

  w.def("GetPilotDialog", [](World& w, std::string personality, std::string event) {
    return GetPilotDialog(w, personality, event);
  });
  w.def("GetPersonalityName", [](World& w, std::string id) { return GetPersonalityName(w, id); });
  w.def("GetPilotDialog_Deprecated", [](World& w, std::string personality, std::string event) -> Value {
    Table* record = personality_table(w)->rawget(Value(personality)).table();
    if (!record) {
      log_text(w, "No  dialog found for personality:" + personality + ", event: " + event);
      return Value("");
    }
    return record_dialog(w, *record, event);
  });

  // The class and the empty table must be set by now, since load_dialog_file reads both. The path
  // is plainly joined, so the directory has to end in its separator.
  const std::string dir = w.host().working_dir();
  for (const DialogFile& f : kDialogFiles) load_dialog_file(w, dir + std::string(f.path), f.first_data_row);
}

}  // namespace rules
