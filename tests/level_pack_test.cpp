// Level packs made by the content tool: the pack the game reads, with solutions recorded
// from move lists, and move lists that do not solve their level refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "LevelPack.h"
#include "Verifier.h"
#include "platform/Clock.h"
#include "platform/FontPage.h"
#include "platform/JpegFile.h"
#include "resources/Package.h"
#include "support/PackFixtures.h"
#include "support/TestGame.h"
#include "resources/LevelPacks.h"
#include "effects/Sound.h"
#include "rules/LevelStart.h"
#include "world/Game.h"
#include "app/Application.h"

namespace ug {
namespace {

namespace fs = std::filesystem;
using test::TTestGame;

const std::string& DataFile = test::GameDataFile;
constexpr const char* Walk = test::WalkLevel;

class LevelPack : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(Source.Folder / "src" / name, std::ios::binary) << text;
  }
  std::vector<forge::TNamed> Build(const forge::TPackSettings& settings = {.Title = "AB",
                                                                           .Name = "Walk",
                                                                           .Picture = "tutorial"},
                                   const forge::TPackPars& pars = {}) {
    return forge::BuildLevelPack("walk.lp", settings, Source.Folder / "src", DataFile, {}, pars);
  }
  std::string InfoWithPars(const forge::TPackPars& pars) {
    return Build({.Title = "AB", .Name = "Walk", .Picture = "tutorial"}, pars).front().Bytes;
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

// The solver's fewest moves go into info.txt as each level's par, which the game reads; a
// level it does not settle within its states has none. Results are kept by level and data.
TEST_F(LevelPack, CarriesTheSolversParsThroughItsCache) {
  Write("001.txt", Walk);
  Write("001.moves", "r r r r r r r 0.5 u");
  const fs::path cache = Source.Folder / "cache";
  const std::string info = InfoWithPars({.Search = true, .CacheDir = cache});
  EXPECT_NE(info.find("\r\npar.1=8\r\n"), std::string::npos) << info;
  EXPECT_EQ(ReadPackInfoText(info).Info.Pars, std::vector<int>{8});
  EXPECT_EQ(InfoWithPars({}).find("par."), std::string::npos);
  EXPECT_EQ(InfoWithPars({.Search = true, .CacheDir = {}, .MaxStates = 3}).find("par."), std::string::npos);

  // A kept result is taken as it stands; one kept for another level or data is not.
  std::vector<fs::path> kept;
  for (const auto& e : fs::directory_iterator(cache)) kept.push_back(e.path());
  ASSERT_EQ(kept.size(), 1u);
  auto read = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string entry = read(kept[0]);
  const size_t result = entry.rfind("par 8 states ");
  ASSERT_NE(result, std::string::npos) << entry;
  std::ofstream(kept[0], std::ios::binary) << entry.substr(0, result) + "par 5 states 1\nmoves r r r r u\n";
  EXPECT_NE(InfoWithPars({.Search = true, .CacheDir = cache}).find("\r\npar.1=5\r\n"), std::string::npos);
  entry = read(kept[0]);
  entry.replace(entry.find("\ndata ") + 6, 1, "x");
  std::ofstream(kept[0], std::ios::binary) << entry;
  EXPECT_NE(InfoWithPars({.Search = true, .CacheDir = cache}).find("\r\npar.1=8\r\n"), std::string::npos);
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

// pack.txt's titles, order, look, music and legend, from the content tool into the game:
// the level selection's titles and picture, the pack's place, the backdrop behind its levels
// (and the game's own behind others), its music, and its ground material in the level.
TEST_F(LevelPack, SettingsReachTheGame) {
  Write("001.txt", Walk);
  Write("001.moves", "r r r r r r r 0.5 u");
  const forge::TPackSettings settings = forge::ReadPackSettings(
      "order: 2\ntitle: Лес\nname: Forest\npicture: forest\nbackdrop: forest\nmusic: 3\n"
      "legend # = kind 1 material ForestGround01\n");
  const auto entries = Build(settings);
  TTestGame play;
  std::vector<TPackageEntry> package;
  for (const auto& e : entries) package.push_back({e.Name, e.Bytes});
  play.WriteFile("walk.lp", WritePackage(package));
  // A pack without an order goes after it, though its name comes first.
  play.WriteFile("a.lp", WritePackage({{"info.txt", "ru=A\r\npic=a.tga\r\nlevels=1\r\n"},
                                       {"a.tga", entries[1].Bytes}, {"001.vkl", entries[5].Bytes}}));
  ScanLevelPacks(*play);
  const auto& packs = play->Session.LevelPacks;
  ASSERT_EQ(packs.size(), 2u);
  EXPECT_EQ(packs[0].FileName, "walk.lp");
  EXPECT_EQ(packs[0].Title, "\xCB\xE5\xF1");  // "Лес" in code page 1251, as the game keeps it
  EXPECT_EQ(packs[0].TitleEnglish, "Forest");
  EXPECT_EQ(packs[0].Order, 2);
  EXPECT_EQ(packs[0].Music, 3);
  const TMaterial* picture = play->MLLevelPacks.Find(packs[0].Picture);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Image->Width, 128);
  EXPECT_EQ(packs[0].Sky, "walk_sky.tga");
  EXPECT_EQ(packs[0].Hills, "walk_hills.tga");

  // The game's own backdrop, as data.hdp gives it.
  const char* slots[3] = {"BackLayer", "Clouds", "Layer"};
  for (const char* slot : slots) {
    TImage own;
    own.Width = own.Height = 2;
    own.Rgba.assign(16, 7);
    AddPictureMaterial(play->MLBackgrounds, slot, std::move(own));
  }
  std::string why;
  ASSERT_TRUE(LoadVerifierModels(*play, DataFile, &why)) << why;
  LoadLevel(*play, "walk.lp", 1);
  for (const char* slot : slots) EXPECT_EQ(play->MLBackgrounds.Find(slot)->Image->Width, 512) << slot;
  bool forestGround = false;
  for (const auto& m : play->World.LevelModels) forestGround |= m.Material == "ForestGround01";
  EXPECT_TRUE(forestGround);
  LoadLevel(*play, "a.lp", 1);
  for (const char* slot : slots) EXPECT_EQ(play->MLBackgrounds.Find(slot)->Image->Width, 2) << slot;

  // The pack's track every time; another pack's drawn at random, and the random numbers
  // run on alike either way.
  TTestGame own, other;
  own->Session.LevelPacks = other->Session.LevelPacks = packs;
  own->Session.CurrentPack = 0;
  other->Session.CurrentPack = 1;
  ASSERT_EQ(own->Random.Int(1000000), other->Random.Int(1000000));  // alike from the start
  std::set<int> drawn;
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(LevelMusicTrack(*own), 3);
    drawn.insert(LevelMusicTrack(*other));
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(own->Random.Int(1000000), other->Random.Int(1000000));
}

TEST(PackSettings, ReadsEveryKeyAndRefusesWhatItCannotUse) {
  const auto s = forge::ReadPackSettings(
      "# forest\r\norder: 2\r\ntitle: Лес\r\nname: Forest\r\npicture: forest\r\nbackdrop: caves\r\nmusic: 4\r\n"
      "tutorial: yes\r\n"
      "legend & = kind 18 material ForestTree\r\n");
  EXPECT_EQ(s.Order, 2);
  EXPECT_EQ(s.Title, "Лес");
  EXPECT_EQ(s.Name, "Forest");
  EXPECT_EQ(s.Picture, "forest");
  EXPECT_EQ(s.Backdrop, "caves");
  EXPECT_EQ(s.Music, 4);
  EXPECT_TRUE(s.Tutorial);
  EXPECT_FALSE(forge::ReadPackSettings("title: T\nname: N\npicture: tutorial\ntutorial: no\n").Tutorial);
  EXPECT_EQ(s.Legend, (std::vector<std::string>{"legend & = kind 18 material ForestTree"}));

  const std::string base = "title: T\nname: N\npicture: tutorial\n";
  const std::pair<std::string, std::string> bad[] = {
      {base + "music: 5\n", "line 4: music must be a number from 1 to 4"},
      {base + "order: first\n", "line 4: order must be a number from 1 to 9999"},
      {base + "picture: forest\n", "line 4: picture is given twice"},
      {base + "backdrop: moon\n", "line 4: backdrop \"moon\" is none of"},
      {base + "colour: red\n", "line 4: unknown key \"colour\""},
      {base + "tutorial: maybe\n", "line 4: tutorial must be yes or no"},
      {base + "just words\n", "line 4: expected \"key: value\" or a legend line"},
      {base + "legend # = kind 1\nlegend # = kind 24\n", "line 5: the legend for \"#\" is given twice"},
      {"title: T\npicture: forest\n", "line 0: no name"},
      {"title: a=b\n", "line 1: title may not hold"},
  };
  for (const auto& [text, message] : bad) {
    try {
      forge::ReadPackSettings(text);
      ADD_FAILURE() << "no error for " << text;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
    }
  }
}

// A level's own legend line wins over the pack's; the pack's go after the level's lines.
TEST(PackSettings, PackLegendFillsWhatALevelLeavesOut) {
  const std::vector<std::string> legend{"legend # = kind 1 material A", "legend & = kind 18 material B"};
  EXPECT_EQ(forge::WithPackLegend("layer 1:\n  @#\nlegend # = kind 1 material Own", legend),
            "layer 1:\n  @#\nlegend # = kind 1 material Own\nlegend & = kind 18 material B\n");
}

// The packs the build makes, as the game finds them beside it: in their order, each with
// its own look and music (the tutorial keeps the game's own).
TEST(ShippedPacks, InTheirOrderWithTheirLook) {
  TTestGame g;
  for (const auto& e : fs::directory_iterator(UG_GAME_DIR)) {
    if (e.path().extension() == ".lp") fs::copy_file(e.path(), g.Folder / e.path().filename());
  }
  ScanLevelPacks(*g);
  std::vector<std::string> names;
  for (const auto& p : g->Session.LevelPacks) names.push_back(p.FileName);
  std::vector<std::string> expected;
  for (const char* name : {"tutorial.lp", "forest.lp", "caves.lp", "winter.lp"}) {
    if (fs::exists(fs::path(UG_GAME_DIR) / name)) expected.push_back(name);
  }
  ASSERT_GE(expected.size(), 2u);
  EXPECT_EQ(names, expected);
  const TLevelPack& tutorial = g->Session.LevelPacks[0];
  EXPECT_EQ(tutorial.Music, 0);
  EXPECT_EQ(tutorial.Sky, "");
  for (size_t i = 1; i < names.size(); ++i) {
    const TLevelPack& p = g->Session.LevelPacks[i];
    EXPECT_GE(p.LevelCount, 15) << p.FileName;
    EXPECT_TRUE(p.Music >= 1 && p.Music <= 4) << p.FileName;
    EXPECT_FALSE(p.Sky.empty() || p.Clouds.empty() || p.Hills.empty()) << p.FileName;
    EXPECT_FALSE(p.TitleEnglish.empty()) << p.FileName;
    EXPECT_EQ(p.LevelTitlesEnglish.size(), static_cast<size_t>(p.LevelCount)) << p.FileName;
  }
  for (size_t i = 0; i + 1 < names.size(); ++i) {
    EXPECT_NE(g->Session.LevelPacks[i].Music, g->Session.LevelPacks[i + 1].Music) << names[i];
  }
  // Every pack and level is titled in the four other languages (po/levels/).
  for (const TLevelPack& p : g->Session.LevelPacks) {
    std::vector<std::string> languages;
    for (const TLevelPack::TLocalTitles& t : p.LocalTitles) {
      languages.push_back(t.Language);
      EXPECT_FALSE(t.Title.empty()) << p.FileName << " " << t.Language;
      EXPECT_EQ(std::count(t.LevelTitles.begin(), t.LevelTitles.end(), ""), 0) << p.FileName << " " << t.Language;
      EXPECT_EQ(t.LevelTitles.size(), static_cast<size_t>(p.LevelCount)) << p.FileName << " " << t.Language;
    }
    EXPECT_EQ(languages, (std::vector<std::string>{"de", "fr", "es", "uk"})) << p.FileName;
  }
  EXPECT_EQ(FromFontPage(g->Session.LevelPacks[0].LocalTitles[0].Title), "Übungen");
}

// Named on the command line, a pack's level plays in that pack: its backdrop behind it and
// its track playing, through the real start-up.
TEST(ShippedPacks, ALevelStartedByNameHasItsPacksLookAndMusic) {
  TTestGame t;
  for (const char* file : {"data.hdp", "tutorial.lp", "forest.lp"}) {
    fs::copy_file(fs::path(UG_GAME_DIR) / file, t.Folder / file);
  }
  TApplication app(t.Platform, t.Folder.string());
  TGame& g = app.Game();
  g.Session.StartLevelFile = "forest.lp";
  g.Session.StartLevelNumber = 3;
  for (int i = 0; i < 50 * 20 && g.Ui.GameState != TGameState::Game; ++i) {
    t.Clock.Advance(0.02);
    g.Cadencer.Tick(t.Clock.Seconds(), g.Scene);
  }
  ASSERT_EQ(g.Ui.GameState, TGameState::Game);
  ASSERT_EQ(g.Session.LevelPacks.size(), 2u);
  EXPECT_EQ(g.Session.CurrentPack, 1);
  EXPECT_EQ(g.Session.CurrentLevel, 3);
  EXPECT_EQ(g.Backdrop.Pack, "forest.lp");
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(g.MLBackgrounds.At(i).Image, nullptr);
    EXPECT_NE(g.MLBackgrounds.At(i).Image, g.Backdrop.Own[static_cast<size_t>(i)]) << i;
  }
  const int track = g.Session.LevelPacks[1].Music;
  ASSERT_GE(track, 1);
  const std::string tune = ReadPackageEntryNamed(g, g.Paths.ResourceFile, g.MusicList[static_cast<size_t>(track)]);
  ASSERT_FALSE(t.Audio.Music.empty());
  EXPECT_EQ(t.Audio.Music.back().Source, "memory:" + std::to_string(tune.size()));
}

}  // namespace
}  // namespace ug
