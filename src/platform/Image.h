#pragma once
// A decoded picture: 8-bit RGBA, rows from the top.
#include <cstdint>
#include <vector>

namespace ug {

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
