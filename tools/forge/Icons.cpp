/*
 * Paints the small icons, the pointer and the backdrop layers in code, each function returning a
 * new picture and sharing no state with the others. The icons start from a fill in their own
 * colour with alpha 0, so that soft edges blend into that colour, and later strokes cover earlier
 * ones, so their order matters. Hills and clouds carry alpha too, while the sky is a plain
 * gradient.
 */
#include "Icons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Painting.h"

namespace forge {
namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

TPicture LockIcon() {
  TPicture lock(64, 64);
  Fill(lock, [](int, int) { return 0x40A0C0u; }, 0);
  Disc(lock, 32, 26, 16, 0x406080);
  Disc(lock, 32, 26, 10, 0x40A0C0, 1.0f);
  // The disc above only painted colour; clearing alpha is what opens the shackle.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (std::hypot(x - 31.5, y - 25.5) < 10.5) lock.At(x, y)[3] = 0;
  // Drawn after the hole is cut, since the hole reaches down to row 35 and would otherwise bite
  // into the body.
  Rect(lock, 12, 30, 52, 60, 0x40A0C0);
  Disc(lock, 32, 42, 5, 0x203040);
  return lock;
}

TPicture LifeIcon() {
  TPicture life(64, 64);
  Fill(life, [](int, int) { return 0x3030E0u; }, 0);
  Disc(life, 22, 24, 14, 0x3030E0);
  Disc(life, 42, 24, 14, 0x3030E0);
  // The half-width shrinks in whole pixels: 30 at row 24, 1 at row 56 and 0 at row 57, so the
  // point ends at row 56.
  for (int y = 24; y < 58; ++y)
    for (int x = 0; x < 64; ++x)
      if (std::abs(x - 32) < (58 - y) * 30 / 34) life.Set(x, y, 0x3030E0);
  return life;
}

TPicture MushroomIcon() {
  TPicture mush(64, 64);
  Fill(mush, [](int, int) { return 0x2020C0u; }, 0);
  Rect(mush, 24, 30, 40, 60, 0xD0E0E8);
  // Stopping at row 33 leaves the upper half of a circle, which covers the top of the stalk.
  for (int y = 4; y < 34; ++y)
    for (int x = 0; x < 64; ++x)
      if (std::hypot((x - 31.5) / 28.0, (y - 33.5) / 28.0) < 1.0) mush.Set(x, y, 0x2020C0);
  Disc(mush, 20, 20, 4, 0xF0F0F0);
  Disc(mush, 40, 16, 5, 0xF0F0F0);
  return mush;
}

TPicture PointerPicture() {
  TPicture cursor(32, 32);
  Fill(cursor, [](int, int) { return 0xFFFFFFu; }, 0);
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x <= y * 2 / 3; ++x) cursor.Set(x, y, (x == 0 || x == y * 2 / 3 || y == 27) ? 0x000000 : 0x0BD6FF);
  return cursor;
}

// k indexes the colours unchecked and must be 0 to 2.
TPicture KeyIcon(int k) {
  const std::uint32_t keyColours[3] = {0x20C0E0, 0xC0C0C0, 0x3050E0};
  TPicture key(64, 64);
  Fill(key, [&](int, int) { return keyColours[k]; }, 0);
  Disc(key, 18, 32, 14, keyColours[k]);
  Disc(key, 18, 32, 6, 0, 1.0f);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (std::hypot(x - 17.5, y - 31.5) < 6) key.At(x, y)[3] = 0;
  Rect(key, 30, 28, 60, 36, keyColours[k]);
  Rect(key, 48, 36, 54, 46, keyColours[k]);
  return key;
}

TPicture SkyPicture() {
  TPicture sky(512, 256);
  Fill(sky, [](int, int y) { return Mix(0xC07020, 0xF0D0A0, static_cast<float>(y) / 255.0f); });
  return sky;
}

TPicture CloudsPicture() {
  TPicture clouds(512, 256);
  Mottled(clouds, 0xE0C0A0, 0xFFFFFF, 220, 6);
  TRandom rnd(221);
  std::vector<float> g;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 512; ++x) {
      const float n = Noise(rnd, g, 8, static_cast<float>(x) / 64.0f, static_cast<float>(y) / 32.0f);
      // Noise up to 0.45 is clear sky; 0.6 gives alpha 90, and the cap of 200 keeps the thickest
      // cloud translucent.
      clouds.At(x, y)[3] = static_cast<std::uint8_t>(std::lround(std::clamp((n - 0.45f) * 3.0f, 0.0f, 1.0f) * 200));
    }
  return clouds;
}

TPicture HillsPicture() {
  TPicture hills(512, 256);
  Fill(hills, [](int, int) { return 0x306030u; }, 0);
  for (int x = 0; x < 512; ++x) {
    // One full turn across the width; with whole multiples 2 and 5 below, the ridge meets itself
    // at the side edges.
    const float t = static_cast<float>(x) / 512.0f * 2 * kPi;
    const int top = 150 + static_cast<int>(30 * std::sin(t * 2) + 15 * std::sin(t * 5 + 1));
    for (int y = top; y < 256; ++y) hills.Set(x, y, Mix(0x408040, 0x204020, static_cast<float>(y - top) / 100.0f));
  }
  return hills;
}

}  // namespace forge
