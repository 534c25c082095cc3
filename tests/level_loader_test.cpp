// Reading level files into the world: every section, the checks and the read errors.
#include <gtest/gtest.h>

#include <functional>

#include "effects/Snow.h"
#include "platform/Cp1251.h"
#include "resources/Package.h"
#include "rules/Bonuses.h"
#include "rules/LevelStart.h"
#include "rules/SceneRestart.h"
#include "ui/Hud.h"
#include "support/LevelText.h"
#include "support/Scenario.h"
#include "support/TestGame.h"
#include "support/TgaFixtures.h"
#include "resources/LevelLoader.h"

namespace ug {
namespace {

using test::TLevelText;
using test::TTestGame;


void Load(TTestGame& g, const TLevelText& level, const std::string& name = "test.vkl") {
  g.WriteFile("data.hdp", WritePackage({{"hint.tga", test::TinyTga()}}));
  g.WriteFile("Levels/" + name, level.Text());
  LoadLevel(*g, name, -1);
  ShowWorld(*g);  // as every frame ends
}

// A small level with one of everything the loader treats specially.
TLevelText Sample() {
  TLevelText l;
  l.Header = "9 8 2 3 1";
  l.Counters = "2 0 1";
  l.Hints = {"2 3 1 HintA %hint.tga%"};
  l.Grid = {"0 0 1 ABlock 1 -1 -1 -1",
            "4 5 1 ASpring 8 3 -1 -1",
            "6 2 1 AGate 33 -1 -1 -1",
            "7 1 1 APlate 34 -1 6 2",
            "1 1 1 AUgrak 3 5 0 0",
            "3 1 1 AChest 19 -1 -1 -1"};
  l.Triggers = {"8 1 1 AExit 22 -1 -1 -1", "5 5 1 AOddSpring 8 4 -1 -1"};
  l.Models = {"ABlock 1 12 Ground01", "AChest 19 46 Chest", "AExit 22 30 Exit"};
  l.Placements = {"ABlock 0.5 0 1.5 0.01 90 0", "AChest 3.5 1 1.5 1,5 -2.25 45",
                  "AExit 8.5 1 1.5 0.02 0 0"};
  return l;
}

TEST(LevelLoader, ReadsEverySection) {
  TTestGame g;
  Load(g, Sample());
  const TWorld& w = g->World;
  EXPECT_TRUE(g.Boxes.Shown.empty());
  EXPECT_EQ(w.MapMaxX, 9);
  EXPECT_EQ(w.MapMaxY, 8);
  EXPECT_EQ((TCellTriple{w.HeroX, w.HeroY, w.HeroZ}), (TCellTriple{2, 3, 1}));
  EXPECT_EQ((TCellTriple{w.HeroStartX, w.HeroStartY, w.HeroStartZ}), (TCellTriple{2, 3, 1}));
  EXPECT_EQ(w.HeroAction, maWait);
  EXPECT_EQ(g->Form.Hero->Position, glm::vec3(2.5f, 3.0f, 1.5f));
  EXPECT_EQ(g->Form.CameraTarget->Position, glm::vec3(2.5f, 3.0f, 1.5f));
  EXPECT_EQ(g->Form.Hero->Material, "Ugrak");
  EXPECT_EQ(g->Form.Hero->Actor.Animation, "BOTH_STAY1");
  EXPECT_EQ(g->DebugGridX, 10);
  EXPECT_EQ(g->DebugGridY, 9);

  EXPECT_EQ(w.ChestsLeft, 2);
  EXPECT_EQ(w.ChestsAtStart, 2);
  EXPECT_EQ(w.SecretsTotal, 1);
  EXPECT_EQ(g->Form.ChestCount->Hud.Text, "2");
  EXPECT_TRUE(g->Form.ChestIcon->Visible);

  EXPECT_TRUE(w.HintMap(2, 3, 1).Present);
  EXPECT_EQ(w.HintMap(2, 3, 1).Name, "HintA");
  EXPECT_EQ(w.HintMap(2, 3, 1).Picture, "%hint.tga%");
  const TMaterial* picture = g->MLTutorial.Find("hint");
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->Image, nullptr);
  EXPECT_EQ(picture->Image->Width, 2);
  EXPECT_EQ(picture->Image->Pixel(1, 0)[1], 0xFF);
  EXPECT_EQ(picture->Blending, TBlending::Transparency);
  EXPECT_EQ(picture->TextureMode, TTextureMode::Replace);

