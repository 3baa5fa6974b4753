// Feeds arbitrary bytes to the dialog files' CSV reader, with the first byte
// as the delimiter: it must read or refuse, never crash, and what it reads
// must keep its promises (every row as wide as the first, within the limits).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "scripts/personalities/csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char delimiter = static_cast<char>(data[0]);
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  rules::CsvLimits limits{.max_bytes = 1 << 16, .max_fields_per_row = 64, .max_cells = 4096};
  std::string error;
  std::vector<std::string> skipped;
  auto rows = rules::parse_csv(text, delimiter, error, limits, &skipped);
  if (!rows) {
    if (error.empty()) std::abort();
    return 0;
  }
  size_t cells = 0;
  for (const rules::CsvRow& row : *rows) {
    if (row.size() != rows->front().size() || row.size() > limits.max_fields_per_row) std::abort();
    cells += row.size();
  }
  if (cells > limits.max_cells) std::abort();
  return 0;
}
