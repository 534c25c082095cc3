// Bonuses, the one-key inventory, doors, exits, bridge planks, secrets and the HUD icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/Cp1251.h"
#include "rules/Bonuses.h"
#include "rules/Doors.h"
#include "rules/Furniture.h"
#include "effects/Sound.h"
#include "support/RulesWorld.h"
#include "support/Scenario.h"
#include "ui/Hud.h"

namespace ug {
namespace {

using test::TRulesWorld;

// Tests of the furniture rules, each set up by writing single cells, scene objects and counters by
// hand. A test then calls one rule, such as CollectAt, OpenDoor or CheckSecret, and compares three
// things: the map cell, the world's counters and the HUD nodes. Bonuses, doors and planks are read
// through L, exits and secrets through T. Table-driven tests mostly build a fresh TRulesWorld per
// case, while fixture tests inherit one and use its helpers unqualified. The test of Up at a
// closed exit differs: it plays a whole scenario through held keys and simulated time.
class FurnitureTest : public ::testing::Test, public TRulesWorld {};

// The falling-letter message on screen, letter by letter.
std::string Letters(TRulesWorld& t) {
  std::string text;
  TSceneNode& letters = *t.g->Form.LetterGroup;
  for (int i = 0; i < letters.ChildCount(); ++i) {
    // Hidden letters are skipped, so an empty result means that no message is showing, even if
    // letter nodes still exist.
    if (letters.Child(i).Visible) text += letters.Child(i).Hud.Text;
  }
  return text;
}

// Writes a closed exit, Param -1, into the trigger cell. With built false the cell has no scene
// object, which lets a test separate the rule's effect on the map from the animation. The object
// stands at the middle of the cell's floor: cell (8, 3, 1) gives (8.5, 3, 1.5).
void PutExit(TRulesWorld& t, const std::string& name, int x, int y, int z, bool built) {
  t.T(x, y, z) = {name, cell::Exit, -1, {-1, -1}, true};
  if (built) BuildObject(*t.g, name, "Exit", x + 0.5f, static_cast<float>(y), z + 0.5f, 1, 0, 0, cell::Exit, 1);
}

TEST(Bonuses, CollectingEachKind) {
  struct TCase {
    const char* Name;
    int Kind, Param, Points;
    // Runs after the checks common to all kinds, with the world and the collected object.
    std::function<void(TRulesWorld&, TSceneNode&)> Check;
  };
  const TCase cases[] = {
      {"AMush", cell::Mushroom, -1, 20,
       [](TRulesWorld& t, TSceneNode&) {
         EXPECT_EQ(t.W().HungerPending, 50);
         EXPECT_TRUE(t.g->Form.MushroomIcon->OnProgress);  // the mushroom icon pulses
       }},
      {"ARAM", cell::RunningMushroom, -1, 50,
       [](TRulesWorld& t, TSceneNode&) {
         EXPECT_EQ(t.W().HungerPending, 60);
         EXPECT_TRUE(t.g->Form.MushroomIcon->OnProgress);
         // The runner is a creature as well as a bonus, so collecting it must also retire the
         // creature: moved to the origin cell, hidden and with nothing left to do.
         const TCreature& runner = t.W().Creatures.at(0);
         EXPECT_EQ((TCellTriple{runner.X, runner.Y, runner.Z}), (TCellTriple{0, 0, 0}));
         EXPECT_FALSE(runner.Shown);
         EXPECT_EQ(runner.Doing, nullptr);
       }},
      {"AChest", cell::Chest, -1, 50,
       [](TRulesWorld& t, TSceneNode&) {
         EXPECT_EQ(t.W().ChestsLeft, 1);
         EXPECT_EQ(t.g->Form.ChestCount->Hud.Text, "1");
         EXPECT_EQ(t.g->Form.ChestIcon->Tag, 1);  // pulses while chests remain
         EXPECT_TRUE(t.g->Form.ChestIcon->OnProgress);
       }},
      {"ALife", cell::ExtraLife, -1, 100,
       [](TRulesWorld& t, TSceneNode&) {
         // Lives start at none here, so the icon has to pop in from height 0. With lives already
         // in hand it pulses at full size instead, which the next test covers.
         EXPECT_EQ(t.g->Session.Lives, 1);
         EXPECT_EQ(t.g->Form.LifeCount->Hud.Text, "1");
         const TSceneNode& icon = *t.g->Form.LifeIcon;  // appears from nothing
         EXPECT_TRUE(icon.Visible);
         EXPECT_EQ(icon.Hud.Height, 0.0f);
         EXPECT_TRUE(icon.OnProgress);
       }},
      {"AKey", cell::Key, 2, 0,
       [](TRulesWorld& t, TSceneNode&) {
         EXPECT_EQ(t.W().Inventory.Name, "Key02");
         EXPECT_EQ(t.W().Inventory.KeyCode, 2);
         EXPECT_EQ(t.g->Form.InventoryIcon->Material, "Key02");
         EXPECT_TRUE(t.g->Form.InventoryIcon->Visible);
         EXPECT_TRUE(t.g->Form.InventoryIcon->OnProgress);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRulesWorld t;
    // Two chests, so that the chest case leaves one and does not set off the opening of the exits.
    t.W().ChestsLeft = 2;
    // Set beforehand so that the check below proves CollectAt clears it.
    t.W().HeroCollectAtEdge = true;
    TSceneNode& o = *t.Put(c.Name, c.Kind, 4, 1, 1, c.Param);
    CollectAt(*t.g, 4, 1, 1);
    ShowWorld(*t.g);
    EXPECT_EQ(t.L(4, 1), TMapCell{});
    EXPECT_FALSE(o.Visible);
    EXPECT_FALSE(t.W().HeroCollectAtEdge);
    EXPECT_EQ(t.g->Session.ScorePending, c.Points);
    // The points are shown as one node per digit plus one more: 20 gives 3 nodes, 100 gives 4, and
    // the key, worth 0, gives none.
    EXPECT_EQ(t.g->Form.PointsGroup->ChildCount(),
              c.Points == 0 ? 0 : static_cast<int>(std::to_string(c.Points).size()) + 1);
    c.Check(t, o);
  }
}

TEST_F(FurnitureTest, ALifeWhileLivesRemainPulsesItsIcon) {
  g->Session.Lives = 2;
  // Lives was set directly, so the HUD must catch up before the pickup; otherwise the icon would
  // not start from the state of a player who has lives.
  UpdateHudCounters(*g);
  Put("ALife", cell::ExtraLife, 4, 1);
  CollectAt(*g, 4, 1, 1);
  ShowWorld(*g);
  EXPECT_EQ(g->Session.Lives, 3);
  EXPECT_EQ(g->Form.LifeIcon->Hud.Height, 64.0f);
  EXPECT_EQ(g->Form.LifeIcon->Tag, 1);
}

TEST_F(FurnitureTest, ASecondKeyIsTakenFromTheLevelButNotKept) {
  Put("AKeyA", cell::Key, 3, 1, 1, 1);
  TSceneNode& second = *Put("AKeyB", cell::Key, 5, 1, 1, 3);
  CollectAt(*g, 3, 1, 1);
  // Without this wait the first key's pop-in could still be running, and the last check could not
  // tell whether the second key had restarted the icon.
  RunFor(1.0);  // the icon has popped in
  ASSERT_EQ(W().Inventory.KeyCode, 1);
  CollectAt(*g, 5, 1, 1);
  EXPECT_EQ(L(5, 1), TMapCell{});
  EXPECT_TRUE(W().Bonuses.at(static_cast<size_t>(second.Tag)).Taken);
  EXPECT_EQ(W().Inventory.KeyCode, 1);
  EXPECT_EQ(W().Inventory.Name, "Key01");
  EXPECT_EQ(g->Form.InventoryIcon->Material, "Key01");
  EXPECT_FALSE(g->Form.InventoryIcon->OnProgress);
}

TEST_F(FurnitureTest, ABonusWithoutItsObjectIsStillCollected) {
  W().ChestsLeft = 1;
  // Written straight into the map rather than through Put, so the cell has no scene object behind
  // it.
  L(4, 1) = {"AGhostChest", cell::Chest, -1, {-1, -1}, true};
  PutExit(*this, "AExit", 7, 1, 1, false);
  CollectAt(*g, 4, 1, 1);
  EXPECT_EQ(L(4, 1), TMapCell{});
  EXPECT_EQ(W().ChestsLeft, 0);
  EXPECT_EQ(T(7, 1).Param, cell::ExitOpen);
  EXPECT_EQ(Letters(*this), "");  // an exit without its object opens silently
}

TEST_F(FurnitureTest, CellsThatHoldNoBonusAreLeftAlone) {
  Ground(4, 1);
  L(5, 1) = {"AMush", cell::Mushroom, -1, {-1, -1}, false};  // not occupied
  CollectAt(*g, 4, 1, 1);
  CollectAt(*g, 5, 1, 1);
  // A row below the grid must be turned away before the map is read.
  CollectAt(*g, 4, -1, 1);
  EXPECT_EQ(L(4, 1).Kind, cell::Block);
  EXPECT_EQ(L(5, 1).Name, "AMush");
  EXPECT_EQ(g->Session.ScorePending, 0);
}

TEST(Exits, TheLastChestOpensEveryExitOfThePlayLayerWithOneMessage) {
  // Exits open in both states, but the message belongs to Game alone; in Load they open without
  // it.
  for (TGameState state : {TGameState::Game, TGameState::Load}) {
    SCOPED_TRACE(state);
    TRulesWorld t;
    SetGameState(*t.g, state);
    t.W().ChestsLeft = 1;
    PutExit(t, "AExitA", 2, 1, 1, true);
    PutExit(t, "AExitB", 8, 3, 1, true);
    PutExit(t, "AExitC", 5, 5, 1, false);
    // Layer 0 is not the play layer, so this exit must stay closed although it is built like the
    // others.
    PutExit(t, "AExitFar", 6, 6, 0, true);
    t.Put("AChest", cell::Chest, 4, 1);
    OpenExits(*t.g);  // chests remain: nothing opens
    EXPECT_EQ(t.T(2, 1).Param, -1);
    CollectAt(*t.g, 4, 1, 1);
    ShowWorld(*t.g);
    EXPECT_EQ(t.T(2, 1).Param, cell::ExitOpen);
    EXPECT_EQ(t.T(8, 3).Param, cell::ExitOpen);
    EXPECT_EQ(t.T(5, 5).Param, cell::ExitOpen);
    EXPECT_EQ(t.T(6, 6, 0).Param, -1);
    const TSceneNode& door = *t.g->Form.DoorGroup->FindChild("AExitB");
    EXPECT_EQ(door.Actor.Mode, TAnimationMode::PlayOnce);
    EXPECT_EQ(door.Actor.FrameInterval, 160);
    EXPECT_EQ(t.g->Form.ChestIcon->Tag, 2);       // the chest icon pops out
    EXPECT_FALSE(t.g->Form.ChestCount->Visible);  // and takes its counter with it
    const std::string message = Letters(t);
    EXPECT_EQ(message, state == TGameState::Game ? ToCp1251("бегом к выходу!") : "");
    OpenExits(*t.g);  // once open, an exit does not open again
    // Letters are single bytes in CP1251, so the node count equals the message length: 15 in Game,
    // 0 in Load. The same count after the second call shows it added nothing.
    EXPECT_EQ(t.g->Form.LetterGroup->ChildCount(), static_cast<int>(message.size()));
  }
}

// Up at a closed exit says how many chests are found of how many, with the refusing sound,
// and is no move; a held Up says it once in a while. The last chest opens it: Up goes out.
TEST(Exits, UpAtAClosedExitSaysTheChestsFoundAndIsNoMove) {
  // In the middle row the exit is at x 1, the hero at 2 and the chests at 4 and 6. The walls at 0
  // and 7 stop him, so a hold towards an end may last longer than the walk.
  test::TScenario s(R"(
layer 1:
  ........
  #E@.C.C#
  ########
)");
  TWorld& w = s.World();
  s.Game->AudioActive = true;
  s.Game->Settings.SoundVolume = 10;
  // Releases the key and then lets the current step finish, so the next hold starts with a hero
  // who can accept input.
  auto hold = [&](int key, double seconds) {
    s.Game.Input.Down = {key};
    s.Run(seconds);
    s.Game.Input.Down.clear();
    ASSERT_TRUE(s.RunUntilWaiting());
  };
  auto said = [&] {
    std::string text;
    TSceneNode& letters = *s.Game->Form.LetterGroup;
    for (int i = 0; i < letters.ChildCount(); ++i) text += letters.Child(i).Visible ? letters.Child(i).Hud.Text : "";
    return FromCp1251(text);
  };
  hold(vk::Left, 0.5);
  ASSERT_EQ(w.HeroX, 1);
  s.Run(0.2);  // he stands, and that is recorded
  const size_t steps = w.ReplaySteps.size();
  const auto refusals = [&] {
    // The sample number in the playback log is one less than the sound constant.
    return std::count_if(s.Game.Audio.Played.begin(), s.Game.Audio.Played.end(),
                         [](const auto& p) { return p.Sample == sound::Patter - 1; });
  };
  const auto before = refusals();
  hold(vk::Up, 2.0);  // a hundred frames of Up: one saying
  EXPECT_EQ(said(), "сундуки: 0 из 2");
  EXPECT_EQ(refusals(), before + 1);
  EXPECT_EQ((TCellTriple{w.HeroX, w.HeroY, w.HeroZ}), (TCellTriple{1, 1, 1}));
  EXPECT_EQ(w.ReplaySteps.size(), steps);
  EXPECT_EQ(s.Game->Ui.GameState, TGameState::Game);

  // Long enough to reach the chest at x 4, yet short enough not to reach the one at x 6, or the
  // count below would be 0.
  hold(vk::Right, 1.5);  // over the first chest
  ASSERT_EQ(w.ChestsLeft, 1);
  hold(vk::Left, 1.5);
  s.Run(3.0);  // the first saying has fallen and gone
  // Changed between two sayings: the text is made in the language set at the time of the press.
  s.Game->Settings.Language = TLanguage::English;
  hold(vk::Up, 0.1);
  EXPECT_EQ(said(), "chests: 1 of 2");

  // Five cells at three a second take about 1.7 s, which leaves time for a turn before the wall
  // stops him.
  hold(vk::Right, 2.5);  // the second chest opens the exit
  ASSERT_EQ(w.ChestsLeft, 0);
  hold(vk::Left, 3.5);
  ASSERT_EQ(w.HeroX, 1);
  s.Run(3.0);
  hold(vk::Up, 0.1);
  EXPECT_EQ(said(), "");
  s.Run(3.0);
  EXPECT_EQ(s.Game->Ui.GameState, TGameState::Complete);
}

TEST(Doors, ADoorOpensOnlyWithItsKey) {
  struct TCase {
    int Held, Lock, Side;
    const char* Opens;  // the animation, or nullptr when the door stays shut
  };
  // The last case has -1 on both sides. Comparing the two numbers alone would call that a match,
  // so having no key must be refused in its own right.
  const TCase cases[] = {
      {-1, 2, 1, nullptr},        {1, 2, 1, nullptr}, {2, 2, 1, "BOTH_LEFT"},
      {2, 2, 2, "BOTH_RIGHT"},    {-1, -1, 1, nullptr},  // a door without a number needs a key too
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Held << " " << c.Lock << " " << c.Side);
    TRulesWorld t;
    if (c.Held >= 0) t.W().Inventory = {"Key0" + std::to_string(c.Held), c.Held};
    // A copy, because a successful OpenDoor empties the inventory.
    const TInventoryItem held = t.W().Inventory;
    TSceneNode& door = *t.Put("ADoor", cell::Door, 4, 1, 1, c.Lock);
    const TMapCell shut = t.L(4, 1);
    OpenDoor(*t.g, 4, 1, 1, c.Side);
    ShowWorld(*t.g);
    if (c.Opens == nullptr) {
      EXPECT_EQ(t.L(4, 1), shut);
      EXPECT_EQ(t.W().Inventory.KeyCode, held.KeyCode);
      continue;
    }
    EXPECT_EQ(t.L(4, 1), TMapCell{});
    EXPECT_EQ(door.Actor.Animation, c.Opens);
    EXPECT_EQ(door.Actor.Mode, TAnimationMode::PlayOnce);
    EXPECT_EQ(t.W().Inventory.KeyCode, -1);
    EXPECT_EQ(t.W().Inventory.Name, "");
    EXPECT_EQ(t.g->Form.InventoryIcon->Tag, 2);  // the key icon pops out
  }
  // A door whose object was never built is not opened.
  TRulesWorld t;
  // The key fits, so the missing object is the one reason for refusal, and the key must not be
  // used up.
  t.W().Inventory = {"Key01", 1};
  t.L(4, 1) = {"AGhostDoor", cell::Door, 1, {-1, -1}, true};
  OpenDoor(*t.g, 4, 1, 1, 1);
  EXPECT_EQ(t.L(4, 1).Kind, cell::Door);
  EXPECT_EQ(t.W().Inventory.KeyCode, 1);
}

TEST_F(FurnitureTest, ABridgePlankFallsAwayOnlyWhenItsObjectIsThere) {
  TSceneNode& plank = *Put("APlank", cell::Bridge, 3, 1);
  L(5, 1) = {"AGhostPlank", cell::Bridge, -1, {-1, -1}, true};
  Ground(6, 1);
  DropBridgePlank(*g, 3, 1, 1);
  DropBridgePlank(*g, 5, 1, 1);
  DropBridgePlank(*g, 6, 1, 1);
  EXPECT_EQ(L(3, 1), TMapCell{});
  EXPECT_EQ(L(5, 1).Kind, cell::Bridge);
  EXPECT_EQ(L(6, 1).Kind, cell::Block);
  // The cell empties at once, but the object stays in sight until its fall has run.
  EXPECT_TRUE(plank.Visible);
  RunFor(0.3);
  EXPECT_FALSE(plank.Visible);
  EXPECT_EQ(FurnitureOf(*g, plank)->AtEnd, TFurnitureEnd::Nothing);
}

TEST(Secrets, SecretsFireOnceEach) {
  struct TCase {
    int Param, Found;
    const char* Message;
  };
  // A secret with Param 1 is counted and announced; one with Param 2 is neither, yet its cell is
  // cleared just the same.
  const TCase cases[] = {{1, 1, "секрет 1 из 2"}, {2, 0, ""}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Param);
    TRulesWorld t;
    t.W().SecretsTotal = 2;
    t.PlaceHero(4, 2);
    t.T(4, 2) = {"ASecret", cell::Secret, c.Param, {-1, -1}, true};
    CheckSecret(*t.g);
    // The first call empties the cell, so the second finds nothing and the count does not grow.
    CheckSecret(*t.g);
    EXPECT_EQ(t.W().SecretsFound, c.Found);
    EXPECT_EQ(Letters(t), ToCp1251(c.Message));
    EXPECT_EQ(t.T(4, 2).Kind, cell::Empty);
    EXPECT_EQ(t.T(4, 2).Param, -1);
    EXPECT_FALSE(t.T(4, 2).Occupied);
  }
  // The hero out of play (his cell off the grid) finds nothing.
  TRulesWorld t;
  t.T(0, 0) = {"ASecret", cell::Secret, 1, {-1, -1}, true};
  t.PlaceHero(0, 0);
  // Only the row is moved off the grid; his column and layer still match the secret, so the range
  // check alone keeps it from being found.
  t.W().HeroY = -1;
  CheckSecret(*t.g);
  EXPECT_EQ(t.W().SecretsFound, 0);
}

TEST_F(FurnitureTest, HudIconsPulsePopInAndPopOut) {
  struct TCase {
    void (*Start)(TGame&, TSceneNode&);
    // A pointer to member, so the table can name an icon and the loop looks it up in this world's
    // form.
    TSceneNode* TFormObjects::*Icon;
    bool ShownBefore, ShownAfter;
    float HeightAfter;
  };
  const TCase cases[] = {
      {StartIconPulse, &TFormObjects::MushroomIcon, true, true, 64.0f},
      {StartIconPopIn, &TFormObjects::InventoryIcon, false, true, 64.0f},
      {StartIconPopOut, &TFormObjects::ChestIcon, true, false, 0.0f},
  };
  for (const TCase& c : cases) {
    TSceneNode& icon = *(g->Form.*c.Icon);
    SCOPED_TRACE(icon.Name);
    icon.Visible = c.ShownBefore;
    icon.Hud.Width = icon.Hud.Height = 64.0f;
    c.Start(*g, icon);
    float peak = 0.0f;
    // The condition also samples the icon as time runs, catching the peak and checking that it
    // stays square; it ends when the animation does, or fails after 3 seconds.
    ASSERT_TRUE(RunUntil([&] {
      peak = std::max(peak, icon.Hud.Height);
      EXPECT_EQ(icon.Hud.Width, icon.Hud.Height);
      return !icon.OnProgress;
    }, 3.0));
    // All three animations swell to roughly 1.6 times the full 64 before settling, the pop-out
    // included, which then shrinks to 0. The bounds leave room because the height is sampled at
    // intervals and the exact top may be missed.
    EXPECT_GT(peak, 100.0f);
    EXPECT_LT(peak, 107.0f);
    EXPECT_EQ(icon.Hud.Height, c.HeightAfter);
    EXPECT_EQ(icon.Visible, c.ShownAfter);
  }
}

}  // namespace
}  // namespace ug
