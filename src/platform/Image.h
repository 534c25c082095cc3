#pragma once
// A decoded picture: 8-bit RGBA, rows from the top.
#include <cstdint>
#include <functional>
#include <vector>

namespace ug {

// The largest picture side the game uses; a file claiming more is refused before decoding.
inline constexpr int MaxPictureSide = 4096;

struct TImage {
  int Width = 0;
  int Height = 0;
  // Width * Height * 4 bytes; empty once the renderer that asked for it has the picture on
  // the GPU (ReleasePixels), when the size alone stays.
  mutable std::vector<std::uint8_t> Rgba;

  // A picture that may never be shown (the help pages of five other languages) can wait as
  // its file: Rgba is empty and Decode makes it, once, when Pixels() is first asked for.
  mutable std::function<std::vector<std::uint8_t>()> Decode;

  // The pixels, decoded now when the picture was waiting.
  const std::vector<std::uint8_t>& Pixels() const {
    if (Decode) {
      Rgba = Decode();
      Decode = nullptr;
    }
    return Rgba;
  }
  // For the one reader of a shared, read-only picture that keeps its own copy.
  void ReleasePixels() const { std::vector<std::uint8_t>().swap(Rgba); }

  std::uint8_t* Pixel(int x, int y) { return &Rgba[(static_cast<size_t>(y) * Width + x) * 4]; }
  const std::uint8_t* Pixel(int x, int y) const {
    return &Rgba[(static_cast<size_t>(y) * Width + x) * 4];
  }
};

}  // namespace ug
