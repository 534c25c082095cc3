// Hunger, points and the level-complete bonus.
#include <gtest/gtest.h>

#include <string>

#include "platform/Cp1251.h"
#include "rules/SceneRestart.h"
#include "rules/Score.h"
#include "ui/Hud.h"
#include "support/RulesWorld.h"

namespace ug {
namespace {

using test::TRulesWorld;

// GoogleTest builds a new fixture object for each TEST_F, so hunger and score left by one test
// never reach the next. Cases looped inside one test do share a world and must set again whatever
// they check.
class ScoreTest : public ::testing::Test, public TRulesWorld {
 protected:
  TSceneNode& Bar() { return *g->Form.HungerBar; }
};

TEST_F(ScoreTest, HungerColourChangesOnlyOutsideTheBands) {
  struct TCase {
    float Before;  // the tick takes one away
    int PriorColour, Colour;
  };
  // Before is the value ahead of the tick, so 122 is judged as 121 and turns green, while 121 is
  // judged as 120 and keeps whatever colour it had. In the same way 92 becomes 91 and turns
  // orange, 61 becomes 60 and keeps its colour, and 60 becomes 59 and turns red.
  const TCase cases[] = {
      {122, 2, 1}, {121, 2, 2}, {121, 1, 1}, {120, 1, 2},  // 120 is in no band
      {92, 3, 2},  {91, 3, 3},  {61, 2, 2},  {60, 2, 3},   // nor are 60 to 90
      {0, 3, 3},   {122, 1, 1},
  };
  // Indexed by colour number; the cases use 1 to 3, so entry 0 only fills the place.
  const char* const names[] = {"", "HungerGreen", "HungerOrange", "HungerRed"};
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Before << " " << c.PriorColour);
    W().Hunger = c.Before;
    // The world's band and the bar's tag must start equal, or a difference left from the case
    // before would count as a colour change and overwrite "Prior".
    W().HungerBand = Bar().Tag = c.PriorColour;
    Bar().Material = "Prior";
    HungerTick(*g);
    ShowHunger(*g);
    // Hunger stops at zero: the case that starts at 0 stays there instead of going to -1.
    EXPECT_EQ(W().Hunger, std::max(0.0f, c.Before - 1));
    EXPECT_EQ(Bar().Hud.Width, W().Hunger);
    EXPECT_EQ(Bar().Tag, c.Colour);
    // The material is only written when the colour changes.
    EXPECT_EQ(Bar().Material, c.Colour == c.PriorColour ? "Prior" : names[c.Colour]);
  }
}

TEST_F(ScoreTest, HungerDrainsInPlayAndReplaysUnlessFrozen) {
  struct TCase {
    TGameState State;
    bool Frozen;
    float After;
  };
  const TCase cases[] = {{TGameState::Game, false, 199},
                         {TGameState::ViewReplay, false, 199},
                         {TGameState::Game, true, 200},
                         {TGameState::Complete, false, 200},
                         {TGameState::MainMenu, false, 200}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << StateName(c.State) << " " << c.Frozen);
    SetGameState(*g, c.State);
    g->Session.HungerFrozen = c.Frozen;
    // Set again for each case, since the draining cases leave 199 behind in the shared world.
    W().Hunger = 200;
    HungerTick(*g);
    EXPECT_EQ(W().Hunger, c.After);
  }
}

TEST_F(ScoreTest, RefillAndScoreAreCountedOneUnitPerTick) {
  W().Hunger = 275;
  W().HungerPending = 50;
  g->Session.Score = 10;
  g->Session.ScorePending = 3;
  // Fifty ticks use up the whole refill although only five units fit (275 to 280), so the other 45
  // are not kept for later. The three points are in after the third tick, and the remaining 47
  // must add nothing.
  for (int i = 0; i < 50; ++i) IncScoresTick(*g);
  ShowWorld(*g);
  EXPECT_EQ(W().Hunger, 280.0f);  // the excess is lost
  EXPECT_EQ(W().HungerPending, 0);
  EXPECT_EQ(g->Session.Score, 13);
  // LevelScore starts from nothing and holds only the 3 points counted here, while Score also
  // includes the 10 from before.
  EXPECT_EQ(g->Session.LevelScore, 3);
  EXPECT_EQ(g->Session.ScorePending, 0);
  EXPECT_EQ(g->Form.ScoreText->Hud.Text, "13");

  // A replay refills the bar but counts no points.
  SetGameState(*g, TGameState::ViewReplay);
  W().Hunger = 100;
  W().HungerPending = 2;
  g->Session.ScorePending = 5;
  // One tick more than the two pending units, so the last must leave the bar at 102.
  for (int i = 0; i < 3; ++i) IncScoresTick(*g);
  EXPECT_EQ(W().Hunger, 102.0f);
  EXPECT_EQ(g->Session.ScorePending, 5);
  EXPECT_EQ(g->Session.Score, 13);
}

