// The world's shared helpers: field split, child names, cell lookup and clearing, names.
#include <gtest/gtest.h>

#include "support/TestGame.h"
#include "world/SceneNames.h"
#include "world/TextFields.h"
#include "world/World.h"

namespace ug {
namespace {

TEST(FieldOf, SplitsAtEverySeparator) {
  const std::string text = "one two  three";
  EXPECT_EQ(FieldOf(text, 0, ' '), "one");
  EXPECT_EQ(FieldOf(text, 1, ' '), "two");
  // The two spaces before "three" enclose an empty field, so "three" is field 3, not 2: runs of
  // separators are not merged. An empty result can therefore mean an empty field as well as an
  // index past the end or below zero.
  EXPECT_EQ(FieldOf(text, 2, ' '), "");
  EXPECT_EQ(FieldOf(text, 3, ' '), "three");
  for (int n = 4; n < 8; ++n) EXPECT_EQ(FieldOf(text, n, ' '), "") << n;
  // The leading percent sign makes field 0 empty, which puts the name between the signs in field
  // 1.
  EXPECT_EQ(FieldOf("%hint.tga%", 1, '%'), "hint.tga");
  EXPECT_EQ(FieldOf("hint.tga", 0, '.'), "hint");
  EXPECT_EQ(FieldOf("", 0, ' '), "");
  EXPECT_EQ(FieldOf("abc", -1, ' '), "");
}

TEST(ChildNames, ExactLookupAndFirstFreeName) {
  test::TTestGame g;
  TSceneNode& group = g->Form.ParticleGroup->AddChild(TNodeKind::Group, "DCTest");
  EXPECT_EQ(UniqueChildName(group, "DCBoom"), "DCBoom0");
  group.AddChild(TNodeKind::Group, "DCBoom0");
  group.AddChild(TNodeKind::Group, "DCBoom1");
  EXPECT_EQ(UniqueChildName(group, "DCBoom"), "DCBoom2");
  group.AddChild(TNodeKind::Group, "dcboom2");
  EXPECT_EQ(UniqueChildName(group, "DCBoom"), "DCBoom2");  // case matters
  EXPECT_EQ(ChildByName(group, "DCBoom1"), 1);
  EXPECT_EQ(ChildByName(group, "DCBOOM1"), -1);
  // Freeing child 0 moves DCBoom1 from index 1 to 0, so an index from ChildByName goes stale once
  // an earlier child is freed. The number 0 also becomes free and is handed out again.
  group.FreeChild(0);
  EXPECT_EQ(ChildByName(group, "DCBoom1"), 0);
  EXPECT_EQ(UniqueChildName(group, "DCBoom"), "DCBoom0");
}

TEST(FindCellByName, HighestLayerThenRowWins) {
  test::TTestGame g;
  TWorld& w = g->World;
  w.MapMaxX = 10;
  w.MapMaxY = 10;
  EXPECT_EQ(FindCellByName(w, "AChest"), (TCellTriple{-1, -1, -1}));
  w.LevelMap(5, 7, 0).Name = "AChest";
  w.LevelMap(2, 3, 1).Name = "AChest";
  w.LevelMap(8, 3, 1).Name = "AChest";  // same row, later column: the first counts
  // Layer is compared before row: (2, 3, 1) beats (5, 7, 0) although row 7 is the later one.
  EXPECT_EQ(FindCellByName(w, "AChest"), (TCellTriple{2, 3, 1}));
  w.LevelMap(9, 4, 1).Name = "AChest";  // a later row of the same layer overrides
  EXPECT_EQ(FindCellByName(w, "AChest"), (TCellTriple{9, 4, 1}));
  w.LevelMap(0, 0, 2).Name = "AChest";
  EXPECT_EQ(FindCellByName(w, "AChest"), (TCellTriple{0, 0, 2}));
  w.LevelMap(11, 11, 2).Name = "Outside";  // beyond the level's extent: not scanned
  EXPECT_EQ(FindCellByName(w, "Outside"), (TCellTriple{-1, -1, -1}));
}

TEST(ClearCell, EmptiesOneCellAndIgnoresNoCell) {
  test::TTestGame g;
  TWorld& w = g->World;
  TMapCell full{"AStone", 3, 7, {1, 2}, true};
  w.LevelMap(4, 4, 1) = full;
  w.TriggerMap(4, 4, 1) = full;
  // One negative coordinate is enough to make a triple no cell; FindCellByName reports a miss with
  // -1 in all three.
  for (TCellTriple none : {TCellTriple{-1, 4, 1}, TCellTriple{4, -1, 1}, TCellTriple{4, 4, -1}}) {
    ClearCell(w, none);
    EXPECT_EQ(w.LevelMap(4, 4, 1), full);
  }
  ClearCell(w, CellTriple(4, 4, 1));
  EXPECT_EQ(w.LevelMap(4, 4, 1), TMapCell{});
  // An empty cell holds -1 in Kind and Link, so filling it with zeros would not clear it.
  EXPECT_EQ(w.LevelMap(4, 4, 1).Kind, -1);
  EXPECT_EQ(w.LevelMap(4, 4, 1).Link, (TPoint{-1, -1}));
  EXPECT_EQ(w.TriggerMap(4, 4, 1), full);  // only LevelMap
}

TEST(FindModelByName, FirstMatchOrMinusOne) {
  test::TTestGame g;
  TWorld& w = g->World;
  // Two models share the name B, at indices 1 and 2; the lookup returns the lower index.
  w.LevelModels = {{"A", 1, 0, "", true}, {"B", 2, 0, "", true}, {"B", 3, 0, "", true}};
  EXPECT_EQ(FindModelByName(w, "B"), 1);
  EXPECT_EQ(FindModelByName(w, "b"), -1);
}

}  // namespace
}  // namespace ug
