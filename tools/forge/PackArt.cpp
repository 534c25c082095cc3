// The packs' pictures, background layers and materials. Colours are written as RGB(r, g, b)
// and stored 0xBBGGRR like the rest of the content tool's.
#include "PackArt.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Painting.h"

namespace forge {
namespace {

constexpr float kPi = 3.14159265358979f;

// Red goes into the low byte: RGB(200, 40, 30) gives 0x1E28C8. Nothing is masked, so a value above
// 255 would spill into the next colour.
constexpr std::uint32_t RGB(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | g << 8 | b << 16; }

float F(int v) { return static_cast<float>(v); }

// Blends colour over the pixel by k (0..1), keeping the larger alpha; x wraps round, so
// layers tile across.
void Blend(TPicture& p, int x, int y, std::uint32_t c, float k, std::uint8_t alpha = 255) {
  // Only x wraps. Rows above or below the picture are dropped, so callers may draw shapes that
  // stick out at the top or bottom.
  if (y < 0 || y >= p.H || k <= 0) return;
  // The remainder of a negative number is negative in C++, so the width is added and the remainder
  // taken again: -3 in a picture 512 wide becomes -3, then 509.
  x = ((x % p.W) + p.W) % p.W;
  std::uint8_t* px = p.At(x, y);
  const std::uint32_t old = static_cast<std::uint32_t>(px[0]) | px[1] << 8 | px[2] << 16;
  const auto a = static_cast<std::uint8_t>(std::lround(std::clamp(k, 0.0f, 1.0f) * alpha));
  // A pixel with alpha 0 takes the new colour whole, since mixing would let the hidden colour
  // under it show. At k = 0.5 it gets the pure colour with alpha 128, while an opaque pixel gets
  // an even mix and stays opaque.
  p.Set(x, y, px[3] ? Mix(old, c, k) : c, std::max(px[3], a));
}

void Gradient(TPicture& p, std::uint32_t top, std::uint32_t bottom) {
  // Dividing by H - 1 makes the last row exactly the bottom colour; the picture must be more than
  // one row high.
  Fill(p, [&](int, int y) { return Mix(top, bottom, F(y) / F(p.H - 1)); });
}

// A fir: tiers of triangles from the base up, each a little narrower; the upper edge of each
// tier gets snow when snow is set.
void Fir(TPicture& p, float cx, float base, float height, std::uint32_t c, bool snow, std::uint32_t snowColour = 0xFFFFFF) {
  // All sizes are shares of height. The trunk takes 0.12 of it and the tip of the last tier ends
  // at 0.12 + 0.6 + 0.38 = 1.1, so a fir of height 100 stands 110 pixels tall.
  const float trunk = height * 0.12f;
  for (int y = static_cast<int>(base - trunk); y <= static_cast<int>(base); ++y)
    for (int x = static_cast<int>(cx - height * 0.03f); x <= static_cast<int>(cx + height * 0.03f); ++x) Blend(p, x, y, Shade(c, 0.6f), 1);
  constexpr int tiers = 4;
  for (int t = 0; t < tiers; ++t) {
    // Each tier starts 0.2 of the height above the last but is 0.38 tall, so it covers the tip of
    // the one below. For height 100 the half widths are 30, 24.5, 19 and 13.5.
    const float bottom = base - trunk - F(t) * height * 0.2f;
    const float top = bottom - height * 0.38f;
    const float half = height * (0.3f - 0.055f * F(t));
    for (int y = static_cast<int>(top); y <= static_cast<int>(bottom); ++y) {
      const float k = (F(y) - top) / (bottom - top);  // 0 at the tip
      const float w = half * k;
      for (int x = static_cast<int>(std::floor(cx - w)); x <= static_cast<int>(std::ceil(cx + w)); ++x) {
        // The distance to the nearer side, plus half a pixel, is used as cover, so the slanting
        // sides fade out instead of showing steps.
        const float edge = std::clamp(std::min(F(x) - (cx - w), (cx + w) - F(x)) + 0.5f, 0.0f, 1.0f);
        // d is 0 in the middle and 1 at the side. Near the tip w goes to 0, so the divisor is held
        // at 1 or more. The colour gets darker with d and by a further step right of the trunk, as
        // if lit from the left.
        const float d = std::abs(F(x) - cx) / std::max(w, 1.0f);
        std::uint32_t colour = Mix(c, Shade(c, 0.75f), d * 0.6f + (F(x) > cx ? 0.3f : 0.0f));
        // Snow lies on the tier's upper edge and its tip.
        if (snow && (k < 0.25f || (bottom - F(y)) < height * 0.05f * (1 - d) + 1.5f)) colour = Mix(snowColour, Shade(snowColour, 0.85f), d);
        Blend(p, x, y, colour, edge);
      }
    }
  }
}

// A ridge: height above the bottom at column x from the sum of waves (whole periods across,
// so the layer tiles).
float Ridge(int x, int w, float base, const std::vector<std::array<float, 3>>& waves) {
  // The sum stays within base plus or minus all the amplitudes: 196 with waves of 8 and 4 lies
  // between 184 and 208. Most callers use the result straight as the row where the ground starts;
  // the winter mountains take it as a height and subtract it from 256.
  float h = base;
  const float t = F(x) / F(w) * 2 * kPi;
  for (const auto& [amp, freq, phase] : waves) h += amp * std::sin(t * freq + phase);
  return h;
}

TPicture Clear(int w, int h, std::uint32_t c) {
  TPicture p(w, h);
  // The colour is stored although alpha is 0. Blend replaces it on the first touch, but wherever
  // neighbouring pixels are averaged at an edge it still counts, so callers pass one close to what
  // they will draw.
  Fill(p, [&](int, int) { return c; }, 0);
  return p;
}

// Soft drifting wisps: alpha from tiling noise above a threshold.
TPicture Wisps(std::uint32_t dark, std::uint32_t light, std::uint32_t seed, float threshold, float strength, float band0, float band1) {
  TPicture p(512, 256);
  // Mottled gives the colours for the whole picture; the loops below then change only the alpha
  // byte. The noise for that has its own seed, so the shape of the wisps does not follow their
  // colour.
  Mottled(p, dark, light, seed, 6);
  TRandom rnd(seed + 1);
  std::vector<float> g;
  for (int y = 0; y < 256; ++y) {
    // Only a band of the sky holds wisps, fading at its edges.
    const float v = F(y) / 255.0f;
    // Alpha climbs to full over an eighth of the height inside each edge. With a band from 0.1 to
    // 0.7 it is 0 at 0.1, full from 0.225 to 0.575 and 0 again at 0.7.
    const float band = std::clamp(std::min(v - band0, band1 - v) * 8.0f, 0.0f, 1.0f);
    for (int x = 0; x < 512; ++x) {
      // 512 columns over 64 make eight steps, the same as the period of 8 passed in, so the right
      // edge runs on into the left.
      const float n = Noise(rnd, g, 8, F(x) / 64.0f, F(y) / 32.0f);
      // Strength is the highest alpha the wisps can reach and must not pass 255, or the byte would
      // overflow. With threshold 0.5 and strength 150, noise of 0.6 gives 0.3 * 150 = 45.
      p.At(x, y)[3] = static_cast<std::uint8_t>(std::lround(std::clamp((n - threshold) * 3.0f, 0.0f, 1.0f) * strength * band));
    }
  }
  return p;
}

// --- Forest ---

std::array<TPicture, 3> ForestBackdrop() {
  // The three layers come back from far to near, and FromBackdrop lays them over each other in
  // that order, so the first must be opaque and the other two let it show through.
  TPicture sky(512, 256);
  Gradient(sky, RGB(70, 130, 180), RGB(214, 232, 200));
  // A low sun behind the trees.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 512; ++x) {
      const float d = std::hypot(F(x) - 360, F(y) - 170) / 120.0f;
      // Squaring the falloff gives a bright core with a soft rim: 0.8 at the centre, 0.2 at half
      // the radius and nothing from 120 pixels on.
      if (d < 1) Blend(sky, x, y, RGB(255, 246, 200), (1 - d) * (1 - d) * 0.8f);
    }
  TPicture mist = Wisps(RGB(200, 220, 200), RGB(250, 255, 245), 301, 0.5f, 150, 0.1f, 0.7f);
  TPicture trees = Clear(512, 256, RGB(40, 90, 50));
  TRandom rnd(302);
  // A far row, pale in the haze, on a low hill; then a near, dark row.
  for (int x = 0; x < 512; ++x) {
    const int top = static_cast<int>(Ridge(x, 512, 196, {{{8, 2, 0.3f}, {4, 5, 1.2f}}}));
    for (int y = top; y < 256; ++y) Blend(trees, x, y, RGB(96, 140, 110), 1);
  }
  // The far row is drawn before the near hill, which then covers the lower ground; the near firs
  // come last and stand in front of everything. Trees that cross the side of the picture go on at
  // the other side, as Blend wraps x.
  for (int k = 0; k < 26; ++k) {
    const float x = F(k) * 512 / 26 + F(static_cast<int>(rnd.Next() % 12));
    Fir(trees, x, 200 + F(static_cast<int>(rnd.Next() % 10)), 70 + F(static_cast<int>(rnd.Next() % 40)), RGB(90, 136, 112), false);
  }
  for (int x = 0; x < 512; ++x) {
    const int top = static_cast<int>(Ridge(x, 512, 228, {{{6, 3, 2.0f}, {3, 7, 0.4f}}}));
    for (int y = top; y < 256; ++y) Blend(trees, x, y, RGB(30, 70, 36), 1);
  }
  for (int k = 0; k < 16; ++k) {
    const float x = F(k) * 32 + F(static_cast<int>(rnd.Next() % 16));
    Fir(trees, x, 236, 110 + F(static_cast<int>(rnd.Next() % 60)), RGB(28, 76, 40), false);
  }
  return {std::move(sky), std::move(mist), std::move(trees)};
}

// --- Caves ---

std::array<TPicture, 3> CavesBackdrop() {
  TPicture wall(512, 256);
  Mottled(wall, RGB(28, 22, 30), RGB(70, 58, 62), 311, 8);
  // Darker towards the roof, veins of ore and a few glowing crystals.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 512; ++x) Blend(wall, x, y, RGB(10, 8, 14), 0.6f * (1 - F(y) / 255.0f));
  TRandom rnd(312);
  for (int k = 0; k < 14; ++k) {
    const float cx = F(static_cast<int>(rnd.Next() % 512)), cy = 60 + F(static_cast<int>(rnd.Next() % 170));
    const std::uint32_t glow = k % 3 == 0 ? RGB(120, 200, 255) : k % 3 == 1 ? RGB(190, 120, 255) : RGB(120, 255, 200);
    // The square round each crystal may reach past the picture; Blend wraps the columns and drops
    // the rows.
    for (int y = static_cast<int>(cy) - 24; y < static_cast<int>(cy) + 24; ++y)
      for (int x = static_cast<int>(cx) - 24; x < static_cast<int>(cx) + 24; ++x) {
        const float d = std::hypot(F(x) - cx, F(y) - cy) / 24.0f;
        if (d < 1) Blend(wall, x, y, glow, (1 - d) * (1 - d) * 0.35f);
      }
    for (int s = 0; s < 3; ++s) {  // the crystal's shards: spikes tapering to a bright tip
      // The three shards lean by -0.45, 0 and 0.45 pixels a row, so they fan out from one foot.
      const float lean = (F(s) - 1) * 0.45f, len = 10 + F(static_cast<int>(rnd.Next() % 10));
      for (int t = 0; t < static_cast<int>(len); ++t) {
        // This k hides the crystal's own k within the loop: it is 1 at the foot and falls towards
        // 0 at the tip, and the half width shrinks with it from 3.5.
        const float k = 1 - F(t) / len, half = 3.5f * k;
        for (int w = -4; w <= 4; ++w) {
          const float edge = std::clamp(half - std::abs(F(w)) + 0.5f, 0.0f, 1.0f);
          // Light grows from left to right by up to 0.6 and towards the tip by up to 0.4, so the
          // mix stays within 0 to 1.
          const std::uint32_t c = Mix(Shade(glow, 0.7f), Mix(glow, 0xFFFFFF, 0.6f), (F(w) + 4) / 8 * 0.6f + (1 - k) * 0.4f);
          Blend(wall, static_cast<int>(cx + lean * F(t)) + w, static_cast<int>(cy - F(t)), c, edge * 0.95f);
        }
      }
    }
  }
  TPicture dust = Wisps(RGB(90, 110, 140), RGB(160, 190, 220), 313, 0.55f, 90, 0.2f, 0.9f);
  TPicture rock = Clear(512, 256, RGB(30, 24, 28));
  // Stalactites hang from the roof; stalagmites and a rubble floor rise at the bottom.
  for (int x = 0; x < 512; ++x) {
    const int floor = static_cast<int>(Ridge(x, 512, 214, {{{10, 3, 0.7f}, {5, 8, 2.0f}}}));
    for (int y = floor; y < 256; ++y) Blend(rock, x, y, Mix(RGB(48, 40, 44), RGB(20, 16, 20), F(y - floor) / 40.0f), 1);
    // The roof's lower edge lies between rows 4 and 28, that is 16 plus or minus the waves of 8
    // and 4.
    const int roof = static_cast<int>(Ridge(x, 512, 16, {{{8, 4, 0.1f}, {4, 9, 1.0f}}}));
    for (int y = 0; y < roof; ++y) Blend(rock, x, y, RGB(26, 20, 24), 1);
  }
  // Draws one spike from its foot at row from, a row at a time, up or down. The width falls evenly
  // towards 0 at the tip, and the colour goes from light on the left side to dark on the right.
  // Stalactites and stalagmites both use it and differ in the last argument.
  auto spike = [&](float cx, float from, float len, float half, bool up) {
    for (int t = 0; t < static_cast<int>(len); ++t) {
      const float w = half * (1 - F(t) / len);
      const int y = static_cast<int>(up ? from - F(t) : from + F(t));
      for (int x = static_cast<int>(cx - w); x <= static_cast<int>(cx + w); ++x) {
        const float side = (F(x) - cx) / std::max(w, 1.0f);
        Blend(rock, x, y, Mix(RGB(74, 62, 66), RGB(26, 20, 24), 0.5f + 0.5f * side), 1);
      }
    }
  };
  for (int k = 0; k < 18; ++k) {
    const float x = F(k) * 512 / 18 + F(static_cast<int>(rnd.Next() % 20));
    spike(x, 14, 30 + F(static_cast<int>(rnd.Next() % 50)), 6 + F(static_cast<int>(rnd.Next() % 8)), false);
  }
  for (int k = 0; k < 14; ++k) {
    const float x = F(k) * 512 / 14 + F(static_cast<int>(rnd.Next() % 24));
    spike(x, 222, 30 + F(static_cast<int>(rnd.Next() % 60)), 8 + F(static_cast<int>(rnd.Next() % 10)), true);
  }
  return {std::move(wall), std::move(dust), std::move(rock)};
}

// --- Winter ---

std::array<TPicture, 3> WinterBackdrop() {
  TPicture sky(512, 256);
  Gradient(sky, RGB(92, 130, 186), RGB(226, 236, 246));
  TPicture clouds = Wisps(RGB(190, 200, 216), RGB(255, 255, 255), 321, 0.42f, 210, 0.0f, 0.65f);
  TPicture hills = Clear(512, 256, RGB(230, 240, 250));
  // Snowy mountains, white above the snow line and blue-grey in the shadows; snowy firs
  // on a white slope in front.
  for (int x = 0; x < 512; ++x) {
    // Here the ridge is a height above the bottom. With waves of 34, 18 and 7 it lies between 91
    // and 209, so the peaks start between rows 47 and 165.
    const float ridge = Ridge(x, 512, 150, {{{34, 2, 0.8f}, {18, 5, 2.1f}, {7, 11, 0.2f}}});
    // The difference to the next column tells which way the mountain faces: where it rises to the
    // right the snow is bright, elsewhere it is in shadow. The waves must be the same in both
    // calls, and at x = 511 the next column is the same as column 0.
    const float slope = Ridge(x + 1, 512, 150, {{{34, 2, 0.8f}, {18, 5, 2.1f}, {7, 11, 0.2f}}}) - ridge;
    for (int y = static_cast<int>(256 - ridge); y < 256; ++y) {
      const float depth = F(y) - (256 - ridge);
      std::uint32_t c = slope > 0 ? RGB(236, 242, 250) : RGB(170, 190, 214);
      // The first 40 rows under the crest are pure snow; below them rock comes in over 60 rows,
      // half at a depth of 70. The limit keeps the mix at 1 from a depth of 100 on.
      if (depth > 40) c = Mix(c, RGB(120, 138, 160), std::min(1.0f, (depth - 40) / 60.0f));
      Blend(hills, x, y, c, 1);
    }
  }
  TRandom rnd(322);
  for (int x = 0; x < 512; ++x) {
    const int top = static_cast<int>(Ridge(x, 512, 222, {{{5, 3, 1.0f}, {3, 7, 0.5f}}}));
    for (int y = top; y < 256; ++y) Blend(hills, x, y, Mix(RGB(250, 252, 255), RGB(200, 214, 232), F(y - top) / 30.0f), 1);
  }
  for (int k = 0; k < 14; ++k) {
    const float x = F(k) * 512 / 14 + F(static_cast<int>(rnd.Next() % 20));
    Fir(hills, x, 232, 80 + F(static_cast<int>(rnd.Next() % 50)), RGB(36, 70, 60), true, RGB(244, 248, 255));
  }
  return {std::move(sky), std::move(clouds), std::move(hills)};
}

// --- Pack pictures ---

TPicture TutorialPicture() {
  // Sky, a hill of ground blocks, a stone and the exit door.
  TPicture p(128, 128);
  // y / 2 reaches 63 at most, so the middle byte climbs from 0x80 to 0xBF and never carries into
  // the top one.
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) p.Set(x, y, 0x4080C0u + (static_cast<std::uint32_t>(y / 2) << 8));
  TRandom noise(1251);
  // Draws one 16 x 16 block with a dark rim. The grain adds up to 15 to each colour, so the bytes
  // of base must not pass 0xF0. All blocks draw from the same noise, so no two repeat the pattern
  // by design of the seed, and the order of the calls affects the grain.
  auto block = [&](int bx, int by, std::uint32_t base) {
    for (int y = by; y < by + 16; ++y)
      for (int x = bx; x < bx + 16; ++x) {
        const bool edge = x == bx || y == by || x == bx + 15 || y == by + 15;
        const std::uint32_t shade = noise.Next() & 0x0F0F0F;
        p.Set(x, y, edge ? 0x302010u : base + shade);
      }
  };
  for (int x = 0; x < 128; x += 16) block(x, 112, 0x605030);
  for (int x = 0; x < 128; x += 16) block(x, 96, 0x407020);
  // The upper step starts at x = 48, which leaves the stone standing on the lower ground at x =
  // 16. The door ends at row 79, right on top of this step.
  for (int x = 48; x < 128; x += 16) block(x, 80, 0x407020);
  block(16, 80, 0x808080);  // the stone
  for (int y = 48; y < 80; ++y)
    for (int x = 96; x < 116; ++x) p.Set(x, y, y < 52 || x < 100 || x > 111 ? 0x503010u : 0x101010u);
  return p;
}

