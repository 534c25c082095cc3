#pragma once
// The editor's palette: every character a level can be drawn with, its name for the player
// and the key that picks it (the character itself, as the notation writes it).
#include <span>
#include <string_view>

namespace ug {

struct TPaletteEntry {
  char Symbol;
  std::string_view Name;  // Russian (UTF-8), for Say
};

std::span<const TPaletteEntry> EditorPalette();
// The entry of symbol, or nullptr.
const TPaletteEntry* PaletteEntryOf(char symbol);

}  // namespace ug