TEST_F(ScoreTest, PointsRiseAsAPlusAndDigitsForThreeSeconds) {
  // The clock has already moved on when the digits appear, so their rise and their three seconds
  // must be measured from that moment.
  RunFor(1.0);
  ShowPoints(*g, 100, 2.0f, 3.0f, 1.0f);
  ShowWorld(*g);
  EXPECT_EQ(g->Session.ScorePending, 100);
  TSceneNode& points = *g->Form.PointsGroup;
  ASSERT_EQ(points.ChildCount(), 4);
  const char* const materials[] = {"Plus", "Point1", "Point0", "Point0"};
  for (int k = 0; k < 4; ++k) {
    const TSceneNode& d = points.Child(k);
    EXPECT_EQ(d.Material, materials[k]);
    EXPECT_EQ(d.MaterialLibrary, "MLMainTextures");
    EXPECT_EQ(d.Tag, k % 2 == 0 ? 1 : 2);
    // The row starts 0.3 left of the given x and steps by 0.25: 1.7, 1.95, 2.2, 2.45. It also
    // starts 0.5 above the given y and 0.7 beyond the given z.
    EXPECT_NEAR(d.Position.x, 1.7f + 0.25f * static_cast<float>(k), 1e-6f);
    EXPECT_EQ(d.Position.y, 3.5f);
    EXPECT_EQ(d.Position.z, 1.7f);
    EXPECT_EQ(d.Scale, glm::vec3(0.3f));
    EXPECT_TRUE(d.Visible);
  }
  RunFor(1.0);
  // Half a unit up in one second, from 3.5 to 4.0; the tolerance leaves room for the frame steps.
  EXPECT_NEAR(points.Child(0).Position.y, 4.0f, 0.02f);
  // Neighbours wobble against each other, within the bounds.
  EXPECT_LT(points.Child(0).Scale.x, 0.3f);
  EXPECT_GT(points.Child(1).Scale.x, 0.3f);
  // With the second above this makes 3.1 seconds, just past the digits' life. Their progress
  // handler must be gone too, not only their visibility.
  RunFor(2.1);
  for (int k = 0; k < 4; ++k) {
    EXPECT_FALSE(points.Child(k).Visible);
    EXPECT_FALSE(points.Child(k).OnProgress);
  }
  // Hidden digits are used again before any new one is made.
  ShowPoints(*g, 20, 0, 0, 0);
  // "+20" needs three nodes, so the fourth, left from "+100", has to stay hidden.
  ShowWorld(*g);
  EXPECT_EQ(points.ChildCount(), 4);
  EXPECT_EQ(points.Child(2).Material, "Point0");
  EXPECT_FALSE(points.Child(3).Visible);

  // Outside play nothing is awarded or shown.
  SetGameState(*g, TGameState::ViewReplay);
  ShowPoints(*g, 50, 0, 0, 0);
  ShowWorld(*g);
  // The 100 and the 20 are both still pending, because RunFor counts none of them into the score
  // here; the 50 asked for in the replay is missing.
  EXPECT_EQ(g->Session.ScorePending, 120);
  EXPECT_EQ(points.ChildCount(), 4);
}

// The level-complete screen as the dialog builds it: bonus bar, texts, the hidden button.
struct TCompleteScreen {
  // The tests address the texts by the order they are added: 1 is the bonus line, 2 and 3 are the
  // secrets. Button, label and pointer start hidden so that their appearing marks the end of the
  // count.
  explicit TCompleteScreen(TGame& g) {
    TFormObjects& f = g.Form;
    bonusBar = &f.WindowLayer3->AddChild(TNodeKind::HudSprite, "HSBonus");
    for (int i = 0; i < 4; ++i) text[i] = &f.Texts->AddChild(TNodeKind::HudText, "");
    next = &f.Buttons->AddChild(TNodeKind::HudSprite, "HSNext");
    next->Position = {400, 470, 0};
    next->Visible = false;
    label = &f.Labels->AddChild(TNodeKind::HudText, "");
    label->Visible = false;
    g.Form.Pointer->Visible = false;
  }
  TSceneNode* bonusBar;
  TSceneNode* text[4];
  TSceneNode* next;
  TSceneNode* label;
};

