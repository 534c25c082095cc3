// The interface windows and the screens built on them: hover, press and release of
// buttons, keyboard navigation, the main menu, the level selection and starting a level,
// and the in-game buttons with the dialogs they open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <variant>

#include "notation/LevelNotation.h"
#include "ui/VideoMode.h"
#include "app/FrameDriver.h"
#include "app/Application.h"
#include "platform/Cp1251.h"
#include "platform/FontPage.h"
#include "persist/Records.h"
#include "persist/SaveData.h"
#include "replay/ReplayFiles.h"
#include "replay/Theatre.h"
#include "platform/JpegFile.h"
#include "resources/Package.h"
#include "rules/HeroActions.h"
#include "rules/MoveHistory.h"
#include "support/Scenario.h"
#include "support/ShippedGame.h"
#include "support/TestContent.h"
#include "support/TgaFixtures.h"
#include "ui/Dialogs.h"
#include "ui/Hud.h"
#include "ui/InputHandlers.h"
#include "ui/Menus.h"
#include "ui/Options.h"
#include "ui/Windows.h"
#include "resources/LevelPacks.h"

namespace ug {
namespace {

using test::TScenario;
using test::TTestGame;

constexpr char Walk[] = R"(
layer 1:
  ........
  @..C..E.
  ########
)";

std::string Compiled(const char* notation) {
  auto compiled = CompileLevelNotation(notation, {.OpenEdges = true});
  return std::get<TCompiledLevel>(compiled).Text;
}

// A game on the manual clock with the frame driver, the test models and sound on.
class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    test::LoadTestContent(*g);
    InstallFrameDriver(*g);
    g->AudioActive = true;
    g->Settings.SoundVolume = 10;
  }
  void Frame(double seconds = 0.02) {
    for (double t = 0; t < seconds - 1e-9; t += 0.02) {
      g.Clock.Advance(0.02);
      g->Cadencer.Tick(g.Clock.Seconds(), g->Scene);
    }
  }
  // The window reports where the system pointer is, and the next frame's hover sees it.
  void Sync() {
    FormMouseMove(*g, g.Input.Pointer.x, g.Input.Pointer.y);
    Frame();
  }
  void PointAt(int x, int y) {
    g.Input.Pointer = {x, y};
    Sync();
  }
  void Click(int x, int y) {
    PointAt(x, y);
    FormMouseDown(*g, MouseLeft);
    FormMouseUp(*g, MouseLeft);
  }
  // A key, then the pointer follows wherever the key put the system pointer.
  void Key(int key) {
    FormKeyDown(*g, key);
    Sync();
  }
  // A pack of three levels; only the first has a picture.
  void WritePack() {
    TImage picture;
    picture.Width = 4;
    picture.Height = 2;
    picture.Rgba.assign(4 * 2 * 4, 200);
    ASSERT_TRUE(WriteJpegFile((g.Folder / "001.jpg").string(), picture, 90));
    const std::string jpeg = g.ReadFile("001.jpg");
    const std::string level = Compiled(Walk);
    g.WriteFile("walk.lp", WritePackage({{"info.txt", "ru=Walk#pack\r\npic=walk.tga\r\nlevels=3\r\n"},
                                         {"walk.tga", test::TinyTga()},
                                         {"001.jpg", jpeg},
                                         {"001.vkl", level},
                                         {"002.vkl", level},
                                         {"003.vkl", level}}));
    ReadPackInfo(*g, "walk.lp");
    ASSERT_EQ(g->Session.LevelPacks.size(), 1u);
  }
  int SoundsPlayed(int number) const {
    int n = 0;
    for (const auto& p : g.Audio.Played) n += p.Sample == number - 1;
    return n;
  }
  TSceneNode& Button(int k) { return g->Form.Buttons->Child(k - 1); }
  TSceneNode& Label(int k) { return g->Form.Labels->Child(k - 1); }

  TTestGame g;
};

TEST_F(Menus, HitTestKeepsTheMarginsOfEachState) {
  // 256 x 64 at (525, 286): left 397, right 653, top 254, bottom 318.
  CreateButton(*g, "B", "Button02", 525, 286, 256, 64, 7, *g->Form.Buttons);
  struct TCase {
    TGameState State;
    int X, Y, Tag;
  };
  const TCase cases[] = {
      {TGameState::MainMenu, 408, 286, 7},
      {TGameState::MainMenu, 407, 286, -1},
      {TGameState::MainMenu, 642, 286, 7},
      {TGameState::MainMenu, 643, 286, -1},
      {TGameState::MainMenu, 525, 265, 7},
      {TGameState::MainMenu, 525, 264, -1},
      {TGameState::MainMenu, 525, 307, 7},
      {TGameState::MainMenu, 525, 308, -1},
      // In play and in the yes/no questions only the middle of the wide buttons counts.
      {TGameState::Game, 448, 286, 7},
      {TGameState::Game, 447, 286, -1},
      {TGameState::Restart, 602, 286, 7},
      {TGameState::QuitGame, 603, 286, -1},
      {TGameState::GameMenu, 420, 286, 7},
  };
  for (const TCase& c : cases) {
    SetGameState(*g, c.State);
    g->Ui.MouseX = c.X;
    g->Ui.MouseY = c.Y;
    EXPECT_EQ(HitTestButtons(*g), c.Tag) << c.State << " " << c.X << "," << c.Y;
  }
  Button(1).Visible = false;
  SetGameState(*g, TGameState::MainMenu);
  g->Ui.MouseX = 525;
  EXPECT_EQ(HitTestButtons(*g), -1);
}

TEST_F(Menus, HoverLightsTheLabelOrGrowsAButtonWithout) {
  SetGameState(*g, TGameState::MainMenu);
  g->Cadencer.SetEnabled(true);
  TSceneNode& layer = *g->Form.Buttons;
  CreateButton(*g, "Labelled", "Button02", 200, 200, 256, 64, 1, layer);
  CreateButton(*g, "Arrow", "LeftArrow", 500, 200, 64, 64, 2, layer);
  CreateText(*g, "a", 200, 192, 1, 0.5f, THudAlign::Centre, ColorLabel, *g->Form.Labels);

  PointAt(200, 200);
  EXPECT_EQ(g->Ui.SelectedButton, 1);
  EXPECT_EQ(Label(1).Hud.Color, TintOf(ColorHover));
  EXPECT_EQ(Button(1).Hud.Width, 256);
  PointAt(210, 200);  // resting on the same button plays nothing more
  EXPECT_EQ(SoundsPlayed(1), 1);

  PointAt(500, 200);
  EXPECT_EQ(g->Ui.SelectedButton, 2);
  EXPECT_EQ(Label(1).Hud.Color, TintOf(ColorLabel));
  EXPECT_EQ(Button(2).Hud.Width, 68);
  EXPECT_EQ(Button(2).Hud.Height, 68);
  PointAt(501, 200);
  EXPECT_EQ(Button(2).Hud.Width, 68);  // grows once
  EXPECT_EQ(SoundsPlayed(1), 2);

  PointAt(700, 200);
  EXPECT_EQ(g->Ui.SelectedButton, -1);
  EXPECT_EQ(Button(2).Hud.Width, 64);

  // Without the pointer (a key in play hid it) the last selection stays for Enter.
  PointAt(200, 200);
  g->Form.Pointer->Visible = false;
  g->Ui.MouseX = 700;
  Frame();
  EXPECT_EQ(g->Ui.SelectedButton, 1);
}

TEST_F(Menus, ReleaseClicksOnlyTheButtonThePressWentDownOn) {
  ShowMainMenu(*g);
  PointAt(525, 286);
  FormMouseDown(*g, MouseLeft);
  EXPECT_EQ(Button(1).Position, glm::vec3(527, 288, 0));
  EXPECT_EQ(Label(1).Position, glm::vec3(527, 280, 0));
  EXPECT_EQ(SoundsPlayed(2), 1);
  EXPECT_FALSE(g->Ui.MouseButtons[1]);  // a press on a button does not steer the hero
  PointAt(525, 346);                        // off onto "результаты"
  FormMouseUp(*g, MouseLeft);
  EXPECT_EQ(Button(1).Position, glm::vec3(525, 286, 0));
  EXPECT_EQ(Label(1).Position, glm::vec3(525, 278, 0));
  EXPECT_EQ(g->Ui.PressedButton, -1);
  EXPECT_EQ(g->Ui.GameState, TGameState::MainMenu);

  // Down and up on "выход": the quit question; "нет" comes back, "да" ends the program.
  Click(525, 526);
  EXPECT_EQ(g->Ui.GameState, TGameState::QuitGame);
  EXPECT_EQ(g->Form.Buttons->ChildCount(), 2);
  Click(495, 409);
  EXPECT_EQ(g->Ui.GameState, TGameState::MainMenu);
  FormKeyDown(*g, vk::Escape);
  ASSERT_EQ(g->Ui.GameState, TGameState::QuitGame);
  EXPECT_FALSE(g->Session.CloseRequested);
  Click(316, 409);
  EXPECT_TRUE(g->Session.CloseRequested);
}