// A picture 128 x 128 cut from the middle of a backdrop, with a framed edge.
TPicture FromBackdrop(const std::array<TPicture, 3>& layers, int left, int top, int size) {
  TPicture p(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      std::uint32_t c = 0;
      for (const TPicture& layer : layers) {
        // Takes the nearest pixel, multiplying before dividing so the whole numbers keep their
        // precision: with size 212 row 127 reads 210 rows below top. Nothing wraps here, so left +
        // size and top + size must fit the layer, as in 300 + 212 = 512 for the forest and 40 +
        // 216 = 256 for winter.
        const std::uint8_t* s = &layer.Px[(static_cast<size_t>(top + y * size / 128) * layer.W + static_cast<size_t>(left + x * size / 128)) * 4];
        const std::uint32_t rgb = static_cast<std::uint32_t>(s[0]) | s[1] << 8 | s[2] << 16;
        // The mix starts from black and lays each layer over the last by its alpha, so an opaque
        // first layer hides the black completely.
        c = Mix(c, rgb, s[3] / 255.0f);
      }
      p.Set(x, y, c);
    }
  return p;
}

TPicture ForestPicture() {
  TPicture p = FromBackdrop(ForestBackdrop(), 300, 0, 212);
  // A mushroom and a chest in the grass of the foreground.
  for (int x = 0; x < 128; ++x)
    for (int y = 104 + static_cast<int>(3 * std::sin(F(x) * 0.2f)); y < 128; ++y) p.Set(x, y, Mix(RGB(60, 130, 50), RGB(30, 80, 30), F(y - 100) / 28.0f));
  Fir(p, 22, 112, 90, RGB(26, 84, 40), false);
  // The stem comes first, so the cap covers its top, and the white spots go over the cap. The
  // chest is built the same way: body, then band, then lock.
  Rect(p, 84, 102, 88, 114, RGB(240, 230, 210));
  Disc(p, 86, 101, 8, RGB(200, 40, 30));
  Disc(p, 83, 99, 1.6f, 0xFFFFFF);
  Disc(p, 89, 100, 1.4f, 0xFFFFFF);
  Rect(p, 100, 104, 118, 116, RGB(140, 90, 40));
  Rect(p, 100, 108, 118, 110, RGB(230, 190, 60));
  Rect(p, 107, 107, 111, 112, RGB(230, 190, 60));
  return p;
}

