/*
 * Converts between TGA bytes and top-down RGBA images. Decoding parses the header, rejects
 * unsupported kinds, reads the colour map, brings the pixels into one raw buffer in file order,
 * and then converts that buffer to RGBA with any flips undone. The helpers on this path return
 * null on success or the reason for failure, which DecodeTga passes on with nullopt. Encoding
 * writes a single form, 32-bit run-length colour with rows from the top, which the decoder accepts
 * within its size limit.
 */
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

// The fields of the 18-byte header that decoding needs.
struct THeader {
  // Base is the image type without its run-length part: 1 indexed, 2 colour, 3 grey.
  int IdLength, MapType, Base, MapFirst, MapLength, MapBits, Width, Height, Bits, Descriptor;
  bool Rle;
};

THeader ReadHeader(const std::uint8_t* p) {
  // Type 10, for example, becomes Base 2 with Rle set. Two-byte fields have their low byte first,
  // so 0x20 0x03 reads as 0x0320 = 800.
  const int imageType = p[2];
  const bool rle = imageType >= 9;
  return {p[0], p[1], rle ? imageType - 8 : imageType, p[3] | p[4] << 8, p[5] | p[6] << 8, p[7],
          p[12] | p[13] << 8, p[14] | p[15] << 8, p[16], p[17], rle};
}

// Returns null for a header the decoder can handle. The later steps rely on these checks, for
// instance that Bits is 8, 24 or 32 and so never gives a pixel of zero bytes.
const char* Unsupported(const THeader& h) {
  if (h.Base != 1 && h.Base != 2 && h.Base != 3) return "unsupported TGA image type";
  if (h.Width == 0 || h.Height == 0) return "TGA image is empty";
  if (h.Width > MaxPictureSide || h.Height > MaxPictureSide) return "TGA image larger than the game uses";
  if (h.Base == 2 && h.Bits != 24 && h.Bits != 32) return "unsupported TGA colour depth";
  if (h.Base != 2 && h.Bits != 8) return "unsupported TGA index or grey depth";
  if (h.Base == 1 && (h.MapType != 1 || (h.MapBits != 24 && h.MapBits != 32))) return "unsupported TGA colour map";
  return nullptr;
}

// The colour map as RGBA (empty unless the image is indexed); at moves past it.
const char* ReadPalette(const THeader& h, std::string_view bytes, size_t& at, std::vector<std::uint8_t>& palette) {
  // A colour or grey image may carry a map too; it is not stored, but at must still move past it
  // to reach the pixels.
  if (h.MapType != 1) return nullptr;
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // Rounds up to whole bytes, so a 15-bit entry takes 2.
  const size_t entryBytes = static_cast<size_t>((h.MapBits + 7) / 8);
  const size_t mapBytes = entryBytes * static_cast<size_t>(h.MapLength);
  if (at + mapBytes > bytes.size()) return "TGA colour map truncated";
  if (h.Base == 1) {
    palette.resize(static_cast<size_t>(h.MapLength) * 4);
    for (int i = 0; i < h.MapLength; ++i) {
      const std::uint8_t* e = p + at + static_cast<size_t>(i) * entryBytes;
      palette[i * 4 + 0] = e[2];
      palette[i * 4 + 1] = e[1];
      palette[i * 4 + 2] = e[0];
      // Three-byte entries have no alpha and become opaque.
      palette[i * 4 + 3] = entryBytes == 4 ? e[3] : 255;
    }
  }
  at += mapBytes;
  return nullptr;
}

// Unpacks run-length packets from at into raw, which must be filled exactly.
const char* Unpack(std::string_view bytes, size_t at, size_t pixelBytes, std::vector<std::uint8_t>& raw) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const size_t size = bytes.size();
  size_t out = 0;
  // Only the total is checked, so a packet may run on from one row into the next. Bytes left over
  // after the last pixel are ignored.
  while (out < raw.size()) {
    if (at >= size) return "TGA run-length data truncated";
    const int header = p[at++];
    // The low seven bits hold the pixel count less one, and the high bit marks a run: 0x83 repeats
    // one pixel four times, 0x03 is followed by four separate pixels.
    const size_t n = static_cast<size_t>((header & 0x7F) + 1) * pixelBytes;
    // Tested before any copying, so neither kind of packet can write past raw.
    if (out + n > raw.size()) return "TGA run-length packet overflows the image";
    if (header & 0x80) {
      if (at + pixelBytes > size) return "TGA run-length data truncated";
      for (size_t i = 0; i < n; i += pixelBytes) {
        std::copy(p + at, p + at + pixelBytes, raw.begin() + static_cast<std::ptrdiff_t>(out + i));
      }
      at += pixelBytes;
    } else {
      if (at + n > size) return "TGA run-length data truncated";
      std::copy(p + at, p + at + n, raw.begin() + static_cast<std::ptrdiff_t>(out));
      at += n;
    }
    out += n;
  }
  return nullptr;
}

