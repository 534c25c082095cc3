/*
 * Finds the system's DejaVu Sans and draws characters 32 to 255 of the font's page into one sheet
 * of 16 × 16 equal cells. Each byte is turned into its Unicode code point, rendered by FreeType
 * and copied into the cell its value picks, with its metrics noted beside it. Failure before the
 * sheet is complete returns a font whose Ready is false.
 */
#include "platform/sdl/SystemFont.h"

#include <filesystem>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/FontPage.h"

namespace ug {
namespace {

// Decodes the one UTF-8 character of a converted byte of the font's page.
char32_t CodePoint(unsigned char c) {
  const std::string u = FromFontPage(std::string(1, static_cast<char>(c)));
  const auto* s = reinterpret_cast<const unsigned char*>(u.data());
  if (u.size() == 1) return s[0];
  // Cyrillic U+0410 arrives as D0 90: 0x10 << 6 | 0x10 = 0x410.
  if (u.size() == 2) return static_cast<char32_t>((s[0] & 0x1F) << 6 | (s[1] & 0x3F));
  if (u.size() == 3) return static_cast<char32_t>((s[0] & 0x0F) << 12 | (s[1] & 0x3F) << 6 | (s[2] & 0x3F));
  return U'?';
}

struct TLibrary {
  FT_Library Handle = nullptr;
  TLibrary() { if (FT_Init_FreeType(&Handle) != 0) Handle = nullptr; }
  ~TLibrary() { if (Handle) FT_Done_FreeType(Handle); }
};

// Must be destroyed before its TLibrary, as FT_Done_FreeType frees the library's faces too;
// declaring it after the library ensures that.
struct TFace {
  FT_Face Handle = nullptr;
  ~TFace() { if (Handle) FT_Done_Face(Handle); }
};

}  // namespace

std::string SystemFontFile() {
  for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/dejavu/DejaVuSans.ttf"}) {
    if (std::filesystem::exists(path)) return path;
  }
  return {};
}

TSystemFont RasteriseSystemFont(const std::string& file, int pixelHeight) {
  TSystemFont font;
  TLibrary library;
  TFace face;
  if (!library.Handle || file.empty() || FT_New_Face(library.Handle, file.c_str(), 0, &face.Handle) != 0) return font;
  if (FT_Set_Pixel_Sizes(face.Handle, 0, static_cast<FT_UInt>(pixelHeight)) != 0) return font;
  // Twice the pixel height leaves room for wide glyphs; larger ones are clipped to the cell. At 16
  // pixels a cell is 32 and the sheet 512 × 512, and 'A' (65) sits in column 1, row 4, at (32,
  // 128).
  const int cell = pixelHeight * 2;
  TImage sheet;
  sheet.Width = 16 * cell;
  sheet.Height = 16 * cell;
  sheet.Rgba.assign(static_cast<size_t>(sheet.Width) * sheet.Height * 4, 0);
  // FreeType gives these metrics in 64ths of a pixel, hence the shift by 6.
  font.Ascent = static_cast<int>(face.Handle->size->metrics.ascender >> 6);
  font.LineHeight = static_cast<int>(face.Handle->size->metrics.height >> 6);
  for (int c = 32; c < 256; ++c) {
    // A character that fails to load keeps its zeroed glyph, with no size and no advance, and the
    // rest go on.
    if (FT_Load_Char(face.Handle, CodePoint(static_cast<unsigned char>(c)), FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot slot = face.Handle->glyph;
    TSystemGlyph& glyph = font.Glyphs[static_cast<size_t>(c)];
    glyph.X = (c % 16) * cell;
    glyph.Y = (c / 16) * cell;
    glyph.Width = std::min(static_cast<int>(slot->bitmap.width), cell);
    glyph.Height = std::min(static_cast<int>(slot->bitmap.rows), cell);
    glyph.Left = slot->bitmap_left;
    glyph.Top = slot->bitmap_top;
    glyph.Advance = static_cast<int>(slot->advance.x >> 6);
    for (int y = 0; y < glyph.Height; ++y) {
      for (int x = 0; x < glyph.Width; ++x) {
        std::uint8_t* p = &sheet.Rgba[(static_cast<size_t>(glyph.Y + y) * sheet.Width + glyph.X + x) * 4];
        p[0] = p[1] = p[2] = 255;
        // Rows are pitch bytes apart, which need not equal the glyph's width.
        p[3] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
      }
    }
  }
  font.Sheet = std::make_shared<const TImage>(std::move(sheet));
  return font;
}

}  // namespace ug