  EXPECT_EQ(w.LevelMap(0, 0, 1), (TMapCell{"ABlock", 1, -1, {-1, -1}, true}));
  EXPECT_EQ(w.LevelMap(7, 1, 1).Link, (TPoint{6, 2}));
  // A spring is not occupied; its column covers its own row and the two above.
  EXPECT_FALSE(w.LevelMap(4, 5, 1).Occupied);
  for (int r = 4; r <= 9; ++r) {
    const bool column = r >= 5 && r <= 7;
    EXPECT_EQ(w.TriggerMap(4, r, 1).Kind, column ? 69 : -1) << r;
    EXPECT_EQ(w.TriggerMap(4, r, 1).Occupied, column) << r;
  }
  // A gate is three cells tall.
  for (int r : {3, 4}) {
    EXPECT_EQ(w.LevelMap(6, r, 1).Kind, 33);
    EXPECT_TRUE(w.LevelMap(6, r, 1).Occupied);
    EXPECT_EQ(w.LevelMap(6, r, 1).Name, "");
  }
  // The editor's hero marker changes nothing.
  EXPECT_EQ(w.LevelMap(1, 1, 1), TMapCell{});
  // Trigger items are always occupied, and a spring there makes no column.
  EXPECT_EQ(w.TriggerMap(8, 1, 1).Kind, 22);
  EXPECT_TRUE(w.TriggerMap(8, 1, 1).Occupied);
  EXPECT_EQ(w.TriggerMap(5, 6, 1).Kind, -1);

  ASSERT_EQ(w.LevelModels.size(), 3u);
  EXPECT_EQ(w.LevelModels[1].Mesh, 46);
  EXPECT_EQ(w.LevelModels[1].Material, "Chest");
  EXPECT_TRUE(w.LevelModels[1].Loaded);
  // Chests and exits are restored on restart; blocks are scenery.
  ASSERT_EQ(w.RestoreObjects.size(), 2u);
  const TRestoreObject& chest = w.RestoreObjects[0];
  EXPECT_EQ(chest.Name, "AChest");
  EXPECT_EQ(chest.Kind, 19);
  EXPECT_EQ(chest.Mesh, 46);
  EXPECT_FLOAT_EQ(chest.PosX, 3.5f);
  EXPECT_FLOAT_EQ(chest.Scale, 0.0f);  // a comma is no decimal point
  EXPECT_FLOAT_EQ(chest.Pitch, -2.25f);
  EXPECT_FLOAT_EQ(chest.Roll, 45.0f);
  EXPECT_EQ(w.SceneModels.size(), 3u);
  EXPECT_NE(g->Form.BonusGroup->FindChild("AChest"), nullptr);
  EXPECT_NE(g->Form.MapGroup->FindChild("ABlock"), nullptr);

