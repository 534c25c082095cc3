// Reading level file text into the level record, without a game: every section, and the
// stage, line and message of each broken file.
#include <gtest/gtest.h>

#include "support/LevelText.h"
#include "world/LevelFile.h"

namespace ug {
namespace {

using test::TLevelText;

// Feeds level text held in memory to ReadLevelFile and checks the record it builds, the error it
// reports and what it keeps from before the error. Sample returns a fresh valid level on each
// call; a test uses it as it is or changes a part, and Text() joins the parts into file text. The
// result carries the record and an optional error side by side, so tests look at Error first. The
// last two tests pass raw strings to ReadLevelFile and SplitLines instead.
TLevelText Sample() {
  TLevelText l;
  l.Header = "9 8 2 3 1";
  l.Counters = "2 5 1";
  l.Hints = {"2 3 1 HintA %hint.tga%", "0 0 0 Plain"};
  l.Grid = {"0 0 1 ABlock 1 -1 -1 -1", "1 1 1 AUgrak 3 5 0 0", "4 5 1 ASpring 8 3 -1 -1",
            "7 1 1 APlate 34 -1 6 2"};
  l.Triggers = {"8 1 1 AExit 22 -1 -1 -1"};
  l.Models = {"ABlock 1 12 Ground01", "AExit 22 30 Exit", "ABlock 3 99 Other"};
  l.Placements = {"AExit 8.5 1 1.5 0.02 0 0", "ABlock 0.5 -2.25 1,5 1 90"};
  return l;
}

TEST(LevelFile, ReadsEverySectionIntoTheRecord) {
  const TLevelRead read = ReadLevelFile(Sample().Text());
  ASSERT_FALSE(read.Error);
  const TLevelRecord& l = read.Level;
  ASSERT_TRUE(l.Header);
  EXPECT_EQ(l.Header->MaxX, 9);
  EXPECT_EQ(l.Header->MaxY, 8);
  EXPECT_EQ((TCellTriple{l.Header->HeroX, l.Header->HeroY, l.Header->HeroZ}), (TCellTriple{2, 3, 1}));
  ASSERT_TRUE(l.Counters);
  EXPECT_EQ(l.Counters->Chests, 2);
  EXPECT_EQ(l.Counters->Snow, 5);
  EXPECT_EQ(l.Counters->Secrets, 1);

  ASSERT_EQ(l.Hints.size(), 2u);
  EXPECT_EQ(l.Hints[0].Name, "HintA");
  EXPECT_EQ(l.Hints[0].Picture, "%hint.tga%");
  EXPECT_EQ(l.Hints[1].Picture, "");

  // The hero marker is left out; a spring's own cell starts free, all else taken.
  ASSERT_EQ(l.Grid.size(), 3u);
  EXPECT_EQ(l.Grid[0].Cell, (TMapCell{"ABlock", 1, -1, {-1, -1}, true}));
  EXPECT_EQ((TCellTriple{l.Grid[1].X, l.Grid[1].Y, l.Grid[1].Z}), (TCellTriple{4, 5, 1}));
  EXPECT_EQ(l.Grid[1].Cell, (TMapCell{"ASpring", 8, 3, {-1, -1}, false}));
  // Index 2 is the fourth grid line, APlate: AUgrak, the second line, took no place in the list.
  EXPECT_EQ(l.Grid[2].Cell.Link, (TPoint{6, 2}));
  ASSERT_EQ(l.Triggers.size(), 1u);
  EXPECT_EQ(l.Triggers[0].Cell, (TMapCell{"AExit", 22, -1, {-1, -1}, true}));
  EXPECT_TRUE(l.GridsRead);

  ASSERT_EQ(l.Models.size(), 3u);
  EXPECT_EQ(l.Models[1].Mesh, 30);
  EXPECT_EQ(l.Models[1].Material, "Exit");
  EXPECT_TRUE(l.Models[2].Loaded);
  // A placement takes the first model of its name; a comma is no decimal point.
  ASSERT_EQ(l.Placements.size(), 2u);
  EXPECT_EQ(l.Placements[0].Model, 1);
  EXPECT_EQ(l.Placements[1].Model, 0);
  EXPECT_FLOAT_EQ(l.Placements[1].Y, -2.25f);
  // The field reads "1,5" and gives 0, not 1 and not an error. Integers are stricter: a bad one
  // stops the reading.
  EXPECT_FLOAT_EQ(l.Placements[1].Z, 0.0f);
  EXPECT_FLOAT_EQ(l.Placements[1].Pitch, 90.0f);
  EXPECT_FLOAT_EQ(l.Placements[1].Roll, 0.0f);  // missing
}

TEST(LevelFile, OldFormatSkipsItsSection) {
  TLevelText l = Sample();
  l.Magic = "VKTA 0.8";
  // This line would fail as a grid item, so a read without error shows that the section's lines
  // are counted past and not parsed.
  l.Old = {"not read at all"};
  const TLevelRead read = ReadLevelFile(l.Text());
  ASSERT_FALSE(read.Error);
  EXPECT_EQ(read.Level.Grid.size(), 3u);
  EXPECT_EQ(read.Level.Placements.size(), 2u);
}

struct TBrokenCase {
  const char* Why;
  std::string Text;
  const char* Stage;
  int Line;
  const char* LineText;
  size_t Grid, Models;  // items read before the broken line
  bool GridsRead;
};

TEST(LevelFile, BrokenFilesNameStageLineAndTextAndKeepWhatCameBefore) {
  // Sample's lines: 1 magic, 2 header, 3 counters, 4-6 hints, 7-11 grid, 12-13 triggers,
  // 14-17 models, 18-20 placements.
  auto with = [](auto change) {
    TLevelText l = Sample();
    change(l);
    return l.Text();
  };
  const std::string full = Sample().Text();
  const TBrokenCase cases[] = {
      {"bad header", with([](TLevelText& l) { l.Header = "9 8 2 3 3"; }), levelstage::Header, 2,
       "9 8 2 3 3", 0, 0, false},
      {"short counters", with([](TLevelText& l) { l.Counters = "2 0"; }), levelstage::Counters, 3,
       "2 0", 0, 0, false},
      {"gate above the grid", with([](TLevelText& l) { l.Grid.push_back("1 48 1 AG 33 -1 -1 -1"); }),
       levelstage::Grid, 12, "1 48 1 AG 33 -1 -1 -1", 3, 0, false},
      {"bad link", with([](TLevelText& l) { l.Triggers.insert(l.Triggers.begin(), "1 1 1 AT 23 -1 x 4"); }),
       levelstage::Triggers, 13, "1 1 1 AT 23 -1 x 4", 3, 0, false},
      {"count line no number", std::string(full).replace(full.find("\r\n2\r\nABlock 1 12"), 5, "\r\nx\r\n"),
       levelstage::Models, 14, "x", 3, 0, true},
      {"placement names no model", with([](TLevelText& l) { l.Placements.push_back("ANobody 1 1 1 1 0 0"); }),
       levelstage::Placements, 21, "ANobody 1 1 1 1 0 0", 3, 3, true},
      {"file ends in the placements", full.substr(0, full.rfind("ABlock 0.5")), levelstage::Placements,
       20, "", 3, 3, true},
  };
  for (const TBrokenCase& c : cases) {
    SCOPED_TRACE(c.Why);
    const TLevelRead read = ReadLevelFile(c.Text);
    ASSERT_TRUE(read.Error);
    const TLevelError& e = *read.Error;
    EXPECT_FALSE(e.Unsupported);
    EXPECT_STREQ(e.Stage, c.Stage);
    EXPECT_EQ(e.Line, c.Line);
    EXPECT_EQ(e.Text, c.LineText);
    // A file that ends early has no line to show: no empty "Line:".
    const std::string line = c.LineText;
    EXPECT_EQ(e.Message(), std::string("The mistake of level loading.\r\n\r\nError: ") + c.Stage +
                               (line.empty() ? "" : "\r\nLine: " + line));
    EXPECT_EQ(e.LogText(), std::string("Read level error. Code: ") + c.Stage + (line.empty() ? "" : ", Line: " + line));
    EXPECT_EQ(read.Level.Header.has_value(), c.Line > 2);
    EXPECT_EQ(read.Level.Grid.size(), c.Grid);
    EXPECT_EQ(read.Level.Models.size(), c.Models);
    // Set once both grids are through: the bad link leaves it false although the grid section was
    // complete.
    EXPECT_EQ(read.Level.GridsRead, c.GridsRead);
  }
}

TEST(LevelFile, AnythingButTheTwoMagicsIsNoLevel) {
  // The magic must fill its whole line. The third text goes on with a good header, and the space
  // after 0.8 alone gets it refused.
  for (const char* text : {"", "\r\n", "VKTA 0.8 \r\n9 8 2 3 1", "vkta 0.8", "VKTA 0.9\n"}) {
    SCOPED_TRACE(text);
    const TLevelRead read = ReadLevelFile(text);
    ASSERT_TRUE(read.Error);
    EXPECT_TRUE(read.Error->Unsupported);
    EXPECT_EQ(read.Error->Message(), "The unsupported level type.");
    EXPECT_FALSE(read.Level.Header);
  }
}

TEST(LevelFile, SplitLinesTakesEveryLineEnd) {
  EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\n\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
  // The first CR is followed by another CR, so it ends a line by itself; the second pairs with the
  // LF. Two empty lines result, and the final line end starts no third.
  EXPECT_EQ(SplitLines("\r\r\n"), (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(SplitLines("").empty());
}

}  // namespace
}  // namespace ug
