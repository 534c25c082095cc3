#pragma once
// Player-visible text is single-byte code page 1251; sources are UTF-8. These two
// conversions are the only place where the two meet.
#include <string>
#include <string_view>

namespace ug {

// UTF-8 to code page 1251; characters the code page lacks become "?".
std::string ToCp1251(std::string_view utf8);
// Code page 1251 to UTF-8 (for SDL, which wants UTF-8).
std::string FromCp1251(std::string_view cp1251);

}  // namespace ug