TPicture CavesPicture() {
  auto layers = CavesBackdrop();
  TPicture p = FromBackdrop(layers, 140, 0, 256);
  // A lit opening: the exit's glow in the dark, and a crystal cluster.
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const float d = std::hypot(F(x) - 64, F(y) - 86) / 40.0f;
      // The glow is painted before the doorway, so the dark opening drawn next stays unlit with
      // the light around it.
      if (d < 1) p.Set(x, y, Mix(p.At(x, y)[0] | p.At(x, y)[1] << 8 | p.At(x, y)[2] << 16, RGB(255, 200, 110), (1 - d) * (1 - d) * 0.7f));
    }
  for (int y = 70; y < 104; ++y)
    for (int x = 54; x < 74; ++x) {
      // From row 80 down the doorway is a plain rectangle; above it only the pixels within 10 of
      // the middle count, which rounds off the top.
      const bool arch = std::hypot(F(x) - 63.5f, F(y) - 80) < 10 || y >= 80;
      if (arch) p.Set(x, y, Mix(RGB(40, 24, 10), RGB(10, 6, 4), F(y - 70) / 34.0f));
    }
  for (int s = 0; s < 4; ++s) {
    // The remainder gives uneven lengths without random numbers: 14, 21, 18 and 15.
    const float cx = 22 + F(s) * 5, lean = (F(s) - 1.5f) * 0.35f, len = 14 + F((s * 7) % 10);
    for (int t = 0; t < static_cast<int>(len); ++t)
      for (int w = -2; w <= 2; ++w) {
        // Cover is 1 in the middle column, two thirds beside it and one third at the outside, so
        // each shard has soft sides.
        const float k = 1 - F(std::abs(w)) / 3;
        const int x = static_cast<int>(cx + lean * F(t)) + w, y = 112 - t;
        p.Set(x, y, Mix(p.At(x, y)[0] | p.At(x, y)[1] << 8 | p.At(x, y)[2] << 16, Mix(RGB(120, 200, 255), 0xFFFFFF, F(t) / len * 0.6f), k));
      }
  }
  return p;
}

