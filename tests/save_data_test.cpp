// save.dat: the default table, the round trip, and damaged or odd files.
#include <gtest/gtest.h>

#include <filesystem>

#include "persist/SaveData.h"
#include "platform/Cp1251.h"
#include "platform/StreamCollection.h"
#include "support/TestGame.h"

namespace ug {
namespace {

using test::TTestGame;

// Checks progress on real files in each test game's folder: SaveGameData writes the high scores
// and completed levels, and LoadGameData reads them back into the session. The text sits in a
// collection under the name "savedata", which this helper builds so that tests can supply odd text
// in a valid container. Level packs must be in the session before a load, because saved levels are
// matched to them by name. When the file is missing or unusable the defaults apply, and an
// unusable one is first kept under another name so that the next save cannot destroy it.
void WriteSave(TTestGame& g, const std::string& text) {
  TStreamCollection save;
  save.Add("savedata", text);
  g.WriteFile("save.dat", save.SaveToMemory());
}

TEST(SaveData, WithoutAFileTheDefaults) {
  TTestGame g;
  // Completed levels start at 0 here, so the 1 found later was set by the load.
  g->Session.LevelPacks = {{"a.lp", "", "", 5, 0, {}, {}, {}}, {"b.lp", "", "", 5, 0, {}, {}, {}}};
  LoadGameData(*g);
  const auto& h = g->Session.HighScores;
  // Names are held as Windows-1251 bytes, so the literal has to be converted before comparing.
  EXPECT_EQ(h[0].Name, ToCp1251("лось"));
  EXPECT_EQ(h[0].Score, 2450);
  EXPECT_EQ(h[7].Name, ToCp1251("выхухоль"));
  EXPECT_EQ(h[8].Score, 510);
  for (const auto& p : g->Session.LevelPacks) EXPECT_EQ(p.CompletedLevels, 1);
  // A missing file is an ordinary first start and brings no message.
  EXPECT_TRUE(g.Boxes.Shown.empty());
}

TEST(SaveData, RoundTrip) {
  TTestGame g;
  g->Session.LevelPacks = {{"a.lp", "", "", 5, 3, {}, {}, {}}, {"b.lp", "", "", 5, 1, {}, {}, {}}};
  for (int i = 0; i < 9; ++i) g->Session.HighScores[static_cast<size_t>(i)] = {"p" + std::to_string(i), 1000 - i * 100};
  SaveGameData(*g);
  // No temporary file may be left behind once the save is done.
  EXPECT_FALSE(std::filesystem::exists(g.Folder / "save.dat.tmp"));
  TStreamCollection save;
  ASSERT_TRUE(save.LoadFromFile((g.Folder / "save.dat").string()));
  // 28 characters are the header line, 19 with its line end, and the first score line, 9 with its
  // own.
  EXPECT_EQ(save.Copy("savedata").value_or("").substr(0, 28), "ZPT SaveData v0.1\r\np0|1000\r\n");

  TTestGame other;
  std::filesystem::copy_file(g.Folder / "save.dat", other.Folder / "save.dat");
  // Another order and an extra pack, so matching by position would give b.lp the 3 that belongs to
  // a.lp.
  other->Session.LevelPacks = {{"b.lp", "", "", 5, 0, {}, {}, {}}, {"new.lp", "", "", 5, 0, {}, {}, {}}, {"a.lp", "", "", 5, 0, {}, {}, {}}};
  LoadGameData(*other);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(other->Session.HighScores[static_cast<size_t>(i)].Name, g->Session.HighScores[static_cast<size_t>(i)].Name);
    EXPECT_EQ(other->Session.HighScores[static_cast<size_t>(i)].Score, g->Session.HighScores[static_cast<size_t>(i)].Score);
  }
  EXPECT_EQ(other->Session.LevelPacks[0].CompletedLevels, 1);
  EXPECT_EQ(other->Session.LevelPacks[1].CompletedLevels, 1);  // a pack added since: level 1
  EXPECT_EQ(other->Session.LevelPacks[2].CompletedLevels, 3);
}

TEST(SaveData, OddLinesAreReadAsTheGameWouldHaveWrittenThem) {
  TTestGame g;
  g->Session.LevelPacks = {{"a.lp", "", "", 5, 0, {}, {}, {}}, {"b.lp", "", "", 5, 0, {}, {}, {}}, {"c.lp", "", "", 5, 0, {}, {}, {}}};
  // The nine lines after the header fill the score table, whatever their state, so a bad one must
  // still use up its place. The 99 promises more packs than the five lines that follow, and
  // gone.lp is in no session pack; neither may stop the load.
  WriteSave(g,
            "ZPT SaveData v0.1\r\nann|10\r\nno bar\r\nbob|x\r\nc|1\r\nd|1\r\ne|1\r\nf|1\r\ng|1\r\nh|1\r\n"
            "99\r\na.lp|0\r\nb.lp|4\r\ngone.lp|7\r\nb.lp|5\r\nc.lp|many\r\n");
  LoadGameData(*g);
  const TSession& w = g->Session;
  EXPECT_EQ(w.HighScores[0].Score, 10);
  EXPECT_EQ(w.HighScores[1].Name, ToCp1251("без имени"));
  EXPECT_EQ(w.HighScores[1].Score, 0);
  EXPECT_EQ(w.HighScores[2].Name, "bob");
  EXPECT_EQ(w.HighScores[2].Score, 0);
  EXPECT_EQ(w.LevelPacks[0].CompletedLevels, 1);  // 0 opens level 1
  EXPECT_EQ(w.LevelPacks[1].CompletedLevels, 5);  // the later line wins
  EXPECT_EQ(w.LevelPacks[2].CompletedLevels, 1);  // a bad number is ignored
  EXPECT_TRUE(g.Boxes.Shown.empty());
}

// A valid container holding something else (a later version, another stream) is data the
// game does not know: kept aside like a damaged file, never written over.
TEST(SaveData, AnUnknownTextIsKeptAsideAsDamaged) {
  for (const bool otherStream : {false, true}) {
    SCOPED_TRACE(otherStream ? "no savedata stream" : "another header line");
    TTestGame g;
    g->Session.LevelPacks = {{"a.lp", "", "", 5, 0, {}, {}, {}}};
    TStreamCollection unknown;
    unknown.Add(otherStream ? "progress" : "savedata", "ZPT SaveData v0.9\r\nann|10\r\n");
    const std::string bytes = unknown.SaveToMemory();
    g.WriteFile("save.dat", bytes);
    // The result is still true: the game can go on with the defaults.
    EXPECT_TRUE(LoadGameData(*g));
    EXPECT_EQ(g.ReadFile("save.dat.bad"), bytes);
    ASSERT_EQ(g.Boxes.Shown.size(), 1u);
    EXPECT_NE(g.Boxes.Shown[0].Text.find("kept as save.dat.bad,"), std::string::npos);
    EXPECT_EQ(g->Session.HighScores[0].Score, 2450);
    EXPECT_EQ(g->Session.LevelPacks[0].CompletedLevels, 1);
    // Saving now writes a new save.dat, and the copy kept aside must stay byte for byte the same.
    SaveGameData(*g);
    EXPECT_EQ(g.ReadFile("save.dat.bad"), bytes);
  }
}

TEST(SaveData, ADamagedFileIsKeptAsideAndTheGameGoesOnWithTheDefaults) {
  TTestGame g;
  g->Session.LevelPacks = {{"a.lp", "", "", 5, 0, {}, {}, {}}};
  g.WriteFile("save.dat", "this is no collection");
  EXPECT_TRUE(LoadGameData(*g));
  ASSERT_EQ(g.Boxes.Shown.size(), 1u);
  EXPECT_EQ(g.Boxes.Shown[0].Text,
            "Can not load game condition.\r\nThe damaged file is kept as save.dat.bad, a new one will be written.");
  EXPECT_EQ(g.Boxes.Shown[0].Caption, "Error");
  EXPECT_EQ(g.ReadFile("save.dat.bad"), "this is no collection");
  EXPECT_EQ(g->Session.HighScores[0].Name, ToCp1251("лось"));
  EXPECT_EQ(g->Session.HighScores[8].Score, 510);
  EXPECT_EQ(g->Session.LevelPacks[0].CompletedLevels, 1);
}

// Each damaged file may hold the real progress: none replaces one kept before.
TEST(SaveData, ADamagedFileNeverReplacesOneKeptBefore) {
  TTestGame g;
  // Both names are taken, so the third file has to move on to the next free number, 2.
  g.WriteFile("save.dat.bad", "first");
  g.WriteFile("save.dat.bad.1", "second");
  g.WriteFile("save.dat", "third");
  LoadGameData(*g);
  EXPECT_EQ(g.ReadFile("save.dat.bad"), "first");
  EXPECT_EQ(g.ReadFile("save.dat.bad.1"), "second");
  EXPECT_EQ(g.ReadFile("save.dat.bad.2"), "third");
  ASSERT_EQ(g.Boxes.Shown.size(), 1u);
  EXPECT_NE(g.Boxes.Shown[0].Text.find("kept as save.dat.bad.2,"), std::string::npos) << g.Boxes.Shown[0].Text;
  const std::string logged = g.LogLines().back();
  // The last 22 characters are exactly "kept as save.dat.bad.2", which leaves the start of the log
  // line open.
  EXPECT_EQ(logged.substr(logged.size() - 22), "kept as save.dat.bad.2") << logged;
}

TEST(SaveData, AnUnwritableFileLeavesTheOldOneAndWarns) {
  TTestGame g;
  // A folder with something in it stands where the file should go, so putting a file in its place
  // fails without touching permissions.
  std::filesystem::create_directories(g.Folder / "save.dat" / "blocked");  // cannot be replaced
  SaveGameData(*g);
  ASSERT_EQ(g.Boxes.Shown.size(), 1u);
  EXPECT_EQ(g.Boxes.Shown[0].Text,
            "Can not save game condition.\r\nCheck up that attribute \"only for reading\" is not set.");
  EXPECT_TRUE(std::filesystem::is_directory(g.Folder / "save.dat"));
}

TEST(SaveData, SetPackCompletedTakesTheFirstExactName) {
  TTestGame g;
  // The names differ only in case, and the wrong one comes first: a comparison that ignored case
  // would change a.lp.
  g->Session.LevelPacks = {{"a.lp", "", "", 5, 1, {}, {}, {}}, {"A.lp", "", "", 5, 1, {}, {}, {}}};
  SetPackCompleted(*g, "A.lp", 4);
  // An unknown name is passed over without touching either pack.
  SetPackCompleted(*g, "none.lp", 9);
  EXPECT_EQ(g->Session.LevelPacks[0].CompletedLevels, 1);
  EXPECT_EQ(g->Session.LevelPacks[1].CompletedLevels, 4);
}

}  // namespace
}  // namespace ug