  // The start copies hold the grids as read.
  for (int z = 0; z < 3; ++z)
    for (int y = 0; y <= w.MapMaxY; ++y)
      for (int x = 0; x <= w.MapMaxX; ++x) {
        EXPECT_EQ(w.LevelMapStart(x, y, z), w.LevelMap(x, y, z));
        EXPECT_EQ(w.TriggerMapStart(x, y, z), w.TriggerMap(x, y, z));
      }
}

TEST(LevelLoader, LineEndsOfEveryKind) {
  for (const char* end : {"\r\n", "\n", "\r"}) {
    TTestGame g;
    TLevelText l = Sample();
    l.LineEnd = end;
    Load(g, l);
    EXPECT_TRUE(g.Boxes.Shown.empty());
    EXPECT_EQ(g->World.RestoreObjects.size(), 2u);
  }
}

TEST(LevelLoader, OldFormatSkipsItsSection) {
  TLevelText l;
  l.Magic = "VKTA 0.8";
  l.Old = {"0 0 1 AJunk 1 -1 -1 -1", "1 0 1 AJunk 1 -1 -1 -1", "2 0 1 AJunk 1 -1 -1 -1"};
  l.Grid = {"5 5 1 AReal 1 -1 -1 -1"};
  TTestGame old;
  Load(old, l);
  EXPECT_TRUE(old.Boxes.Shown.empty());
  EXPECT_EQ(old->World.LevelMap(0, 0, 1).Kind, -1);
  EXPECT_EQ(old->World.LevelMap(5, 5, 1).Name, "AReal");

  // The same lines under the newer magic: the skipped lines are the grid section.
  std::string text = l.Text();
  text.replace(0, 8, "VKTA 0.8 Exp");
  TTestGame exp;
  exp.WriteFile("Levels/test.vkl", text);
  LoadLevel(*exp, "test.vkl", -1);
  EXPECT_EQ(exp->World.LevelMap(0, 0, 1).Name, "AJunk");
  EXPECT_EQ(exp->World.LevelMap(2, 0, 1).Name, "AJunk");
}

TEST(LevelLoader, UnsupportedMagicReadsNothing) {
  for (const char* magic : {"VKTA 0.8 ", "vkta 0.8", "VKTA 0.9", ""}) {
    TTestGame g;
    TLevelText l = Sample();
    l.Magic = magic;
    Load(g, l);
    ASSERT_EQ(g.Boxes.Shown.size(), 1u) << magic;
    EXPECT_EQ(g.Boxes.Shown[0].Text, "The unsupported level type.");
    EXPECT_EQ(g.Boxes.Shown[0].Caption, "Warning");
    EXPECT_EQ(g.Boxes.Shown[0].Icon, TMsgIcon::Warning);
    const auto log = g.LogLines();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "[14:03:07]: Read level error. The unsupported level type.");
    EXPECT_EQ(g->World.MapMaxX, 0);
    EXPECT_TRUE(g->World.LevelModels.empty());
  }
}

struct TBrokenCase {
  const char* Why;
  std::function<void(TLevelText&)> Break;
  const char* Stage;
  const char* Line;  // the text the message names
  size_t CutBytes = 0;  // bytes taken off the end of the file
};