TPicture WinterPicture() {
  TPicture p = FromBackdrop(WinterBackdrop(), 60, 40, 216);
  Fir(p, 96, 120, 84, RGB(30, 70, 56), true, RGB(246, 250, 255));
  TRandom rnd(331);
  // The flakes are drawn last, so they also fall in front of the fir.
  for (int k = 0; k < 40; ++k) {  // falling snow
    const float x = F(static_cast<int>(rnd.Next() % 128)), y = F(static_cast<int>(rnd.Next() % 110));
    Disc(p, x, y, 1.0f + F(k % 3) * 0.4f, 0xFFFFFF, 0.9f);
  }
  return p;
}

// --- Materials ---

// Ground blocks: stones of earth or rock with a top band (grass, snow or none), like the
// game's own Ground01.
TPicture GroundBlock(std::uint32_t dark, std::uint32_t light, std::uint32_t seam, std::uint32_t seed, int rows) {
  TPicture p(128, 128);
  Mottled(p, dark, light, seed, 8);
  TRandom rnd(seed + 7);
  // The division drops the rest: three rows are 42 pixels each, and the last two lines of the
  // picture only show the mottled ground.
  const int h = 128 / rows;
  for (int row = 0; row < rows; ++row) {
    Rect(p, 0, row * h, 128, row * h + 2, seam);
    // Each row of stones is pushed along by its own 0 to 39 pixels, with two upright seams 64
    // apart, so the joints seldom line up from row to row.
    const int shift = static_cast<int>(rnd.Next() % 40);
    for (int k = 0; k < 2; ++k) {
      const int x = (shift + k * 64) % 128;
      Rect(p, x, row * h, x + 2, row * h + h, seam);
    }
  }
  for (int k = 0; k < 40; ++k) {  // pebbles
    const float x = F(static_cast<int>(rnd.Next() % 128)), y = F(static_cast<int>(rnd.Next() % 128));
    Disc(p, x, y, 1.5f + F(static_cast<int>(rnd.Next() % 3)), Mix(light, 0xFFFFFF, 0.15f), 0.7f);
  }
  return p;
}

