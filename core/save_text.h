// The save-text writer: the campaign state as one assignment of a nested
// table that the host's data-only reader turns back into the same tables.
//
// Table text: "{", then per entry " \n[key] = value" joined by ",", then
// " \n}". Keys: numbers in brackets, texts quoted in brackets. Values:
// %.14g numbers, true/false, quoted texts, points by their save form,
// nested tables. Only own fields are written; a table reached twice is
// written twice.
//
// Texts are written unchanged except for the five bytes that would break the
// quoting or a host that keeps texts as C strings: `"`, `\`, line feed,
// carriage return and NUL become \" \\ \n \r \000. Entries that cannot be
// written (functions, host values without a save form, NaN, keys other than
// texts and numbers, a table inside itself, tables nested deeper than
// kMaxSaveDepth) are left out and listed in `skipped` as "<key path>:
// <reason>", for the caller to log.
//
// The writer and the reader share one set of limits, so that a save the
// reader accepts is written again whole and whatever the writer produces
// reads back: the limits bound the state (depth, entries, text bytes), and
// kMaxSaveBytes is the longest text the writer can make of a state within
// them, which is also the reader's bound on its input. A state over a limit
// is not written at all: the result is empty and `skipped` says why.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/table.h"
#include "core/value.h"

namespace core {

// Tables nested in each other, the outermost counted.
constexpr int kMaxSaveDepth = 64;
// Entries of all tables together.
constexpr size_t kMaxSaveEntries = size_t{1} << 17;
// Bytes of all texts together, keys and values.
constexpr size_t kMaxSaveTextBytes = size_t{2} << 20;
// The written form of one entry without its texts is at most this long:
// ", \n[" key "] = " value, with a number key (%.14g or 1e999) and the
// longest non-text value, a Point of two ints. A text byte writes as at most
// four (\000).
constexpr size_t kMaxSaveEntryBytes = 64;
constexpr size_t kMaxSaveTextByteForm = 4;
constexpr size_t kMaxSaveBytes = 64 + kMaxSaveEntries * kMaxSaveEntryBytes + kMaxSaveTextBytes * kMaxSaveTextByteForm;

std::string save_table(const Table& t, std::vector<std::string>* skipped = nullptr);

// " \n\nGAME = " + table text + "\n\n".
std::string save_text(const Table& game, std::vector<std::string>* skipped = nullptr);

// The form of one value as the save text writes it. Values without a save
// form (functions, host values without one, NaN), inside a table too, give
// their log text; a table inside itself gives its log text where it recurs.
std::string value_form(const Value& v, std::vector<std::string>* skipped = nullptr);

// A text between double quotes, escaped as above.
std::string quote_text(std::string_view text);

}  // namespace core
