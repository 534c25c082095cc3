// config.ini: defaults, reading rules, writing that keeps other lines, and the video mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "effects/Sound.h"
#include "persist/Config.h"
#include "ui/VideoMode.h"
#include "support/TestGame.h"

namespace ug {
namespace {

using test::TTestGame;

// Follows the settings from config.ini text through LoadConfig into g->Settings and the video
// state, and back through SaveConfig into the file. Tests build their own TTestGame, so no
// settings or files carry over from one to the next; this first one writes no config.ini and so
// sees the defaults. The volume test skips the file and goes from the setting straight to the
// audio. Log lines and the saved text are compared as well as the values, so their wording, order
// and line ends are part of what is fixed here.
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
                              "[14:03:07]: Config language: ru",
                          }));
  SaveConfig(*g);
  EXPECT_EQ(g.ReadFile("config.ini"),
            "[options]\r\nfull_screen=1\r\nscreen_depth=16\r\nrefresh_rate=85\r\nvsync=1\r\n"
            "music_volume=10\r\nsound_volume=10\r\nhigh_quality=1\r\nhigh_effects=1\r\n"
            "screen_width=800\r\nscreen_height=600\r\nlanguage=ru\r\n[keys]\r\nkey_up=38\r\nkey_down=40\r\n"
            "key_right=39\r\nkey_left=37\r\nkey_blow=32\r\n");
}

TEST(Config, ReadingRules) {
  TTestGame g;
  // The lines end in a bare \n and the section is in capitals, yet both must be understood:
  // screen_depth=15 differs from the default 16, so seeing 15 below proves that [OPTIONS] was
  // read.
  g.WriteFile("config.ini",
              "; the player's notes\n[OPTIONS]\nScreen_Width=1024\nscreen_height=600\nvsync=5\n"
              "music_volume=15\nscreen_depth=15\nfull_screen=0\nmute=1\ndebug_mode=1\n"
              "mp3_folder=tunes\\\nhigh_quality=x\nfuture_key=7\n[keys]\nkey_left=65\n");
  LoadConfig(*g);
  const TSettings& s = g->Settings;
  EXPECT_EQ(s.ScreenWidth, 800);  // only 1024 x 768 and 800 x 600 exist
  EXPECT_EQ(s.ScreenHeight, 600);
  // A vsync that is neither 0 nor 1 leaves it on.
  EXPECT_TRUE(s.VSync);
  EXPECT_EQ(s.MusicVolume, 10);  // volumes run 0..10
  EXPECT_EQ(s.ScreenDepth, 15);
  // The setting keeps the 15 from the file while the video mode gets 16, so the two may differ
  // after a load.
  EXPECT_EQ(g->Video.FullScreen.Depth, 16);
  EXPECT_TRUE(s.Mute);
  EXPECT_TRUE(s.DebugMode);
  EXPECT_TRUE(s.HighQuality);  // not a number: the default
  EXPECT_EQ(s.KeyLeft, 65);
  // A relative folder is put behind WorkPath, just as the default mp3 folder is.
  EXPECT_EQ(s.Mp3Folder, g->Paths.WorkPath + "tunes\\");

  // Writing changes only its own keys and keeps the rest, comments included.
  SaveConfig(*g);
  const std::string written = g.ReadFile("config.ini");
  for (const char* kept : {"; the player's notes", "mute=1", "debug_mode=1", "mp3_folder=tunes\\",
                           "future_key=7", "screen_width=800", "music_volume=10", "key_left=65"}) {
    EXPECT_NE(written.find(kept), std::string::npos) << kept;
  }
  // The old spelling must be gone: the saved value replaces that line, whatever its case, and does
  // not leave two widths in the file.
  EXPECT_EQ(written.find("Screen_Width=1024"), std::string::npos);
}

