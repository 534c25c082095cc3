// config.ini: defaults, reading rules, writing that keeps other lines, and the video mode.
#include <gtest/gtest.h>

#include "persist/Config.h"
#include "ui/VideoMode.h"
#include "support/TestGame.h"

namespace ug {
namespace {

using test::TTestGame;

TEST(Config, DefaultsAndTheFileWrittenAtFirstClose) {
  TTestGame g;
  LoadConfig(*g);
  const TSettings& s = g->Settings;
  EXPECT_TRUE(s.FullScreen);
  EXPECT_EQ(s.ScreenWidth, 800);
  EXPECT_EQ(s.KeyBlow, 32);
  EXPECT_EQ(s.Mp3Folder, g->Paths.WorkPath + "mp3\\");
  EXPECT_TRUE(g->Video.FullScreen.Active);
  EXPECT_EQ(g.LogLines(), (std::vector<std::string>{
                              "[14:03:07]: Config screen depth: 16",
                              "[14:03:07]: Config screen refresh rate: 85",
                              "[14:03:07]: Config screen resolution: 800x600",
                              "[14:03:07]: Config fullscreen: True",
                              "[14:03:07]: Switch resolution",
                              "[14:03:07]: Config vsync: True",
                              "[14:03:07]: Config music and sounds: Enabled",
                              "[14:03:07]: Config music volume: 10",
                              "[14:03:07]: Config sound volume: 10",
                          }));
  SaveConfig(*g);
  EXPECT_EQ(g.ReadFile("config.ini"),
            "[options]\r\nfull_screen=1\r\nscreen_depth=16\r\nrefresh_rate=85\r\nvsync=1\r\n"
            "music_volume=10\r\nsound_volume=10\r\nhigh_quality=1\r\nhigh_effects=1\r\n"
            "screen_width=800\r\nscreen_height=600\r\n[keys]\r\nkey_up=38\r\nkey_down=40\r\n"
            "key_right=39\r\nkey_left=37\r\nkey_blow=32\r\n");
}

TEST(Config, ReadingRules) {
  TTestGame g;
  g.WriteFile("config.ini",
              "; the player's notes\n[OPTIONS]\nScreen_Width=1024\nscreen_height=600\nvsync=5\n"
              "music_volume=15\nscreen_depth=15\nfull_screen=0\nmute=1\ndebug_mode=1\n"
              "mp3_folder=tunes\\\nhigh_quality=x\nfuture_key=7\n[keys]\nkey_left=65\n");
  LoadConfig(*g);
  const TSettings& s = g->Settings;
  EXPECT_EQ(s.ScreenWidth, 800);  // only 1024 x 768 and 800 x 600 exist
  EXPECT_EQ(s.ScreenHeight, 600);
  EXPECT_TRUE(s.VSync);
  EXPECT_EQ(s.MusicVolume, 15);  // not clamped here
  EXPECT_EQ(s.ScreenDepth, 15);
  EXPECT_EQ(g->Video.FullScreen.Depth, 16);
  EXPECT_TRUE(s.Mute);
  EXPECT_TRUE(s.DebugMode);
  EXPECT_TRUE(s.HighQuality);  // not a number: the default
  EXPECT_EQ(s.KeyLeft, 65);
  EXPECT_EQ(s.Mp3Folder, g->Paths.WorkPath + "tunes\\");

  // Writing changes only its own keys and keeps the rest, comments included.
  SaveConfig(*g);
  const std::string written = g.ReadFile("config.ini");
  for (const char* kept : {"; the player's notes", "mute=1", "debug_mode=1", "mp3_folder=tunes\\",
                           "future_key=7", "screen_width=800", "music_volume=15", "key_left=65"}) {
    EXPECT_NE(written.find(kept), std::string::npos) << kept;
  }
  EXPECT_EQ(written.find("Screen_Width=1024"), std::string::npos);
}

TEST(Config, VsyncOffReachesBothViews) {
  TTestGame g;
  g.WriteFile("config.ini", "[options]\nvsync=0\n");
  LoadConfig(*g);
  EXPECT_FALSE(g->Video.FullScreen.VSync);
  EXPECT_FALSE(g->Video.Window.VSync);
}

TEST(Config, AWindowIsCentredAndLeavingFullScreenWritesIt) {
  TTestGame g;
  g.WriteFile("config.ini", "[options]\nfull_screen=1\nscreen_width=1024\nscreen_height=768\n");
  g->Video.ScreenWidth = 1920;
  g->Video.ScreenHeight = 1080;
  LoadConfig(*g);
  EXPECT_TRUE(g->Video.FullScreen.Active);
  EXPECT_EQ(g->Video.FullScreen.Width, 1024);
  EXPECT_FALSE(g->Video.Main.Bordered);
  EXPECT_EQ(g->Form.Camera1->Position, glm::vec3(0.0f, 2.0f, 8.0f));
  EXPECT_EQ(g->Form.DCGamePanel->FindChild("HSPanel")->Position.x, 512.0f);
  EXPECT_EQ(g->Form.HTChest->Position.y, 746.0f);

  // The options screen switches to a window and applies.
  g->Settings.FullScreen = false;
  ApplyVideoMode(*g);
  EXPECT_FALSE(g->Video.FullScreen.Active);
  EXPECT_TRUE(g->Video.Main.Bordered);
  EXPECT_TRUE(g->Video.Window.Visible);
  EXPECT_EQ(g->Video.Main.Left, (1920 - 1024) / 2);
  EXPECT_EQ(g->Video.Main.Top, (1080 - 768) / 2);
  SaveConfig(*g);
  EXPECT_NE(g.ReadFile("config.ini").find("full_screen=0"), std::string::npos);
}

}  // namespace
}  // namespace ug
