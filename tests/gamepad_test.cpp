// Gamepads: the controls as keys, the pad's line in the options, and the built game played
// with SDL's virtual game controllers through the real window (offscreen, no X): the menus,
// a tutorial level to its exit, and pads plugged in and out during play.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/FrameDriver.h"
#include "app/Application.h"
#include "platform/Cp1251.h"
#include "platform/Gamepad.h"
#include "platform/sdl/SdlWindow.h"
#include "support/Scenario.h"
#include "support/TestContent.h"
#include "support/TestGame.h"
#include "support/VirtualPad.h"
#include "ui/Dialogs.h"
#include "ui/InputHandlers.h"
#include "ui/Options.h"
#include "world/Game.h"

namespace ug {
namespace {

using test::TTestGame;
using test::TVirtualPad;

TEST(PadKeys, TheStickLeansPastAPressPointAndComesBackUnderALowerOne) {
  struct TCase {
    int Before, Value, Lean;
  };
  const TCase cases[] = {
      {0, 15999, 0},  {0, 16000, 1},    {0, -16000, -1}, {0, -32768, -1}, {1, 9001, 1},
      {1, 9000, 0},   {-1, -9001, -1},  {-1, 0, 0},      {-1, 16000, 1},  {1, -20000, -1},
  };
  for (const TCase& c : cases) EXPECT_EQ(StickLean(c.Before, c.Value), c.Lean) << c.Before << " " << c.Value;
}

TEST(PadKeys, ControlsPressAndHoldTheKeysTheyStandFor) {
  TPadKeys k;
  // A is Enter to the menus and holds Space, the strike, for play.
  EXPECT_EQ(k.Set(1, pad::A, true), vk::Enter);
  EXPECT_TRUE(k.Holds(vk::Space));
  EXPECT_FALSE(k.Holds(vk::Enter));
  EXPECT_EQ(k.Set(1, pad::A, true), 0);  // still down: no second press
  // B and Start are both Escape: one press while either is down.
  EXPECT_EQ(k.Set(1, pad::B, true), vk::Escape);
  EXPECT_EQ(k.Set(1, pad::Start, true), 0);
  k.Set(1, pad::B, false);
  k.Set(1, pad::Start, false);
  EXPECT_EQ(k.Set(1, pad::Start, true), vk::Escape);
  // The d-pad and the stick leaning the same way are one arrow, up once both are.
  EXPECT_EQ(k.Set(1, pad::DpadLeft, true), vk::Left);
  EXPECT_EQ(k.SetAxis(1, false, -30000), 0);
  k.Set(1, pad::DpadLeft, false);
  EXPECT_TRUE(k.Holds(vk::Left));
  EXPECT_EQ(k.SetAxis(1, false, 0), 0);
  EXPECT_FALSE(k.Holds(vk::Left));
  // A stick wavering about the press point presses once; a swing across presses the other way.
  std::vector<int> pressed;
  for (int v : {17000, 12000, 16500, 9500, 20000, 8000, 16000, -17000}) {
    if (const int key = k.SetAxis(2, false, v)) pressed.push_back(key);
  }
  EXPECT_EQ(pressed, (std::vector<int>{vk::Right, vk::Right, vk::Left}));
  EXPECT_TRUE(k.Holds(vk::Left));
  EXPECT_FALSE(k.Holds(vk::Right));
  EXPECT_EQ(k.SetAxis(2, true, -20000), vk::Up);  // the vertical axis grows downwards
  EXPECT_EQ(k.SetAxis(2, true, 20000), vk::Down);
}

TEST(PadKeys, APadThatGoesLetsGoOfWhatItHeld) {
  TPadKeys k;
  k.Set(1, pad::DpadRight, true);
  k.Set(2, pad::DpadRight, true);
  k.Set(2, pad::A, true);
  k.Drop(2);
  EXPECT_TRUE(k.Holds(vk::Right));  // the other pad still holds it
  EXPECT_FALSE(k.Holds(vk::Space));
  k.Drop(1);
  EXPECT_FALSE(k.Holds(vk::Right));
  EXPECT_EQ(k.Set(1, pad::DpadRight, true), vk::Right);  // back again, it presses anew
  k.DropAll();
  EXPECT_FALSE(k.Holds(vk::Right));
}

TEST(PadOptions, TheOptionsNameThePadPluggedIn) {
  struct TCase {
    TLanguage Language;
    const char* Pad;
    const char* Line;  // UTF-8
  };
  const TCase cases[] = {
      {TLanguage::Russian, "Xbox 360 Controller", "геймпад: Xbox 360 Controller"},
      {TLanguage::English, "Xbox 360 Controller", "gamepad: Xbox 360 Controller"},
      // What the bitmap font lacks goes, "$" (its volume bar) too; a long name is cut.
      {TLanguage::English, "  Pad_[$1]  \xe2\x84\xa2 x", "gamepad: Pad1 x"},
      {TLanguage::English, "PowerA Enhanced Wired Controller for Xbox", "gamepad: PowerA Enhanced Wi..."},
      {TLanguage::English, "", ""},
      {TLanguage::English, "\xe2\x84\xa2", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Pad);
    TTestGame g;
    test::LoadTestContent(*g);
    InstallFrameDriver(*g);
    g->Settings.Language = c.Language;
    g.Input.Pad = c.Pad;
    ShowOptions(*g);
    const TSceneNode* line = g->Form.Texts->FindChild("HTPad");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Hud.Text, ToCp1251(c.Line));
    // Inside the window, clear of its edges (24 pixels each side of 512).
    EXPECT_LE(static_cast<float>(line->Hud.Text.size()) * 36.0f * line->Hud.ScaleX, 512.0f - 48.0f);
  }
  // Plugged in and out while the screen is open.
  TTestGame g;
  test::LoadTestContent(*g);
  InstallFrameDriver(*g);
  g->Settings.Language = TLanguage::English;
  g->Cadencer.SetEnabled(true);
  ShowOptions(*g);
  const TSceneNode& line = *g->Form.Texts->FindChild("HTPad");
  const auto frame = [&] {
    g.Clock.Advance(0.02);
    g->Cadencer.Tick(g.Clock.Seconds(), g->Scene);
  };
  frame();
  EXPECT_EQ(line.Hud.Text, "");
  g.Input.Pad = "Test Pad";
  frame();
  EXPECT_EQ(line.Hud.Text, "gamepad: Test Pad");
  g.Input.Pad.clear();
  frame();
  EXPECT_EQ(line.Hud.Text, "");
}

TEST(PadInPlay, TheStrikeOfAClicksNoButtonAKeyLeftSelected) {
  for (const bool pad : {false, true}) {
    SCOPED_TRACE(pad ? "pad" : "keyboard");
    test::TScenario s(R"(
layer 1:
  ........
  @..C..E.
  ########
)");
    s.Game->Session.Lives = 3;
    ShowGameHud(*s.Game);
    s.Run(0.1);
    // The pointer on "снова"; a key in play hides it, and the selection stays.
    s.Game.Input.Pointer = {728, 584};
    FormMouseMove(*s.Game, 728, 584);
    s.Run(0.02);
    ASSERT_EQ(s.Game->Ui.SelectedButton, 2);
    FormKeyDown(*s.Game, vk::Right);
    // The window marks A down before it sends its Enter.
    if (pad) s.Game.Input.PadDown = {vk::Space};
    FormKeyDown(*s.Game, vk::Enter);
    s.Run(1.0);
    EXPECT_EQ(s.Game->Ui.GameState, pad ? TGameState::Game : TGameState::Restart);
  }
}

// The built game with the tutorial pack in the real window on SDL's offscreen driver, its
// frames run as the program's loop runs them, on a manual clock.
class PadGame : public ::testing::Test {
 protected:
  void SetUp() override {
    // Mesa's driver stays loaded from the first window on, as in the renderer's tests.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    static const bool held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    (void)held;
    // An offscreen window never has the focus, and SDL keeps pads from windows without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    Window = std::make_unique<SdlWindow>("test", 800, 600, false);
    if (!Window->Ready()) GTEST_SKIP() << "no offscreen GL context: " << SDL_GetError();
    for (const char* file : {"data.hdp", "tutorial.lp"}) {
      std::filesystem::copy_file(std::filesystem::path(UG_GAME_DIR) / file, t.Folder / file);
    }
    Platform = std::make_unique<TPlatform>(
        TPlatform{t.Clock, t.Boxes, t.Screen, *Window, t.Audio, [](int code) { throw TProcessExit{code}; }});
    App = std::make_unique<TApplication>(*Platform, t.Folder.string());
  }
  void TearDown() override {
    Pad.reset();
    App.reset();
    Window.reset();
  }

