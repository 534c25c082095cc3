#pragma once
// The small plain fonts of the debug overlay, the console and the version text: DejaVu
// Sans from the system rasterised once with FreeType into a glyph sheet of the
// bitmap font's page (platform/FontPage.h).
#include <array>
#include <memory>
#include <string>

#include "platform/Image.h"

namespace ug {

struct TSystemGlyph {
  int X = 0, Y = 0, Width = 0, Height = 0;  // where it sits on the sheet
  int Left = 0, Top = 0;                     // bearing from the pen and the baseline
  int Advance = 0;
};

struct TSystemFont {
  std::shared_ptr<const TImage> Sheet;  // white glyphs in the alpha channel
  std::array<TSystemGlyph, 256> Glyphs{};
  int LineHeight = 0, Ascent = 0;
  bool Ready() const { return Sheet != nullptr; }
};

// An empty font when the file is missing or unreadable; texts in it are then not drawn.
TSystemFont RasteriseSystemFont(const std::string& file, int pixelHeight);
// The DejaVu Sans file where Debian puts it, or an empty path.
std::string SystemFontFile();

}  // namespace ug
