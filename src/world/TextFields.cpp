/*
 * Cuts text into fields and converts them to numbers without throwing; bad input comes back as an
 * empty view, nullopt or 0.
 */
#include "world/TextFields.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace ug {

// The result is a view into text, which must outlive it. In "10,20,,5" split at commas, field 1 is
// "20", while fields 2 and 4 are both empty.
std::string_view FieldOf(std::string_view text, int n, char sep) {
  if (n < 0) return {};
  size_t start = 0;
  for (int i = 0; i < n; ++i) {
    size_t at = text.find(sep, start);
    if (at == std::string_view::npos) return {};
    start = at + 1;
  }
  size_t end = text.find(sep, start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
  std::int32_t value = 0;
  if (text.empty() || text.front() == '+') return std::nullopt;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Stopping early counts as failure, so "12a" is refused rather than read as 12.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

float ParseFloatOrZero(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return 0.0f;
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0.0f;
  return static_cast<float>(value);
}

}  // namespace ug