// A band along the top: grass blades or snow hanging over the edge unevenly.
void TopBand(TPicture& p, std::uint32_t c0, std::uint32_t c1, int depth, std::uint32_t seed, bool blades) {
  TRandom rnd(seed);
  for (int x = 0; x < 128; ++x) {
    // The two waves move the lower edge by less than 7 pixels either way, and blades add 0 to 5
    // more in each column, which makes the ragged look of grass. Depth must be larger than that
    // swing, or some columns would get no band.
    const int hang = depth + static_cast<int>(4 * std::sin(F(x) * 0.21f) + 3 * std::sin(F(x) * 0.53f + 1)) +
                     (blades ? static_cast<int>(rnd.Next() % 6) : 0);
    for (int y = 0; y < hang; ++y) p.Set(x, y, Mix(c1, c0, F(y) / F(hang)));
    // Snow gets one darker line right under its edge as a shadow.
    if (!blades) p.Set(x, hang, Shade(c0, 0.8f));
  }
}

TPicture Needles(std::uint32_t green, std::uint32_t bark, std::uint32_t seed, bool snow) {
  // Top half the crown (needles in strokes), bottom half the trunk (bark in stripes).
  TPicture p(64, 64);
  // The mottling covers the whole picture, but only the crown keeps it, as the bark is painted
  // over the lower half at the end.
  Mottled(p, Shade(green, 0.6f), green, seed, 6);
  TRandom rnd(seed + 1);
  for (int k = 0; k < 120; ++k) {
    const int x = static_cast<int>(rnd.Next() % 64), y = static_cast<int>(rnd.Next() % 30);
    // A stroke is four pixels long and drops by one halfway. It wraps at the side, and row 31 is
    // the lowest it may reach, so it stays in the crown.
    for (int t = 0; t < 4; ++t) p.Set((x + t) % 64, std::min(31, y + t / 2), Mix(green, 0xFFFFFF, 0.2f));
  }
  if (snow) {
    for (int k = 0; k < 26; ++k) Disc(p, F(static_cast<int>(rnd.Next() % 64)), F(static_cast<int>(rnd.Next() % 30)), 2.5f, RGB(244, 248, 255));
  }
  // The bark must come after the snow: a disc centred on row 29 with radius 2.5 can touch row 32,
  // and this loop paints over what spills.
  for (int y = 32; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // The inner sine shifts the stripes from row to row, so the grain wavers instead of running
      // straight.
      const float stripe = 0.5f + 0.5f * std::sin(F(x) * 1.3f + std::sin(F(y) * 0.4f) * 1.5f);
      p.Set(x, y, Mix(Shade(bark, 0.55f), bark, stripe));
    }
  return p;
}

}  // namespace