// A quick move and a click between two frames: the click goes where the pointer is, not to
// the button the last frame lit.
TEST_F(Menus, AClickHitsTheButtonUnderThePointerAtThatMoment) {
  ShowMainMenu(*g);
  PointAt(525, 286);  // "новая игра" lit
  ASSERT_EQ(g->Ui.SelectedButton, 1);
  FormMouseMove(*g, 525, 406);  // onto "настройки"
  FormMouseDown(*g, MouseLeft);
  FormMouseUp(*g, MouseLeft);
  EXPECT_EQ(g->Ui.GameState, TGameState::Options);
}

TEST_F(Menus, ArrowKeysGoRoundTheMainMenu) {
  struct TCase {
    int From;  // 0: the pointer on no button
    int Key, To;
  };
  // The five big buttons 60 apart, the editor's small one under them.
  const auto y = [](int button) { return button == 6 ? 580 : 286 + 60 * (button - 1); };
  const TCase cases[] = {{0, vk::Up, 1},   {0, vk::Down, 1}, {1, vk::Up, 6},   {1, vk::Down, 2},
                         {3, vk::Up, 2},   {4, vk::Down, 5}, {5, vk::Down, 6}, {5, vk::Up, 4},
                         {6, vk::Down, 1}, {6, vk::Up, 5}};
  for (const TCase& c : cases) {
    ShowMainMenu(*g);
    PointAt(c.From == 0 ? 100 : 525, c.From == 0 ? 100 : y(c.From));
    ASSERT_EQ(g->Ui.SelectedButton, c.From == 0 ? -1 : c.From);
    Key(c.Key);
    EXPECT_EQ(g.Input.Pointer, glm::ivec2(525, y(c.To))) << c.From << " " << c.Key;
    EXPECT_EQ(g->Ui.SelectedButton, c.To) << c.From << " " << c.Key;
  }
  // A menu opens with the focus on its first button, lit, the pointer resting off the
  // buttons: the first arrow moves it on. A click there is on no button.
  PointAt(100, 100);
  ShowMainMenu(*g);
  Frame();
  EXPECT_EQ(g->Ui.SelectedButton, 1);
  EXPECT_EQ(Label(1).Hud.Color, TintOf(ColorHover));
  FormMouseDown(*g, MouseLeft);
  FormMouseUp(*g, MouseLeft);
  EXPECT_EQ(g->Ui.GameState, TGameState::MainMenu);
  ShowMainMenu(*g);
  Key(vk::Down);
  EXPECT_EQ(g->Ui.SelectedButton, 2);
  EXPECT_EQ(Label(1).Hud.Color, TintOf(ColorLabel));
  // The quit question opens on "нет": Enter twice does not leave.
  Key(vk::Escape);
  ASSERT_EQ(g->Ui.GameState, TGameState::QuitGame);
  EXPECT_EQ(g->Ui.SelectedButton, 2);
  Key(vk::Enter);
  EXPECT_EQ(g->Ui.GameState, TGameState::MainMenu);
  EXPECT_FALSE(g->Session.CloseRequested);
  // Enter on no button does nothing; on "новая игра" it opens the level selection with
  // the pointer on its first button.
  PointAt(100, 100);
  Key(vk::Enter);
  EXPECT_EQ(g->Ui.GameState, TGameState::MainMenu);
  Key(vk::Down);
  Key(vk::Enter);
  EXPECT_EQ(g->Ui.GameState, TGameState::Select);
  EXPECT_EQ(g.Input.Pointer, glm::ivec2(525, 466));
}

TEST_F(Menus, TheLevelSelectionBrowsesLockedLevelsButStartsOnlyOpenOnes) {
  WritePack();
  ShowMainMenu(*g);
  Click(525, 286);
  ASSERT_EQ(g->Ui.GameState, TGameState::Select);
  TSceneNode& pictures = *g->Form.WindowLayer3;
  EXPECT_EQ(g->Session.CurrentLevel, 1);
  EXPECT_EQ(pictures.Child(0).Material, "walk");
  EXPECT_TRUE(pictures.Child(1).Visible);
  const TMaterial* level = g->MLLevelPacks.Find(pictures.Child(1).Material);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Blending, TBlending::Opaque);
  EXPECT_EQ(level->Image->Width, 4);
  EXPECT_EQ(g->Form.Texts->Child(1).Hud.Text, "Walk\rpack\r");
  EXPECT_EQ(g->Session.LevelPacks[0].CompletedLevels, 1);  // a fresh pack opens its first level
  EXPECT_EQ(pictures.FindChild("HSLock"), nullptr);

  // Right steps on at once, the focus staying on "начать"; level 2 is locked and has no picture.
  Key(vk::Right);
  EXPECT_EQ(g->Session.CurrentLevel, 2);
  EXPECT_EQ(g->Ui.SelectedButton, 1);
  EXPECT_NE(pictures.FindChild("HSLock"), nullptr);
  EXPECT_FALSE(pictures.Child(1).Visible);
  g->Ui.SelectedButton = 1;
  DispatchClick(*g);
  EXPECT_EQ(g->Ui.GameState, TGameState::Select);
  EXPECT_EQ(SoundsPlayed(22), 1);
  EXPECT_TRUE(g.Boxes.Shown.empty());
  for (int i = 0; i < 3; ++i) Key(vk::Right);
  EXPECT_EQ(g->Session.CurrentLevel, 3);  // not past the last level
  Click(210, 470);                      // the next pack: there is none
  Click(210, 220);                      // nor a previous one
  Key(vk::Down);                        // the same by the keys
  Key(vk::Up);
  EXPECT_EQ(g->Session.CurrentPack, 0);
  EXPECT_EQ(g->Session.CurrentLevel, 3);
  // With the pointer moved off every button an arrow brings the focus back to "начать".
  PointAt(100, 100);
  ASSERT_EQ(g->Ui.SelectedButton, -1);
  Key(vk::Left);
  EXPECT_EQ(g->Ui.SelectedButton, 1);
  EXPECT_EQ(g->Session.CurrentLevel, 2);
  Key(vk::Left);
  Key(vk::Left);
  EXPECT_EQ(g->Session.CurrentLevel, 1);
  EXPECT_EQ(pictures.FindChild("HSLock"), nullptr);

  g->Session.Lives = 1;
  g->Session.Score = 99;
  // The loading plate is on the screen before the level loads.
  bool plateShown = false;
  g->Repaint = [&] {
    plateShown = g->Ui.GameState == TGameState::Load && g->Form.WindowLayer1->FindChild("HSMsg") != nullptr &&
                 g->Form.Texts->Child(0).Hud.Text == ToCp1251("загрузка") && !g->Form.Pointer->Visible;
  };
  Click(525, 466);
  EXPECT_TRUE(plateShown);
  const TWorld& w = g->World;
  EXPECT_EQ(g->Ui.GameState, TGameState::Game);
  EXPECT_EQ(g->Session.Lives, 5);
  EXPECT_EQ(g->Session.Score, 0);
  EXPECT_EQ(w.ChestsLeft, 1);
  EXPECT_EQ(w.HeroX, 0);
  EXPECT_TRUE(g->Form.HudPanel->Visible);
  EXPECT_TRUE(g->Form.Hero->Visible);
  EXPECT_FALSE(g->Form.WhiteScreen->Visible);
  EXPECT_NE(g->Form.Buttons->FindChild("HSMenu"), nullptr);
  EXPECT_NE(g->Form.Buttons->FindChild("HSRestart"), nullptr);
  EXPECT_EQ(g->Form.WindowLayer3->ChildCount(), 0);
  EXPECT_TRUE(g->Cadencer.Enabled());
  const auto log = g.LogLines();
  auto logged = [&](const std::string& text) {
    for (const auto& line : log) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(logged("Load file 001.jpg"));
  EXPECT_TRUE(logged("(Error) Picture not loaded 002.jpg"));
  EXPECT_TRUE(g.Boxes.Shown.empty());

  // "в меню" from the level selection, and Escape there.
  ShowLevelSelect(*g);
  Click(525, 526);
  EXPECT_EQ(g->Ui.GameState, TGameState::MainMenu);
  ShowLevelSelect(*g);
  Key(vk::Escape);
  EXPECT_EQ(g->Ui.GameState, TGameState::MainMenu);
}

