#pragma once
// Small true-colour TGA files for tests: a header and the pixels as stored (blue, green,
// red), rows from the bottom.
#include <string>

namespace ug::test {

inline std::string TrueColourTga(int width, int height, const std::string& bgrPixels) {
  std::string t(18, '\0');
  t[2] = 2;
  t[12] = static_cast<char>(width);
  t[14] = static_cast<char>(height);
  t[16] = 24;
  return t + bgrPixels;
}

// 2 x 1: a red pixel and a green one.
inline std::string TinyTga() { return TrueColourTga(2, 1, std::string("\x00\x00\xFF\x00\xFF\x00", 6)); }
// 1 x 1.
inline std::string OnePixelTga() { return TrueColourTga(1, 1, std::string("\x10\x20\x30", 3)); }

}  // namespace ug::test
