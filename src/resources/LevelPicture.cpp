/*
 * Draws a level's map as a small JPEG and shrinks such a JPEG into a square TGA for a pack. Both
 * start from the same sky gradient, which shows through wherever nothing is drawn. The second
 * works from the encoded bytes of the first, so it needs no loaded world.
 */
#include "resources/LevelPicture.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/JpegFile.h"
#include "platform/Tga.h"
#include "world/Game.h"

namespace ug {
namespace {

// Colours are written as Windows colour values: red lowest.
void SetPixel(TImage& image, int x, int y, std::uint32_t colour) {
  std::uint8_t* p = image.Pixel(x, y);
  p[0] = colour & 255;
  p[1] = (colour >> 8) & 255;
  p[2] = (colour >> 16) & 255;
  p[3] = 255;
}

TImage Sky(int width, int height) {
  TImage image;
  image.Width = width;
  image.Height = height;
  image.Rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  for (int y = 0; y < height; ++y) {
    // Green rises by one every two rows, starting from 0x80. It reaches 0xBF at row 127 and would
    // carry into blue from row 256 on, so taller pictures need another step.
    for (int x = 0; x < width; ++x) SetPixel(image, x, y, 0xC08040u + (static_cast<std::uint32_t>(y / 2) << 8));
  }
  return image;
}

// The hero's start hides a trigger, and an exit or tunnel hides the play layer's cell. Zero means
// that the sky stays, so black itself cannot serve as a map colour.
std::uint32_t CellColour(const TWorld& w, int x, int y) {
  if (x == w.HeroStartX && y == w.HeroStartY) return 0x2060FF;
  const int trigger = w.TriggerMap(x, y, 1).Kind;
  if (trigger == cell::Exit || trigger == cell::Tunnel) return 0x101010;
  switch (w.LevelMap(x, y, 1).Kind) {
    case cell::Block:
    case cell::Support:
    case cell::Bridge:
      return 0x207040;
    case cell::Stone:
      return 0x909090;
    case cell::Crate:
      return 0x2B5A8B;
    case cell::Chest:
    case cell::Key:
    case cell::ExtraLife:
      return 0x20C0F0;
    case cell::Mushroom:
      return 0xE0E0E0;
    case cell::Water:
      return 0xC06030;
    case cell::Door:
    case cell::Gate:
      return 0x103060;
    case cell::WalkingMonster:
    case cell::RunningMushroom:
    case cell::EvilMushroom:
    case cell::RollingMonster:
    case cell::ChasingMonster:
      return 0x3030D0;
    default:
      return 0;  // sky
  }
}

}  // namespace

std::string BuildLevelPicture(const TWorld& w) {
  constexpr int W = LevelPictureWidth, H = LevelPictureHeight;
  const int cols = w.MapMaxX + 1, rows = w.MapMaxY + 1;
  // The tighter direction sets the square size: 20 by 12 cells give min(12, 10) = 10 pixels,
  // leaving margins of 28 at the left and 4 at the top.
  const int side = std::max(1, std::min(W / cols, H / rows));
  const int left = (W - side * cols) / 2, top = (H - side * rows) / 2;
  TImage image = Sky(W, H);
  for (int cy = 0; cy < rows; ++cy) {
    for (int cx = 0; cx < cols; ++cx) {
      const std::uint32_t colour = CellColour(w, cx, cy);
      if (colour == 0) continue;
      const int y0 = top + (rows - 1 - cy) * side;  // row 0 is the bottom
      for (int y = y0; y < y0 + side; ++y) {
        for (int x = left + cx * side; x < left + (cx + 1) * side; ++x) SetPixel(image, x, y, colour);
      }
    }
  }
  return EncodeJpeg(image, 90).value_or(std::string());
}

std::string BuildPackPictureFromLevel(std::string_view levelJpeg) {
  constexpr int S = PackPictureSide;
  TImage pack = Sky(S, S);
  const std::optional<TImage> level = DecodeJpeg(levelJpeg);
  if (!level || level->Width < 2 || level->Height < 2) return EncodeTga(pack);
  // Each pixel is the mean of the level picture's pixels that fall in it; the bands above
  // and below repeat its top and bottom rows.
  const int shownHeight = std::max(1, S * level->Height / level->Width);
  // A 256 by 128 level picture is shown 64 rows high, starting at row 32.
  const int top = (S - shownHeight) / 2;
  for (int y = 0; y < S; ++y) {
    const int sy0 = std::clamp((y - top) * level->Height / shownHeight, 0, level->Height - 1);
    // The lower bound keeps at least one source row. Row 0 of that example maps to -64 and is
    // clamped to source row 0, and row 96 maps to 128 and is clamped to 127.
    const int sy1 = std::clamp((y - top + 1) * level->Height / shownHeight, sy0 + 1, level->Height);
    for (int x = 0; x < S; ++x) {
      // At least one column is taken even when the source is narrower than the result, so count is
      // not zero in the division below.
      const int sx0 = x * level->Width / S, sx1 = std::max(sx0 + 1, (x + 1) * level->Width / S);
      int sum[3] = {0, 0, 0}, count = 0;
      for (int sy = sy0; sy < sy1; ++sy) {
        for (int sx = sx0; sx < sx1; ++sx, ++count) {
          for (int c = 0; c < 3; ++c) sum[c] += level->Pixel(sx, sy)[c];
        }
      }
      std::uint8_t* p = pack.Pixel(x, y);
      for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(sum[c] / count);
    }
  }
  return EncodeTga(pack);
}

}  // namespace ug