// A level shows its par (or that it has none) under the buttons, then its best in the
// language's plural forms once finished; its pack shows the medals won.
TEST_F(Menus, TheLevelSelectionShowsEachLevelsBestAndThePacksMedals) {
  WritePack();
  g->Session.Bests = {{"walk.lp", 1, 21, 75.4, 1, TMedal::Gold}};
  ShowMainMenu(*g);
  Click(525, 286);
  ASSERT_EQ(g->Ui.GameState, TGameState::Select);
  EXPECT_EQ(g->Form.Texts->Child(2).Hud.Text,
            ToCp1251("пар неизвестен") + "\r" + ToCp1251("золото: 21 ход, 1:15, 1 очко"));
  EXPECT_EQ(g->Form.Texts->Child(1).Hud.Text, ToCp1251("Walk\rpack\r\r1 медаль"));
  g->Settings.Language = TLanguage::English;
  g->Session.Bests[0].Moves = 5;
  g->Session.LevelPacks[0].Pars = {9};
  RefreshScreen(*g);
  EXPECT_EQ(g->Form.Texts->Child(2).Hud.Text, "par 9\rgold: 5 moves, 1:15, 1 point");
  Key(vk::Right);
  ASSERT_EQ(g->Session.CurrentLevel, 2);
  EXPECT_EQ(g->Form.Texts->Child(2).Hud.Text, "no par");
}

TEST_F(Menus, AScreenBuiltTwiceShowsEachElementOnce) {
  ShowGameHud(*g);
  ShowGameHud(*g);
  EXPECT_EQ(g->Form.Buttons->ChildCount(), 2);
  EXPECT_EQ(g->Form.Labels->ChildCount(), 2);
  ShowMainMenu(*g);
  EXPECT_EQ(g->Form.Buttons->ChildCount(), 6);  // the five and the editor's
  EXPECT_EQ(g->Form.WindowLayer1->ChildCount(), 2);
  EXPECT_FALSE(g->Form.HudPanel->Visible);
}

// The elements of a screen as built: where each stands, by layer and order.
std::vector<glm::vec3> Layout(const TGame& g) {
  const TFormObjects& f = g.Form;
  std::vector<glm::vec3> at;
  for (const TSceneNode* layer :
       {f.WindowLayer1, f.WindowLayer2, f.WindowLayer3, f.WindowLayer4, f.Buttons, f.Labels, f.Texts}) {
    for (int i = 0; i < layer->ChildCount(); ++i) at.push_back(layer->Child(i).Position);
  }
  return at;
}

// At the larger screen a screen moves as one piece, by one offset, and stays on the screen;
// the play HUD's two buttons stay mirrored about the middle, a fixed height over the bottom.
TEST(ScreenSizes, EachScreenMovesAsOnePieceAndStaysOnTheScreen) {
  void (*const screens[])(TGame&) = {ShowLoading,       ShowMainMenu, ShowLevelSelect, ShowQuitGame, ShowGameMenu,
                                     ShowLevelComplete, ShowGameOver, ShowHighScores,  ShowHelp};
  auto build = [](void (*show)(TGame&), int width, int height) {
    auto g = std::make_unique<TTestGame>();
    test::LoadTestContent(**g);
    (*g)->Settings.ScreenWidth = width;
    (*g)->Settings.ScreenHeight = height;
    show(**g);
    return g;
  };
  for (auto* show : screens) {
    const auto small = build(show, 800, 600), large = build(show, 1024, 768);
    const std::vector<glm::vec3> before = Layout(**small), after = Layout(**large);
    ASSERT_EQ(before.size(), after.size());
    ASSERT_FALSE(before.empty());
    const glm::vec3 offset = after[0] - before[0];
    for (size_t i = 0; i < after.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(after[i] - before[i], offset);
      EXPECT_GE(after[i].x, 0.0f);
      EXPECT_LE(after[i].x, 1024.0f);
      EXPECT_GE(after[i].y, 0.0f);
      EXPECT_LE(after[i].y, 768.0f);
    }
  }
  for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1024, 768}}) {
    const auto hud = build(ShowGameHud, width, height);
    const TSceneNode& buttons = *(*hud)->Form.Buttons;
    ASSERT_EQ(buttons.ChildCount(), 2);
    const glm::vec3 left = buttons.Child(0).Position, right = buttons.Child(1).Position;
    EXPECT_EQ(left.x + right.x, static_cast<float>(width));  // mirrored about the middle
    EXPECT_LT(left.x, static_cast<float>(width) / 2);
    EXPECT_EQ(left.y, right.y);
    EXPECT_EQ(static_cast<float>(height) - left.y, 32.0f);
  }
}

TEST(MultiLineText, SplitsAtHashes) {
  EXPECT_EQ(MultiLineText("one"), "one");
  EXPECT_EQ(MultiLineText("one#two"), "one\rtwo\r");
  EXPECT_EQ(MultiLineText("#a##"), "\ra\r\r\r");
}

// The options screen from the main menu: the value texts and arrows of each row.
class Options : public Menus {
 protected:
  void SetUp() override {
    Menus::SetUp();
    ShowMainMenu(*g);
    Click(525, 406);  // "настройки"
    ASSERT_EQ(g->Ui.GameState, TGameState::Options);
  }
  std::string Value(int tag) { return FromFontPage(g->Form.WindowLayer4->Child(tag - 1).Hud.Text); }
  std::string Slot(int tag) { return FromFontPage(g->Form.WindowLayer4->Child(tag - 2).Hud.Text); }
  TSettings& Settings() { return g->Settings; }
  // Arrows of row 0 (music) to 4 (mode).
  void Arrow(int row, bool right) { Click(right ? 585 : 215, 140 + 46 * row); }
};

TEST_F(Options, VolumeArrowsStayWithinTenButLeaveAVolumeReadAboveIt) {
  struct TCase {
    int From;
    bool Right;
    int To;
  };
  const TCase cases[] = {{10, true, 10}, {9, true, 10}, {15, true, 15}, {15, false, 14},
                         {1, false, 0},  {0, false, 0}, {0, true, 1},   {5, false, 4}};
  for (int row = 0; row < 2; ++row) {
    for (const TCase& c : cases) {
      (row == 0 ? Settings().MusicVolume : Settings().SoundVolume) = c.From;
      RefreshScreen(*g);
      EXPECT_EQ(Value(row + 1), std::string(static_cast<size_t>(c.From), '$'));
      g.Audio.MusicVolume = -1;
      Arrow(row, c.Right);
      const int now = row == 0 ? Settings().MusicVolume : Settings().SoundVolume;
      EXPECT_EQ(now, c.To) << row << " " << c.From << " " << c.Right;
      EXPECT_EQ(Value(row + 1), std::string(static_cast<size_t>(c.To), '$')) << row << " " << c.From;
      // The music volume takes effect at once, when it changed; the audio hears at most 100.
      const int heard = row == 0 && c.To != c.From ? 10 * std::min(c.To, 10) : -1;
      EXPECT_EQ(g.Audio.MusicVolume, heard) << row << " " << c.From << " " << c.Right;
    }
  }
  EXPECT_EQ(g->Ui.GameState, TGameState::Options);
}

