#pragma once
// Painting on pictures: colours are 0xBBGGRR like the rest of the game's colour numbers.
#include <cstdint>
#include <functional>
#include <vector>

#include "Forge.h"

namespace forge {

std::uint32_t Mix(std::uint32_t a, std::uint32_t b, float t);
std::uint32_t Shade(std::uint32_t c, float k);
void Fill(TPicture& p, const std::function<std::uint32_t(int, int)>& colour, std::uint8_t alpha = 255);
// Value noise that tiles over the picture.
float Noise(TRandom& rnd, std::vector<float>& grid, int cells, float x, float y);
// A mottled surface: two octaves of tiling noise between two colours.
void Mottled(TPicture& p, std::uint32_t dark, std::uint32_t light, std::uint32_t seed, int cells = 8);
void Rect(TPicture& p, int x0, int y0, int x1, int y1, std::uint32_t c, std::uint8_t a = 255);
// A soft-edged disc; alpha keeps the larger of old and new coverage.
void Disc(TPicture& p, float cx, float cy, float r, std::uint32_t c, float alpha = 1.0f);
void Border(TPicture& p, int width, std::uint32_t c);

// Boards of a wood's colour with their grain, framed (a crate, a door) or not.
TPicture Planks(std::uint32_t wood, std::uint32_t seed, bool framed);
// A mottled 64 x 64 surface between two colours.
TPicture Plain(std::uint32_t a, std::uint32_t b, std::uint32_t seed, int cells = 6);
// The exit: the arch's stone and its locked door.
TPicture ExitPicture();

// The hero's picture, alive or dead (all grey).
TPicture HeroPicture(bool dead);

}  // namespace forge
