// A level pack file checked before the tools play it: what the game would skip, and a level
// count the pack cannot hold, are refused with the reason.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "PackLevels.h"
#include "resources/Package.h"
#include "support/TestGame.h"
#include "support/TgaFixtures.h"

namespace ug {
namespace {

// Packages are built in memory, some sound and some damaged, written to a scratch folder and
// handed to ReadPackLevels. Info makes the text of info.txt, Pack wraps it with a picture and
// numbered levels, and WithCount and Junk make damaged bytes. A refused pack must come back with a
// count of zero and a reason, a good one with its level count and an empty reason. Pack names a
// level "00" plus its number, so it suits one to nine levels.
std::string Pack(const std::string& info, int levels = 1, std::int32_t version = PackageVersion) {
  std::vector<TPackageEntry> entries = {{"info.txt", info}, {"a.tga", test::TinyTga()}};
  for (int n = 1; n <= levels; ++n) entries.push_back({"00" + std::to_string(n) + ".vkl", "level text"});
  return WritePackage(entries, "HDP", version);
}

std::string Info(const std::string& levels) { return "ru=A\r\npic=a.tga\r\nlevels=" + levels + "\r\n"; }

// The package with another count of directory records in its header.
std::string WithCount(std::string package, std::int32_t count) {
  // The count is the last four bytes of the 41-byte header, low byte first: 0x7fffffff is stored
  // as FF FF FF 7F. The cast to unsigned keeps the shifts well defined for a negative count too.
  for (int i = 0; i < 4; ++i) package[37 + i] = static_cast<char>((static_cast<std::uint32_t>(count) >> (8 * i)) & 0xFF);
  return package;
}

std::string Junk(size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

TEST(PackLevels, APackTheGameWouldSkipIsRefusedWithTheReason) {
  // Two levels give four entries, so header and directory take 5 * 41 = 205 bytes. A cut at 100
  // leaves a whole header but not the directory, and losing 3 bytes at the end hits 002.vkl alone.
  const std::string good = Pack(Info("2"), 2);
  const std::pair<std::string, const char*> refused[] = {
      {"", "it is no package (too short for a header)"},
      {good.substr(0, 30), "it is no package (too short for a header)"},
      {good.substr(0, 100), "it is no package (its directory lies past its end)"},
      {good.substr(0, good.size() - 3), "002.vkl lies past the end of the file"},
      {WithCount(good, 0x7fffffff), "its directory lies past its end"},
      {Junk(10 << 20), ""},
      {Pack(Info("2147483647")), "info.txt lists 2147483647 levels, more than a pack can hold (999)"},
      {Pack(Info("1000")), "info.txt lists 1000 levels, more than a pack can hold (999)"},
      {Pack(Info("-5")), "info.txt lists no levels (levels=-5)"},
      {Pack(Info("0")), "info.txt lists no levels (levels=0)"},
      {Pack("ru=A\r\npic=a.tga\r\n"), "info.txt lists no levels (levels=0)"},
      {Pack(Info("3"), 2), "info.txt lists 3 levels, but the pack has no 003.vkl"},
      {Pack(Info("1x")), "info.txt: bad levels value \"1x\""},
      {Pack("ru=A\r\nlevels=1\r\n"), "info.txt names no picture"},
      {Pack("ru=A\r\npic=b.tga\r\nlevels=1\r\n"), "it has no b.tga"},
      {Pack("ru=A\r\npic=001.vkl\r\nlevels=1\r\n"), "its picture 001.vkl is no TGA image ("},
      {Pack(Info("1"), 1, 21), "it is no level pack of this game (package version 21, not 22)"},
      {WritePackage({{"001.vkl", "level text"}}), "it has no info.txt"},
  };
  test::TTestGame folder;
  for (const auto& [bytes, why] : refused) {
    folder.WriteFile("p.lp", bytes);
    const TPackLevels read = ReadPackLevels((folder.Folder / "p.lp").string());
    EXPECT_EQ(read.Count, 0) << why;
    // This check is needed beside the next one: the junk row expects an empty text, which is found
    // in any string, even an empty error.
    EXPECT_FALSE(read.Error.empty()) << why;
    EXPECT_NE(read.Error.find(why), std::string::npos) << read.Error;
  }
  EXPECT_EQ(ReadPackLevels((folder.Folder / "none.lp").string()).Error, "it cannot be read");

  for (int levels : {1, 2}) {
    folder.WriteFile("p.lp", Pack(Info(std::to_string(levels)), levels));
    const TPackLevels read = ReadPackLevels((folder.Folder / "p.lp").string());
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(read.Count, levels);
  }
}

}  // namespace
}  // namespace ug