// The language row steps through all six, each named in itself, round in both directions;
// "принять" puts the one shown into effect.
TEST_F(Options, TheLanguageRowStepsThroughEveryLanguage) {
  const char* names[] = {"русский", "english", "deutsch", "français", "español", "українська"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Value(6), names[i]);
    Arrow(5, true);
  }
  EXPECT_EQ(Value(6), "русский");
  Arrow(5, false);
  EXPECT_EQ(Value(6), "українська");
  Arrow(5, false);
  EXPECT_EQ(Value(6), "español");
  EXPECT_EQ(Settings().Language, TLanguage::Russian);
  Click(400, 490);  // "принять"
  EXPECT_EQ(Settings().Language, TLanguage::Spanish);
  ShowOptions(*g);
  EXPECT_EQ(FromFontPage(g->Form.Labels->Child(0).Hud.Text), "aceptar");
}

TEST_F(Options, DepthResolutionAndModeToggleAndTakeEffectOnAccept) {
  for (bool right : {false, true}) {
    Settings().ScreenDepth = 24;  // as read from the file
    ShowOptions(*g);
    EXPECT_EQ(Value(3), "24 бит");
    Arrow(2, right);
    EXPECT_EQ(Value(3), "32 бит");
    Arrow(2, right);
    EXPECT_EQ(Value(3), "16 бит");
    EXPECT_EQ(Settings().ScreenDepth, 24);
  }
  Settings().FullScreen = true;
  ApplyVideoMode(*g);
  ShowOptions(*g);
  EXPECT_EQ(Value(4), "800x600");
  EXPECT_EQ(Value(5), "полный экран");
  // The sizes go round both ways: 800 x 600, 1024 x 768, the screen's own.
  const std::pair<bool, const char*> steps[] = {
      {false, "как экран"}, {false, "1024x768"}, {true, "как экран"}, {true, "800x600"}, {true, "1024x768"}};
  for (const auto& [right, shown] : steps) {
    Arrow(3, right);
    EXPECT_EQ(Value(4), shown);
  }
  Arrow(4, true);
  EXPECT_EQ(Value(4), "1024x768");
  EXPECT_EQ(Value(5), "в окне");
  // Nothing changes before "принять": not the settings the screen and the window follow,
  // not the display, not through the key bindings and back.
  Click(400, 430);
  ASSERT_EQ(g->Ui.GameState, TGameState::DefineKeys);
  Click(400, 410);
  ASSERT_EQ(g->Ui.GameState, TGameState::Options);
  EXPECT_EQ(Value(4), "1024x768");
  EXPECT_EQ((std::vector<int>{Settings().ScreenWidth, Settings().ScreenHeight, Settings().FullScreen}),
            (std::vector<int>{800, 600, 1}));
  EXPECT_TRUE(g->Video.FullScreen.Active);
  Click(400, 483);
  EXPECT_EQ(Settings().ScreenHeight, 768);
  EXPECT_EQ(g->Ui.GameState, TGameState::MainMenu);
  EXPECT_FALSE(g->Video.FullScreen.Active);
  EXPECT_TRUE(g->Video.Main.Bordered);
  EXPECT_EQ(g->Video.Main.ClientWidth, 1024);
  EXPECT_EQ(g->Video.Window.Height, 768);
  // At the larger size everything moves; back to full screen at 1024 x 768.
  Click(625, 506);
  ASSERT_EQ(g->Ui.GameState, TGameState::Options);
  Click(585 + 112, 140 + 46 * 4 + 84);
  EXPECT_EQ(Value(5), "полный экран");
  Click(400 + 112, 483 + 84);
  EXPECT_EQ(g->Ui.GameState, TGameState::MainMenu);
  EXPECT_TRUE(g->Video.FullScreen.Active);
  EXPECT_EQ(g->Video.FullScreen.Width, 1024);
  EXPECT_EQ(g->Video.FullScreen.Height, 768);
  EXPECT_FALSE(Settings().NativeResolution);
  // The native size is laid out as 1024 x 768.
  Click(625, 506);
  Click(585 + 112, 140 + 46 * 3 + 84);
  EXPECT_EQ(Value(4), "как экран");
  Click(400 + 112, 483 + 84);
  EXPECT_TRUE(Settings().NativeResolution);
  EXPECT_EQ(Settings().ScreenWidth, 1024);
  EXPECT_EQ(Settings().ScreenHeight, 768);
}

TEST_F(Options, KeysAreBoundByClickingASlotAndPressingAKey) {
  TSettings& s = Settings();
  Click(400, 430);  // "клавиатура"
  ASSERT_EQ(g->Ui.GameState, TGameState::DefineKeys);
  EXPECT_EQ(Slot(2), "вверх");
  EXPECT_EQ(Slot(3), "вниз");
  EXPECT_EQ(Slot(4), "лево");
  EXPECT_EQ(Slot(5), "право");
  EXPECT_EQ(Slot(6), "пробел");
  // The slot under the pointer is lit, as far as its name reaches.
  PointAt(415, 245);
  EXPECT_EQ(g->Ui.HoveredKeySlot, 3);
  EXPECT_EQ(g->Form.WindowLayer4->Child(1).Hud.Color, TintOf(ColorHover));
  EXPECT_EQ(g->Form.WindowLayer4->Child(0).Hud.Color, TintOf(ColorTitle));
  PointAt(410 + 18 * 4 + 5, 245);  // past "вниз"
  EXPECT_EQ(g->Ui.HoveredKeySlot, -1);

  // Space to "up" takes it from the strike, which is left unbound.
  Click(415, 215);
  ASSERT_EQ(g->Ui.GameState, TGameState::DetectKey);
  FormKeyDown(*g, ' ');
  ASSERT_EQ(g->Ui.GameState, TGameState::DefineKeys);
  EXPECT_EQ(s.KeyUp, 32);
  EXPECT_EQ(s.KeyBlow, 0);
  EXPECT_EQ(Slot(2), "пробел");
  EXPECT_EQ(Slot(6), "$");

  struct TCase {
    int Key;
    bool Taken;
  };
  const TCase cases[] = {{112, false}, {46, false}, {96, false}, {107, false}, {111, false}, {8, false}, {'A', true},
                         {'1', true},  {13, true},  {17, true},  {9, true},    {37, true},   {40, true}};
  for (const TCase& c : cases) {
    ShowDefineKeys(*g);
    s.KeyBlow = 0;
    Click(415, 335);  // the strike slot
    ASSERT_EQ(g->Ui.GameState, TGameState::DetectKey);
    const int refusals = SoundsPlayed(22);
    FormKeyDown(*g, c.Key);
    EXPECT_EQ(g->Ui.GameState, c.Taken ? TGameState::DefineKeys : TGameState::DetectKey) << c.Key;
    EXPECT_EQ(s.KeyBlow, c.Taken ? c.Key : 0) << c.Key;
    EXPECT_EQ(SoundsPlayed(22), refusals + (c.Taken ? 0 : 1)) << c.Key;
  }
  // The arrow keys left their old actions; Alt clears a slot.
  EXPECT_EQ(s.KeyLeft, 0);
  EXPECT_EQ(s.KeyDown, 0);
  EXPECT_EQ(Slot(6), "вниз");
  // Escape (a pad's B) leaves the prompt with the slot as it was.
  Click(415, 335);
  FormKeyDown(*g, vk::Escape);
  EXPECT_EQ(g->Ui.GameState, TGameState::DefineKeys);
  EXPECT_EQ(Slot(6), "вниз");
  Click(415, 335);
  FormKeyDown(*g, vk::Alt);
  EXPECT_EQ(s.KeyBlow, 0);
  EXPECT_EQ(Slot(6), "$");
  Click(400, 410);  // "принять"
  EXPECT_EQ(g->Ui.GameState, TGameState::Options);
}

