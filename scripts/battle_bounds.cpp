/*
 * Holds numbers read from tables to a caller's range and logs those the clamp changed. Reads go
 * through held_number, sums through held, and count_up uses both. In either path the clamp comes
 * before the narrowing to int.
 */
#include "scripts/battle_bounds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "scripts/global.h"

namespace rules {

namespace {

void note(core::World& w, std::string_view what, const std::string& was, long long now) {
  LOG(w, {core::Value(std::string(what) + ": " + was + " taken as " + std::to_string(now))});
}

}  // namespace

long long held(core::World& w, long long n, long long lo, long long hi, std::string_view what) {
  long long c = std::clamp(n, lo, hi);
  if (c != n) note(w, what, std::to_string(n), c);
  return c;
}

int held_number(core::World& w, const core::Table& t, const core::Value& key, int lo, int hi, std::string_view what) {
  core::Value v = t.get(key);
  // Clamped as a double first: a save can hold 1e300 or an infinity.
  double d = v.is_number() && !std::isnan(v.number()) ? v.number() : 0;
  double c = std::clamp(d, static_cast<double>(lo), static_cast<double>(hi));
  int n = static_cast<int>(c);
  // The test uses the clamped value before truncation, so 2.5 inside the range becomes 2 with no
  // log line.
  if (c != d) note(w, what, v.to_string(), n);
  return n;
}

int held_field(core::World& w, const core::Table& t, const core::Key& key, int lo, int hi) {
  return held_number(w, t, core::Value(key.str()), lo, hi, key.view());
}

// Holding the old value first bounds what n is added to: 4090 plus 10 gives 4100, stored as 4096
// and logged.
void count_up(core::World& w, core::Table& t, const core::Key& key, long long n) {
  long long now = held_field(w, t, key, 0, kBattleCount);
  t.set(key, core::Value(static_cast<int>(held(w, now + n, 0, kBattleCount, key.view()))));
}

}  // namespace rules
