#include "platform/FontPage.h"

#include <array>
#include <utility>

namespace ug {
namespace {

// The letter at each byte of 0x80..0xBF, and the capital its glyph draws; 0: none.
struct TPageLetter {
  char32_t Letter = 0, Shape = 0;
};

constexpr std::array<TPageLetter, 64> Upper = {{
    {U'à', U'À'},
    {U'À', U'À'},
    {U'â', U'Â'},
    {U'Â', U'Â'},
    {U'æ', U'Æ'},
    {U'Æ', U'Æ'},
    {U'ç', U'Ç'},
    {U'Ç', U'Ç'},
    {U'é', U'É'},
    {U'É', U'É'},
    {U'è', U'È'},
    {U'È', U'È'},
    {U'ê', U'Ê'},
    {U'Ê', U'Ê'},
    {U'ë', U'Ë'},
    {U'Ë', U'Ë'},
    {U'î', U'Î'},
    {U'Î', U'Î'},
    {U'ï', U'Ï'},
    {U'Ï', U'Ï'},
    {U'ô', U'Ô'},
    {U'Ô', U'Ô'},
    {U'œ', U'Œ'},
    {U'Œ', U'Œ'},
    {U'ù', U'Ù'},
    {U'Ù', U'Ù'},
    {U'û', U'Û'},
    {U'Û', U'Û'},
    {U'ü', U'Ü'},
    {U'Ü', U'Ü'},
    {U'ÿ', U'Ÿ'},
    {U'Ÿ', U'Ÿ'},
    // 0xA0: the no-break space, Ukrainian Ґ, Ё, Є and Ї where code page 1251 has them.
    {0xA0, U' '},
    {U'ä', U'Ä'},
    {U'Ä', U'Ä'},
    {U'ö', U'Ö'},
    {U'Ö', U'Ö'},
    {U'Ґ', U'Ґ'},
    {U'ß', U'ẞ'},
    {U'ẞ', U'ẞ'},
    {U'Ё', U'Е'},
    {U'á', U'Á'},
    {U'Є', U'Є'},
    {U'Á', U'Á'},
    {U'í', U'Í'},
    {U'Í', U'Í'},
    {U'ó', U'Ó'},
    {U'Ї', U'Ï'},
    // 0xB0; 0xBC is the middle dot that parts the HUD's counts.
    {U'Ó', U'Ó'},
    {U'ú', U'Ú'},
    {U'І', U'I'},
    {U'і', U'I'},
    {U'ґ', U'Ґ'},
    {U'Ú', U'Ú'},
    {U'ñ', U'Ñ'},
    {U'Ñ', U'Ñ'},
    {U'ё', U'Е'},
    {U'¿', U'¿'},
    {U'є', U'Є'},
    {U'¡', U'¡'},
    {U'·', U'·'},
    {0, 0},
    {0, 0},
    {U'ї', U'Ï'},
}};

// The letter a byte stands for, or 0.
char32_t LetterOf(unsigned char c) {
  if (c < 0x80) return c;
  if (c >= 0xC0) return U'А' + (c - 0xC0);  // А..я as in code page 1251
  return Upper[c - 0x80].Letter;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The next code point of UTF-8 text, or nothing for a broken sequence (one byte is used).
std::pair<char32_t, size_t> NextCodePoint(std::string_view s, size_t at) {
  const auto c = static_cast<unsigned char>(s[at]);
  const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (length == 0 || at + length > s.size()) return {0, 1};
  char32_t code = length == 1 ? c : c & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    const auto k = static_cast<unsigned char>(s[at + i]);
    if ((k & 0xC0) != 0x80) return {0, 1};
    code = code << 6 | (k & 0x3F);
  }
  return {code, length};
}

}  // namespace

std::string ToFontPage(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    const auto [code, length] = NextCodePoint(utf8, at);
    at += length;
    char byte = '?';
    for (int c = 1; c < 256 && code != 0; ++c) {
      if (LetterOf(static_cast<unsigned char>(c)) == code) {
        byte = static_cast<char>(c);
        break;
      }
    }
    out.push_back(byte);
  }
  return out;
}

std::string FromFontPage(std::string_view page) {
  std::string out;
  for (unsigned char c : page) AppendUtf8(out, LetterOf(c) ? LetterOf(c) : U'?');
  return out;
}

std::vector<char32_t> FontPageExtraShapes() {
  std::vector<char32_t> shapes;
  for (const TPageLetter& l : Upper) {
    // Е, I and the space are cells of the first 90.
    if (l.Shape == 0 || l.Shape == U'Е' || l.Shape == U'I' || l.Shape == U' ') continue;
    bool known = false;
    for (char32_t s : shapes) known = known || s == l.Shape;
    if (!known) shapes.push_back(l.Shape);
  }
  return shapes;
}

std::vector<TCharRange> FontPageRanges() {
  // The first 90 cells: the space to "?", A..Z, then А..Я; small letters share capitals.
  std::vector<TCharRange> ranges = {{'a', 'z', 32}, {'A', 'Z', 32}, {224, 255, 58}, {192, 223, 58}, {32, 63, 0}};
  const std::vector<char32_t> shapes = FontPageExtraShapes();
  for (int c = 0x80; c < 0xC0; ++c) {
    const char32_t shape = Upper[static_cast<size_t>(c - 0x80)].Shape;
    int glyph = shape == U'Е' ? 58 + 5 : shape == U'I' ? 32 + 8 : -1;
    for (size_t i = 0; i < shapes.size(); ++i) {
      if (shapes[i] == shape) glyph = 90 + static_cast<int>(i);
    }
    if (glyph >= 0) ranges.push_back({c, c, glyph});
  }
  return ranges;
}

}  // namespace ug
