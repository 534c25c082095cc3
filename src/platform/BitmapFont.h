#pragma once
// A bitmap font: square glyph cells on one sheet, and ranges mapping character codes
// (code page 1251) to glyph numbers.
#include <memory>
#include <vector>

#include "platform/Image.h"

namespace ug {

struct TCharRange {
  int First = 0, Last = 0;  // character codes, inclusive
  int StartGlyph = 0;       // glyph of First
};

struct TBitmapFont {
  std::shared_ptr<const TImage> Sheet;
  int CellSize = 36;
  std::vector<TCharRange> Ranges;

  // The glyph number of a character, or -1 when no range holds it.
  int Glyph(unsigned char c) const {
    for (const TCharRange& r : Ranges) {
      if (c >= r.First && c <= r.Last) return r.StartGlyph + (c - r.First);
    }
    return -1;
  }
};

}  // namespace ug
