#pragma once
// A decoded picture: 8-bit RGBA, rows from the top.
#include <cstdint>
#include <vector>

namespace ug {

// The largest picture side the game uses; a file claiming more is refused before decoding.
inline constexpr int MaxPictureSide = 4096;

struct TImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;  // Width * Height * 4 bytes

  std::uint8_t* Pixel(int x, int y) { return &Rgba[(static_cast<size_t>(y) * Width + x) * 4]; }
  const std::uint8_t* Pixel(int x, int y) const {
    return &Rgba[(static_cast<size_t>(y) * Width + x) * 4];
  }
};

}  // namespace ug