  TGame& g() { return App->Game(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Window->Pump();
      for (const TWindowEvent& e : Window->TakeEvents()) {
        if (e.Kind == TWindowEvent::KeyDown) FormKeyDown(g(), e.Value);
        if (e.Kind == TWindowEvent::Character) FormKeyPress(g(), static_cast<unsigned char>(e.Value));
      }
      // The window reports the pointer wherever the game puts it.
      const glm::ivec2 p = Window->PointerInView();
      if (p.x != g().Ui.MouseX || p.y != g().Ui.MouseY) FormMouseMove(g(), p.x, p.y);
      t.Clock.Advance(0.02);
      g().Cadencer.Tick(t.Clock.Seconds(), g().Scene);
    }
  }
  // Runs until the state comes, for at most the seconds.
  bool FramesUntil(TGameState state, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50) && g().Ui.GameState != state; ++i) Frames(1);
    return g().Ui.GameState == state;
  }
  void Plug(const char* name) {
    Pad = std::make_unique<TVirtualPad>(name);
    ASSERT_TRUE(Pad->Plugged()) << SDL_GetError();
    Frames(1);
  }
  void Tap(SDL_GameControllerButton button) {
    Pad->Button(button, true);
    Frames(1);
    Pad->Button(button, false);
    Frames(1);
  }
  void ExpectNoFaults() {
    for (const auto& box : t.Boxes.Shown) ADD_FAILURE() << box.Caption << ": " << box.Text;
    for (const auto& line : t.LogLines()) EXPECT_EQ(line.find("(Error)"), std::string::npos) << line;
  }

  TTestGame t;
  std::unique_ptr<SdlWindow> Window;
  std::unique_ptr<TPlatform> Platform;
  std::unique_ptr<TApplication> App;
  std::unique_ptr<TVirtualPad> Pad;
};

