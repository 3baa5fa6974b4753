// `scripts/personalities/csv`: the reader of the dialog files, also a global
// `ReadCSV(path, delimiter, header)` for the host and scripts.
#include "scripts/personalities/csv.h"

#include <fstream>
#include <system_error>
#include <filesystem>

#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

std::string row_fault(size_t row, std::string_view what) { return "row " + std::to_string(row) + ": " + std::string(what); }

}  // namespace

std::optional<CsvRows> parse_csv(std::string_view text, char delimiter, std::string& error, const CsvLimits& limits) {
  error.clear();
  if (delimiter == '"' || delimiter == '\r' || delimiter == '\n') {
    error = "the delimiter cannot be a quote or a line break";
    return std::nullopt;
  }
  if (text.size() > limits.max_bytes) {
    error = "larger than " + std::to_string(limits.max_bytes) + " bytes";
    return std::nullopt;
  }
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  CsvRows rows;
  CsvRow row;
  std::string field;
  size_t cells = 0;
  const size_t n = text.size();
  size_t i = 0;

  auto end_field = [&]() -> bool {
    if (row.size() >= limits.max_fields_per_row) {
      error = row_fault(rows.size() + 1, "more than " + std::to_string(limits.max_fields_per_row) + " fields");
      return false;
    }
    if (++cells > limits.max_cells) {
      error = "more than " + std::to_string(limits.max_cells) + " fields in all";
      return false;
    }
    row.push_back(std::move(field));
    field.clear();
    return true;
  };
  auto end_row = [&]() -> bool {
    if (!rows.empty() && row.size() != rows.front().size()) {
      error = row_fault(rows.size() + 1, "has " + std::to_string(row.size()) + " fields, row 1 has " +
                                             std::to_string(rows.front().size()));
      return false;
    }
    rows.push_back(std::move(row));
    row.clear();
    return true;
  };
  // After a field: a delimiter, a line end or the end of the text. Returns
  // false on a fault; `at_end` tells that the record is complete.
  auto after_field = [&](bool& record_done) -> bool {
    record_done = false;
    if (i >= n) {
      record_done = true;
      return true;
    }
    char c = text[i];
    if (c == delimiter) {
      ++i;
      return true;
    }
    if (c == '\n') {
      ++i;
      record_done = true;
      return true;
    }
    if (c == '\r' && i + 1 < n && text[i + 1] == '\n') {
      i += 2;
      record_done = true;
      return true;
    }
    error = row_fault(rows.size() + 1, c == '\r' ? "carriage return without line feed" : "text after a closing quote");
    return false;
  };

  while (i < n) {
    // One field.
    if (text[i] == '"') {
      size_t start_row = rows.size() + 1;
      ++i;
      bool closed = false;
      while (i < n) {
        char c = text[i++];
        if (c != '"') {
          field += c;
        } else if (i < n && text[i] == '"') {
          field += '"';
          ++i;
        } else {
          closed = true;
          break;
        }
      }
      if (!closed) {
        error = row_fault(start_row, "quoted field never closed");
        return std::nullopt;
      }
    } else {
      while (i < n) {
        char c = text[i];
        if (c == delimiter || c == '\n' || c == '\r') break;
        if (c == '"') {
          error = row_fault(rows.size() + 1, "quote inside an unquoted field");
          return std::nullopt;
        }
        field += c;
        ++i;
      }
    }
    bool record_done = false;
    if (!after_field(record_done) || !end_field()) return std::nullopt;
    if (record_done) {
      if (!end_row()) return std::nullopt;
    } else if (i >= n) {
      // A delimiter ends the text: the record still has its empty last field.
      if (!end_field() || !end_row()) return std::nullopt;
    }
  }
  return rows;
}

std::optional<CsvRows> read_csv_file(World& w, const std::string& path, char delimiter, bool header,
                                     const CsvLimits& limits) {
  std::error_code ec;
  std::filesystem::path p(path);
  if (!std::filesystem::is_regular_file(p, ec)) {
    log_text(w, "File not found at " + path);
    return std::nullopt;
  }
  auto size = std::filesystem::file_size(p, ec);
  if (ec || size > limits.max_bytes) {
    log_text(w, "CSV file at " + path + (ec ? " cannot be read" : " is larger than " + std::to_string(limits.max_bytes) + " bytes"));
    return std::nullopt;
  }
  // Read no more than the size seen, so a file that grows meanwhile cannot
  // make the read unbounded.
  std::ifstream in(p, std::ios::binary);
  std::string data(static_cast<size_t>(size), '\0');
  in.read(data.data(), static_cast<std::streamsize>(data.size()));
  if (!in || static_cast<size_t>(in.gcount()) != data.size() || in.peek() != std::ifstream::traits_type::eof()) {
    log_text(w, "CSV file at " + path + " cannot be read whole");
    return std::nullopt;
  }
  std::string error;
  auto rows = parse_csv(data, delimiter, error, limits);
  if (!rows) {
    log_text(w, "CSV file at " + path + " is malformed, " + error);
    return std::nullopt;
  }
  if (header && !rows->empty()) rows->erase(rows->begin());
  return rows;
}

TableRef csv_table(const CsvRows& rows) {
  TableRef out = core::new_table();
  for (const CsvRow& row : rows) {
    TableRef r = core::new_table();
    for (const std::string& f : row) r->push(Value(f));
    out->push(Value(r));
  }
  return out;
}

void load_personalities_csv(World& w) {
  w.def("ReadCSV", [](World& w, std::string path, std::optional<std::string> delimiter, bool header) -> Value {
    char d = ',';
    if (delimiter) {
      if (delimiter->size() != 1) {
        log_text(w, "ReadCSV: the delimiter must be one character, got \"" + *delimiter + "\"");
        return {};
      }
      d = (*delimiter)[0];
    }
    auto rows = read_csv_file(w, path, d, header);
    if (!rows) return {};
    return Value(csv_table(*rows));
  });
}

}  // namespace rules
