/*
 * Both readers accept a value only when from_chars stopped exactly at the word's end: "1.5" read
 * as a whole number stops at the point and is refused.
 */
#include "Numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace ug {

std::optional<long> WholeNumber(std::string_view word, long low, long high) {
  long value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, ec] = std::from_chars(word.data(), end, value);
  if (word.empty() || ec != std::errc() || stop != end || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<double> FiniteNumber(std::string_view word) {
  double value = 0.0;
  const char* end = word.data() + word.size();
  const auto [stop, ec] = std::from_chars(word.data(), end, value);
  // from_chars itself takes "inf" and "nan", so isfinite must turn them away; "1e999" already
  // fails through ec.
  if (word.empty() || ec != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace ug