// The options by keys alone: the focus opens on the music's row, Up and Down go round the
// rows, "keys" and "accept" (the pointer onto each), Left and Right change the row's value.
TEST_F(Options, TheKeysWalkTheRowsAndChangeTheirValues) {
  TSceneNode& captions = *g->Form.Texts;  // the title, then the six rows' captions
  Frame();
  EXPECT_EQ(g->Ui.SelectedButton, 4);
  EXPECT_EQ(captions.Child(1).Hud.Color, TintOf(ColorHover));
  Key(vk::Left);
  EXPECT_EQ(Settings().MusicVolume, 9);
  EXPECT_EQ(Value(1), std::string(9, '$'));
  EXPECT_EQ(g->Ui.SelectedButton, 3);  // the left arrow: its row keeps the side
  struct TStep {
    int Key;
    int Focus;  // the arrow or button after the key
  };
  const TStep walk[] = {{vk::Down, 5}, {vk::Down, 7},   {vk::Down, 9},  {vk::Down, 11}, {vk::Down, 13},
                        {vk::Down, 2}, {vk::Down, 1},   {vk::Down, 4},  {vk::Up, 1},    {vk::Up, 2},
                        {vk::Up, 14},  {vk::Right, 14}, {vk::Left, 13}, {vk::Up, 11}};
  for (const TStep& step : walk) {
    Key(step.Key);
    EXPECT_EQ(g->Ui.SelectedButton, step.Focus) << step.Key << " to " << step.Focus;
    EXPECT_EQ(captions.Child(1).Hud.Color, TintOf(step.Focus == 4 ? ColorHover : ColorLabel)) << step.Focus;
  }
  // Right then Left on the language went there and back; the mode's row is in focus now.
  EXPECT_EQ(Value(6), "русский");
  EXPECT_EQ(Value(5), "полный экран");
  Key(vk::Right);
  EXPECT_EQ(Value(5), "в окне");
  Key(vk::Enter);  // on an arrow, Enter clicks it as the mouse would
  EXPECT_EQ(Value(5), "полный экран");
  Key(vk::Up);
  Key(vk::Up);
  Key(vk::Up);
  Key(vk::Left);
  EXPECT_EQ(Settings().SoundVolume, 9);
  // Up and Down never change a value; the buttons take no Left or Right.
  for (const int key : {vk::Down, vk::Down, vk::Down, vk::Down, vk::Down, vk::Left, vk::Right}) Key(key);
  EXPECT_EQ(g->Ui.SelectedButton, 2);
  EXPECT_EQ((std::vector<int>{Settings().MusicVolume, Settings().SoundVolume}), (std::vector<int>{9, 9}));
  EXPECT_EQ(Value(6), "русский");

  // "keys": the focus on the first slot, Down to the second; Enter asks for its key.
  Key(vk::Enter);
  ASSERT_EQ(g->Ui.GameState, TGameState::DefineKeys);
  EXPECT_EQ(g->Ui.SelectedButton, 2);
  Key(vk::Down);
  EXPECT_EQ(g->Form.WindowLayer4->Child(1).Hud.Color, TintOf(ColorHover));
  EXPECT_EQ(g->Form.WindowLayer4->Child(0).Hud.Color, TintOf(ColorTitle));
  Key(vk::Enter);
  ASSERT_EQ(g->Ui.GameState, TGameState::DetectKey);
  FormKeyRepeat(*g, vk::Enter);  // the held Enter that opened the prompt does not answer it
  ASSERT_EQ(g->Ui.GameState, TGameState::DetectKey);
  Key('S');
  ASSERT_EQ(g->Ui.GameState, TGameState::DefineKeys);
  EXPECT_EQ(Settings().KeyDown, 'S');
  EXPECT_EQ(g->Ui.SelectedButton, 3);  // back on the slot just bound
  for (const int key : {vk::Down, vk::Down, vk::Down, vk::Down}) Key(key);
  EXPECT_EQ(g->Ui.SelectedButton, 1);  // "accept", under the five
  Key(vk::Down);
  EXPECT_EQ(g->Ui.SelectedButton, 2);
  // Escape is "accept" on both screens.
  Key(vk::Escape);
  ASSERT_EQ(g->Ui.GameState, TGameState::Options);
  Key(vk::Escape);
  EXPECT_EQ(g->Ui.GameState, TGameState::MainMenu);
}

TEST(KeyName, NamesTheKeysItKnowsAndShowsOthersAsTheirCharacter) {
  EXPECT_EQ(FromCp1251(KeyName(TLanguage::Russian, 0)), "$");
  EXPECT_EQ(FromCp1251(KeyName(TLanguage::Russian, 13)), "ввод");
  EXPECT_EQ(FromCp1251(KeyName(TLanguage::Russian, 17)), "ctrl");
  EXPECT_EQ(FromCp1251(KeyName(TLanguage::Russian, 39)), "право");
  EXPECT_EQ(KeyName(TLanguage::Russian, 65), "A");
  EXPECT_EQ(KeyName(TLanguage::Russian, 49), "1");
}

// The in-game buttons and keys, in a level in play.
class InGame : public ::testing::Test {
 protected:
  InGame() : s(Walk) {
    s.Game->Session.Lives = 3;
    ShowGameHud(*s.Game);
    s.Run(0.1);
  }
  TWorld& w() { return s.World(); }
  // Keys and clicks let a transition end and the pointer report where it was put.
  void Sync() {
    FormMouseMove(*s.Game, s.Game.Input.Pointer.x, s.Game.Input.Pointer.y);
    s.Run(0.02);
  }
  void Key(int key) {
    FormKeyDown(*s.Game, key);
    s.Run(1.0);
    Sync();
  }
  void Click(int x, int y) {
    s.Game.Input.Pointer = {x, y};
    Sync();
    FormMouseDown(*s.Game, MouseLeft);
    FormMouseUp(*s.Game, MouseLeft);
    s.Run(1.0);
    Sync();
  }
  TScenario s;
};

TEST_F(InGame, AgainAsksFirstAndRestartsTheLevel) {
  s.Game.Input.Down.insert(vk::Right);
  s.Run(0.3);
  s.Game.Input.Down.clear();
  ASSERT_TRUE(s.RunUntilWaiting());
  ASSERT_GT(w().HeroX, 0);
  // "снова" fills the corner right of the panel (656 to 800 here), and its outer 28 pixels
  // do nothing.
  Click(656 + 25, 584);
  EXPECT_EQ(s.Game->Ui.GameState, TGameState::Game);
  Click(728, 584);
  ASSERT_EQ(s.Game->Ui.GameState, TGameState::Restart);
  EXPECT_EQ(s.Game->Form.TopBar->Position.y, 20);
  EXPECT_TRUE(s.Game->Form.Pointer->Visible);
  // Escape answers "нет": back to play where the hero stood.
  Key(vk::Escape);
  EXPECT_EQ(s.Game->Ui.GameState, TGameState::Game);
  EXPECT_EQ(s.Game->Form.TopBar->Position.y, -50);
  EXPECT_GT(w().HeroX, 0);
  // F2 asks again; Left goes to "да" and Enter restarts the level.
  Key(vk::F2);
  ASSERT_EQ(s.Game->Ui.GameState, TGameState::Restart);
  Key(vk::Left);
  EXPECT_EQ(s.Game->Ui.SelectedButton, 1);
  Key(vk::Enter);
  EXPECT_EQ(s.Game->Ui.GameState, TGameState::Game);
  EXPECT_EQ(w().HeroX, 0);
  EXPECT_EQ(s.Game->Form.Buttons->ChildCount(), 2);
}

TEST_F(InGame, F2WhileDeadRestartsAtOnceUnlessNoLifeIsLeft) {
  struct TCase {
    TManAction Action;
    int Lives;
    TGameState Right, Later;
  };
  const TCase cases[] = {
      {maDead, 0, TGameState::Game, TGameState::Game},
      {maDead, 2, TGameState::Cinema, TGameState::Game},
      {maWait, 2, TGameState::Cinema, TGameState::Restart},
      {maRunRight, 2, TGameState::Game, TGameState::Game},  // busy: "снова" waits for the hero
  };
  for (const TCase& c : cases) {
    TScenario t(Walk);
    ShowGameHud(*t.Game);
    t.World().HeroAction = c.Action;
    t.Game->Session.Lives = c.Lives;
    t.Game->Ui.CinemaNextState = TGameState::Game;  // as the death sequence leaves it
    FormKeyDown(*t.Game, vk::F2);
    EXPECT_EQ(t.Game->Ui.GameState, c.Right) << c.Action << " " << c.Lives;
    t.Run(1.0);
    EXPECT_EQ(t.Game->Ui.GameState, c.Later) << c.Action << " " << c.Lives;
  }
}

