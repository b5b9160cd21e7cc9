#pragma once
// Searches over the lines of a regular grid, p(i) = origin + i * step. The
// searches of the house and planning routines ask for the first line, in a
// given order of indexes, that passes a threshold test. Because p(i) is
// monotone in i (floating-point products and sums are monotone), such a test is
// monotone along the indexes, and a bisection gives exactly the line a
// step-by-step walk would meet, in a few dozen steps however fine the grid.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace statics::grid {

// Far enough for any grid that doubles can still tell apart.
inline constexpr int64_t kWeit = int64_t{1} << 60;

// Truncates towards zero into the range of int32; NaN gives 0.
inline int64_t TruncCount(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  if (value >= kMax) return static_cast<int64_t>(kMax);
  if (value <= kMin) return static_cast<int64_t>(kMin);
  return static_cast<int64_t>(std::trunc(value));
}

inline int32_t ToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// The fractional part: value - trunc(value), negative for negative values.
inline double Frac(double value) { return value - std::trunc(value); }

inline double Line(double origin, double step, int64_t i) { return origin + static_cast<double>(i) * step; }

// The first index visited from `from` to `to` (either direction, both included)
// at which `holds` is true, for a test that is monotone along the indexes.
template <class Test>
std::optional<int64_t> FirstInOrder(int64_t from, int64_t to, Test holds) {
  if (holds(from)) return from;
  if (!holds(to)) return std::nullopt;  // monotone: false at both ends means false throughout
  int64_t no = from;
  int64_t yes = to;
  while (yes - no > 1 || no - yes > 1) {
    const int64_t mid = no + (yes - no) / 2;
    if (holds(mid)) {
      yes = mid;
    } else {
      no = mid;
    }
  }
  return yes;
}

// The indexes of first..last (ascending) at which a monotone test holds: an
// interval, given by its ends, or nothing.
template <class Test>
std::optional<std::pair<int64_t, int64_t>> WhereTrue(int64_t first, int64_t last, Test holds) {
  if (last < first) return std::nullopt;
  const auto from = FirstInOrder(first, last, holds);
  if (!from) return std::nullopt;
  return std::pair{*from, *FirstInOrder(last, first, holds)};
}

// How many indexes of first..last pass both monotone tests.
template <class TestA, class TestB>
int64_t CountWhereBoth(int64_t first, int64_t last, TestA a, TestB b) {
  const auto ia = WhereTrue(first, last, a);
  const auto ib = WhereTrue(first, last, b);
  if (!ia || !ib) return 0;
  const int64_t von = std::max(ia->first, ib->first);
  const int64_t bis = std::min(ia->second, ib->second);
  return bis >= von ? bis - von + 1 : 0;
}

// The bound of an open-ended walk from index 0 in direction `direction` (+1 or
// -1): the first index whose line is beyond the roof's extent (`outside`), or
// the farthest index when the lines never get there.
template <class Outside>
int64_t WalkBound(int direction, Outside outside) {
  const int64_t far = direction > 0 ? kWeit : -kWeit;
  return FirstInOrder(0, far, outside).value_or(far);
}

}  // namespace statics::grid