TEST(LevelLoader, BrokenLinesAreRefusedWithTheirStageAndText) {
  const TBrokenCase cases[] = {
      {"bad integer in the header", [](TLevelText& l) { l.Header = "9 x 2 3 1"; },
       levelstage::Header, "9 x 2 3 1"},
      {"level wider than the grid", [](TLevelText& l) { l.Header = "50 8 2 3 1"; },
       levelstage::Header, "50 8 2 3 1"},
      {"hero layer 3", [](TLevelText& l) { l.Header = "9 8 2 3 3"; }, levelstage::Header,
       "9 8 2 3 3"},
      {"negative hero row", [](TLevelText& l) { l.Header = "9 8 2 -1 1"; }, levelstage::Header,
       "9 8 2 -1 1"},
      {"a plus sign is no integer", [](TLevelText& l) { l.Counters = "+2 0 1"; },
       levelstage::Counters, "+2 0 1"},
      {"missing field", [](TLevelText& l) { l.Counters = "2 0"; }, levelstage::Counters, "2 0"},
      {"hint outside the grid", [](TLevelText& l) { l.Hints = {"50 3 1 H %h.tga%"}; },
       levelstage::Hints, "50 3 1 H %h.tga%"},
      {"grid layer 3", [](TLevelText& l) { l.Grid.push_back("1 1 3 AX 1 -1 -1 -1"); },
       levelstage::Grid, "1 1 3 AX 1 -1 -1 -1"},
      {"spring column above row 49",
       [](TLevelText& l) { l.Grid.push_back("1 48 1 AS 8 3 -1 -1"); }, levelstage::Grid,
       "1 48 1 AS 8 3 -1 -1"},
      {"huge spring column",
       [](TLevelText& l) { l.Grid.push_back("1 1 1 AS 8 2147483647 -1 -1"); }, levelstage::Grid,
       "1 1 1 AS 8 2147483647 -1 -1"},
      {"gate above row 49", [](TLevelText& l) { l.Grid.push_back("1 48 1 AG 33 -1 -1 -1"); },
       levelstage::Grid, "1 48 1 AG 33 -1 -1 -1"},
      {"bad link", [](TLevelText& l) { l.Triggers.push_back("1 1 1 AT 23 -1 x 4"); },
       levelstage::Triggers, "1 1 1 AT 23 -1 x 4"},
      {"bad mesh number", [](TLevelText& l) { l.Models.push_back("AM 1 1.5 Mat"); },
       levelstage::Models, "AM 1 1.5 Mat"},
      {"placement names no model",
       [](TLevelText& l) { l.Placements.push_back("ANobody 1 1 1 1 0 0"); },
       levelstage::Placements, "ANobody 1 1 1 1 0 0"},
      {"file ends inside a section",
       [](TLevelText& l) {
         l.Placements.clear();
         l.Models.clear();
         l.Triggers.clear();
       },
       levelstage::Models, "", 8},  // the two last count lines are cut off
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    TTestGame g;
    TLevelText l = Sample();
    c.Break(l);
    std::string text = l.Text();
    text.resize(text.size() - c.CutBytes);
    g.WriteFile("data.hdp", WritePackage({{"hint.tga", test::TinyTga()}}));
    g.WriteFile("Levels/test.vkl", text);
    LoadLevel(*g, "test.vkl", -1);
    ASSERT_EQ(g.Boxes.Shown.size(), 1u);
    // A file that ends early has no line to show: no empty "Line:".
    const std::string line = c.Line;
    EXPECT_EQ(g.Boxes.Shown[0].Text, std::string("The mistake of level loading.\r\n\r\nError: ") +
                                         c.Stage + (line.empty() ? "" : "\r\nLine: " + line));
    EXPECT_EQ(g.Boxes.Shown[0].Caption, "Error");
    EXPECT_EQ(g.Boxes.Shown[0].Icon, TMsgIcon::Error);
    const auto log = g.LogLines();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), std::string("[14:03:07]: Read level error. Code: ") + c.Stage +
                              (line.empty() ? "" : ", Line: " + line));
  }
}

// The largest count a count line holds once overflowed on its way to an item count; the
// first case is the fuzzer's input as it found it.
TEST(LevelLoader, LargestCountRunsOutOfLines) {
  const std::string start = "VKTA 0.8 Exp\r\n9 8 2 3 1\r\n2 3 1\r\n";
  const std::pair<std::string, const char*> cases[] = {
      {"VKTA 0.8\n9 8 2 3 1\r2 3 1\r2147483647", levelstage::Hints},
      {"VKTA 0.8\n9 8 2 3 1\r2 3 1\r-1\r2147483647", levelstage::OldSection},
      {start + "-1\r\n2147483647\r\n", levelstage::Grid},
      {start + "-1\r\n-1\r\n2147483647\r\n", levelstage::Triggers},
      {start + "-1\r\n-1\r\n-1\r\n2147483647\r\n", levelstage::Models},
      {start + "-1\r\n-1\r\n-1\r\n-1\r\n2147483647\r\n", levelstage::Placements},
  };
  for (const auto& [text, stage] : cases) {
    SCOPED_TRACE(stage);
    TTestGame g;
    g.WriteFile("Levels/test.vkl", text);
    LoadLevel(*g, "test.vkl", -1);
    ASSERT_EQ(g.Boxes.Shown.size(), 1u);
    EXPECT_EQ(g.Boxes.Shown[0].Text, std::string("The mistake of level loading.\r\n\r\nError: ") + stage);
    EXPECT_EQ(g.LogLines().back(), std::string("[14:03:07]: Read level error. Code: ") + stage);
  }
}

