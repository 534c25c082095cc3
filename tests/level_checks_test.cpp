// The checks the content tool makes on every level of a pack it builds: a level that kills
// a hero standing still, one a held key wins, one whose shortest route at a player's pace
// leaves no hunger, each refused with its reason; a fair one built with its figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "LevelPack.h"
#include "support/PackFixtures.h"
#include "support/TestGame.h"

namespace ug {
namespace {

namespace fs = std::filesystem;

std::string Repeat(const std::string& word, int times) {
  std::string words;
  for (int i = 0; i < times; ++i) words += word + " ";
  return words;
}

// Three long floors joined by holes, walked right, left and right again: some 140 moves, so
// at the pace the bar runs out unless the mushrooms on the way are eaten. The pit left of
// the start is too deep to climb out of.
std::string Floors(bool mushrooms) {
  std::string level = R"(
layer 1:
  ................................................
  #.@.........M.........M.........M..............#
  #.############################################.#
  #.#.........M...............M.................M#
  ###.############################################
  #...........M.........M.........M.............E#
  ################################################
)";
  if (!mushrooms) std::replace(level.begin(), level.end(), 'M', '.');
  return level;
}

const std::string FloorMoves = Repeat("r", 45) + Repeat("l", 44) + Repeat("r", 44) + "0.5 u";

class LevelChecks : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(Source.Folder / "src"); }
  void Write(const std::string& level, const std::string& moves, const std::string& stem = "001") {
    std::ofstream(Source.Folder / "src" / (stem + ".txt"), std::ios::binary) << level;
    std::ofstream(Source.Folder / "src" / (stem + ".moves"), std::ios::binary) << moves;
  }
  static forge::TPackSettings Plain(bool tutorial = false) {
    forge::TPackSettings settings{.Title = "AB", .Name = "Walk", .Picture = "tutorial"};
    settings.Tutorial = tutorial;
    return settings;
  }
  std::vector<forge::TNamed> Build(const forge::TPackSettings& settings = Plain()) {
    const forge::TPackPars pars{.Search = true, .CacheDir = Cache, .Checks = true};
    return forge::BuildLevelPack("walk.lp", settings, Source.Folder / "src", test::GameDataFile, {}, pars);
  }
  // Why the build refuses the level, or empty when it builds.
  std::string Refusal() {
    try {
      Build();
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "";
  }
  static std::string Notes(const std::vector<forge::TNamed>& entries) {
    for (const auto& e : entries) {
      if (e.Name == "notes.txt") return e.Bytes;
    }
    return "";
  }
  test::TTestGame Source;  // only its fresh folder
  fs::path Cache = Source.Folder / "cache";
};

TEST_F(LevelChecks, RefuseEachUnfairLevelWithItsReason) {
  const struct {
    const char* name;
    std::string level, moves, reason;
  } cases[] = {
      // The evil mushroom two cells away wakes and hops onto a hero who waits.
      {"idle death", "layer 1:\n  .......\n  #E.@.e#\n  #######\n", "l l l 0.5 u",
       "standing still at the start, the hero dies after "},
      {"held right", test::WalkLevel, "r r r r r r r 0.5 u", "holding r then u at the exit wins the level"},
      {"hungry", Floors(false), FloorMoves, "the shortest solution at a move every 0.6 s reaches the exit hungry"},
  };
  for (const auto& c : cases) {
    Write(c.level, c.moves);
    const std::string why = Refusal();
    EXPECT_NE(why.find("001.txt: " + c.reason), std::string::npos) << c.name << ": " << why;
  }
}

// One build names every level that fails, not only the first.
TEST_F(LevelChecks, NameEveryLevelThatFails) {
  Write(test::WalkLevel, "r r r r r r r 0.5 u");
  Write(Floors(true), FloorMoves, "002");
  Write(test::WalkLevel, "r r r r r r r 0.5 u", "003");
  const std::string why = Refusal();
  EXPECT_NE(why.find("001.txt: holding r then u"), std::string::npos) << why;
  EXPECT_EQ(why.find("002.txt"), std::string::npos) << why;
  EXPECT_NE(why.find("003.txt: holding r then u"), std::string::npos) << why;
}

TEST_F(LevelChecks, BuildAFairLevelWithItsFiguresInTheNotes) {
  Write(Floors(true), FloorMoves);
  const std::string notes = Notes(Build());
  // The pit on the left is the one dead first move; the mushrooms leave hunger for the bonus.
  EXPECT_EQ(notes.rfind("level 1: shortest 134, ", 0), 0u) << notes;
  EXPECT_NE(notes.find(" states, 1 of 2 first moves dead, hunger left "), std::string::npos) << notes;
  const int hunger = std::stoi(notes.substr(notes.find("hunger left ") + 12));
  EXPECT_GT(hunger, 0);
  EXPECT_LT(hunger, 280);
}

// A tutorial level may be won by the key it teaches, and its first moves are not searched.
TEST_F(LevelChecks, LetATutorialBeWonByAHeldKey) {
  Write(test::WalkLevel, "r r r r r r r 0.5 u");
  EXPECT_NE(Refusal(), "");
  const std::string notes = Notes(Build(Plain(true)));
  EXPECT_EQ(notes.rfind("level 1: shortest 8, ", 0), 0u) << notes;
  EXPECT_EQ(notes.find("first moves"), std::string::npos) << notes;
}

// Where a creature will not wait for a slower hero, the shortest solution is searched again
// with every move at the pace: the caves' walker passes under the hole before a player at a
// move every 0.6 s drops the stone on it by the solver's route.
TEST_F(LevelChecks, SearchAgainWhereTheSolversTimingFailsAtThePace) {
  const fs::path caves = fs::path(UG_SOURCE_DIR) / "data" / "levels" / "caves";
  auto read = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  Write(read(caves / "004.txt"), read(caves / "004.moves"));
  const std::string notes = Notes(Build(forge::ReadPackSettings(read(caves / "pack.txt"))));
  EXPECT_NE(notes.find(", hunger left (searched at the pace) "), std::string::npos) << notes;
}

// A level's results are kept: an unchanged level is not played again, a changed one is.
TEST_F(LevelChecks, KeepTheirResultsByLevel) {
  Write(Floors(true), FloorMoves);
  Build();
  fs::path kept;
  for (const auto& e : fs::directory_iterator(Cache)) {
    if (e.path().extension() == ".checks") kept = e.path();
  }
  ASSERT_FALSE(kept.empty());
  std::ifstream in(kept, std::ios::binary);
  std::string entry(std::istreambuf_iterator<char>(in), {});
  in.close();
  const size_t idle = entry.rfind("idle -1.000\n");
  ASSERT_NE(idle, std::string::npos) << entry;
  entry.replace(idle, 11, "idle 2.500");
  std::ofstream(kept, std::ios::binary) << entry;
  EXPECT_NE(Refusal().find("the hero dies after 2.5 s"), std::string::npos);
  // The level without its mushrooms is another level: played, and found hungry.
  Write(Floors(false), FloorMoves);
  EXPECT_NE(Refusal().find("reaches the exit hungry"), std::string::npos);
}

}  // namespace
}  // namespace ug
