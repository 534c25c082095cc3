// Every level's best run: the medal a finish earns, what betters a best, and records.txt,
// which a damaged copy never takes save.dat or the game down with it.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "persist/Records.h"
#include "support/TestGame.h"
#include "world/Game.h"

namespace ug {
namespace {

TEST(LevelBests, MedalsFollowParAndHints) {
  struct TCase {
    int Moves;
    bool Hinted;
    std::optional<int> Par;
    TMedal Medal;
  };
  const TCase cases[] = {{9, false, 10, TMedal::Gold},    {10, false, 10, TMedal::Gold},
                         {10, true, 10, TMedal::Silver},  {15, false, 10, TMedal::Silver},
                         {16, false, 10, TMedal::Bronze}, {3, false, std::nullopt, TMedal::Bronze}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Moves);
    EXPECT_EQ(MedalFor({c.Moves, 30.0, 100, c.Hinted}, c.Par), c.Medal);
  }
}

TEST(LevelBests, EachPartIsKeptWhereARunBettersIt) {
  std::vector<TLevelBest> bests;
  EXPECT_TRUE(KeepBest(bests, "a.lp", 2, {20, 50.0, 300, false}, TMedal::Bronze).Any());
  // Fewer moves but slower and poorer: only the moves and the medal are new.
  const TNewRecords r = KeepBest(bests, "a.lp", 2, {12, 60.0, 200, false}, TMedal::Gold);
  EXPECT_TRUE(r.Moves);
  EXPECT_FALSE(r.Seconds);
  EXPECT_FALSE(r.Score);
  EXPECT_TRUE(r.Medal);
  EXPECT_FALSE(KeepBest(bests, "a.lp", 2, {12, 50.0, 300, false}, TMedal::Silver).Any());
  KeepBest(bests, "b.lp", 2, {5, 5.0, 5, false}, TMedal::Bronze);
  ASSERT_EQ(bests.size(), 2u);
  EXPECT_EQ(*BestOf(bests, "a.lp", 2), (TLevelBest{"a.lp", 2, 12, 50.0, 300, TMedal::Gold}));
  EXPECT_EQ(BestOf(bests, "a.lp", 3), nullptr);
  EXPECT_EQ(MedalsWon(bests, "a.lp"), 1);
}

TEST(RecordsFile, RoundTripAndWhatTheReaderSkips) {
  const std::vector<TLevelBest> bests{{"forest.lp", 3, 24, 41.5, 350, TMedal::Silver},
                                      {"caves.lp", 12, 80, 123.25, 0, TMedal::Bronze}};
  const std::string text = WriteRecordsText(bests);
  EXPECT_EQ(text.substr(0, text.find('\n')), "Ugrak records 1");
  EXPECT_EQ(ReadRecordsText(text), bests);

  EXPECT_EQ(ReadRecordsText(""), std::nullopt);
  EXPECT_EQ(ReadRecordsText("Ugrak records 2\n"), std::nullopt);
  EXPECT_EQ(ReadRecordsText("forest.lp|3|24|41.5|350|2\n"), std::nullopt);
  // Broken lines are skipped, the rest is kept, and a later line of a level wins (CR LF too).
  const auto read = ReadRecordsText(
      "Ugrak records 1\r\nforest.lp|3|24|41.5|350|2\r\n|1|1|1|1|1\r\nx.lp|0|1|1|1|1\r\nx.lp|1|1|1|1|4\r\n"
      "x.lp|1|a|1|1|1\r\nx.lp|1|1|1|1|1|extra\r\nforest.lp|3|20|40|360|3\r\n");
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, (std::vector<TLevelBest>{{"forest.lp", 3, 20, 40.0, 360, TMedal::Gold}}));
}

TEST(RecordsFile, ADamagedFileIsKeptAsideAndANewOneWrittenWithoutTouchingSaveDat) {
  test::TTestGame g;
  g.WriteFile("records.txt", "not records");
  g.WriteFile("save.dat", "the player's progress");
  g->Session.Bests = {{"stale.lp", 1, 1, 1.0, 1, TMedal::Gold}};
  LoadRecords(*g);
  EXPECT_TRUE(g->Session.Bests.empty());
  EXPECT_EQ(g.ReadFile("records.txt.bad"), "not records");
  EXPECT_EQ(g.ReadFile("save.dat"), "the player's progress");
  KeepBest(g->Session.Bests, "walk.lp", 1, {8, 9.5, 120, false}, TMedal::Bronze);
  SaveRecords(*g);
  LoadRecords(*g);
  EXPECT_EQ(g->Session.Bests, (std::vector<TLevelBest>{{"walk.lp", 1, 8, 9.5, 120, TMedal::Bronze}}));
  // A second damaged file does not take the place of the first one kept.
  g.WriteFile("records.txt", "damaged again");
  LoadRecords(*g);
  EXPECT_EQ(g.ReadFile("records.txt.bad"), "not records");
  EXPECT_EQ(g.ReadFile("records.txt.bad.1"), "damaged again");
}

}  // namespace
}  // namespace ug