TEST(LevelLoader, WhatWasReadBeforeAnErrorStays) {
  TTestGame g;
  g->Ui.ShowLevelNumber = true;
  g->Session.CurrentLevel = 4;
  TLevelText l = Sample();
  l.Placements.insert(l.Placements.begin() + 1, "ANobody 1 1 1 1 0 0");
  Load(g, l);
  const TWorld& w = g->World;
  EXPECT_EQ(w.LevelMap(0, 0, 1).Name, "ABlock");
  EXPECT_EQ(w.LevelMapStart(0, 0, 1).Name, "ABlock");
  EXPECT_EQ(w.TriggerMapStart(8, 1, 1).Kind, 22);
  EXPECT_EQ(w.LevelModels.size(), 3u);
  EXPECT_EQ(w.SceneModels.size(), 1u);  // the placement before the broken one
  EXPECT_NE(g->Form.MapGroup->FindChild("ABlock"), nullptr);
  // The level number still falls in: "уровень 4" letter by letter.
  const std::string message = ToCp1251("уровень 4");
  ASSERT_EQ(g->Form.LetterGroup->ChildCount(), static_cast<int>(message.size()));
  for (int i = 0; i < g->Form.LetterGroup->ChildCount(); ++i) {
    EXPECT_EQ(g->Form.LetterGroup->Child(i).Hud.Text, message.substr(static_cast<size_t>(i), 1));
  }
  // Letters start just above the screen, centred: 800 / 2 - 18 * 9 / 2.
  EXPECT_FLOAT_EQ(g->Form.LetterGroup->Child(0).Position.x, 319.0f);
  EXPECT_FLOAT_EQ(g->Form.LetterGroup->Child(0).Position.y, -50.0f);

  // An error in the grid section leaves no start copies.
  TTestGame early;
  early->World.LevelMapStart(0, 0, 1).Name = "Stale";
  TLevelText broken = Sample();
  broken.Grid.push_back("1 1 3 AX 1 -1 -1 -1");
  Load(early, broken);
  EXPECT_EQ(early->World.LevelMap(0, 0, 1).Name, "ABlock");
  EXPECT_EQ(early->World.LevelMapStart(0, 0, 1).Name, "Stale");
}

TEST(LevelLoader, EmptySectionsAndCountOfMinusOne) {
  TTestGame g;
  TLevelText l;
  l.Counters = "0 0 0";
  Load(g, l);
  EXPECT_TRUE(g.Boxes.Shown.empty());
  EXPECT_FALSE(g->Form.ChestIcon->Visible);
  EXPECT_FALSE(g->Form.ChestCount->Visible);  // no bare "0" where no chest is
}

TEST(LevelLoader, ExitsOfALevelWithoutChestsOpenAtOnce) {
  TTestGame g;
  TLevelText l = Sample();
  l.Counters = "0 0 0";
  Load(g, l);
  EXPECT_EQ(g->World.TriggerMap(8, 1, 1).Param, 77);
  // With chests to find, the exit stays shut.
  TTestGame closed;
  Load(closed, Sample());
  EXPECT_EQ(closed->World.TriggerMap(8, 1, 1).Param, -1);
}

// Everything a level start sets up that play changes.
struct TStartState {
  std::vector<TMapCell> Cells;
  std::vector<std::string> Objects;  // group: name, shown or hidden
  TCellTriple Hero;
  glm::vec3 HeroAt;
  std::string HeroAnimation;
  int Chests = 0;
  std::string ChestText, ScoreText;
  bool ChestIcon = false;
  bool operator==(const TStartState&) const = default;
};

// As the view shows it once it has caught up with the world, as after any frame.
TStartState StartState(TTestGame& g) {
  ShowWorld(*g);
  TStartState s;
  const TWorld& w = g->World;
  for (int z = 0; z < MapLayers; ++z)
    for (int y = 0; y <= w.MapMaxY; ++y)
      for (int x = 0; x <= w.MapMaxX; ++x) {
        s.Cells.push_back(w.LevelMap(x, y, z));
        s.Cells.push_back(w.TriggerMap(x, y, z));
      }
  const TFormObjects& f = g->Form;
  for (const TSceneNode* group : {f.MapGroup, f.BonusGroup, f.DoorGroup, f.SpriteGroup}) {
    for (int i = 0; i < group->ChildCount(); ++i) {
      const TSceneNode& o = group->Child(i);
      s.Objects.push_back(group->Name + ": " + o.Name + (o.Visible ? " shown" : " hidden"));
    }
  }
  s.Hero = {w.HeroX, w.HeroY, w.HeroZ};
  s.HeroAt = f.Hero->Position;
  s.HeroAnimation = f.Hero->Actor.Animation;
  s.Chests = w.ChestsLeft;
  s.ChestText = f.ChestCount->Hud.Text;
  s.ScoreText = f.ScoreText->Hud.Text;
  s.ChestIcon = f.ChestIcon->Visible;
  return s;
}

