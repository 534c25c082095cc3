// Level packs made by the content tool: the pack the game reads, with solutions recorded
// from move lists, and move lists that do not solve their level refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LevelPack.h"
#include "Verifier.h"
#include "platform/Clock.h"
#include "platform/JpegFile.h"
#include "resources/Package.h"
#include "support/TestGame.h"
#include "resources/LevelPacks.h"

namespace ug {
namespace {

namespace fs = std::filesystem;
using test::TTestGame;

const std::string DataFile = UG_GAME_DIR "/data.hdp";

constexpr char Walk[] = R"(
layer 1:
  ........
  @..C..E#
  ########
)";

class LevelPack : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(Source.Folder / "src" / name, std::ios::binary) << text;
  }
  std::vector<forge::TNamed> Build() {
    return forge::BuildLevelPack("walk.lp", "*65.66.*", "Walk", Source.Folder / "src", DataFile);
  }
  void SetUp() override { fs::create_directories(Source.Folder / "src"); }
  TTestGame Source;  // only its fresh folder
};

TEST_F(LevelPack, RecordsSolutionsTheGameReadsAndPlaysToTheExit) {
  Write("001.txt", Walk);
  Write("001.moves", "# comment line\nr r r r r r r 0.5 u\n");
  Write("002.txt", Walk);
  Write("002.moves", "r r r r r r r\n0.5 u\n");
  const auto entries = Build();
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"info.txt", "walk.tga", "001.vkl", "001.ugr", "001.jpg", "002.vkl",
                                              "002.ugr", "002.jpg"}));
  // The level selection's picture of the level.
  const auto picture = DecodeJpeg(entries[4].Bytes);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->Width, 256);
  EXPECT_EQ(picture->Height, 128);
  EXPECT_EQ(entries[3].Bytes.rfind("ZPT replay v0.1\r\nwalk.lp|1\r\n", 0), 0u);
  EXPECT_EQ(entries[6].Bytes.rfind("ZPT replay v0.1\r\nwalk.lp|2\r\n", 0), 0u);
  // Deterministic: a second build writes the same bytes.
  const auto again = Build();
  for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].Bytes, again[i].Bytes) << entries[i].Name;

  TTestGame play;
  std::vector<TPackageEntry> package;
  for (const auto& e : entries) package.push_back({e.Name, e.Bytes});
  play.WriteFile("walk.lp", WritePackage(package));
  ScanLevelPacks(*play);
  ASSERT_EQ(play->Session.LevelPacks.size(), 1u);
  EXPECT_EQ(play->Session.LevelPacks[0].Title, "AB");
  EXPECT_EQ(play->Session.LevelPacks[0].LevelCount, 2);
  EXPECT_EQ(play->Session.LevelPacks[0].Picture, "walk");
  std::string why;
  ASSERT_TRUE(LoadVerifierModels(*play, DataFile, &why)) << why;
  const TVerifyResult r = VerifyPackLevel(*play, play.Clock, "walk.lp", 2, TVerifyOptions{30.0});
  EXPECT_TRUE(r.Passed) << r.Reason;
}

TEST_F(LevelPack, RefusesMovesThatDoNotSolveTheLevel) {
  Write("001.txt", Walk);
  Write("001.moves", "r r r 0.5 u");  // short of the exit: the last move is never accepted
  try {
    Build();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("001.moves does not solve 001.txt"), std::string::npos) << e.what();
  }
  Write("001.moves", "r r r r r r r");  // at the exit but never goes in
  try {
    Build();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("steps ended before the exit"), std::string::npos) << e.what();
  }
}

TEST_F(LevelPack, RefusesAHintPictureThatDataHdpLacks) {
  Write("001.txt", std::string(Walk) + "hint 1 1 1 = Move %help_1of7.tga%\n");
  Write("001.moves", "r r r r r r r 0.5 u");
  EXPECT_NO_THROW(Build());
  Write("001.txt", std::string(Walk) + "hint 1 1 1 = Move %nohelp.tga%\n");
  try {
    Build();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("no hint picture nohelp.tga"), std::string::npos) << e.what();
  }
}

TEST_F(LevelPack, RefusesGapsInTheLevelNumbers) {
  Write("001.txt", Walk);
  Write("001.moves", "r r r r r r r 0.5 u");
  Write("003.txt", Walk);
  EXPECT_THROW(Build(), std::runtime_error);
}

}  // namespace
}  // namespace ug