TEST_F(InGame, EscapeOpensThePauseMenuAndClosesItAgain) {
  Key(vk::Escape);
  ASSERT_EQ(s.Game->Ui.GameState, TGameState::GameMenu);
  EXPECT_EQ(s.Game->Form.Buttons->ChildCount(), 6);       // the five and the hint
  EXPECT_EQ(s.Game.Input.Pointer, glm::ivec2(400, 200));  // on "продолжить"
  Key(vk::Down);
  EXPECT_EQ(s.Game->Ui.SelectedButton, 2);
  Key(vk::Enter);  // "переиграть": the restart question at once
  EXPECT_EQ(s.Game->Ui.GameState, TGameState::Restart);
  Key(vk::Escape);
  EXPECT_EQ(s.Game->Ui.GameState, TGameState::Game);
  Click(72, 584);  // "меню"
  ASSERT_EQ(s.Game->Ui.GameState, TGameState::GameMenu);
  Key(vk::Escape);
  EXPECT_EQ(s.Game->Ui.GameState, TGameState::Game);
  EXPECT_FALSE(s.Game->Form.WhiteScreen->Visible);
}

TEST_F(InGame, OptionsFromThePauseMenuGoBackToIt) {
  Key(vk::Escape);
  ASSERT_EQ(s.Game->Ui.GameState, TGameState::GameMenu);
  Click(400, 377);  // "настройки", through the bars
  ASSERT_EQ(s.Game->Ui.GameState, TGameState::Options);
  EXPECT_EQ(s.Game->Ui.ReturnState, TGameState::GameMenu);
  Key(vk::Escape);  // "принять"
  EXPECT_EQ(s.Game->Ui.GameState, TGameState::GameMenu);
  EXPECT_EQ(s.Game->Form.Buttons->ChildCount(), 6);  // the five and the hint
}

// The end of a level and of a game: level complete with its bonus, the next level, pack
// complete, game over, leaving a level, and the high-score table with its name entry.
class Ending : public Menus {
 protected:
  void SetUp() override {
    Menus::SetUp();
    WritePack();
    g->Session.CurrentPack = 0;
    g->Session.CurrentLevel = 1;
    g->Session.Lives = 5;
    PlayLevel(*g, "walk.lp", 1);
    Frame(0.1);
  }
  void Table(int lowest) {
    for (int i = 0; i < 9; ++i) g->Session.HighScores[static_cast<size_t>(i)] = {"n" + std::to_string(i), lowest + 100 * (8 - i)};
  }
  // Walks onto the exit (taking the chest on the way) and goes out; true once the
  // level-complete dialog is up.
  bool FinishLevel() {
    TWorld& w = g->World;
    g.Input.Down.insert(vk::Right);
    for (int i = 0; i < 500 && w.HeroX < 6; ++i) Frame();
    g.Input.Down.clear();
    Frame(1.0);
    g.Input.Down.insert(vk::Up);
    Frame(0.1);
    g.Input.Down.clear();
    for (int i = 0; i < 300 && g->Ui.GameState != TGameState::Complete; ++i) {
      if (g->Ui.GameState == TGameState::Game) HungerAtExit = g->World.Hunger;
      Frame();
    }
    return g->Ui.GameState == TGameState::Complete;
  }
  std::string Text(int i) { return g->Form.Texts->Child(i).Hud.Text; }
  float HungerAtExit = 0;
};

TEST_F(Ending, LevelCompleteCountsTheHungerThenNextLoadsTheNextLevel) {
  TWorld& w = g->World;
  ASSERT_TRUE(FinishLevel());
  const float hunger = HungerAtExit;
  const int score = g->Session.Score;
  EXPECT_EQ(Text(0), ToCp1251("уровень пройден"));
  // The bonus bar shrinks with the hunger, its left end fixed 60 pixels left of the middle.
  const TSceneNode& bar = g->Form.WindowLayer3->Child(0);
  EXPECT_EQ(bar.Position.x - bar.Hud.Width / 2, 340);
  Frame(0.5);
  EXPECT_LT(bar.Hud.Width, hunger / 2 - 10);
  EXPECT_EQ(bar.Position.x - bar.Hud.Width / 2, 340);
  // Until the bonus is counted the button is hidden and keys do nothing.
  EXPECT_FALSE(Button(1).Visible);
  Key(vk::Enter);
  EXPECT_EQ(g->Ui.GameState, TGameState::Complete);
  Frame(3.0);
  const int bonus = 10 * static_cast<int>(std::ceil(hunger / 4));
  EXPECT_EQ(Text(1), ToCp1251("бонус: ") + std::to_string(bonus));
  EXPECT_EQ(g->Session.Score, score + bonus);
  // The first finish is a new record, said in the secrets' place.
  EXPECT_EQ(Text(2), ToCp1251("найдено секретов: 0 из 0"));
  EXPECT_EQ(Text(3), ToCp1251("новый рекорд!"));
  EXPECT_EQ(Text(4), ToCp1251("ходы ") + std::to_string(MovesMade(*g)));  // the pack has no par
  // The finish is the level's first best, kept in records.txt at once.
  const TLevelBest* best = BestOf(g->Session.Bests, "walk.lp", 1);
  ASSERT_NE(best, nullptr);
  EXPECT_GT(best->Moves, 0);
  EXPECT_EQ(best->Score, g->Session.LevelScore);
  EXPECT_GT(best->Seconds, 1.0);
  EXPECT_TRUE(g->Ui.NewRecords.Any());
  LoadRecords(*g);
  EXPECT_EQ(BestOf(g->Session.Bests, "walk.lp", 1)->Moves, best->Moves);
  // So is its recording, to watch again from the level selection.
  const auto kept = LoadBestReplay(*g, "walk.lp", 1);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(WriteReplayText("", *kept), WriteReplayText("", w.ReplaySteps));
  ASSERT_TRUE(Button(1).Visible);
  EXPECT_TRUE(Label(1).Visible);
  // Any key is "следующий", but not the repeat of one held since play: it would click
  // through this dialog and the next unseen.
  FormKeyRepeat(*g, vk::Up);
  Frame(1.0);
  EXPECT_EQ(g->Ui.GameState, TGameState::Complete);
  Key(32);  // Space
  Frame(1.0);
  EXPECT_EQ(g->Ui.GameState, TGameState::Game);
  EXPECT_EQ(g->Session.CurrentLevel, 2);
  EXPECT_EQ(g->Session.LevelPacks[0].CompletedLevels, 2);
  EXPECT_EQ(w.HeroX, 0);
  EXPECT_EQ(g->Session.Score, score + bonus);  // carried into the next level
  EXPECT_GT(g->World.Hunger, 270);  // full again
}

// The best kept is watched from the level selection (W), and leaving goes back there with
// the bars out of the way.
TEST_F(Ending, TheBestKeptIsWatchedFromTheLevelSelection) {
  ASSERT_TRUE(FinishLevel());
  Frame(3.0);
  ShowLevelSelect(*g);
  ASSERT_EQ(g->Ui.GameState, TGameState::Select);
  const auto watch = [&]() -> TSceneNode* {
    for (int i = 0; i < g->Form.Buttons->ChildCount(); ++i) {
      if (g->Form.Buttons->Child(i).Name == "HSBest") return &g->Form.Buttons->Child(i);
    }
    return nullptr;
  };
  ASSERT_NE(watch(), nullptr);
  EXPECT_TRUE(watch()->Visible);
  Key('W');
  Frame(2.0);
  ASSERT_EQ(g->Ui.GameState, TGameState::ViewReplay);
  EXPECT_EQ(g->Theatre.Film, TTheatreFilm::Best);
  EXPECT_GT(FilmMoves(*g), 0);
  Key(vk::Escape);
  ASSERT_EQ(g->Ui.GameState, TGameState::Select);
  EXPECT_EQ(g->Session.CurrentLevel, 1);
  EXPECT_LT(g->Form.TopBar->Position.y, 0.0f);
  EXPECT_GT(g->Form.BottomBar->Position.y, static_cast<float>(g->Settings.ScreenHeight));
}

// A finish that betters nothing of the level's best leaves the best as it was and says
// nothing of records; the run stands against par and the record.
TEST_F(Ending, AFinishThatBettersNothingKeepsTheBestAndSaysNoRecord) {
  const TLevelBest unbeaten{"walk.lp", 1, 1, 1.0, 99999, TMedal::Gold};
  g->Session.Bests = {unbeaten};
  g->Session.LevelPacks[0].Pars = {6};
  ASSERT_TRUE(FinishLevel());
  Frame(3.0);
  EXPECT_FALSE(g->Ui.NewRecords.Any());
  EXPECT_EQ(Text(4), ToCp1251("ходы ") + std::to_string(MovesMade(*g)) + " \xBC " + ToCp1251("пар 6") + " \xBC " +
                         ToCp1251("рекорд 1"));
  EXPECT_EQ(Text(2), ToCp1251("найдено секретов"));
  EXPECT_EQ(Text(3), "0" + ToCp1251(" из ") + "0");
  EXPECT_EQ(g->Session.Bests, std::vector<TLevelBest>{unbeaten});
  EXPECT_FALSE(LoadBestReplay(*g, "walk.lp", 1).has_value());  // not the fewest moves: not kept
}