// Turns the file's pixels (in its row and column order) into top-down RGBA.
const char* Convert(const THeader& h, const std::vector<std::uint8_t>& raw, const std::vector<std::uint8_t>& palette,
                    TImage& image) {
  const int pixelBytes = h.Bits / 8;
  const bool fromTop = (h.Descriptor & 0x20) != 0;
  const bool fromRight = (h.Descriptor & 0x10) != 0;
  for (int row = 0; row < h.Height; ++row) {
    // Only the destination is mirrored; the source is read straight through in file order.
    const int y = fromTop ? row : h.Height - 1 - row;
    for (int col = 0; col < h.Width; ++col) {
      const int x = fromRight ? h.Width - 1 - col : col;
      const std::uint8_t* s = &raw[(static_cast<size_t>(row) * h.Width + col) * pixelBytes];
      std::uint8_t* d = image.Pixel(x, y);
      if (h.Base == 2) {
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
        d[3] = pixelBytes == 4 ? s[3] : 255;
      } else if (h.Base == 3) {
        d[0] = d[1] = d[2] = s[0];
        d[3] = 255;
      } else {
        // The map may start at a number above zero: with MapFirst 16, a pixel value of 18 means
        // entry 2.
        const int index = s[0] - h.MapFirst;
        if (index < 0 || index >= h.MapLength) return "TGA colour index outside its map";
        std::copy(&palette[static_cast<size_t>(index) * 4], &palette[static_cast<size_t>(index) * 4 + 4], d);
      }
    }
  }
  return nullptr;
}

}  // namespace

std::optional<TImage> DecodeTga(std::string_view bytes, std::string* error) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const size_t size = bytes.size();
  if (size < 18) return Fail(error, "TGA header truncated");
  const THeader h = ReadHeader(p);
  if (const char* why = Unsupported(h)) return Fail(error, why);

  // Skips the header and the optional id text. In a short file this may lie past the end, so the
  // reads that follow compare it with the size.
  size_t at = 18 + static_cast<size_t>(h.IdLength);
  std::vector<std::uint8_t> palette;
  if (const char* why = ReadPalette(h, bytes, at, palette)) return Fail(error, why);

  const int pixelBytes = h.Bits / 8;
  const size_t count = static_cast<size_t>(h.Width) * h.Height;
  // Refuse sizes the file cannot hold before allocating for them: a run packet of
  // pixelBytes + 1 bytes makes at most 128 pixels.
  const size_t available = size - std::min(size, at);
  // The run-length bound is deliberately loose: 10 bytes of 32-bit data give (10 / 5 + 1) * 128 =
  // 384 pixels. Unpack does the exact check later.
  const size_t most = h.Rle ? (available / static_cast<size_t>(pixelBytes + 1) + 1) * 128
                            : available / static_cast<size_t>(pixelBytes);
  if (count > most) return Fail(error, "TGA pixel data truncated");
  std::vector<std::uint8_t> raw(count * static_cast<size_t>(pixelBytes));
  if (!h.Rle) {
    if (at + raw.size() > size) return Fail(error, "TGA pixel data truncated");
    std::copy(p + at, p + at + raw.size(), raw.begin());
  } else if (const char* why = Unpack(bytes, at, static_cast<size_t>(pixelBytes), raw)) {
    return Fail(error, why);
  }

  TImage image;
  image.Width = h.Width;
  image.Height = h.Height;
  image.Rgba.resize(count * 4);
  if (const char* why = Convert(h, raw, palette, image)) return Fail(error, why);
  return image;
}

namespace {

void PutU16(std::string& out, int v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

// Sends the lowest byte first, which is blue as EncodeTga packs it.
void PutPixel(std::string& out, std::uint32_t bgra) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((bgra >> shift) & 0xFF);
}

}  // namespace

std::string EncodeTga(const TImage& image) {
  const int w = image.Width, h = image.Height;
  std::string out;
  // Type 10 is run-length colour; the zeros say there is no id text and no colour map.
  for (int b : {0, 0, 10, 0, 0, 0, 0, 0}) out += static_cast<char>(b);
  PutU16(out, 0);
  PutU16(out, 0);
  PutU16(out, w);
  PutU16(out, h);
  out += static_cast<char>(32);
  out += static_cast<char>(0x28);  // 8 alpha bits, rows from the top
  // TGA stores blue first.
  auto pixel = [&](int x, int y) {
    const std::uint8_t* s = image.Pixel(x, y);
    // Packing the four channels into one number lets whole pixels, alpha included, be compared
    // with a single ==.
    return std::uint32_t{s[2]} | std::uint32_t{s[1]} << 8 | std::uint32_t{s[0]} << 16 | std::uint32_t{s[3]} << 24;
  };
  // Runs stay inside a row.
  for (int y = 0; y < h; ++y) {
    int x = 0;
    while (x < w) {
      int run = 1;
      while (x + run < w && run < 128 && pixel(x + run, y) == pixel(x, y)) ++run;
      if (run > 1) {
        // A run of 5 is written as 0x84. The limit of 128 keeps run - 1 within seven bits.
        out += static_cast<char>(0x80 | (run - 1));
        PutPixel(out, pixel(x, y));
        x += run;
        continue;
      }
      // A raw packet runs until the next repeat.
      int raw = 1;
      while (x + raw < w && raw < 128 && !(x + raw + 1 < w && pixel(x + raw, y) == pixel(x + raw + 1, y))) ++raw;
      // For pixels A B B the raw packet stops at one pixel, because the next two are equal; it
      // writes 0x00 and A, and the following pass writes B B as a run.
      out += static_cast<char>(raw - 1);
      for (int k = 0; k < raw; ++k) PutPixel(out, pixel(x + k, y));
      // Both kinds of packet move x on by at least one, so the row always finishes.
      x += raw;
    }
  }
  return out;
}

}  // namespace ug