TEST(LevelComplete, TheHungerLeftIsPaidTenPointsPerStartedFourPixels) {
  struct TCase {
    float Hunger;
    int Bonus;
  };
  // 280 is 70 fours and pays 700; 5 is one four and a started second, so 20; 2 is a started first,
  // so 10. Each case gets its own world because the count runs to its end.
  for (const TCase& c : {TCase{280, 700}, TCase{5, 20}, TCase{2, 10}, TCase{0, 0}}) {
    SCOPED_TRACE(c.Hunger);
    TRulesWorld t;
    TCompleteScreen screen(*t.g);
    SetGameState(*t.g, TGameState::Complete);
    t.g->Session.Score = 1000;
    t.g->Session.ScorePending = 30;  // points still being counted when the level ended
    t.W().SecretsFound = 1;
    t.W().SecretsTotal = 3;
    t.W().Hunger = c.Hunger;
    int ticks = 0;
    // The button ends the loop; the limit of 200 keeps a count that never finishes from hanging
    // the test, well above the 71 ticks of the longest case.
    while (!screen.next->Visible && ticks < 200) {
      CalculateScoreTick(*t.g);
      ShowWorld(*t.g);
      ++ticks;
      // The closing tick pays out the pending points, so the checks of the running count below no
      // longer apply to it.
      if (screen.next->Visible) break;
      // The bar shrinks from its right end: its left end stays 60 left of the centre.
      const TSceneNode& bar = *screen.bonusBar;
      EXPECT_FLOAT_EQ(bar.Hud.Width, t.W().Hunger / 2);
      EXPECT_FLOAT_EQ(bar.Position.x - bar.Hud.Width / 2, 340.0f);
      EXPECT_EQ(screen.text[1]->Hud.Text, ToCp1251("бонус: ") + std::to_string(t.g->Session.ScorePending));
    }
    // One tick for each ten points and one more to pay out and show the button, so an empty bar
    // still takes one tick.
    EXPECT_EQ(ticks, c.Bonus / 10 + 1);
    // The 30 points pending at the start are paid along with the bonus: 1000 + 30 + 700 = 1730 for
    // a full bar.
    EXPECT_EQ(t.g->Session.Score, 1030 + c.Bonus);
    EXPECT_EQ(t.g->Session.ScorePending, 0);
    EXPECT_EQ(t.g->Form.ScoreText->Hud.Text, std::to_string(1030 + c.Bonus));
    EXPECT_EQ(t.W().Hunger, 0.0f);
    EXPECT_EQ(screen.text[2]->Hud.Text, ToCp1251("найдено секретов"));
    EXPECT_EQ(screen.text[3]->Hud.Text, ToCp1251("1 из 3"));
    EXPECT_TRUE(screen.label->Visible);
    EXPECT_TRUE(t.g->Form.Pointer->Visible);
    // The pointer is placed on the button's own position, set in TCompleteScreen.
    EXPECT_EQ(t.g.Input.Pointer, glm::ivec2(400, 470));
    // Once paid, further ticks change nothing.
    CalculateScoreTick(*t.g);
    ShowWorld(*t.g);
    EXPECT_EQ(t.g->Session.Score, 1030 + c.Bonus);
  }
}

TEST_F(ScoreTest, RestartTakesBackThePointsOfTheAttemptButNotTheRefill) {
  g->Session.Score = 1000;
  g->Session.Lives = 2;
  ShowPoints(*g, 50, 0, 0, 0);
  W().HungerPending = 40;
  // Thirty ticks split both counters: 30 points are scored with 20 pending, and 30 units of refill
  // are used with 10 pending.
  for (int i = 0; i < 30; ++i) IncScoresTick(*g);
  ASSERT_EQ(g->Session.Score, 1030);
  // Lowered so that the 280 expected below can only come from the restart.
  W().Hunger = 100;
  RestartLevel(*g);
  ShowWorld(*g);
  // The 30 points counted in this attempt are taken off again, and the 20 still pending are
  // dropped rather than paid later.
  EXPECT_EQ(g->Session.Score, 1000);
  EXPECT_EQ(g->Session.LevelScore, 0);
  EXPECT_EQ(g->Session.ScorePending, 0);
  EXPECT_EQ(g->Form.ScoreText->Hud.Text, "1000");
  EXPECT_EQ(W().Hunger, 280.0f);
  EXPECT_EQ(W().HungerPending, 10);
  EXPECT_EQ(g->Session.Lives, 1);
}

}  // namespace
}  // namespace ug
