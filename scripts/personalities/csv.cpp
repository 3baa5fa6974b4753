// `scripts/personalities/csv`: the reader of the dialog files, also a global
// `ReadCSV(path, delimiter, header)` for the host and scripts.
#include "scripts/personalities/csv.h"

#include <csv.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/bounded_file.h"
#include "host/services.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

std::string row_fault(size_t row, std::string_view what) { return "row " + std::to_string(row) + ": " + std::string(what); }

// No byte is a blank to trim: fields keep their spaces, as the dialog lines need.
int no_space(unsigned char) { return 0; }

// The state libcsv's callbacks fill: the record being read, the rows kept,
// and the faults of records that were left out.
struct Reading {
  const CsvLimits& limits;
  char delimiter;
  CsvRows rows;
  CsvRow record;
  size_t records = 0;  // records seen, kept or not (their numbers in faults)
  size_t cells = 0;
  bool record_bad = false;  // a field of this record was over a limit
  std::string fatal;        // a fault of the whole text
  std::vector<std::string> skipped;
  bool ended_record = false;  // a record ended during the last piece fed

  void field(const char* data, size_t len) {
    if (!fatal.empty()) return;
    if (record.size() >= limits.max_fields_per_row) {
      record_bad = true;
      return;
    }
    if (++cells > limits.max_cells) {
      fatal = "more than " + std::to_string(limits.max_cells) + " fields in all";
      return;
    }
    record.emplace_back(data ? data : "", len);
  }

  void end_record() {
    ended_record = true;
    ++records;
    if (record_bad)
      skipped.push_back(row_fault(records, "more than " + std::to_string(limits.max_fields_per_row) + " fields"));
    else if (!rows.empty() && record.size() != rows.front().size())
      skipped.push_back(row_fault(records, "has " + std::to_string(record.size()) + " fields, row 1 has " +
                                               std::to_string(rows.front().size())));
    else if (fatal.empty())
      rows.push_back(std::move(record));
    record.clear();
    record_bad = false;
  }

  // The record in progress is malformed: dropped, and counted.
  void drop_record(std::string_view why) {
    ++records;
    skipped.push_back(row_fault(records, why));
    record.clear();
    record_bad = false;
  }
};

class Parser {
 public:
  explicit Parser(Reading& r) : r_(r) { start(); }
  ~Parser() { csv_free(&p_); }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  // Feeds a piece; false on a parse fault, with `used` the bytes read.
  bool feed(std::string_view piece, size_t& used) {
    used = csv_parse(&p_, piece.data(), piece.size(), &Parser::on_field, &Parser::on_record, &r_);
    return used == piece.size() && csv_error(&p_) == CSV_SUCCESS;
  }
  bool finish() { return csv_fini(&p_, &Parser::on_field, &Parser::on_record, &r_) == 0; }
  // A fresh parser, after a fault.
  void restart() {
    csv_free(&p_);
    start();
  }

 private:
  void start() {
    csv_init(&p_, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_delim(&p_, static_cast<unsigned char>(r_.delimiter));
    csv_set_space_func(&p_, &no_space);
  }
  static void on_field(void* data, size_t len, void* reading) {
    static_cast<Reading*>(reading)->field(static_cast<const char*>(data), len);
  }
  static void on_record(int, void* reading) { static_cast<Reading*>(reading)->end_record(); }

  csv_parser p_{};
  Reading& r_;
};

}  // namespace

// Built on libcsv (strict: a quote inside an unquoted field or text after a
// closing quote is a fault). The text is fed one line at a time, so that a
// fault is known to lie in the record that began at the last line where a
// record ended: that record is dropped and reading starts again on the line
// after the fault (after the unclosed quote's line when the text ends inside
// a quoted field).
std::optional<CsvRows> parse_csv(std::string_view text, char delimiter, std::string& error, const CsvLimits& limits,
                                 std::vector<std::string>* skipped) {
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

  Reading r{limits, delimiter, {}, {}, 0, 0, false, {}, {}, false};
  Parser parser(r);
  size_t pos = 0;
  size_t record_start = 0;  // where the record being read began
  while (r.fatal.empty()) {
    while (pos < text.size() && r.fatal.empty()) {
      size_t nl = text.find('\n', pos);
      size_t end = nl == std::string_view::npos ? text.size() : nl + 1;
      r.ended_record = false;
      size_t used = 0;
      if (!parser.feed(text.substr(pos, end - pos), used)) {
        const bool quote = pos + used < text.size() && text[pos + used] == '"';
        r.drop_record(quote ? "quote inside an unquoted field" : "text after a closing quote");
        parser.restart();
        size_t after = text.find('\n', pos + used);
        pos = record_start = after == std::string_view::npos ? text.size() : after + 1;
        continue;
      }
      pos = end;
      if (r.ended_record) record_start = pos;
    }
    if (!r.fatal.empty() || parser.finish()) break;
    // The text ended inside a quoted field: drop that record and read on
    // from the line after the one it began on (each time further on, so
    // this ends).
    r.drop_record("quoted field never closed");
    size_t after = text.find('\n', record_start);
    if (after == std::string_view::npos) break;
    parser.restart();
    pos = record_start = after + 1;
  }
  if (!r.fatal.empty()) {
    error = r.fatal;
    return std::nullopt;
  }
  if (skipped) *skipped = std::move(r.skipped);
  return std::move(r.rows);
}

std::optional<CsvRows> read_csv_file(World& w, const std::string& path, char delimiter, bool header,
                                     const CsvLimits& limits) {
  std::string error;
  std::optional<std::string> data = core::read_bounded_file(path, limits.max_bytes, error);
  if (!data) {
    log_text(w, error == "not found" ? "File not found at " + path : "CSV file at " + path + " is " + error);
    return std::nullopt;
  }
  std::vector<std::string> skipped;
  auto rows = parse_csv(*data, delimiter, error, limits, &skipped);
  if (!rows) {
    log_text(w, "CSV file at " + path + " is malformed, " + error);
    return std::nullopt;
  }
  for (const std::string& fault : skipped) log_text(w, "CSV file at " + path + ": left out " + fault);
  if (header && !rows->empty()) rows->erase(rows->begin());
  return rows;
}

std::optional<std::string> data_file_path(World& w, const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(fs::absolute(fs::path(w.host().working_dir()), ec) / kDataFolder, ec);
  if (ec) return std::nullopt;
  fs::path p(path);
  if (p.is_relative()) p = fs::path(w.host().working_dir()) / p;
  const fs::path full = fs::weakly_canonical(fs::absolute(p, ec), ec);
  if (ec) return std::nullopt;
  // Inside the folder: the folder's parts are a prefix of the path's.
  auto [r, f] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
  if (r != root.end() || f == full.end()) return std::nullopt;
  return full.string();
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
    std::optional<std::string> inside = data_file_path(w, path);
    if (!inside) {
      log_text(w, "ReadCSV: " + path + " is outside the game's data folder \"" + std::string(kDataFolder) + "\"");
      return {};
    }
    auto rows = read_csv_file(w, *inside, d, header);
    if (!rows) return {};
    return Value(csv_table(*rows));
  });
}

}  // namespace rules
