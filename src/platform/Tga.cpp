#include "platform/Tga.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ug {
namespace {

std::optional<TImage> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::optional<TImage> DecodeTga(std::string_view bytes, std::string* error) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const size_t size = bytes.size();
  if (size < 18) return Fail(error, "TGA header truncated");
  const int idLength = p[0];
  const int mapType = p[1];
  const int imageType = p[2];
  const int mapFirst = p[3] | p[4] << 8;
  const int mapLength = p[5] | p[6] << 8;
  const int mapBits = p[7];
  const int width = p[12] | p[13] << 8;
  const int height = p[14] | p[15] << 8;
  const int bits = p[16];
  const int descriptor = p[17];

  const bool rle = imageType >= 9;
  const int base = rle ? imageType - 8 : imageType;
  if (base != 1 && base != 2 && base != 3) return Fail(error, "unsupported TGA image type");
  if (width == 0 || height == 0) return Fail(error, "TGA image is empty");
  if (base == 2 && bits != 24 && bits != 32) return Fail(error, "unsupported TGA colour depth");
  if (base != 2 && bits != 8) return Fail(error, "unsupported TGA index or grey depth");
  if (base == 1 && (mapType != 1 || (mapBits != 24 && mapBits != 32)))
    return Fail(error, "unsupported TGA colour map");

  size_t at = 18 + static_cast<size_t>(idLength);
  // The colour map, as RGBA.
  std::vector<std::uint8_t> palette;
  if (mapType == 1) {
    const size_t entryBytes = static_cast<size_t>((mapBits + 7) / 8);
    const size_t mapBytes = entryBytes * static_cast<size_t>(mapLength);
    if (at + mapBytes > size) return Fail(error, "TGA colour map truncated");
    if (base == 1) {
      palette.resize(static_cast<size_t>(mapLength) * 4);
      for (int i = 0; i < mapLength; ++i) {
        const std::uint8_t* e = p + at + static_cast<size_t>(i) * entryBytes;
        palette[i * 4 + 0] = e[2];
        palette[i * 4 + 1] = e[1];
        palette[i * 4 + 2] = e[0];
        palette[i * 4 + 3] = entryBytes == 4 ? e[3] : 255;
      }
    }
    at += mapBytes;
  }

  const int pixelBytes = bits / 8;
  const size_t count = static_cast<size_t>(width) * height;
  // Refuse sizes the file cannot hold before allocating for them: a run packet of
  // pixelBytes + 1 bytes makes at most 128 pixels.
  const size_t available = size - std::min(size, at);
  const size_t most = rle ? (available / static_cast<size_t>(pixelBytes + 1) + 1) * 128
                          : available / static_cast<size_t>(pixelBytes);
  if (count > most) return Fail(error, "TGA pixel data truncated");
  std::vector<std::uint8_t> raw(count * static_cast<size_t>(pixelBytes));
  if (!rle) {
    if (at + raw.size() > size) return Fail(error, "TGA pixel data truncated");
    std::copy(p + at, p + at + raw.size(), raw.begin());
  } else {
    size_t out = 0;
    while (out < raw.size()) {
      if (at >= size) return Fail(error, "TGA run-length data truncated");
      const int header = p[at++];
      const size_t n = static_cast<size_t>((header & 0x7F) + 1) * static_cast<size_t>(pixelBytes);
      if (out + n > raw.size()) return Fail(error, "TGA run-length packet overflows the image");
      if (header & 0x80) {
        if (at + static_cast<size_t>(pixelBytes) > size) return Fail(error, "TGA run-length data truncated");
        for (size_t i = 0; i < n; i += static_cast<size_t>(pixelBytes)) {
          std::copy(p + at, p + at + pixelBytes, raw.begin() + static_cast<std::ptrdiff_t>(out + i));
        }
        at += static_cast<size_t>(pixelBytes);
      } else {
        if (at + n > size) return Fail(error, "TGA run-length data truncated");
        std::copy(p + at, p + at + n, raw.begin() + static_cast<std::ptrdiff_t>(out));
        at += n;
      }
      out += n;
    }
  }

  TImage image;
  image.Width = width;
  image.Height = height;
  image.Rgba.resize(count * 4);
  const bool fromTop = (descriptor & 0x20) != 0;
  const bool fromRight = (descriptor & 0x10) != 0;
  for (int row = 0; row < height; ++row) {
    const int y = fromTop ? row : height - 1 - row;
    for (int col = 0; col < width; ++col) {
      const int x = fromRight ? width - 1 - col : col;
      const std::uint8_t* s = &raw[(static_cast<size_t>(row) * width + col) * pixelBytes];
      std::uint8_t* d = image.Pixel(x, y);
      if (base == 2) {
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
        d[3] = pixelBytes == 4 ? s[3] : 255;
      } else if (base == 3) {
        d[0] = d[1] = d[2] = s[0];
        d[3] = 255;
      } else {
        const int index = s[0] - mapFirst;
        if (index < 0 || index >= mapLength) return Fail(error, "TGA colour index outside its map");
        std::copy(&palette[static_cast<size_t>(index) * 4], &palette[static_cast<size_t>(index) * 4 + 4], d);
      }
    }
  }
  return image;
}

}  // namespace ug