// A restart puts back what the load built: the chest taken and the exit it opened come
// back shut, the hero returns, the snow falls anew; a level without chests opens again.
TEST(LevelLoader, RestartBringsBackTheLevelAsLoaded) {
  for (const char* counters : {"1 2 0", "0 2 0"}) {
    SCOPED_TRACE(counters);
    TTestGame g;
    TLevelText l = Sample();
    l.Counters = counters;
    Load(g, l);
    const TStartState loaded = StartState(g);
    TWorld& w = g->World;
    EXPECT_EQ(w.TriggerMap(8, 1, 1).Param, l.Counters[0] == '0' ? cell::ExitOpen : -1);
    g->Session.Lives = 2;
    CollectAt(*g, 3, 1, 1);
    ShowWorld(*g);  // as after the frame it was taken in
    EXPECT_EQ(w.TriggerMap(8, 1, 1).Param, cell::ExitOpen);
    w.HeroX = 5;
    w.HeroPosition.x = 5.5f;
    RestartLevel(*g);
    EXPECT_EQ(StartState(g), loaded);
    EXPECT_EQ(g->Session.Lives, 1);
  }
}

// Every object play can move, take, open or break is built again by a restart, once, and the
// scenery is left as it stands: each group holds what it held after the load.
TEST(LevelLoader, RestartRebuildsWhatPlayChangesAndOnlyThat) {
  test::TScenario s(R"(
layer 1:
  ................
  ................
  .....%|*+&......
  .@SBMKDCL_^PGETr
  .wcem...........
  ################
)");
  auto objects = [&] {
    std::vector<std::string> names;
    const TFormObjects& f = s.Game->Form;
    for (const TSceneNode* group : {f.MapGroup, f.CloneGroup, f.StoneGroup, f.BonusGroup, f.DoorGroup, f.CreatureGroup,
                                    f.BridgeGroup, f.SpringGroup}) {
      for (int i = 0; i < group->ChildCount(); ++i) names.push_back(group->Name + ": " + group->Child(i).Name);
    }
    return names;
  };
  const std::vector<std::string> loaded = objects();
  ASSERT_GE(loaded.size(), 20u);
  RestartLevel(*s.Game);
  EXPECT_EQ(objects(), loaded);
}

TEST(LevelLoader, ResetEmptiesThePreviousLevel) {
  TTestGame g;
  Load(g, Sample());
  g->World.Inventory = {"Key01", 1};
  TLevelText small;
  small.Header = "4 4 1 1 1";
  small.Counters = "0 3 0";
  Load(g, small, "small.vkl");
  const TWorld& w = g->World;
  EXPECT_EQ(w.LevelMap(0, 0, 1), TMapCell{});
  EXPECT_EQ(w.TriggerMap(4, 6, 1), TMapCell{});  // outside the new level's extent too
  EXPECT_FALSE(w.HintMap(2, 3, 1).Present);
  EXPECT_TRUE(w.LevelModels.empty());
  EXPECT_TRUE(w.RestoreObjects.empty());
  EXPECT_EQ(g->Form.BonusGroup->ChildCount(), 0);
  EXPECT_EQ(g->Form.MapGroup->ChildCount(), 0);
  EXPECT_EQ(w.Inventory.KeyCode, -1);
  EXPECT_FALSE(g->Form.InventoryIcon->Visible);
  // Snow: amount + 1 flakes over the level.
  EXPECT_EQ(g->Form.SpriteGroup->ChildCount(), 4);
  EXPECT_EQ(w.Floaters.size(), 4u);
}

