// The save-text writer: the campaign state as one assignment of a nested
// table that the host's data-only reader turns back into the same tables.
//
// Table text: "{", then per entry " \n[key] = value" joined by ",", then
// " \n}". Keys: numbers in brackets, texts quoted in brackets. Values:
// %.14g numbers, true/false, quoted texts, points by their save form,
// nested tables. Only own fields are written; a table reached twice is
// written twice.
//
// Texts are written unchanged except for the four characters that would
// break the quoting: `"`, `\`, line feed and carriage return become \" \\ \n
// \r. Entries that cannot be written (functions, host values without a save
// form, NaN, keys other than texts and numbers, a table inside itself, tables
// nested deeper than kMaxSaveDepth, anything past kMaxSaveBytes) are left out
// and listed in `skipped` as "<key path>: <reason>", for the caller to log.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/table.h"
#include "core/value.h"

namespace core {

// Below the reader's own nesting bound, so whatever is written reads back.
constexpr int kMaxSaveDepth = 64;
// The reader refuses longer texts; the writer stops adding entries here.
constexpr size_t kMaxSaveBytes = size_t{16} << 20;

std::string save_table(const Table& t, std::vector<std::string>* skipped = nullptr);

// " \n\nGAME = " + table text + "\n\n".
std::string save_text(const Table& game, std::vector<std::string>* skipped = nullptr);

// The form of one value as the save text writes it. Values without a save
// form (functions, host values without one, NaN) give their log text.
std::string value_form(const Value& v, std::vector<std::string>* skipped = nullptr);

// A text between double quotes, escaped as above.
std::string quote_text(std::string_view text);

}  // namespace core
