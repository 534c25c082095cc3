// The frame driver: key polling, the 10 ms play checks, idling, the overlay, replay frames
// and the intro, driven through the cadencer on a manual clock.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/FrameDriver.h"
#include "platform/Actor.h"
#include "rules/HeroActions.h"
#include "rules/HeroAnimation.h"
#include "rules/HeroMove.h"
#include "support/TestGame.h"
#include "ui/Play.h"

namespace ug {
namespace {

// What the driver asked the hero's rules to do.
struct TCallRecord {
  std::vector<THeroInput> Moves;
  int Steers = 0;
};
TCallRecord* Record = nullptr;

class FrameDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Record = &Calls;
    g->Calls.HeroMove = [](TGame&, THeroInput input) {
      Record->Moves.push_back(input);
      return false;
    };
    g->Calls.MouseSteer = [](TGame&) { ++Record->Steers; };
    InstallFrameDriver(*g);
    TWorld& w = g->World;
    w.MapMaxX = w.MapMaxY = 9;
    w.HeroX = 3;
    w.HeroY = 1;
    w.HeroZ = 1;
    w.LevelMap(3, 0, 1).Occupied = true;  // ground under the hero
    w.HeroAction = maWait;
    SetGameState(*g, TGameState::Game);
    SetHeroAnimation(*g, haStand);
    g->Cadencer.SetEnabled(true);
    Tick(0.0);  // the first tick runs "LoadResources" and starts the clock
  }
  void TearDown() override { Record = nullptr; }

  void Tick(double dt) {
    g.Clock.Advance(dt);
    g->Cadencer.Tick(g.Clock.Seconds(), g->Scene);
  }
  void Frames(int n, double fps) {
    for (int i = 0; i < n; ++i) Tick(1.0 / fps);
  }
  // The stand pose as the hero would take it where he stands now.
  void SetHeroAnimationForTest() { SetHeroAnimation(*g, haStand); }
  int Count(THeroInput input) const {
    int n = 0;
    for (THeroInput m : Calls.Moves) n += m == input;
    return n;
  }

  test::TTestGame g;
  TCallRecord Calls;
};

TEST_F(FrameDriverTest, OnlyTheFirstBoundKeyActs) {
  const TSettings& s = g->Settings;
  using enum THeroInput;
  const std::vector<std::pair<std::vector<int>, THeroInput>> cases = {
      {{s.KeyLeft, s.KeyRight}, Left}, {{s.KeyRight, s.KeyUp}, Right}, {{s.KeyBlow, s.KeyUp}, Up},
      {{s.KeyBlow, s.KeyDown}, Down},  {{s.KeyBlow}, Strike},
  };
  for (const auto& [keys, input] : cases) {
    Calls.Moves.clear();
    g.Input.Down = std::set<int>(keys.begin(), keys.end());
    Tick(0.001);  // too soon for the play checks: only the keys
    EXPECT_EQ(Calls.Moves, std::vector<THeroInput>{input});
  }
  g.Input.Down.clear();
  Calls.Moves.clear();
  Tick(0.001);
  EXPECT_TRUE(Calls.Moves.empty());
}

TEST_F(FrameDriverTest, APadMovesTheHeroWhateverTheBindings) {
  g->Settings.KeyLeft = 'A';
  g->Settings.KeyBlow = 'S';
  struct TCase {
    std::set<int> Keys, Pad;
    std::vector<THeroInput> Moves;
  };
  using enum THeroInput;
  const std::vector<TCase> cases = {
      {{vk::Left, vk::Space}, {}, {}},  // the keyboard's arrow and Space are bound no more
      {{}, {vk::Left}, {Left}},        {{}, {vk::Space}, {Strike}}, {{vk::Up}, {vk::Down}, {Up}},
      {{'S'}, {vk::Right}, {Right}},  // the order of the moves holds across keyboard and pad
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    Calls.Moves.clear();
    g.Input.Down = cases[i].Keys;
    g.Input.PadDown = cases[i].Pad;
    Tick(0.001);
    EXPECT_EQ(Calls.Moves, cases[i].Moves) << "case " << i;
  }
}

