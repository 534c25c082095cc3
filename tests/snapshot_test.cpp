// Snapshots of a game in play: restoring one and playing on gives what playing on from the
// moment it was taken gave, whatever happened in between.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "rules/HeroMove.h"
#include "support/Scenario.h"
#include "rules/Snapshot.h"
#include "ui/Hud.h"

namespace ug {
namespace {

using test::TScenario;

// A stone to push into the pit where a walking monster paces, and a crate holding a chest
// in front of the hero, low enough to strike.
constexpr char Pit[] = R"(
layer 1:
  ..............
  ..@S.......E..
  #B##.......###
  ####.w......##
  ##############
param 1 2 1 = 2
)";

// Everything a player could tell apart, and the random generator's next draws, once the
// view has caught up with the world as after any frame.
std::string Fingerprint(TGame& g) {
  ShowWorld(g);
  std::ostringstream out;
  const TWorld& w = g.World;
  for (int z = 0; z < MapLayers; ++z) {
    for (int y = 0; y <= w.MapMaxY; ++y) {
      for (int x = 0; x <= w.MapMaxX; ++x) {
        const TMapCell& c = w.LevelMap(x, y, z);
        const TMapCell& t = w.TriggerMap(x, y, z);
        out << c.Kind << ',' << c.Param << ',' << c.Occupied << ',' << t.Kind << ',' << t.Param << ';';
      }
    }
  }
  out << "\nhero " << w.HeroX << ',' << w.HeroY << ' ' << int(w.HeroAction) << ' ' << g.Form.Hero->Position.x << ','
      << g.Form.Hero->Position.y << ' ' << g.Form.Hero->Actor.Animation << ' ' << g.Form.Hero->Actor.CurrentFrame
      << " chests " << w.ChestsLeft << " boxes " << w.Boxes.size();
  std::vector<TSceneNode*> groups = PlayGroups(g.Form);
  groups.insert(groups.end(), {g.Form.StoneGroup, g.Form.DoorGroup, g.Form.BridgeGroup});
  for (TSceneNode* group : groups) {
    out << "\n" << group->Name << ':';
    for (int i = 0; i < group->ChildCount(); ++i) {
      const TSceneNode& n = group->Child(i);
      out << ' ' << n.Name << '@' << n.Position.x << ',' << n.Position.y << (n.Visible ? "" : "h");
    }
  }
  // Bonuses, creatures, puffs and snow as shown: a hidden object is as good as none.
  for (TSceneNode* group : {g.Form.BonusGroup, g.Form.CreatureGroup, g.Form.SpriteGroup}) {
    out << "\n" << group->Name << ':';
    for (int i = 0; i < group->ChildCount(); ++i) {
      const TSceneNode& n = group->Child(i);
      if (!n.Visible) continue;
      out << ' ' << n.Name << '@' << n.Position.x << ',' << n.Position.y << " r" << n.Roll();
      if (n.FramesPlayedByOwner) out << ' ' << n.Actor.Animation << n.Actor.CurrentFrame;
    }
  }
  for (const TCreature& c : w.Creatures) out << "\ncreature " << c.X << ',' << c.Y << ' ' << int(c.State);
  out << "\nscore " << g.Session.Score << '+' << g.Session.ScorePending << " hunger "
      << g.World.Hunger << " time " << g.Cadencer.CurrentTime;
  TRandom next = g.Random;
  out << " draws " << next.Int(1000000) << ',' << next.Int(1000000);
  return out.str();
}

// Back to the snapshot, and the manual clock back to its reading then: frame times then
// come out the same to the last bit.
void Restore(TScenario& s, const TWorldSnapshot& snapshot) {
  ASSERT_TRUE(RestoreSnapshot(*s.Game, snapshot));
  s.Game.Clock.Time = snapshot.ClockReading;
  s.Game->Cadencer.ResumeFrom(snapshot.ClockReading);
}

// Frames at 60 a second with one key held, as the frame driver asks the rules each frame.
void Hold(TScenario& s, THeroInput input, int frames) {
  for (int i = 0; i < frames; ++i) {
    HeroMove(*s.Game, input);
    s.Run(1.0 / 60.0, 60.0);
  }
}

TEST(Snapshot, RestoringThenPlayingOnIsPlayingOnWithoutStopping) {
  // Taken at rest, while the stone slides, while it falls, and after the crate broke.
  for (int takenAt : {0, 40, 75, 150}) {
    TScenario s(Pit);
    Hold(s, THeroInput::Left, 1);  // turn to the crate and strike it open
    Hold(s, THeroInput::Strike, 60);
    Hold(s, THeroInput::Right, takenAt);
    const TWorldSnapshot snapshot = TakeSnapshot(*s.Game);
    Hold(s, THeroInput::Right, 90);
    Hold(s, THeroInput::Strike, 60);
    const std::string once = Fingerprint(*s.Game);

    // Something else altogether, then back.
    Hold(s, THeroInput::Left, 200);
    Hold(s, THeroInput::Strike, 100);
    ASSERT_NE(Fingerprint(*s.Game), once);
    Restore(s, snapshot);
    Hold(s, THeroInput::Right, 90);
    Hold(s, THeroInput::Strike, 60);
    EXPECT_EQ(Fingerprint(*s.Game), once) << "taken at frame " << takenAt;
  }
}

TEST(Snapshot, BringsBackWhatWasBrokenTakenOrCrushed) {
  TScenario s(Pit);
  const TWorldSnapshot start = TakeSnapshot(*s.Game);
  const std::string atStart = Fingerprint(*s.Game);
  Hold(s, THeroInput::Left, 1);
  Hold(s, THeroInput::Strike, 60);  // the crate breaks and leaves its chest
  Hold(s, THeroInput::Left, 60);    // the hero takes it
  ASSERT_EQ(s.World().ChestsLeft, 0) << Fingerprint(*s.Game);
  ASSERT_TRUE(RestoreSnapshot(*s.Game, start));
  EXPECT_EQ(Fingerprint(*s.Game), atStart);
  EXPECT_EQ(s.World().ChestsLeft, 1);
  // Taken again with nothing drawn since: the generator's copy is shared, not made anew.
  EXPECT_EQ(TakeSnapshot(*s.Game, &start).Random, start.Random);
  EXPECT_EQ(s.World().LevelMap(1, 2, 1).Kind, cell::Crate);
  // Restored twice from one snapshot: the snapshot is not used up.
  Hold(s, THeroInput::Right, 100);
  ASSERT_TRUE(RestoreSnapshot(*s.Game, start));
  EXPECT_EQ(Fingerprint(*s.Game), atStart);
}

TEST(Snapshot, ALaterSnapshotBringsBackWhatAnEarlierOneTookAway) {
  // A crate to strike open, an evil mushroom the hero wakes and a running mushroom that
  // flees from him, in falling snow: back before all of it and then forward again, play
  // goes on as it did.
  TScenario s(R"(
snow: 12
layer 1:
  ...........
  ..@..e...m.
  #B#########
  ###########
param 1 1 1 = 2
)");
  ASSERT_GE(s.World().Floaters.size(), 13u) << "it snows";
  const TWorldSnapshot before = TakeSnapshot(*s.Game);
  Hold(s, THeroInput::Left, 1);
  Hold(s, THeroInput::Strike, 60);
  Hold(s, THeroInput::Right, 45);
  ASSERT_NE(s.Game->Form.CreatureGroup->FindChild("AMaskEvilDie0"), nullptr) << "the mushroom woke";
  ASSERT_NE(s.Game->Form.BonusGroup->FindChild("AChest1_1_1"), nullptr) << "the crate left its chest";
  const TWorldSnapshot after = TakeSnapshot(*s.Game);
  Hold(s, THeroInput::Right, 90);
  const std::string once = Fingerprint(*s.Game);

  Restore(s, before);
  EXPECT_EQ(s.Game->Form.BonusGroup->FindChild("AChest1_1_1"), nullptr);
  Hold(s, THeroInput::Right, 20);
  Restore(s, after);
  Hold(s, THeroInput::Right, 90);
  EXPECT_EQ(Fingerprint(*s.Game), once);
}

TEST(Snapshot, IsRefusedOnALevelOfAnotherSize) {
  TScenario small(R"(
layer 1:
  @.E
  ###
)");
  TScenario s(Pit);
  const TWorldSnapshot snapshot = TakeSnapshot(*small.Game);
  const std::string before = Fingerprint(*s.Game);
  EXPECT_FALSE(RestoreSnapshot(*s.Game, snapshot));
  EXPECT_EQ(Fingerprint(*s.Game), before);
}

}  // namespace
}  // namespace ug