// A file that names a language keeps it, even one the game lacks (read as Russian); a file
// without one takes the system's language, and the command line wins over both.
TEST(Config, TheLanguageComesFromTheFileElseTheSystem) {
  struct TCase {
    const char* File;
    std::optional<TLanguage> System, CommandLine;
    TLanguage Expected;
  };
  const TCase cases[] = {
      {"[options]\nlanguage=fr\n", TLanguage::German, std::nullopt, TLanguage::French},
      {"[options]\nlanguage=ru\n", TLanguage::German, std::nullopt, TLanguage::Russian},
      {"[options]\nlanguage=pt\n", TLanguage::German, std::nullopt, TLanguage::Russian},
      {"[options]\nvsync=1\n", TLanguage::German, std::nullopt, TLanguage::German},
      {"", TLanguage::Ukrainian, std::nullopt, TLanguage::Ukrainian},
      {"", std::nullopt, std::nullopt, TLanguage::Russian},
      {"[options]\nlanguage=fr\n", TLanguage::German, TLanguage::Spanish, TLanguage::Spanish},
  };
  for (const TCase& c : cases) {
    TTestGame g;
    if (*c.File) g.WriteFile("config.ini", c.File);
    g->Session.SystemLanguage = c.System;
    g->Session.StartLanguage = c.CommandLine;
    LoadConfig(*g);
    EXPECT_EQ(g->Settings.Language, c.Expected) << c.File;
    SaveConfig(*g);
    EXPECT_NE(g.ReadFile("config.ini").find(std::string("language=") + LanguageCode(c.Expected)), std::string::npos);
  }
}

// Volumes beyond 0..10 take the nearest end; a key code no binding can hold takes the key's
// default. Both when reading and when writing, with one log line per value.
TEST(Config, ValuesOutOfRangeAreClampedOnReadAndWrite) {
  TTestGame g;
  // The values sit at or past the edges: -2147483648 is the lowest 32-bit int, and 256 is one more
  // than a byte holds.
  g.WriteFile("config.ini",
              "[options]\nmusic_volume=2000000000\nsound_volume=-2147483648\n"
              "[keys]\nkey_up=-1\nkey_down=27\nkey_right=256\nkey_left=0\nkey_blow=70000\n");
  LoadConfig(*g);
  // A reference, not a copy, since the second half of the test changes the settings through it
  // before saving.
  TSettings& s = g->Settings;
  EXPECT_EQ(s.MusicVolume, 10);
  EXPECT_EQ(s.SoundVolume, 0);
  EXPECT_EQ(s.KeyUp, 38);
  EXPECT_EQ(s.KeyDown, 40);  // Escape cannot be bound
  EXPECT_EQ(s.KeyRight, 39);
  EXPECT_EQ(s.KeyLeft, 0);  // a cleared slot stays cleared
  EXPECT_EQ(s.KeyBlow, 32);
  const std::vector<std::string> clamped = {
      "[14:03:07]: Config music volume 2000000000 out of range, using 10",
      "[14:03:07]: Config sound volume -2147483648 out of range, using 0",
      "[14:03:07]: Config key up -1 out of range, using 38",
      "[14:03:07]: Config key down 27 out of range, using 40",
      "[14:03:07]: Config key right 256 out of range, using 39",
      "[14:03:07]: Config key blow 70000 out of range, using 32",
  };
  // Only the range messages are kept from the load's log. Comparing the whole list then shows one
  // line per bad value, and none for key_left=0, which is valid.
  std::vector<std::string> logged;
  for (const std::string& line : g.LogLines()) {
    if (line.find("out of range") != std::string::npos) logged.push_back(line);
  }
  EXPECT_EQ(logged, clamped);

  // Settings changed in memory past their range are written clamped.
  s.MusicVolume = -7;
  s.SoundVolume = 11;
  s.KeyUp = 65535;
  s.KeyBlow = 112;  // F1
  SaveConfig(*g);
  const std::string written = g.ReadFile("config.ini");
  // The \r\n belongs to each search text: without it key_up=38 would also match a line such as
  // key_up=380.
  for (const char* line : {"music_volume=0\r\n", "sound_volume=10\r\n", "key_up=38\r\n", "key_blow=32\r\n",
                           "key_left=0\r\n"}) {
    EXPECT_NE(written.find(line), std::string::npos) << line;
  }
  const std::vector<std::string> lines = g.LogLines();
  // 65535 was set in memory after the load, so this line can only have come from SaveConfig.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[14:03:07]: Config key up 65535 out of range, using 38"),
            lines.end());
}

