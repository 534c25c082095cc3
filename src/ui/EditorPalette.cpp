/*
 * Holds the fixed table of symbols the editor can paint with, each with its name, and looks
 * entries up in it. EditorClick picks a brush by position and EditorChar by symbol, so the order
 * of the table decides which entry a palette button stands for.
 */
#include "ui/EditorPalette.h"

#include <array>

#include "world/SayLater.h"

namespace ug {
namespace {

// In the order of the legend: the hero, ground, things to push and take, the machinery,
// the creatures, then scenery.
constexpr std::array<TPaletteEntry, 29> Palette{{
    {'@', SayLater("hero")},          {'#', SayLater("ground")}, {'=', SayLater("ground 2")},
    {'S', SayLater("stone")},         {'B', SayLater("crate")},  {'M', SayLater("mushroom")},
    {'K', SayLater("key")},           {'D', SayLater("door")},   {'C', SayLater("chest")},
    {'L', SayLater("extra life")},    {'~', SayLater("water")},  {'_', SayLater("plank")},
    {'^', SayLater("spring")},        {'P', SayLater("plate")},  {'G', SayLater("gate")},
    {'E', SayLater("level exit")},    {'T', SayLater("tunnel")}, {'?', SayLater("secret")},
    {'r', SayLater("roller")},        {'w', SayLater("walker")}, {'c', SayLater("chaser")},
    {'e', SayLater("evil mushroom")}, {'m', SayLater("runner")}, {'%', SayLater("bush")},
    {'|', SayLater("post")},          {'*', SayLater("rock")},   {'+', SayLater("fence")},
    {'&', SayLater("tree")},          {'.', SayLater("empty")},
}};

}  // namespace

// The span and the pointers from PaletteEntryOf stay valid throughout, as the table is a constant.
std::span<const TPaletteEntry> EditorPalette() { return Palette; }

// Case counts: 'E' is the level exit, 'e' the evil mushroom. Null tells EditorChar that a typed
// character is no brush.
const TPaletteEntry* PaletteEntryOf(char symbol) {
  for (const TPaletteEntry& e : Palette) {
    if (e.Symbol == symbol) return &e;
  }
  return nullptr;
}

}  // namespace ug
