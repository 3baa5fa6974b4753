// Whole numbers from the command line. The whole word must be a decimal
// number inside the option's range: nothing is cut to a narrower type, wraps
// or is read from a prefix, so `--island 4294967297` is refused, not island 1.
#pragma once

#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace tools {

template <class T>
std::optional<T> number_arg(std::string_view text, T lo = std::numeric_limits<T>::min(),
                            T hi = std::numeric_limits<T>::max()) {
  T v{};
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || at != end || v < lo || v > hi) return std::nullopt;
  return v;
}

// "from LO to HI", for the line that refuses a value.
template <class T>
std::string range_text(T lo, T hi) {
  return "from " + std::to_string(lo) + " to " + std::to_string(hi);
}

}  // namespace tools