TEST_F(PadGame, TheMenusAndATutorialLevelArePlayedWithThePad) {
  Plug("Test Pad");
  EXPECT_EQ(Window->PadName(), "Test Pad");
  ASSERT_TRUE(FramesUntil(TGameState::MainMenu, 15));
  // The menu opens on its first button; the d-pad and the stick go round from there; A chooses.
  EXPECT_EQ(g().Ui.SelectedButton, 1);
  Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(g().Ui.SelectedButton, 2);
  Pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
  Frames(1);
  Pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  Frames(1);
  EXPECT_EQ(g().Ui.SelectedButton, 3);
  Tap(SDL_CONTROLLER_BUTTON_A);
  Frames(50);
  ASSERT_EQ(g().Ui.GameState, TGameState::Options);
  const TSceneNode* padLine = g().Form.Texts->FindChild("HTPad");
  ASSERT_NE(padLine, nullptr);
  EXPECT_EQ(padLine->Hud.Text, ToCp1251("геймпад: Test Pad"));
  // The options open on the music's row: the d-pad's left and right change its volume.
  const int music = g().Settings.MusicVolume;
  Tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(g().Settings.MusicVolume, music - 1);
  Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(g().Settings.MusicVolume, music);
  // B is Escape: back to the menu.
  Tap(SDL_CONTROLLER_BUTTON_B);
  Frames(50);
  ASSERT_EQ(g().Ui.GameState, TGameState::MainMenu);
  Tap(SDL_CONTROLLER_BUTTON_A);
  Frames(50);
  ASSERT_EQ(g().Ui.GameState, TGameState::Select);
  // Chosen by a key, the screen comes with its first button, "начать", under the pointer.
  EXPECT_EQ(g().Ui.SelectedButton, 1);
  Tap(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(FramesUntil(TGameState::Game, 5));
  ASSERT_EQ(g().Session.CurrentLevel, 1);

  // The first level: right along the floor over the chest to the exit, then up into it.
  TWorld& w = g().World;
  Pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  for (int i = 0; i < 50 * 15 && w.HeroX != 8; ++i) Frames(1);
  Pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  ASSERT_EQ(w.HeroX, 8);
  EXPECT_EQ(w.ChestsLeft, 0);
  for (int i = 0; i < 50 * 5 && w.HeroAction != maWait; ++i) Frames(1);
  Pad->Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  Frames(10);
  Pad->Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  ASSERT_TRUE(FramesUntil(TGameState::Complete, 10));
  Frames(50 * 3);
  Tap(SDL_CONTROLLER_BUTTON_A);  // any key goes on to the next level
  Frames(50);
  ASSERT_EQ(g().Ui.GameState, TGameState::Game);
  EXPECT_EQ(g().Session.CurrentLevel, 2);

  // Start is the pause menu, B goes back to play.
  Tap(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(FramesUntil(TGameState::GameMenu, 3));
  Frames(25);
  Tap(SDL_CONTROLLER_BUTTON_B);
  ASSERT_TRUE(FramesUntil(TGameState::Game, 3));
  ExpectNoFaults();
}

TEST_F(PadGame, APadPluggedInOrOutDuringPlayIsTakenOrLetGo) {
  g().Session.StartLevelFile = "tutorial.lp";
  g().Session.StartLevelNumber = 1;
  ASSERT_TRUE(FramesUntil(TGameState::Game, 20));
  Frames(50);
  EXPECT_EQ(Window->PadName(), "");
  TWorld& w = g().World;
  const int start = w.HeroX;

  Plug("First Pad");
  EXPECT_EQ(Window->PadName(), "First Pad");
  Pad->Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  Frames(40);
  EXPECT_TRUE(Window->IsPadDown(vk::Right));
  EXPECT_GT(w.HeroX, start);
  // Pulled out with the arrow held: the hero stops where the step he is on ends.
  Pad.reset();
  Frames(1);
  EXPECT_FALSE(Window->IsPadDown(vk::Right));
  EXPECT_EQ(Window->PadName(), "");
  Frames(100);
  const int stopped = w.HeroX;
  EXPECT_EQ(w.HeroAction, maWait);
  Frames(100);
  EXPECT_EQ(w.HeroX, stopped);

  // Another plugged in is taken at once.
  Plug("Second Pad");
  EXPECT_EQ(Window->PadName(), "Second Pad");
  Pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
  Frames(40);
  EXPECT_TRUE(Window->IsPadDown(vk::Right));
  EXPECT_GT(w.HeroX, stopped);
  ExpectNoFaults();
}

}  // namespace
}  // namespace ug