TEST_F(FrameDriverTest, AHeldMouseButtonStopsKeyPolling) {
  g.Input.Down = {g->Settings.KeyLeft};
  g->Ui.MouseButtons[2] = true;
  Tick(0.001);
  EXPECT_EQ(Calls.Steers, 1);
  EXPECT_TRUE(Calls.Moves.empty());
}

TEST_F(FrameDriverTest, MouseSteeringPicksOneMove) {
  TWorld& w = g->World;  // the hero stands at (3, 1)
  struct TCase {
    bool Left, Right;
    int TileX, TileY;
    bool Column;      // the hero hovers in a spring column that goes on up and down
    std::uint8_t Facing;
    std::vector<THeroInput> Moves;  // none or one
  };
  using enum THeroInput;
  const TCase cases[] = {
      {true, false, 5, 4, false, 0, {Right}},  {true, false, 5, 4, true, 0, {Up}},
      {true, false, 1, 4, false, 0, {Left}},   {true, false, 1, 4, true, 0, {Up}},
      {true, false, 5, 0, false, 0, {Right}},  {true, false, 5, 0, true, 0, {Down}},
      {true, false, 1, 0, true, 0, {Down}},    {true, false, 3, 5, false, 0, {Up}},
      {true, false, 3, 0, false, 0, {Down}},   {true, false, 3, 1, false, 0, {}},
      {false, true, 5, 1, false, 1, {Right}},  {false, true, 1, 1, false, 2, {Left}},
      {false, true, 5, 1, false, 2, {Strike}}, {false, true, 1, 1, false, 1, {Strike}},
      {true, true, 1, 1, false, 1, {Left}},  // the left button wins
  };
  for (const TCase& c : cases) {
    Calls.Moves.clear();
    g->Ui.MouseButtons = {false, c.Left, c.Right};
    g->Ui.TileX = c.TileX;
    g->Ui.TileY = c.TileY;
    w.HeroFacing = c.Facing;
    for (int y = 0; y <= 2; ++y) w.TriggerMap(3, y, 1).Kind = c.Column ? cell::SpringColumn : -1;
    MouseSteer(*g);
    EXPECT_EQ(Calls.Moves, c.Moves) << c.TileX << "," << c.TileY << " column " << c.Column;
  }
}

TEST_F(FrameDriverTest, PlayChecksRunAtMostEvery10ms) {
  g->World.LevelMap(3, 0, 1).Occupied = false;  // nothing under the hero: every check asks to fall
  Frames(60, 60.0);
  EXPECT_EQ(Count(THeroInput::Fall), 60);  // 16.7 ms frames: every frame
  Calls.Moves.clear();
  Frames(200, 200.0);
  // 5 ms frames: every second or third frame, about 100 checks a second.
  EXPECT_GE(Count(THeroInput::Fall), 66);
  EXPECT_LE(Count(THeroInput::Fall), 100);
  // Below the grid counts as ground: a hero on row 0 does not fall.
  Calls.Moves.clear();
  g->World.HeroY = 0;
  Frames(10, 60.0);
  EXPECT_EQ(Count(THeroInput::Fall), 0);
}

TEST_F(FrameDriverTest, IdleAfter15SecondsOnlyWhenWaitingAndNeverInASpringColumn) {
  const TFrameClock& pose = g->World.HeroPose;
  Frames(14 * 20, 20.0);
  EXPECT_EQ(pose.Animation, "BOTH_STAY1");
  Frames(2 * 20, 20.0);
  EXPECT_EQ(pose.Animation, "BOTH_STAY2");
  EXPECT_EQ(pose.FrameInterval, 80);
  // The idle animation's end brings the stand pose back.
  ASSERT_TRUE(g->World.HeroWaitsAtAnimationEnd);
  HeroAnimationEnded(*g);
  EXPECT_EQ(pose.Animation, "BOTH_STAY1");
  EXPECT_FALSE(g->World.HeroWaitsAtAnimationEnd);

  // Inside a spring column the period restarts but no idle plays.
  g->World.TriggerMap(3, 1, 1).Kind = cell::SpringColumn;
  SetHeroAnimationForTest();
  const double before = g->World.HeroRestSince;
  Frames(16 * 20, 20.0);
  EXPECT_EQ(pose.Animation, "BOTH_STAYAIR");
  EXPECT_GT(g->World.HeroRestSince, before);

  // Busy heroes do not idle either.
  g->World.TriggerMap(3, 1, 1).Kind = -1;
  g->World.HeroAction = maRunLeft;
  g->World.HeroPose.Animation = "BOTH_RUN";
  Frames(16 * 20, 20.0);
  EXPECT_EQ(pose.Animation, "BOTH_RUN");
}

