#pragma once
// Reading the fields and numbers of the game's text files.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ug {

// Field n (from 0) of text split at sep; two separators in a row make an empty field and
// a missing field is empty.
std::string_view FieldOf(std::string_view text, int n, char sep);

// A decimal integer with an optional minus sign and nothing else; nullopt otherwise.
std::optional<std::int32_t> ParseInt(std::string_view text);
// A decimal number with "." as the point and an optional sign; 0 when it does not parse.
float ParseFloatOrZero(std::string_view text);

}  // namespace ug
