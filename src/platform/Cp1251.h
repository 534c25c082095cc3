#pragma once
// Code page 1251, as the files of the game's formats keep text (coded pack titles, names
// in save data); sources are UTF-8. The bitmap font draws its own page (FontPage.h), which
// is this page for Russian and Ukrainian.
#include <string>
#include <string_view>

namespace ug {

// UTF-8 to code page 1251; characters the code page lacks become "?".
std::string ToCp1251(std::string_view utf8);
// Code page 1251 to UTF-8 (for SDL, which wants UTF-8).
std::string FromCp1251(std::string_view cp1251);

}  // namespace ug
