// Nothing the player has is lost to a bad environment: progress for a pack that is missing
// or broken for a run, packs that cannot be read, and what a killed copy left behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>

#include "editor/SolverRun.h"
#include "persist/SaveData.h"
#include "platform/Files.h"
#include "platform/StreamCollection.h"
#include "resources/LevelPacks.h"
#include "resources/Package.h"
#include "resources/LevelLoader.h"
#include "ui/Menus.h"
#include "support/TestContent.h"
#include "support/TestGame.h"
#include "support/TgaFixtures.h"
#include "world/Game.h"

namespace ug {
namespace {

namespace fs = std::filesystem;
using test::TTestGame;

std::string GoodPack(int levels = 2) {
  std::vector<TPackageEntry> entries{{"info.txt", "ru=A\r\npic=a.tga\r\nlevels=" + std::to_string(levels) + "\r\n"},
                                     {"a.tga", test::TinyTga()}};
  for (int n = 1; n <= levels; ++n) entries.push_back({LevelEntryName(n), "level"});
  return WritePackage(entries);
}

void WriteSave(TTestGame& g, const std::string& packLines) {
  TStreamCollection save;
  std::string text = "ZPT SaveData v0.1\r\n";
  for (int i = 0; i < 9; ++i) text += "p|" + std::to_string(100 - i) + "\r\n";
  save.Add("savedata", text + packLines);
  g.WriteFile("save.dat", save.SaveToMemory());
}

std::string SavedText(TTestGame& g) {
  TStreamCollection save;
  EXPECT_TRUE(save.LoadFromFile((g.Folder / "save.dat").string()));
  return save.Copy("savedata").value_or("");
}

int Completed(TTestGame& g, const std::string& name) {
  for (const TLevelPack& p : g->Session.LevelPacks) {
    if (p.FileName == name) return p.CompletedLevels;
  }
  return -1;
}

// A run without the pack, or with it broken, writes its progress back as it was read; the
// run after, with the pack mended, opens it where the player was.
TEST(KeptData, ProgressForAPackThatIsMissingOrBrokenForARunIsKept) {
  struct TCase {
    const char* Name;
    std::function<void(TTestGame&)> Spoil;
  };
  const TCase cases[] = {
      {"missing", [](TTestGame& g) { fs::remove(g.Folder / "my.lp"); }},
      {"cut short", [](TTestGame& g) { g.WriteFile("my.lp", GoodPack().substr(0, 120)); }},
      {"a folder", [](TTestGame& g) { fs::remove(g.Folder / "my.lp"); fs::create_directory(g.Folder / "my.lp"); }},
      {"a link to itself", [](TTestGame& g) { fs::remove(g.Folder / "my.lp"); fs::create_symlink("my.lp", g.Folder / "my.lp"); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTestGame g;
    g.WriteFile("a.lp", GoodPack());
    g.WriteFile("my.lp", GoodPack());
    WriteSave(g, "3\r\na.lp|2\r\nmy.lp|3\r\ngone.lp|4\r\n");
    c.Spoil(g);
    ScanLevelPacks(*g);
    ASSERT_TRUE(LoadGameData(*g));
    EXPECT_EQ(Completed(g, "a.lp"), 2);
    SaveGameData(*g);
    ASSERT_NE(SavedText(g).find("\r\n3\r\n"), std::string::npos) << SavedText(g);
    EXPECT_EQ(SavedText(g).substr(SavedText(g).find("\r\n3\r\n")), "\r\n3\r\na.lp|2\r\nmy.lp|3\r\ngone.lp|4\r\n");
    EXPECT_TRUE(g.Boxes.Shown.empty()) << g.Boxes.Shown[0].Text;

    TTestGame next;
    fs::copy_file(g.Folder / "save.dat", next.Folder / "save.dat");
    next.WriteFile("my.lp", GoodPack());
    ScanLevelPacks(*next);
    ASSERT_TRUE(LoadGameData(*next));
    EXPECT_EQ(Completed(next, "my.lp"), 3);
  }
}

// The editor scans the packs again after an add: progress stays, the new pack opens at 1.
TEST(KeptData, ScanningAgainKeepsEveryPacksProgress) {
  TTestGame g;
  g.WriteFile("a.lp", GoodPack());
  WriteSave(g, "1\r\na.lp|2\r\n");
  ScanLevelPacks(*g);
  ASSERT_TRUE(LoadGameData(*g));
  g->Session.LevelPacks[0].CompletedLevels = 3;  // finished a level this run
  g.WriteFile("my.lp", GoodPack());
  ScanLevelPacks(*g);
  EXPECT_EQ(Completed(g, "a.lp"), 3);
  ASSERT_EQ(g->Session.LevelPacks.size(), 2u);
}

// A pack that cannot be read never stops the game or shows a box: one log line with the
// reason each, and the level selection's notice counts them. The good pack is listed.
TEST(KeptData, PacksThatCannotBeReadAreSkippedWithALogLine) {
  struct TCase {
    const char* File;
    std::function<void(TTestGame&, const fs::path&)> Make;
    const char* Reason;
  };
  const std::string good = GoodPack();
  const TCase cases[] = {
      {"loop.lp", [](TTestGame&, const fs::path& p) { fs::create_symlink("loop.lp", p); }, "symbolic links"},
      {"dir.lp", [](TTestGame&, const fs::path& p) { fs::create_directory(p); }, "it is a folder"},
      {"empty.lp", [](TTestGame& g, const fs::path&) { g.WriteFile("empty.lp", ""); }, "has no header"},
      {"junk.lp", [](TTestGame& g, const fs::path&) { g.WriteFile("junk.lp", std::string(5000, 'j')); }, "shorter than its directory"},
      {"cut.lp", [&](TTestGame& g, const fs::path&) { g.WriteFile("cut.lp", good.substr(0, good.size() - 40)); }, "shorter than its entry"},
      {"zero.lp", [](TTestGame& g, const fs::path&) { g.WriteFile("zero.lp", GoodPack(0)); }, "levels=0 is not 1..999"},
      {"huge.lp",
       [](TTestGame& g, const fs::path&) {
         g.WriteFile("huge.lp", WritePackage({{"info.txt", "ru=A\npic=a.tga\nlevels=2147483647\n"}, {"a.tga", test::TinyTga()}}));
       },
       "levels=2147483647 is not 1..999"},
  };
  TTestGame g;
  g.WriteFile("good.lp", good);
  for (const TCase& c : cases) c.Make(g, g.Folder / c.File);
  ScanLevelPacks(*g);
  ASSERT_EQ(g->Session.LevelPacks.size(), 1u);
  EXPECT_EQ(g->Session.LevelPacks[0].FileName, "good.lp");
  EXPECT_TRUE(g.Boxes.Shown.empty()) << g.Boxes.Shown[0].Text;
  EXPECT_EQ(g->Session.SkippedPacks.size(), std::size(cases));
  const std::vector<std::string> log = g.LogLines();
  for (const TCase& c : cases) {
    const std::string start = "(Error) Level pack skipped " + std::string(c.File) + " (";
    const auto line = std::find_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(start) != std::string::npos; });
    ASSERT_NE(line, log.end()) << c.File;
    EXPECT_NE(line->find(c.Reason), std::string::npos) << *line;
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(start) != std::string::npos; }), 1) << c.File;
  }
}