// The audio gets 0..100 whatever volume the settings hold.
TEST(Config, MusicVolumeReachesTheAudioWithinItsRange) {
  TTestGame g;
  g->AudioActive = true;
  // The volume is clamped to 0..10 and scaled by ten, so 7 is heard as 70 and 11 as 100. INT_MAX
  // needs the clamp first: multiplying it by ten would overflow an int.
  const std::pair<int, int> cases[] = {{INT_MAX, 100}, {INT_MIN, 0}, {11, 100}, {-1, 0}, {7, 70}};
  for (const auto& [volume, heard] : cases) {
    g->Settings.MusicVolume = volume;
    ApplyMusicVolume(*g);
    EXPECT_EQ(g.Audio.MusicVolume, heard) << volume;
  }
}

// No settings file is over 1 MiB: such a one is neither read nor written over, and the log
// says why.
TEST(Config, AnOversizedFileIsLeftAloneAndLogged) {
  TTestGame g;
  const std::string notes = "; " + std::string((1u << 20) + 100, 'n') + "\n";
  const std::string text = notes + "[options]\nmusic_volume=3\nmute=1\n[keys]\nkey_up=87\n";
  g.WriteFile("config.ini", text);
  LoadConfig(*g);
  EXPECT_EQ(g->Settings.MusicVolume, TSettings{}.MusicVolume);
  g->Settings.MusicVolume = 5;
  SaveConfig(*g);
  EXPECT_EQ(g.ReadFile("config.ini"), text);
  const std::vector<std::string> log = g.LogLines();
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("(larger than 1 MiB)") != std::string::npos; }), 2);
}

// The native size and the window's size are newer keys, which older readers skip: the old
// ones keep their meaning (a native screen is laid out at 1024 x 768), and a window size the
// window cannot take is forgotten.
TEST(Config, TheNativeSizeAndTheWindowsSizeGoBesideTheOldKeys) {
  struct TCase {
    const char* Lines;
    bool Native;
    int Width, WindowWidth, WindowHeight;
  } const cases[] = {
      {"native_resolution=1\nscreen_width=800\nscreen_height=600\nwindow_width=1600\nwindow_height=900\n", true, 1024,
       1600, 900},
      {"screen_width=1024\nscreen_height=768\nwindow_width=1280\nwindow_height=800\n", false, 1024, 1280, 800},
      {"window_width=640\nwindow_height=900\n", false, 800, 0, 0},
      {"window_width=1600\nwindow_height=x\n", false, 800, 0, 0},
      {"window_width=99999\nwindow_height=900\nnative_resolution=yes\n", false, 800, 0, 0},
  };
  for (const TCase& c : cases) {
    TTestGame g;
    g.WriteFile("config.ini", std::string("[options]\n") + c.Lines);
    LoadConfig(*g);
    const TSettings& s = g->Settings;
    EXPECT_EQ(s.NativeResolution, c.Native) << c.Lines;
    EXPECT_EQ(s.ScreenWidth, c.Width) << c.Lines;
    EXPECT_EQ(std::make_pair(s.WindowWidth, s.WindowHeight), std::make_pair(c.WindowWidth, c.WindowHeight)) << c.Lines;
  }
  // Written back as read, and native off stays written once it was on.
  TTestGame g;
  g.WriteFile("config.ini", "[options]\nnative_resolution=1\nwindow_width=1600\nwindow_height=900\n");
  LoadConfig(*g);
  g->Settings.NativeResolution = false;
  g->Settings.WindowWidth = 1700;
  SaveConfig(*g);
  const std::string text = g.ReadFile("config.ini");
  for (const char* line : {"native_resolution=0", "window_width=1700", "window_height=900", "screen_width=1024"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST(Config, VsyncOffReachesBothViews) {
  TTestGame g;
  // Off has to come from the file, because vsync is on by default.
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
  EXPECT_EQ(g->Form.Camera->Position, glm::vec3(0.0f, 1.2f, 5.6f));
  EXPECT_EQ(g->Form.HudPanel->FindChild("HSPanel")->Position.x, 512.0f);
  EXPECT_EQ(g->Form.ChestCount->Position.y, 728.0f);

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