TEST_F(FrameDriverTest, AWaitingHeroOutOfRestPoseIsRecordedAndStood) {
  g->World.HeroPose.Animation = "BOTH_FALL";
  Tick(0.02);
  EXPECT_EQ(g->Form.Hero->Actor.Animation, "BOTH_STAY1");
  ASSERT_EQ(g->World.ReplaySteps.size(), 1u);
  EXPECT_EQ(g->World.ReplaySteps[0].Letter, "w");
  EXPECT_EQ(g->World.ReplaySteps[0].Name, "AUgrak");
  EXPECT_EQ(g->World.ReplaySteps[0].Kind, 0);
}

TEST_F(FrameDriverTest, OverlayTextAtMostEveryTenthOfASecond) {
  TSceneNode& overlay = *g->Form.DebugText;
  Tick(0.2);
  EXPECT_EQ(overlay.Hud.Text, "");  // hidden: not written
  overlay.Visible = true;
  g->World.Inventory.Name = "Key01";
  Tick(0.2);
  const std::string text = overlay.Hud.Text;
  const std::string rule(38, '-');
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "FPS: " + text.substr(5, text.find("\r\n") - 5));
  for (const std::string& line :
       {"\r\nCur Screen: gsGame\r\n" + rule + "\r\nReplay Index: 0 of 0\r\nReplay Repeat: 0 of 0\r\n" +
            rule + "\r\nMan Action: maWait\r\n",
        std::string("\r\nMan Pos: 3, 1\r\nInventory: Key01\r\nTile Pos: 0, 0\r\n"),
        "\r\nDCStones: 0\r\nDCEffects: 0\r\nDCBonuses: 0\r\nDCParticles: 0\r\nDCSprites: 0\r\n"
        "DCPoints: 0\r\nDCClouds: 0\r\nBoxesList: 0\r\nDCLetters: 0\r\n" +
            rule + "\r\ncBut: -1, ID: 0"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  }
  EXPECT_NE(text.find("Time: "), std::string::npos);
  // Within 0.1 s of the last refresh the text stays as it was.
  g->World.Inventory.Name = "Key02";
  Tick(0.05);
  EXPECT_EQ(overlay.Hud.Text, text);
  Tick(0.06);
  EXPECT_NE(overlay.Hud.Text.find("Inventory: Key02"), std::string::npos);
}

TEST_F(FrameDriverTest, ConsoleTextShowsHistoryAndLine) {
  g->Form.ConsoleText->Visible = true;
  g->Ui.ConsoleHistory = {"a", "b", "c", "d", "e"};
  g->Ui.ConsoleLine = "set lifes 3";
  SetGameState(*g, TGameState::Console);
  Tick(0.01);
  const std::string rule(70, '-');
  EXPECT_EQ(g->Form.ConsoleText->Hud.Text, rule + "\r\na\r\nb\r\nc\r\nd\r\ne\r\n" + rule + "\r\n> set lifes 3");
}

