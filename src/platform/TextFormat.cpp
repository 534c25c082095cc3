/*
 * Fills the placeholders of a text in one pass from left to right, copying ordinary characters
 * through as they come.
 */
#include "platform/TextFormat.h"

namespace ug {

std::string FormatText(std::string_view format, std::span<const std::string> args) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 >= format.size()) {
      out.push_back(format[i]);
      continue;
    }
    size_t at = i + 1, index = next;
    if (format[at] == '%') {
      out.push_back('%');
      i = at;
      continue;
    }
    // "%N$" picks argument N (from 1).
    size_t digits = at, number = 0;
    while (digits < format.size() && format[digits] >= '0' && format[digits] <= '9' && digits - at < 3)
      number = number * 10 + static_cast<size_t>(format[digits++] - '0');
    if (digits > at && digits < format.size() && format[digits] == '$' && number > 0) {
      index = number - 1;
      at = digits + 1;
    }
    if (at < format.size() && (format[at] == 'd' || format[at] == 's')) {
      if (index < args.size()) out += args[index];
      // An unnumbered placeholder continues after the last one filled: with three arguments, "%2$d
      // %s" gives the second and then the third.
      next = index + 1;
      i = at;
      continue;
    }
    // Not a placeholder: only the sign is written and i stays on it, so the loop goes on with the
    // next character.
    out.push_back('%');
  }
  return out;
}

}  // namespace ug
