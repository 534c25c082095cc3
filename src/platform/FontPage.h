#pragma once
// The bitmap font's code page: single bytes, one glyph each. It is code page 1251 (Russian
// and Ukrainian where that page has them) with the accented Latin letters of German,
// French and Spanish in the places of 0x80..0xBF that hold no letter the game writes.
// Texts are UTF-8 everywhere else; they become this page only for the font.
#include <string>
#include <string_view>
#include <vector>

#include "platform/BitmapFont.h"

namespace ug {

// UTF-8 to the font's page; a character it lacks becomes "?".
std::string ToFontPage(std::string_view utf8);
// The font's page to UTF-8 (for messages and logs).
std::string FromFontPage(std::string_view page);

// The letters the glyph sheet carries after its first 90 cells, in sheet order: the
// capital each draws (the font has one case).
std::vector<char32_t> FontPageExtraShapes();
// Which glyph each byte draws: both cases of every letter to its capital's cell.
std::vector<TCharRange> FontPageRanges();

}  // namespace ug
