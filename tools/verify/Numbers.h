#pragma once
// Numbers on the tools' command lines: the whole word or nothing, so "12x", "nan" or a
// number past the type's range is refused instead of read as something else.
#include <optional>
#include <string_view>

namespace ug {

// A decimal whole number (no sign but "-", no spaces) within [low, high].
std::optional<long> WholeNumber(std::string_view word, long low, long high);
// A finite decimal number ("0.5", "1e3"; no sign but "-", no spaces, no nan or inf).
std::optional<double> FiniteNumber(std::string_view word);

}  // namespace ug
