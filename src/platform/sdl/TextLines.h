#pragma once
// Laying out a HUD text's lines: where each starts for its alignment, and the split at
// carriage returns.
#include <string>
#include <string_view>

#include "platform/Scene.h"

namespace ug {

// Where a line of the given width starts for the text's alignment.
inline float LineStart(const TSceneNode& n, float width) {
  switch (n.Hud.Align) {
    case THudAlign::Centre: return n.Position.x - width / 2;
    case THudAlign::Right: return n.Position.x - width;
    default: return n.Position.x;
  }
}

// Lines split at carriage returns; other control characters draw nothing.
template <typename Width, typename Glyph>
void Lines(const std::string& text, Width width, Glyph glyph) {
  size_t start = 0;
  int row = 0;
  while (start <= text.size()) {
    size_t end = text.find('\r', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    const float w = width(line);
    glyph(line, w, row++);
    start = end + 1;
  }
}

}  // namespace ug