TEST_F(FrameDriverTest, MonsterContactKillsUnlessAlreadyDead) {
  TCreature monster;
  monster.Name = "AMonster";
  monster.Kind = cell::WalkingMonster;
  monster.Position = g->World.HeroPosition + glm::vec3(0.6f, 0.0f, 0.0f);
  monster.Shown = false;  // dead creatures are hidden and harmless
  g->World.Creatures.push_back(monster);
  TCreature& m = g->World.Creatures.back();
  Tick(0.02);
  EXPECT_EQ(g->World.HeroAction, maWait);
  m.Shown = true;
  Tick(0.02);
  EXPECT_EQ(g->World.HeroAction, maDead);
  EXPECT_EQ(g->Form.Hero->Actor.Animation, "BOTH_DEAD");
  // The death handler has run its first frame: the hero is out of play.
  const float died = g->World.DeathTime;
  EXPECT_GT(died, 0.0f);
  EXPECT_EQ((TCellTriple{g->World.HeroX, g->World.HeroY, g->World.HeroZ}), (TCellTriple{0, 0, 1}));
  EXPECT_EQ(g->Form.Hero->Material, "Ugrakd");
  m.Position = g->World.HeroPosition;
  Tick(0.02);
  EXPECT_FALSE(g->World.HeroDoomed);  // already dead: no second death
  EXPECT_EQ(g->World.DeathTime, died);
}

TEST_F(FrameDriverTest, EmptyReplaySwitchesBackToPlayOnItsFirstFrame) {
  SetGameState(*g, TGameState::ViewReplay);
  Tick(0.02);
  EXPECT_EQ(g->Ui.GameState, TGameState::Game);
}

TEST_F(FrameDriverTest, TheLastReplayPassEndsTheFrameBeforeTheCursorMoves) {
  TWorld& w = g->World;
  w.ReplaySteps.push_back({"AMissing", 21, "l", 0.0});
  SetGameState(*g, TGameState::ViewReplay);
  g->Ui.MouseX = 100;
  g->Ui.MouseY = 100;
  Tick(0.02);  // plays the only step: the creature is missing, the step is skipped
  EXPECT_EQ(w.ReplayIndex, 1);
  EXPECT_EQ(g->Form.Pointer->Position, glm::vec3(114.0f, 116.0f, 0.0f));
  g->Ui.MouseX = 300;
  Tick(0.02);  // the pass is over
  EXPECT_EQ(g->Ui.CinemaNextState, TGameState::Game);
  EXPECT_EQ(g->Form.Pointer->Position, glm::vec3(114.0f, 116.0f, 0.0f));
}

TEST_F(FrameDriverTest, PickingFindsTheTileUnderThePointer) {
  g->Form.CameraTarget->Position = {3.5f, 1.0f, 1.5f};
  g.Input.Pointer = {400, 300};
  Tick(0.02);
  EXPECT_EQ(g->Ui.TileX, 3);  // straight ahead of the camera, a little above the hero
  EXPECT_GE(g->Ui.TileY, 1);
  const int above = g->Ui.TileY;
  g.Input.Pointer = {400, 100};
  Tick(0.02);
  EXPECT_GT(g->Ui.TileY, above);
  g.Input.Pointer = {900, 100};  // outside the view: the tile stays
  Tick(0.02);
  EXPECT_EQ(g->Ui.TileX, 3);
}

TEST_F(FrameDriverTest, IntroHandsOverToTheMenuAfterTheLogo) {
  SetGameState(*g, TGameState::Intro);
  TSceneNode& logo = g->Form.InterfaceGroup->AddChild(TNodeKind::HudSprite, "HSLoadingLogo");
  logo.TagFloat = g->Cadencer.CurrentTime;
  Tick(2.9);
  EXPECT_EQ(logo.Tag, 0);
  Tick(0.2);
  EXPECT_EQ(logo.Tag, 1);  // the fade-in starts
  logo.Tag = 2;            // the fade-in has shown the logo
  logo.TagFloat = g->Cadencer.CurrentTime;
  Tick(3.1);
  EXPECT_TRUE(g->Form.FillLight->Light.Shining);
  EXPECT_FLOAT_EQ(g->Form.MainLight->Light.Diffuse.b, 100.0f / 255.0f);
  // The menu opens with the pointer on its first button, as after a key.
  EXPECT_EQ(g->Ui.GameState, TGameState::MainMenu);
  EXPECT_FALSE(g->Ui.KeyboardActivated);
  EXPECT_EQ(g.Input.Pointer, glm::ivec2(525, 286));
}

}  // namespace
}  // namespace ug
