/*
 * Holds the fixed table of symbols a level is drawn with and their names, and looks entries up by
 * symbol. The table's order is the order of the rows on the editor's palette, and a row's index
 * becomes part of its click tag.
 */
#include "ui/EditorPalette.h"

#include <array>

#include "world/SayLater.h"

namespace ug {
namespace {

// In the order of the legend: the hero, ground, things to push and take, the machinery,
// the creatures, then scenery.
constexpr std::array<TPaletteEntry, 29> Palette{{
    {'@', SayLater("герой")},
    {'#', SayLater("земля")},
    {'=', SayLater("земля 2")},
    {'S', SayLater("камень")},
    {'B', SayLater("ящик")},
    {'M', SayLater("гриб")},
    {'K', SayLater("ключ")},
    {'D', SayLater("дверь")},
    {'C', SayLater("сундук")},
    {'L', SayLater("жизнь")},
    {'~', SayLater("вода")},
    {'_', SayLater("мостик")},
    {'^', SayLater("пружина")},
    {'P', SayLater("плита")},
    {'G', SayLater("ворота")},
    {'E', SayLater("выход уровня")},
    {'T', SayLater("туннель")},
    {'?', SayLater("тайник")},
    {'r', SayLater("катун")},
    {'w', SayLater("ходун")},
    {'c', SayLater("охотник")},
    {'e', SayLater("злой гриб")},
    {'m', SayLater("бегун")},
    {'%', SayLater("куст")},
    {'|', SayLater("столб")},
    {'*', SayLater("скала")},
    {'+', SayLater("забор")},
    {'&', SayLater("дерево")},
    {'.', SayLater("пусто")},
}};

}  // namespace

// The view is of a constant table, so it stays valid for the whole run.
std::span<const TPaletteEntry> EditorPalette() { return Palette; }

// Case matters: 'C' is the chest and 'c' the hunter. The pointer leads into the constant table and
// is not to be freed.
const TPaletteEntry* PaletteEntryOf(char symbol) {
  for (const TPaletteEntry& e : Palette) {
    if (e.Symbol == symbol) return &e;
  }
  return nullptr;
}

}  // namespace ug
