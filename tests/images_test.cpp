// The TGA decoder against ImageMagick's own reading of files ImageMagick wrote, in every
// variant the game's pictures may come in; and damaged files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <unistd.h>

#include "platform/JpegFile.h"
#include "platform/Tga.h"

namespace ug {
namespace {

// Runs a command through the shell and returns what it printed on standard output. A non-zero exit
// status empties the result, so an empty string means failure. A convert that writes to a file
// prints nothing even when it succeeds, which is why such commands end in "&& echo ok".
std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    if (pclose(p) != 0) out.clear();
  }
  return out;
}

// Opened in binary so that no byte is translated on the way in. A file that cannot be opened gives
// an empty string, which the decoders then refuse.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Tga, MatchesImageMagickInEveryVariant) {
  if (Shell("command -v convert").empty()) GTEST_SKIP() << "ImageMagick is not installed";
  // The process id in the name keeps test runs going on at the same time out of each other's
  // files.
  const auto folder = std::filesystem::temp_directory_path() / ("ugtest-tga-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // Runs of one colour (for run-length packets), single pixels, half-transparent ones.
  const std::string source = (folder / "src.png").string();
  // The rectangle covers columns 3 to 20 of rows 2 to 4, a run of 18 equal pixels in each row. The
  // black and white points sit in opposite corners, so a picture decoded upside down or mirrored
  // cannot match.
  ASSERT_FALSE(Shell("convert -size 37x9 gradient:'rgba(255,0,0,1)-rgba(0,0,255,0.2)' "
                   "-fill 'rgba(0,255,0,0.5)' -draw 'rectangle 3,2 20,4' "
                   "-fill black -draw 'point 0,0' -fill white -draw 'point 36,8' " +
                   source + " && echo ok")
                   .empty());
  int checked = 0;
  for (const char* type : {"TrueColorAlpha", "TrueColor", "Grayscale", "Palette"}) {
    for (const char* compress : {"None", "RLE"}) {
      for (const char* orient : {"TopLeft", "BottomLeft"}) {
        SCOPED_TRACE(std::string(type) + " " + compress + " " + orient);
        const std::string file = (folder / "out.tga").string();
        ASSERT_FALSE(Shell(std::string("convert ") + source + " -type " + type + " -compress " +
                         compress + " -orient " + orient + " " + file + " && echo ok")
                         .empty());
        // The reference is read back from the TGA, not from src.png, because writing as Grayscale
        // or Palette may itself change colours. -auto-orient turns BottomLeft files upright, and
        // rgba: gives bare bytes, 37 * 9 * 4 = 1332 of them.
        const std::string theirs = Shell("convert " + file + " -auto-orient -depth 8 rgba:-");
        std::string why;
        const auto ours = DecodeTga(Slurp(file), &why);
        ASSERT_TRUE(ours) << why;
        ASSERT_EQ(ours->Width, 37);
        ASSERT_EQ(ours->Height, 9);
        ASSERT_EQ(theirs.size(), ours->Rgba.size());
        for (size_t i = 0; i < theirs.size(); ++i) {
          // The cast through unsigned char matters where char is signed: a byte of 255 would
          // otherwise compare as -1. In the message, i = 150 is pixel 37 of the picture, so column
          // 0 of row 1, channel 2.
          ASSERT_EQ(static_cast<int>(static_cast<unsigned char>(theirs[i])), ours->Rgba[i])
              << "pixel " << i / 4 % 37 << "," << i / 4 / 37 << " channel " << i % 4;
        }
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 16);
  std::filesystem::remove_all(folder);
}

// Builds the 18-byte TGA header with everything not passed in left zero, so there is no id field
// and no colour map. Sizes are stored low byte first: a width of 4097 becomes 0x01, 0x10.
std::string Header(int type, int width, int height, int bits, int descriptor = 0) {
  std::string h(18, '\0');
  h[2] = static_cast<char>(type);
  h[12] = static_cast<char>(width & 0xFF);
  h[13] = static_cast<char>(width >> 8);
  h[14] = static_cast<char>(height & 0xFF);
  h[15] = static_cast<char>(height >> 8);
  h[16] = static_cast<char>(bits);
  h[17] = static_cast<char>(descriptor);
  return h;
}

TEST(Tga, DamagedFilesAreRefused) {
  // Two pixels of 3 bytes after the header, 24 bytes in all. It has to decode, or the cut copies
  // below would prove nothing by failing.
  const std::string good = Header(2, 2, 1, 24) + std::string(6, '\x7f');
  ASSERT_TRUE(DecodeTga(good));
  // Each entry breaks one thing. In the run-length cases 0x85 announces a run of 6 pixels in a
  // picture of 2, and 0x01 announces 2 literal pixels, 6 bytes, with only 2 present. Literals
  // given with a length are binary data. The id case claims 255 bytes where 3 follow.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"short header", good.substr(0, 17)},
      {"pixels cut", good.substr(0, 20)},
      {"huge picture in a tiny file", Header(2, 65535, 65535, 32) + std::string(8, '\0')},
      {"huge run-length picture", Header(10, 65535, 65535, 32) + std::string("\xff\x01\x02\x03\x04", 5)},
      {"run packet past the picture", Header(10, 2, 1, 24) + std::string("\x85\x01\x02\x03", 4)},
      {"run data cut", Header(10, 2, 1, 24) + std::string("\x01\x01\x02", 3)},
      {"zero width", Header(2, 0, 1, 24)},
      {"16-bit colour", Header(2, 1, 1, 16) + std::string(2, '\0')},
      {"unknown type", Header(5, 1, 1, 24) + std::string(3, '\0')},
      {"colour map missing", Header(1, 1, 1, 8) + std::string(1, '\0')},
      {"id field past the end", std::string(1, '\xff') + Header(2, 1, 1, 24).substr(1) + "abc"},
      {"wider than the game shows", Header(3, 4097, 1, 8) + std::string(4097, '\0')},
      {"taller than the game shows", Header(3, 1, 4097, 8) + std::string(4097, '\0')},
  };
  for (const auto& [why, bytes] : cases) {
    // A fresh string for each case, so a reason left by the previous file cannot pass for this
    // one's.
    std::string error;
    EXPECT_FALSE(DecodeTga(bytes, &error)) << why;
    EXPECT_FALSE(error.empty()) << why;
  }
  // The largest width still accepted, one less than the refused 4097.
  EXPECT_TRUE(DecodeTga(Header(3, 4096, 1, 8) + std::string(4096, '\0')));
  // A colour index outside the map.
  std::string mapped = Header(1, 1, 1, 8);
  mapped[1] = 1;   // has a map
  mapped[5] = 1;   // one entry
  mapped[7] = 24;  // of 24 bits
  // "abc" is the map's single 3-byte entry and the last byte is the pixel's index: 0 names that
  // entry, 5 names nothing.
  EXPECT_TRUE(DecodeTga(mapped + "abc" + std::string(1, '\0')));
  EXPECT_FALSE(DecodeTga(mapped + "abc" + std::string(1, '\x05')));
}

TEST(Jpeg, WrittenAtFullQualityReadsBackClose) {
  TImage image;
  image.Width = 24;
  image.Height = 16;
  image.Rgba.resize(24 * 16 * 4);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) {
      std::uint8_t* p = image.Pixel(x, y);
      // The factors keep every channel within a byte: red reaches 230, green 225, and blue falls
      // from 200 to 85.
      p[0] = static_cast<std::uint8_t>(x * 10);
      p[1] = static_cast<std::uint8_t>(y * 15);
      p[2] = static_cast<std::uint8_t>(200 - x * 5);
      // JPEG stores no alpha, and the comparison below covers all four channels, so the decoder
      // has to supply an opaque value itself.
      p[3] = 255;
    }
  const auto path = std::filesystem::temp_directory_path() / ("ugtest-" + std::to_string(::getpid()) + ".jpg");
  ASSERT_TRUE(WriteJpegFile(path.string(), image, 100));
  const auto back = DecodeJpeg(Slurp(path));
  // Removed before the checks, so a failed decode leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->Width, 24);
  ASSERT_EQ(back->Height, 16);
  int worst = 0;
  for (size_t i = 0; i < image.Rgba.size(); ++i) {
    worst = std::max(worst, std::abs(image.Rgba[i] - back->Rgba[i]));
  }
  EXPECT_LE(worst, 4);  // quality 100 without colour subsampling

  std::string why;
  EXPECT_FALSE(DecodeJpeg("not a jpeg at all", &why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(DecodeJpeg(""));
}

// A header may claim any size: past 4096 on a side, or far more pixels than the file could
// describe, the picture is refused before its pixels are decoded.
TEST(Jpeg, PicturesTooLargeForTheGameOrTheFileAreRefused) {
  TImage image;
  image.Width = image.Height = 8;
  image.Rgba.assign(8 * 8 * 4, 200);
  const std::optional<std::string> small = EncodeJpeg(image, 90);
  ASSERT_TRUE(small);
  // FF C0 marks the baseline frame header. Two length bytes and one precision byte follow it, then
  // the height and the width, high byte first, hence the offsets 5 to 8 below.
  const size_t sof = small->find("\xff\xc0");
  ASSERT_NE(sof, std::string::npos);
  // Returns a copy with only the claimed size changed; the compressed data still describes 8 by 8
  // pixels.
  const auto claiming = [&](int width, int height) {
    std::string bytes = *small;
    bytes[sof + 5] = static_cast<char>(height >> 8);
    bytes[sof + 6] = static_cast<char>(height & 0xFF);
    bytes[sof + 7] = static_cast<char>(width >> 8);
    bytes[sof + 8] = static_cast<char>(width & 0xFF);
    return bytes;
  };
  struct TCase {
    int Width, Height;
    bool Decodes;
  };
  // 4096 x 4096 passes the limit on a side and is refused for its pixel count against so small a
  // file. 64 x 64 claims more than the data holds too, but not by enough to be refused.
  const TCase cases[] = {{16000, 16000, false}, {4097, 8, false}, {8, 4097, false},
                         {4096, 4096, false},   {64, 64, true},   {8, 8, true}};
  for (const TCase& c : cases) {
    std::string why;
    const auto decoded = DecodeJpeg(claiming(c.Width, c.Height), &why);
    EXPECT_EQ(decoded.has_value(), c.Decodes) << c.Width << " x " << c.Height;
    if (!c.Decodes) {
      // The reason has to name the claimed size, width first, as in "4097 x 8".
      EXPECT_NE(why.find(std::to_string(c.Width) + " x " + std::to_string(c.Height)), std::string::npos) << why;
    }
  }
}

}  // namespace
}  // namespace ug