// Any style it does not know gets the tutorial picture, so this call does not fail on a name,
// unlike BuildBackdrop.
std::string BuildPackPicture(std::string_view style) {
  if (style == "forest") return WriteTga(ForestPicture());
  if (style == "caves") return WriteTga(CavesPicture());
  if (style == "winter") return WriteTga(WinterPicture());
  return WriteTga(TutorialPicture());
}

std::array<std::string, 3> BuildBackdrop(std::string_view style) {
  // An unknown style throws before anything is encoded. The strings keep the order of the layers,
  // from far to near.
  std::array<TPicture, 3> layers = style == "forest" ? ForestBackdrop()
                                   : style == "caves" ? CavesBackdrop()
                                   : style == "winter" ? WinterBackdrop()
                                                       : throw std::runtime_error("no backdrop \"" + std::string(style) + "\"");
  return {WriteTga(layers[0]), WriteTga(layers[1]), WriteTga(layers[2])};
}

// Gives each material's name with its picture, not yet encoded. Every picture has fixed seeds of
// its own, so changing one leaves the others as they are.
std::vector<std::pair<std::string, TPicture>> PackMaterialPictures() {
  std::vector<std::pair<std::string, TPicture>> m;
  {
    TPicture g = GroundBlock(RGB(62, 42, 26), RGB(112, 80, 50), RGB(44, 30, 18), 401, 3);
    TopBand(g, RGB(40, 110, 36), RGB(110, 180, 60), 12, 402, true);
    m.emplace_back("ForestGround01", std::move(g));
    // The earth under the surface: darker, with buried stones and roots.
    TPicture s = GroundBlock(RGB(50, 34, 22), RGB(92, 64, 40), RGB(36, 24, 14), 403, 3);
    TRandom rnd(408);
    for (int k = 0; k < 7; ++k) {
      const float x = F(static_cast<int>(rnd.Next() % 128)), y = F(static_cast<int>(rnd.Next() % 128));
      Disc(s, x, y, 5 + F(k % 3) * 2, RGB(120, 116, 104), 0.9f);
      // A smaller, lighter disc, set off up and to the left, makes the buried stone look round.
      Disc(s, x - 1.5f, y - 1.5f, 2 + F(k % 3), RGB(150, 146, 132), 0.6f);
    }
    for (int k = 0; k < 5; ++k) {  // roots
      float x = F(static_cast<int>(rnd.Next() % 128)), y = F(static_cast<int>(rnd.Next() % 40));
      // A root takes 50 steps of 1.2 rows, so it goes down 60 and, starting above row 40, ends by
      // row 99. The sine sways it sideways, and adding k makes each root sway differently.
      for (int t = 0; t < 50; ++t, y += 1.2f) {
        x += std::sin(F(t) * 0.3f + F(k)) * 0.8f;
        Disc(s, x, y, 1.3f, RGB(70, 46, 26), 0.8f);
      }
    }
    m.emplace_back("ForestGround02", std::move(s));
  }
  m.emplace_back("ForestTree", Needles(RGB(30, 92, 44), RGB(110, 74, 44), 404, false));
  {
    TPicture b(64, 64);
    Mottled(b, RGB(22, 70, 28), RGB(70, 140, 60), 405, 8);
    // The multipliers scatter the berries without random numbers: the first ones land at (0, 0),
    // (23, 41), (46, 18) and (5, 59).
    for (int k = 0; k < 9; ++k) Disc(b, F(k * 23 % 64), F(k * 41 % 64), 2.2f, RGB(200, 30, 40));  // berries
    m.emplace_back("ForestBush", std::move(b));
  }
  m.emplace_back("ForestRock", GroundBlock(RGB(90, 94, 88), RGB(150, 152, 140), RGB(70, 74, 68), 406, 2));
  // Crown and bark get the same brown, so the whole picture is wood, whichever half a model uses.
  m.emplace_back("ForestPost", Needles(RGB(120, 84, 50), RGB(120, 84, 50), 407, false));
  {
    TPicture r = GroundBlock(RGB(52, 44, 46), RGB(104, 92, 90), RGB(30, 24, 26), 411, 2);
    TRandom rnd(412);
    for (int k = 0; k < 30; ++k) Disc(r, F(static_cast<int>(rnd.Next() % 128)), F(static_cast<int>(rnd.Next() % 128)), 1.2f, RGB(140, 200, 240), 0.8f);
    m.emplace_back("CaveRock01", std::move(r));
    m.emplace_back("CaveRock02", GroundBlock(RGB(36, 32, 40), RGB(76, 70, 84), RGB(20, 18, 24), 413, 4));
  }
  {
    TPicture c(64, 64);
    Mottled(c, RGB(60, 50, 120), RGB(150, 190, 255), 414, 4);
    // The lower half is painted over with level bands of stone, as the sine depends on y alone;
    // the crystal colours stay in the upper half.
    for (int y = 32; y < 64; ++y)
      for (int x = 0; x < 64; ++x) c.Set(x, y, Mix(RGB(60, 50, 50), RGB(110, 96, 90), 0.5f + 0.5f * std::sin(F(y) * 0.7f)));
    m.emplace_back("CaveCrystal", std::move(c));
    TPicture f(64, 64);
    Mottled(f, RGB(20, 90, 90), RGB(110, 230, 200), 415, 6);
    m.emplace_back("CaveFungus", std::move(f));
  }
  {
    TPicture g = GroundBlock(RGB(70, 62, 60), RGB(120, 112, 108), RGB(50, 44, 44), 421, 3);
    TopBand(g, RGB(200, 216, 238), RGB(252, 254, 255), 16, 422, false);
    m.emplace_back("SnowGround01", std::move(g));
    // This one gets no snow band, so it can lie under other blocks without a white line between
    // them.
    m.emplace_back("SnowGround02", GroundBlock(RGB(64, 58, 58), RGB(108, 102, 100), RGB(46, 42, 42), 427, 3));
    TPicture ice(128, 128);
    Mottled(ice, RGB(120, 170, 214), RGB(210, 236, 252), 423, 4);
    for (int k = 0; k < 12; ++k) {  // cracks
      float x = F(k * 29 % 128), y = F(k * 47 % 128);
      for (int t = 0; t < 30; ++t) {
        // The mask wraps the crack round the picture, for negative positions too: -1 & 127 is 127.
        // It works only because the size is a power of two.
        ice.Set(static_cast<int>(x) & 127, static_cast<int>(y) & 127, RGB(240, 250, 255));
        // The direction turns a little with every step, so the crack bends, and k gives each crack
        // another start.
        x += std::cos(F(k) + F(t) * 0.3f);
        y += std::sin(F(k) * 2 + F(t) * 0.2f);
      }
    }
    m.emplace_back("Ice", std::move(ice));
  }
  m.emplace_back("SnowTree", Needles(RGB(30, 72, 60), RGB(96, 72, 56), 424, true));
  {
    TPicture b(64, 64);
    Mottled(b, RGB(200, 214, 236), RGB(255, 255, 255), 425, 6);
    for (int k = 0; k < 6; ++k) Disc(b, F(k * 19 % 64), 40 + F(k * 7 % 20), 4, RGB(40, 90, 60), 0.7f);
    m.emplace_back("SnowBush", std::move(b));
    TPicture r(64, 64);
    Mottled(r, RGB(90, 100, 116), RGB(160, 170, 186), 426, 4);
    Rect(r, 0, 0, 64, 16, RGB(246, 250, 255));
    m.emplace_back("SnowRock", std::move(r));
  }
  return m;
}

}  // namespace forge
