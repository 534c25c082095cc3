// Painting on pictures: colours, noise, shapes.
#include "Painting.h"

#include <algorithm>
#include <cmath>

namespace forge {

std::uint32_t Mix(std::uint32_t a, std::uint32_t b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  std::uint32_t out = 0;
  // Blends one byte at a time so no channel carries into the next; bits 24 and up stay 0. Half way
  // between 0 and 200 gives 100.
  for (int s = 0; s < 24; s += 8) {
    const float x = static_cast<float>((a >> s) & 255) * (1 - t) + static_cast<float>((b >> s) & 255) * t;
    out |= static_cast<std::uint32_t>(std::lround(x)) << s;
  }
  return out;
}
std::uint32_t Shade(std::uint32_t c, float k) { return Mix(0, c, k) ; }

void Fill(TPicture& p, const std::function<std::uint32_t(int, int)>& colour, std::uint8_t alpha) {
  for (int y = 0; y < p.H; ++y)
    for (int x = 0; x < p.W; ++x) p.Set(x, y, colour(x, y), alpha);
}

// Value noise that tiles over the picture.
float Noise(TRandom& rnd, std::vector<float>& grid, int cells, float x, float y) {
  // The first call fills the grid, so later calls must pass the same grid with the same cells; rnd
  // is not used again.
  if (grid.empty()) {
    grid.resize(static_cast<size_t>(cells * cells));
    for (float& g : grid) g = rnd.Unit();
  }
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto at = [&](int i, int j) {
    // The double remainder wraps negative indices too: with 8 cells, -1 becomes 7 and 8 becomes 0,
    // which joins the opposite edges.
    return grid[static_cast<size_t>(((j % cells + cells) % cells) * cells + (i % cells + cells) % cells)];
  };
  // The smoothed weights are flat at 0 and 1, so no creases show along the grid lines; 0.25
  // becomes about 0.156.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  return (at(x0, y0) * (1 - sx) + at(x0 + 1, y0) * sx) * (1 - sy) + (at(x0, y0 + 1) * (1 - sx) + at(x0 + 1, y0 + 1) * sx) * sy;
}

// A mottled surface: two octaves of tiling noise between two colours.
void Mottled(TPicture& p, std::uint32_t dark, std::uint32_t light, std::uint32_t seed, int cells) {
  TRandom rnd(seed);
  std::vector<float> g1, g2;
  Fill(p, [&](int x, int y) {
    const float u = static_cast<float>(x) / static_cast<float>(p.W), v = static_cast<float>(y) / static_cast<float>(p.H);
    // The weights add up to 1, and both grids span whole cells across the picture, so the pattern
    // tiles.
    const float n = 0.65f * Noise(rnd, g1, cells, u * cells, v * cells) +
                    0.35f * Noise(rnd, g2, cells * 4, u * cells * 4, v * cells * 4);
    return Mix(dark, light, n);
  });
}

void Rect(TPicture& p, int x0, int y0, int x1, int y1, std::uint32_t c, std::uint8_t a) {
  // x1 and y1 are exclusive; clipping here lets callers pass rectangles that stick out.
  for (int y = std::max(0, y0); y < std::min(p.H, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(p.W, x1); ++x) p.Set(x, y, c, a);
}

// A soft-edged disc; alpha keeps the larger of old and new coverage.
void Disc(TPicture& p, float cx, float cy, float r, std::uint32_t c, float alpha) {
  for (int y = 0; y < p.H; ++y)
    for (int x = 0; x < p.W; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
      // Coverage falls from 1 to 0 over one pixel: at distance r it is 0.5, at r + 0.5 it is 0.
      const float k = std::clamp(r - d + 0.5f, 0.0f, 1.0f) * alpha;
      if (k <= 0) continue;
      std::uint8_t* px = p.At(x, y);
      const std::uint32_t old = static_cast<std::uint32_t>(px[0]) | px[1] << 8 | px[2] << 16;
      p.Set(x, y, Mix(old, c, k), std::max<std::uint8_t>(px[3], static_cast<std::uint8_t>(std::lround(k * 255))));
    }
}

void Border(TPicture& p, int width, std::uint32_t c) {
  Rect(p, 0, 0, p.W, width, c);
  Rect(p, 0, p.H - width, p.W, p.H, c);
  Rect(p, 0, 0, width, p.H, c);
  Rect(p, p.W - width, 0, p.W, p.H, c);
}

}  // namespace forge
