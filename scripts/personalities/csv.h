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

// Rows in order; every row must have as many fields as the first. Lines end
// with LF or CRLF; a quoted field may hold delimiters, line breaks and
// doubled quotes. A leading UTF-8 byte order mark is skipped. On a fault,
// no rows and `error` says what and where (row numbers from 1).
std::optional<CsvRows> parse_csv(std::string_view text, char delimiter, std::string& error,
                                 const CsvLimits& limits = {});

// Reads the file at `path`. A missing file logs "File not found at " and the
// path; an unreadable, oversized or malformed one logs the path and the
// fault. Either way no result. With `header`, row 1 is left out of the rows.
std::optional<CsvRows> read_csv_file(core::World& w, const std::string& path, char delimiter = ',',
                                     bool header = false, const CsvLimits& limits = {});

// Rows as a list of lists of texts, both counted from 1.
core::TableRef csv_table(const CsvRows& rows);

}  // namespace rules