// The largest snow amount the field holds once had the loader build sprites for hours,
// each new flake searching all the others for a hidden one, until memory ran out.
TEST(LevelLoader, SnowIsCappedAndAFallReusesHiddenFlakesInOrder) {
  TTestGame g;
  TLevelText l;
  l.Counters = "0 2147483647 0";
  Load(g, l);
  EXPECT_TRUE(g.Boxes.Shown.empty());
  EXPECT_EQ(g->World.SnowAmount, 2147483647);
  TSceneNode& sprites = *g->Form.SpriteGroup;
  EXPECT_EQ(sprites.ChildCount(), MaxSnowFlakes);
  EXPECT_EQ(g->World.Floaters.size(), static_cast<size_t>(MaxSnowFlakes));

  // Three flakes above the level: the two hidden ones, then a new one.
  g->World.Floaters[5].Drift = TDrift::None;
  g->World.Floaters[9000].Drift = TDrift::None;
  SnowFall(*g, 2, false);
  EXPECT_EQ(sprites.ChildCount(), MaxSnowFlakes + 1);
  for (int i : {5, 9000, MaxSnowFlakes}) {
    EXPECT_TRUE(sprites.Child(i).Visible) << i;
    EXPECT_GE(sprites.Child(i).Position.y, g->World.MapMaxY + 5.0f) << i;
  }
  EXPECT_EQ(g->World.Floaters.size(), static_cast<size_t>(MaxSnowFlakes) + 1);
}

TEST(LevelLoader, NumberedLevelFromAPack) {
  EXPECT_EQ(LevelEntryName(7), "007.vkl");
  EXPECT_EQ(LevelEntryName(42), "042.vkl");
  EXPECT_EQ(LevelEntryName(120), "120.vkl");
  EXPECT_EQ(LevelEntryName(0), "");
  EXPECT_EQ(LevelEntryName(1000), "");

  TTestGame g;
  g.WriteFile("data.hdp", WritePackage({{"hint.tga", test::TinyTga()}}));
  g.WriteFile("first.lp", WritePackage({{"info.txt", "title=x"}, {"005.vkl", Sample().Text()}}));
  LoadLevel(*g, "first.lp", 5);
  EXPECT_TRUE(g.Boxes.Shown.empty());
  EXPECT_EQ(g->World.MapMaxX, 9);
  EXPECT_EQ(g.LogLines().front(), "[14:03:07]: Load file 005.vkl");

  // A missing entry: the package reader warns, and the level is refused.
  LoadLevel(*g, "first.lp", 6);
  ASSERT_EQ(g.Boxes.Shown.size(), 1u);
  EXPECT_EQ(g.Boxes.Shown[0].Text, "List index out of bounds (-1)");
  EXPECT_EQ(g->World.MapMaxX, 9);  // untouched by the refused read...
  EXPECT_TRUE(g->World.LevelModels.empty());  // ...but the world was reset
}

TEST(LevelLoader, MissingHintPictureIsLoggedAndTheLevelPlays) {
  TTestGame g;
  TLevelText l = Sample();
  l.Hints = {"2 3 1 HintA %gone.tga%"};
  Load(g, l);
  ASSERT_FALSE(g.Boxes.Shown.empty());
  EXPECT_EQ(g.Boxes.Shown.back().Text, "List index out of bounds (-1)");
  EXPECT_EQ(g->MLTutorial.Count(), 0);
  EXPECT_EQ(g->World.RestoreObjects.size(), 2u);  // the rest of the level was read
  bool logged = false;
  for (const auto& line : g.LogLines()) logged |= line.find("(Error) Picture not loaded gone.tga") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST(LevelLoader, MissingFileIsRefusedNotFatal) {
  TTestGame g;
  LoadLevel(*g, "nothing.vkl", -1);
  ASSERT_EQ(g.Boxes.Shown.size(), 1u);
  EXPECT_EQ(g.Boxes.Shown[0].Caption, "Warning");
  EXPECT_EQ(g.Boxes.Shown[0].Text.rfind("File not found (", 0), 0u);
  EXPECT_EQ(g.LogLines().back().rfind("[14:03:07]: (Error) File not found ", 0), 0u);
}

}  // namespace
}  // namespace ug
