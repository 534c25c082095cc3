#pragma once
// Fills the placeholders of a translated text: "%d" and "%s" take the arguments in turn,
// "%2$d" names one, "%%" is a percent sign. Arguments come as text, so a translation that
// names a placeholder the code does not pass leaves it empty instead of reading memory.
#include <span>
#include <string>
#include <string_view>

namespace ug {

std::string FormatText(std::string_view format, std::span<const std::string> args);

}  // namespace ug