TEST_F(Ending, TheLastLevelLeadsToPackCompleteAndTheTable) {
  Table(0);
  for (int level = 1; level <= 3; ++level) {
    ASSERT_TRUE(FinishLevel()) << level;
    Frame(3.0);
    Key(vk::Enter);
    Frame(1.0);
  }
  ASSERT_EQ(g->Ui.GameState, TGameState::Congratulations);
  EXPECT_EQ(g->Session.CurrentLevel, 3);
  EXPECT_EQ(g->Session.LevelPacks[0].CompletedLevels, 3);
  EXPECT_EQ(Text(0), ToCp1251("поздравляем!"));
  EXPECT_EQ(Text(3), std::to_string(g->Session.Score));
  EXPECT_TRUE(g->Form.Pointer->Visible);
  // The score beats the lowest entry: on to the name entry with its row lit.
  Key(vk::Enter);
  ASSERT_EQ(g->Ui.GameState, TGameState::EnterName);
  const auto it = std::find_if(g->Session.HighScores.begin(), g->Session.HighScores.end(), [](const THighScore& e) { return e.Name.empty(); });
  ASSERT_NE(it, g->Session.HighScores.end());
  EXPECT_EQ(it->Score, g->Session.Score);
  EXPECT_EQ(g->Session.HighScores[8].Name, "n7");  // the lowest went
}

// Escape on level complete leaves for the menu, not on: the next level is open, the game
// ends (a low score enters no table).
TEST_F(Ending, EscapeOnLevelCompleteGoesToTheMenuWithTheNextLevelOpen) {
  Table(100000);
  ASSERT_TRUE(FinishLevel());
  Key(vk::Escape);  // before the bonus is counted: nothing yet
  EXPECT_EQ(g->Ui.GameState, TGameState::Complete);
  Frame(3.0);
  Key(vk::Escape);
  Frame(3.0);
  EXPECT_EQ(g->Ui.GameState, TGameState::MainMenu);
  EXPECT_EQ(g->Session.CurrentLevel, 1);
  EXPECT_EQ(g->Session.LevelPacks[0].CompletedLevels, 2);
  // The level selection opens on the first level: Right and Enter start the second.
  Key(vk::Enter);
  ASSERT_EQ(g->Ui.GameState, TGameState::Select);
  Key(vk::Right);
  Key(vk::Enter);
  EXPECT_EQ(g->Ui.GameState, TGameState::Game);
  EXPECT_EQ(g->Session.CurrentLevel, 2);
}

TEST_F(Ending, LosingTheLastLifeEndsTheGameInTheMenuWhenTheScoreIsLow) {
  Table(100000);
  g->Session.Lives = 0;
  g->Session.Score = 120;
  StartHeroDeath(*g);
  Frame(7.0);
  ASSERT_EQ(g->Ui.GameState, TGameState::GameOver);
  EXPECT_EQ(Text(0), ToCp1251("конец игры"));
  EXPECT_EQ(Text(2), "120");
  Click(400, 470);
  Frame(3.0);
  EXPECT_EQ(g->Ui.GameState, TGameState::MainMenu);
  EXPECT_EQ(g->Session.HighScores[8].Score, 100000);  // the table is as it was
}

TEST_F(Ending, ExitInThePauseMenuAsksThenEndsTheGame) {
  Table(0);
  g->Session.Score = 50;
  Key(vk::Escape);
  Frame(1.0);
  ASSERT_EQ(g->Ui.GameState, TGameState::GameMenu);
  Click(400, 436);  // "выход"
  ASSERT_EQ(g->Ui.GameState, TGameState::QuitLevel);
  Key(vk::Escape);  // "нет"
  EXPECT_EQ(g->Ui.GameState, TGameState::GameMenu);
  Click(400, 436);
  Key(vk::Left);
  Key(vk::Enter);  // "да": 50 beats the lowest entry, 0
  ASSERT_EQ(g->Ui.GameState, TGameState::EnterName);
  EXPECT_EQ(g->Session.HighScores[8].Score, 50);
  EXPECT_TRUE(g->Session.HighScores[8].Name.empty());
}

TEST_F(Ending, TheNameIsTypedAndStored) {
  Table(0);
  ASSERT_TRUE(InsertHighScore(*g, 450));  // between n4 (400) and n3 (500)
  ShowEnterName(*g);
  ASSERT_EQ(g->Ui.GameState, TGameState::EnterName);
  ASSERT_TRUE(g->Session.HighScores[4].Name.empty());
  TSceneNode& row = g->Form.Texts->Child(g->Ui.NameRowText);
  TSceneNode& caret = g->Form.Texts->Child(g->Form.Texts->ChildCount() - 1);
  EXPECT_EQ(row.Position.y, 160 + 30 * 4);
  EXPECT_EQ(caret.Position.y, 160 + 30 * 4);
  // Enter and "ок" do nothing while the name is empty.
  FormKeyPress(*g, '\r');
  Click(400, 470);
  EXPECT_EQ(g->Ui.GameState, TGameState::EnterName);
  // The full stop and the hyphen are ignored, Cyrillic letters taken, the tenth refused.
  const std::string typed = ToCp1251("Ёж.-ик") + "$\t123456";
  for (char ch : typed) FormKeyPress(*g, static_cast<unsigned char>(ch));
  const std::string name = ToCp1251("жик") + "$\t1234";
  EXPECT_EQ(g->Ui.TypedName, name);
  EXPECT_EQ(row.Hud.Text, name);
  EXPECT_EQ(caret.Position.x, 240 + 18 * 9);
  FormKeyPress(*g, '\b');
  EXPECT_EQ(g->Ui.TypedName, name.substr(0, 8));
  EXPECT_EQ(caret.Position.x, 240 + 18 * 8);
  // The caret blinks on "StoneEffect".
  bool hidden = false;
  for (int i = 0; i < 20; ++i) {
    Frame();
    hidden = hidden || caret.Hud.Text.empty();
  }
  EXPECT_TRUE(hidden);
  FormKeyPress(*g, '\r');
  ASSERT_EQ(g->Ui.GameState, TGameState::HighScores);
  EXPECT_EQ(g->Session.HighScores[4].Name, name.substr(0, 8));
  EXPECT_EQ(g->Session.HighScores[4].Score, 450);
  EXPECT_TRUE(g->Ui.TypedName.empty());
  // The stored table goes to save.dat.
  SaveGameData(*g);
  for (THighScore& e : g->Session.HighScores) e = {};
  LoadGameData(*g);
  EXPECT_EQ(g->Session.HighScores[4].Name, name.substr(0, 8));
  // Escape leaves the table for the main menu.
  Key(vk::Escape);
  Frame(3.0);
  EXPECT_EQ(g->Ui.GameState, TGameState::MainMenu);
}

// A pad types no name: its B (Escape) keeps the score under the game's word for a player.
TEST_F(Ending, EscapeKeepsTheScoreUnderADefaultName) {
  Table(0);
  ASSERT_TRUE(InsertHighScore(*g, 450));
  ShowEnterName(*g);
  Key(vk::Escape);
  ASSERT_EQ(g->Ui.GameState, TGameState::HighScores);
  EXPECT_EQ(g->Session.HighScores[4].Name, ToCp1251("игрок"));
  EXPECT_EQ(g->Session.HighScores[4].Score, 450);
}

