// A small, strict reader of comma-separated files (RFC 4180 quoting). The
// dialog files are outside input, so the reader is bounded in size and
// refuses a malformed file whole, with a line naming the path and the row.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/table.h"
#include "core/world.h"

namespace rules {

using CsvRow = std::vector<std::string>;
using CsvRows = std::vector<CsvRow>;

struct CsvLimits {
  size_t max_bytes = 8u << 20;
  size_t max_fields_per_row = 1024;
  size_t max_cells = 1u << 20;
};

// Rows in order; every row must have as many fields as the first. Records
// end at LF, CRLF or CR; blank lines are no records; a quoted field may hold
// delimiters, line breaks and doubled quotes. A leading UTF-8 byte order
// mark is skipped. A malformed record (a stray or unclosed quote, a wrong
// number of fields) is left out and its fault ("row N: ...", records counted
// from 1) added to `skipped`; the rest is read. A fault of the whole text
// (its size, the delimiter, the count of all fields) gives no rows and
// `error` says what.
std::optional<CsvRows> parse_csv(std::string_view text, char delimiter, std::string& error,
                                 const CsvLimits& limits = {}, std::vector<std::string>* skipped = nullptr);

// Reads the file at `path` (a regular file no larger than the limit). A
// missing file logs "File not found at " and the path; an unreadable,
// oversized or wholly malformed one logs the path and the fault and gives no
// result; each record left out is logged with the path. With `header`, row 1
// is left out of the rows.
std::optional<CsvRows> read_csv_file(core::World& w, const std::string& path, char delimiter = ',',
                                     bool header = false, const CsvLimits& limits = {});

// Scripts and the console read only the game's own data: `ReadCSV` takes a
// path inside this folder of the working directory (after every link and
// ".." is resolved).
inline constexpr std::string_view kDataFolder = "scripts";
// The full path when `path` (relative paths from the working directory) lies
// inside the data folder; nullopt otherwise.
std::optional<std::string> data_file_path(core::World& w, const std::string& path);

// Rows as a list of lists of texts, both counted from 1.
core::TableRef csv_table(const CsvRows& rows);

}  // namespace rules
