// Start-up and close: one copy per folder, the resource file's checks, the loading
// sequence and the orderly close.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "app/Application.h"
#include "resources/Package.h"
#include "support/TestContent.h"
#include "support/TestGame.h"
#include "support/TgaFixtures.h"

namespace ug {
namespace {

using test::TTestGame;

// The application made in the test game's folder, with the test game's services.
std::unique_ptr<TApplication> Create(TTestGame& t) { return std::make_unique<TApplication>(t.Platform, t.Folder.string()); }

TEST(Startup, ASecondCopyLeavesTheFirstOneAlone) {
  TTestGame t;
  t.WriteFile("data.hdp", test::TestResourceFile());
  auto first = Create(t);
  const std::string log = t.ReadFile("log.txt");
  try {
    Create(t);
    FAIL() << "a second copy started";
  } catch (const TProcessExit& e) {
    EXPECT_EQ(e.Code, 1);
  }
  ASSERT_EQ(t.Boxes.Shown.size(), 1u);
  EXPECT_EQ(t.Boxes.Shown[0].Text, "Game has been allready running!\r\nThis game copy will be closed.");
  EXPECT_EQ(t.Boxes.Shown[0].Caption, "Warning");
  EXPECT_EQ(t.ReadFile("log.txt"), log);
}

// A folder the lock file cannot be made in is no second copy: the message names the folder.
TEST(Startup, AnUnwritableFolderIsNoSecondCopy) {
  TTestGame t;
  t.WriteFile("data.hdp", test::TestResourceFile());
  std::filesystem::create_directories(t.Folder / "ugrak.lock");  // cannot be opened for writing
  try {
    Create(t);
    FAIL() << "the game started";
  } catch (const TProcessExit& e) {
    EXPECT_EQ(e.Code, 1);
  }
  ASSERT_EQ(t.Boxes.Shown.size(), 1u);
  EXPECT_EQ(t.Boxes.Shown[0].Text,
            "Game folder can not be written:\r\n" + t.Folder.string() + "\r\nThis game copy will be closed.");
  EXPECT_EQ(t.Boxes.Shown[0].Caption, "Error");
  EXPECT_FALSE(std::filesystem::exists(t.Folder / "log.txt"));
}

// A log.txt that cannot be written is said at start; the game loads and closes without it.
TEST(Startup, AnUnwritableLogIsSaidAndTheGameRunsOn) {
  TTestGame t;
  t.WriteFile("data.hdp", test::TestResourceFile());
  std::filesystem::create_directories(t.Folder / "log.txt");  // cannot be written as a file
  testing::internal::CaptureStderr();
  auto app = Create(t);
  TGame& g = app->Game();
  t.Clock.Advance(0.02);
  g.Cadencer.Tick(t.Clock.Seconds(), g.Scene);
  app->Close();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(g.Ui.GameState, TGameState::Intro);
  ASSERT_EQ(t.Boxes.Shown.size(), 1u);
  EXPECT_EQ(t.Boxes.Shown[0].Text,
            "Can not write log file:\r\n" + g.Paths.LogFile + "\r\nGame will run without log.");
  EXPECT_EQ(t.Boxes.Shown[0].Caption, "Warning");
  EXPECT_NE(said.find(g.Paths.LogFile), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;  // once
  EXPECT_TRUE(std::filesystem::exists(t.Folder / "save.dat"));
}

// A copy killed while it wrote left temporary files and a solver's folder: the next start
// removes them, and logs each.
TEST(Startup, TheLeftoversOfAKilledCopyAreRemoved) {
  TTestGame t;
  t.WriteFile("data.hdp", test::TestResourceFile());
  const std::string dead = std::to_string(test::DeadProcessId());
  for (const std::string& f : {"save.dat.tmp" + dead, "my.lp.tmp" + dead, "Levels/t.vkl.tmp" + dead, std::string("temp/solve-Ab12Cd/level.vkl")}) {
    t.WriteFile(f, "x");
  }
  auto app = Create(t);
  app->Close();
  for (const std::string& f : {"save.dat.tmp" + dead, "my.lp.tmp" + dead, "Levels/t.vkl.tmp" + dead, std::string("temp/solve-Ab12Cd")}) {
    EXPECT_FALSE(std::filesystem::exists(t.Folder / f)) << f;
  }
  const std::string log = t.ReadFile("log.txt");
  EXPECT_NE(log.find("Removed a stale temporary file " + (t.Folder / "Levels").string() + "/t.vkl.tmp" + dead), std::string::npos) << log;
  EXPECT_NE(log.find("Removed a stale solver folder"), std::string::npos) << log;
}

TEST(Startup, TheResourceFileIsChecked) {
  struct TCase {
    const char* Why;
    std::string Bytes;  // empty: no file
    std::string LogEnd;
    const char* Message;
  };
  const TCase cases[] = {
      {"missing", "", "(Error) File not found ", "Can not read the type of file resources.\r\nPlease reinstall game."},
      {"foreign", WritePackage({}, "HDX", 22), " (type: HDX)",
       "Could not read type of file resources, possibly it's damaged.\r\nPlease reinstall game."},
      {"outdated", WritePackage({}, "HDP", 21), " (ver: 21)",
       "File Resources version does't fit to game version.\r\nPlease reinstall game."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TTestGame t;
    if (!c.Bytes.empty()) t.WriteFile("data.hdp", c.Bytes);
    EXPECT_THROW(Create(t), TProcessExit);
    ASSERT_FALSE(t.Boxes.Shown.empty());
    EXPECT_EQ(t.Boxes.Shown.back().Text, c.Message);
    EXPECT_EQ(t.Boxes.Shown.back().Caption, "Error");
    const auto log = t.LogLines();
    EXPECT_EQ(log.front().rfind("Game started: ", 0), 0u);
    EXPECT_NE(log.back().find(c.LogEnd), std::string::npos) << log.back();
  }
}

TEST(Startup, TheLoadingSequenceRunsAtTheFirstFrame) {
  TTestGame t;
  t.WriteFile("data.hdp", test::TestResourceFile(true));
  t.WriteFile("first.lp", WritePackage({{"info.txt", "ru=One\npic=p.tga\nlevels=2"}, {"p.tga", test::TinyTga()}}));
  auto app = Create(t);
  TGame& g = app->Game();
  EXPECT_EQ(g.Ui.GameState, TGameState::Load);
  t.Clock.Advance(0.02);
  g.Cadencer.Tick(t.Clock.Seconds(), g.Scene);
  EXPECT_EQ(g.Ui.GameState, TGameState::Intro);
  EXPECT_TRUE(g.Cadencer.Enabled());

  const auto log = t.LogLines();
  EXPECT_EQ(log[1], "Game version: Ugrak 1.2 - September 28 2006 (ru)");
  EXPECT_EQ(log[2], "Working path: " + g.Paths.WorkPath);
  EXPECT_EQ(log[3], "---");
  auto index = [&](const std::string& text) {
    for (size_t i = 0; i < log.size(); ++i) {
      if (log[i] == "[14:03:07]: " + text) return static_cast<int>(i);
    }
    return -1;
  };
  // The sequence's log lines, in order.
  int last = -1;
  for (const char* line : {"Read file config.ini", "<-- Start loading -->", "Load file first.lp",
                           "Read file save.dat", "Load file font.tga", "Load file textures.htp",
                           "Load file interface.htp", "Load file models.hmp", "Read file sounds.list",
                           "Load file click.wav", "Exctract file click.wav", "Load file gone.wav",
                           "(Error) File not found gone.wav", "Read file music.list",
                           "Search user music...", "(Hint) User music disabled.", "Load file bass.dll",
                           "Read file help.list", "Load file help1.tga", "Read file interface.list",
                           "Read file backgrounds.list", "Load file logo1.tga", "<-- End loading -->"}) {
    const int at = index(line);
    EXPECT_GT(at, last) << line;
    last = std::max(last, at);
  }
  EXPECT_EQ(g.Session.LevelPacks.size(), 1u);
  EXPECT_EQ(g.Session.LevelPacks[0].CompletedLevels, 1);
  EXPECT_EQ(g.Session.HighScores[0].Score, 2450);
  EXPECT_NE(g.MLMainTextures.Find("Snow"), nullptr);
  EXPECT_NE(g.MLInterface1.Find("Panel"), nullptr);
  EXPECT_NE(g.MLInterface2.Find("help1"), nullptr);
  EXPECT_NE(g.MLBackgrounds.Find("Clouds"), nullptr);
  EXPECT_EQ(g.Sounds.size(), 2u);
  EXPECT_EQ(g.Sounds[0].Bytes, "RIFF....WAVE");
  EXPECT_FALSE(std::filesystem::exists(t.Folder / "temp" / "click.wav"));
  EXPECT_EQ(g.MusicList.size(), 2u);
  EXPECT_EQ(g.BFont.Glyph('A'), 32);
  EXPECT_EQ(g.BFont.Glyph('a'), 32);
  EXPECT_EQ(g.BFont.Glyph(0xC0), 58);
  EXPECT_EQ(g.BFont.Glyph(' '), 0);
  ASSERT_NE(g.Form.Hero->Actor.Model, nullptr);
  EXPECT_EQ(g.Form.Hero->Actor.Animation, "BOTH_STAY1");
  EXPECT_EQ(g.World.MapMaxX, 4);  // a menu background level
  ASSERT_NE(g.Form.InterfaceGroup->FindChild("HSLoadingLogo"), nullptr);
  EXPECT_TRUE(g.AudioActive);
}

TEST(Startup, CloseWritesSettingsAndSaveDataAndEndsTheLog) {
  TTestGame t;
  t.WriteFile("data.hdp", test::TestResourceFile());
  auto app = Create(t);
  TGame& g = app->Game();
  t.Clock.Advance(0.02);
  g.Cadencer.Tick(t.Clock.Seconds(), g.Scene);
  t.WriteFile("temp/left.txt", "x");  // a file left in temp keeps the folder
  app->Close();
  EXPECT_TRUE(std::filesystem::exists(t.Folder / "config.ini"));
  EXPECT_TRUE(std::filesystem::exists(t.Folder / "save.dat"));
  EXPECT_TRUE(std::filesystem::exists(t.Folder / "temp"));
  const std::string log = t.ReadFile("log.txt");
  EXPECT_NE(log.find("[14:03:07]: Save file config.ini\r\n---\r\nEnd log: 16.12.2026 14:03:07"), std::string::npos);
  EXPECT_EQ(log.substr(log.size() - 8), "14:03:07");  // no line end after the last line
}

// A close before loading has read config.ini and save.dat writes neither: what was never
// read must not be written over, nor made.
TEST(Startup, ACloseBeforeLoadingLeavesTheSettingsAndSaveAlone) {
  for (const bool present : {true, false}) {
    SCOPED_TRACE(present ? "files there" : "no files");
    TTestGame t;
    t.WriteFile("data.hdp", test::TestResourceFile());
    if (present) {
      t.WriteFile("config.ini", "[options]\r\nmusic_volume=3\r\n");
      t.WriteFile("save.dat", "the player's progress");
    }
    auto app = Create(t);
    app->Close();
    if (present) {
      EXPECT_EQ(t.ReadFile("config.ini"), "[options]\r\nmusic_volume=3\r\n");
      EXPECT_EQ(t.ReadFile("save.dat"), "the player's progress");
    } else {
      EXPECT_FALSE(std::filesystem::exists(t.Folder / "config.ini"));
      EXPECT_FALSE(std::filesystem::exists(t.Folder / "save.dat"));
    }
    EXPECT_TRUE(t.Boxes.Shown.empty());
    EXPECT_EQ(t.LogLines().back().rfind("End log: ", 0), 0u);
  }
}

}  // namespace
}  // namespace ug

namespace ug {
namespace {

// The data.hdp the content tool builds goes through the whole loading sequence cleanly.
TEST(Startup, TheBuiltResourceFileLoadsWithoutAnError) {
  test::TTestGame t;
  std::filesystem::copy_file(std::filesystem::path(UG_GAME_DIR) / "data.hdp", t.Folder / "data.hdp");
  auto app = Create(t);
  TGame& g = app->Game();
  t.Clock.Advance(0.02);
  g.Cadencer.Tick(t.Clock.Seconds(), g.Scene);
  EXPECT_EQ(g.Ui.GameState, TGameState::Intro);
  for (const auto& box : t.Boxes.Shown) ADD_FAILURE() << box.Caption << ": " << box.Text;
  for (const auto& line : t.LogLines()) EXPECT_EQ(line.find("(Error)"), std::string::npos) << line;
  EXPECT_EQ(g.Sounds.size(), 37u);
  EXPECT_GT(g.Form.Hero->Actor.FrameCount(), 402);
  // The menu's level placed the hero before his model was loaded: he still stands in his
  // rest animation's frames, not looping through every frame of the model.
  const TActorState& hero = g.Form.Hero->Actor;
  EXPECT_EQ(hero.Animation, "BOTH_STAY1");
  const auto stand = std::find_if(hero.Animations.begin(), hero.Animations.end(),
                                  [](const TAnimation& a) { return a.Name == "BOTH_STAY1"; });
  ASSERT_NE(stand, hero.Animations.end());
  EXPECT_EQ(hero.StartFrame, stand->StartFrame);
  EXPECT_EQ(hero.EndFrame, stand->EndFrame);
  // The intro runs through both logos to the menu.
  for (int i = 0; i < 50 * 12; ++i) {
    t.Clock.Advance(0.02);
    g.Cadencer.Tick(t.Clock.Seconds(), g.Scene);
  }
  EXPECT_EQ(g.Ui.GameState, TGameState::MainMenu);
  EXPECT_EQ(t.Input.Pointer, glm::ivec2(525, 286));  // on "новая игра"
  for (const auto& line : t.LogLines()) EXPECT_EQ(line.find("(Error)"), std::string::npos) << line;
}

}  // namespace
}  // namespace ug