// One notice in the level selection, for any number of bad packs.
TEST(KeptData, TheLevelSelectionCountsThePacksNotRead) {
  TTestGame g;
  test::LoadTestContent(*g);
  g->Settings.Language = TLanguage::English;
  g.WriteFile("good.lp", GoodPack());
  g.WriteFile("bad.lp", "junk");
  fs::create_directory(g.Folder / "dir.lp");
  ScanLevelPacks(*g);
  ShowLevelSelect(*g);
  ASSERT_GE(g->Form.Texts->ChildCount(), 3);
  EXPECT_EQ(g->Form.Texts->Child(2).Hud.Text, "packs not read: 2");
}

TEST(KeptData, APacksFolderThatCannotBeReadIsLogged) {
  TTestGame g;
  fs::create_symlink("packs", g.Folder / "packs");
  g->Paths.PackFolders = {g->Paths.WorkPath, g->Paths.WorkPath + "packs/", g->Paths.WorkPath + "none/"};
  ScanLevelPacks(*g);
  const std::vector<std::string> log = g.LogLines();
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("Level packs not read in") != std::string::npos; }), 1)
      << "a loop is logged, a folder not made yet is not";
}

// Only what the game can prove is its own goes: the temporary names of its writes whose
// process is gone, and its solver's folders.
TEST(KeptData, StaleTemporariesAreRemovedAndNothingElse) {
  TTestGame g;
  const std::string dead = std::to_string(test::DeadProcessId());
  const std::string live = std::to_string(getppid());
  const std::vector<std::string> files{"my.lp.tmp" + dead, "t.vkl.tmp" + dead, "my.lp.tmp" + live, "notes.tmpx" + dead,
                                       "save.dat", ".tmp" + dead};
  for (const std::string& f : files) g.WriteFile("f/" + f, "x");
  fs::create_directory(g.Folder / "f" / ("dir.tmp" + dead));
  fs::create_symlink("save.dat", g.Folder / "f" / ("link.tmp" + dead));
  std::vector<std::string> removed = RemoveStaleTemporaries((g.Folder / "f").string());
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<std::string>{"my.lp.tmp" + dead, "t.vkl.tmp" + dead}));
  for (const std::string& kept : {"my.lp.tmp" + live, "notes.tmpx" + dead, std::string("save.dat"), ".tmp" + dead, "dir.tmp" + dead}) {
    EXPECT_TRUE(fs::exists(g.Folder / "f" / kept)) << kept;
  }

  for (const char* d : {"temp/solve-a1B2c3/out", "temp/solve-x/out", "temp/keep/out"}) fs::create_directories(g.Folder / d);
  EXPECT_EQ(editor::RemoveStaleSolverFolders((g.Folder / "temp").string()), std::vector<std::string>{"solve-a1B2c3"});
  EXPECT_TRUE(fs::exists(g.Folder / "temp/solve-x"));
  EXPECT_TRUE(fs::exists(g.Folder / "temp/keep"));
}

}  // namespace
}  // namespace ug