TEST(HighScoreTable, InsertReplacesTheLowestEntryItBeats) {
  struct TCase {
    int Score;
    bool Entered;
    int At;  // the row the new entry sorts to
  };
  // Scores 900 down to 100.
  const TCase cases[] = {{101, true, 8}, {100, false, -1}, {99, false, -1}, {550, true, 4}, {5000, true, 0}, {900, true, 1}};
  for (const TCase& c : cases) {
    TTestGame t;
    for (int i = 0; i < 9; ++i) t->Session.HighScores[static_cast<size_t>(i)] = {"n", 900 - 100 * i};
    EXPECT_EQ(InsertHighScore(*t, c.Score), c.Entered) << c.Score;
    const auto& table = t->Session.HighScores;
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(), [](auto& a, auto& b) { return a.Score > b.Score; }));
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(table[static_cast<size_t>(i)].Name.empty(), i == c.At) << c.Score << " row " << i;
    }
    EXPECT_EQ(table[0].Score, std::max(900, c.Score));
  }
}

TEST_F(Ending, F1ShowsTheHelpPagesAndGoesBackToPlay) {
  FormKeyDown(*g, vk::F1);
  ASSERT_EQ(g->Ui.GameState, TGameState::Help);
  TSceneNode& page = g->Form.WindowLayer2->Child(0);
  EXPECT_EQ(page.Material, "help_1of7");
  Sync();
  // Each press turns a page, the first too, up to the last; the focus stays on "ok".
  Key(vk::Right);
  EXPECT_EQ(g->Ui.HelpPage, 2);
  for (int i = 0; i < 7; ++i) Key(vk::Right);
  EXPECT_EQ(g->Ui.HelpPage, 8);
  EXPECT_EQ(page.Material, "help_8of8");  // the theatre's page, after the seven the packs' hints show
  Key(vk::Left);
  EXPECT_EQ(g->Ui.HelpPage, 7);
  EXPECT_EQ(g->Ui.SelectedButton, 1);
  Key(vk::Enter);
  EXPECT_EQ(g->Ui.GameState, TGameState::Game);
  EXPECT_TRUE(g->Form.HudGroup->Visible);
}

// The built game: from the intro through the menu into the first tutorial level.
TEST(ShippedMenus, TheGameStartsFromItsMenu) {
  test::TShippedGame shipped({"data.hdp", "tutorial.lp"});
  TTestGame& t = shipped.Test;
  TGame& g = shipped.Game();
  auto frames = [&](int n) { shipped.Frames(n); };
  // The window reports the pointer wherever the game puts it.
  auto sync = [&] {
    FormMouseMove(g, t.Input.Pointer.x, t.Input.Pointer.y);
    frames(1);
  };
  auto key = [&](int k) {
    FormKeyDown(g, k);
    sync();
  };
  // No pointer and no corner ornaments over the loading screen and the logos, even when
  // the mouse moves; the menu has both.
  frames(50 * 2);
  ASSERT_EQ(g.Ui.GameState, TGameState::Intro);
  FormMouseMove(g, 10, 10);
  frames(1);
  EXPECT_FALSE(g.Form.Pointer->Visible || g.Form.CornerTopLeft->Visible);
  frames(50 * 10);
  ASSERT_EQ(g.Ui.GameState, TGameState::MainMenu);
  EXPECT_TRUE(g.Form.Pointer->Visible && g.Form.CornerBottomRight->Visible);
  sync();
  key(vk::Enter);
  ASSERT_EQ(g.Ui.GameState, TGameState::Select);
  EXPECT_EQ(g.Form.Texts->Child(1).Hud.Text, MultiLineText(g.Session.LevelPacks[0].Title));
  EXPECT_TRUE(g.Form.WindowLayer3->Child(1).Visible);  // the pack has a picture of each level
  EXPECT_EQ(g.Form.Texts->Child(0).Hud.Text, ToCp1251("уровень 1 из 14\rПервые шаги"));
  // A level not reached yet says so, and stays on the selection.
  key(vk::Right);  // to the arrow, then through it
  key(vk::Right);
  key(vk::Up);
  key(vk::Enter);
  EXPECT_EQ(g.Ui.GameState, TGameState::Select);
  EXPECT_EQ(g.Form.Texts->Child(2).Hud.Text, ToCp1251("сначала пройдите уровень 1"));
  key(vk::Left);
  key(vk::Left);
  EXPECT_EQ(g.Form.Texts->Child(2).Hud.Text, ToCp1251("пар 9"));  // the solver's, from the pack
  key(vk::Up);
  key(vk::Enter);
  EXPECT_EQ(g.Ui.GameState, TGameState::Game);
  EXPECT_EQ(g.Session.CurrentLevel, 1);
  EXPECT_GT(g.World.ChestsLeft, 0);
  EXPECT_EQ(t.Audio.Music.size(), 2u);  // the menu's tune, then the level's
  frames(1);
  EXPECT_EQ(g.Form.MovesText->Hud.Text, ToCp1251("ходы 0") + " \xBC " + ToCp1251("пар 9"));  // the pack's par

  // The pause menu's third button offers the pack's solution, played from the start.
  const TCellTriple start{g.World.HeroX, g.World.HeroY, g.World.HeroZ};
  t.Input.Down.insert(vk::Right);
  frames(25);
  t.Input.Down.clear();
  frames(50);
  ASSERT_NE(g.World.HeroX, start.X);
  key(vk::Escape);
  frames(50);
  sync();
  ASSERT_EQ(g.Ui.GameState, TGameState::GameMenu);
  const TCellTriple walked{g.World.HeroX, g.World.HeroY, g.World.HeroZ};
  key(vk::Down);
  key(vk::Down);
  key(vk::Enter);
  ASSERT_EQ(g.Ui.GameState, TGameState::Solution);
  sync();
  EXPECT_EQ(g.Ui.SelectedButton, 1);  // the pointer came onto "да"
  key(vk::Enter);
  ASSERT_EQ(g.Ui.GameState, TGameState::ViewReplay);
  EXPECT_FALSE(g.World.ReplaySteps.empty());
  ASSERT_NE(g.Form.Texts->FindChild("HTTheatreTitle"), nullptr);
  EXPECT_EQ(g.Form.Texts->FindChild("HTTheatreTitle")->Hud.Text, ToCp1251("прохождение"));
  EXPECT_FALSE(g.Form.WhiteScreen->Visible);  // the level shows, not the question's veil
  EXPECT_EQ((TCellTriple{g.World.HeroX, g.World.HeroY, g.World.HeroZ}), start);
  frames(100);
  EXPECT_NE(g.World.HeroX, start.X);  // the solution walks
  // A click off the controls does nothing; Escape goes back to the pause menu over the
  // game as it was, and play goes on from there.
  FormMouseUp(g, MouseLeft);
  frames(5);
  EXPECT_EQ(g.Ui.GameState, TGameState::ViewReplay);
  key(vk::Escape);
  ASSERT_EQ(g.Ui.GameState, TGameState::GameMenu);
  EXPECT_EQ((TCellTriple{g.World.HeroX, g.World.HeroY, g.World.HeroZ}), walked);
  key(vk::Escape);
  frames(50);
  EXPECT_EQ(g.Ui.GameState, TGameState::Game);
  EXPECT_EQ((TCellTriple{g.World.HeroX, g.World.HeroY, g.World.HeroZ}), walked);

  // Watched to its end the solution finishes the level, for no points; "следующий" loads
  // level 2.
  const int score = g.Session.Score;
  key(vk::Escape);
  frames(50);
  sync();
  key(vk::Down);
  key(vk::Down);
  key(vk::Enter);
  key(vk::Enter);
  ASSERT_EQ(g.Ui.GameState, TGameState::ViewReplay);
  for (int i = 0; i < 50 * 120 && g.Ui.GameState != TGameState::Complete; ++i) frames(1);
  ASSERT_EQ(g.Ui.GameState, TGameState::Complete);
  frames(50 * 3);
  ASSERT_TRUE(g.Form.Buttons->Child(0).Visible);
  EXPECT_EQ(g.Session.Score, score);
  key(vk::Enter);
  frames(50);
  EXPECT_EQ(g.Ui.GameState, TGameState::Game);
  EXPECT_EQ(g.Session.Score, score);
  EXPECT_EQ(g.Session.CurrentLevel, 2);
  EXPECT_GE(g.Session.LevelPacks[0].CompletedLevels, 2);
  EXPECT_GT(g.World.ChestsLeft, 0);
  for (const auto& box : t.Boxes.Shown) ADD_FAILURE() << box.Caption << ": " << box.Text;
  for (const auto& line : t.LogLines()) EXPECT_EQ(line.find("(Error)"), std::string::npos) << line;
}

}  // namespace
}  // namespace ug
