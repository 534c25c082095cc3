// Shipped solutions played frame by frame must move the world exactly as the traces kept in
// tests/data/world_traces say: the hero, creatures, blocks, counters, hunger and score, every
// frame (a digest) and every half second (written out, so a difference is easy to find).
// The traces were written before the rules moved out of the scene graph; a change that
// keeps every solution passing but moves anything by a hair fails here.
//
// UG_WRITE_WORLD_TRACES=1 writes the traces anew instead of comparing (only when a change
// of behaviour is meant).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Verifier.h"
#include "app/FrameDriver.h"
#include "replay/Replay.h"
#include "replay/ReplayFiles.h"
#include "support/PackFixtures.h"
#include "support/TestGame.h"
#include "world/Game.h"

namespace ug {
namespace {

namespace fs = std::filesystem;

const fs::path TraceFolder = fs::path(UG_SOURCE_DIR) / "tests" / "data" / "world_traces";

// A node as drawn: where, turned how far, shown or not, and its model frame.
std::string NodeText(const TSceneNode& n) {
  char text[160];
  std::snprintf(text, sizeof text, " %s@%.4f,%.4f,%.4f r%.2f%s f%d/%s", n.Name.c_str(), n.Position.x, n.Position.y,
                n.Position.z, n.Roll(), n.Visible ? "" : " hidden", n.Actor.CurrentFrame, n.Actor.Animation.c_str());
  return text;
}

// What the rules hold at the end of a frame, and how the play groups show it, as a line.
std::string FrameLine(const TGame& g, int frame) {
  const TWorld& w = g.World;
  char head[256];
  std::snprintf(head, sizeof head, "%d a%d h%d,%d,%d c%d u%.1f/%d s%d+%d l%d g%d", frame, int{w.HeroAction}, w.HeroX,
                w.HeroY, w.HeroZ, w.ChestsLeft, w.Hunger, w.HungerPending, g.Session.Score, g.Session.ScorePending,
                g.Session.Lives, static_cast<int>(g.Ui.GameState));
  std::string line = head + NodeText(*g.Form.Hero);
  const TFormObjects& f = g.Form;
  for (const TSceneNode* group :
       {f.StoneGroup, f.CreatureGroup, f.DoorGroup, f.BridgeGroup, f.SpringGroup, f.BonusGroup}) {
    for (int i = 0; i < group->ChildCount(); ++i) line += NodeText(group->Child(i));
  }
  for (const TCreature& c : w.Creatures) {
    line += " " + c.Name + ":" + std::to_string(c.X) + "," + std::to_string(c.Y) + "," + std::to_string(c.Z) + "," +
            std::to_string(c.State) + (c.Drowned ? "d" : "");
  }
  for (const TBox& b : w.Boxes) {
    line += " " + b.Name + ":" + std::to_string(b.X) + "," + std::to_string(b.Y) + "," + std::to_string(b.Z) +
            (b.Moving ? "m" : "") + (b.Intact ? "" : "x");
  }
  return line;
}

std::uint64_t Fnv(std::uint64_t hash, const std::string& text) {
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// The pack's solution played to the exit: a line every half second and the digest of all.
std::string Trace(const std::string& pack, int level, double fps) {
  test::TTestGame t;
  fs::copy_file(fs::path(UG_GAME_DIR) / pack, t.Folder / pack);
  TGame& g = *t;
  std::string why;
  EXPECT_TRUE(LoadVerifierModels(g, test::GameDataFile, &why)) << why;
  EXPECT_TRUE(LoadPackLevel(g, pack, level));
  LoadSolution(g);
  g.Session.Lives = 1;
  g.World.HeroAction = maWait;
  g.Ui.CinemaNextState = TGameState::Game;
  InstallFrameDriver(g);
  g.Cadencer.SetEnabled(true);
  StartPlayback(g);
  std::string samples;
  std::uint64_t digest = 14695981039346656037ull;
  const int every = static_cast<int>(fps / 2);
  int frame = 0;
  for (; frame < static_cast<int>(fps * 600) && g.Ui.CinemaNextState != TGameState::Complete; ++frame) {
    t.Clock.Advance(1.0 / fps);
    g.Cadencer.Tick(t.Clock.Seconds(), g.Scene);
    const std::string line = FrameLine(g, frame);
    digest = Fnv(digest, line);
    if (frame % every == 0) samples += line + "\n";
  }
  char end[64];
  std::snprintf(end, sizeof end, "frames %d digest %016llx\n", frame, static_cast<unsigned long long>(digest));
  return samples + end;
}

TEST(WorldTrace, ShippedSolutionsMoveTheWorldExactlyAsBefore) {
  struct TCase {
    const char* Pack;
    int Level;
  };
  // Creatures of every family, pushes, falls, springs, tunnels, plates and an evil mushroom.
  const TCase cases[] = {{"tutorial.lp", 13}, {"forest.lp", 12}, {"caves.lp", 8}, {"winter.lp", 15}};
  const bool write = std::getenv("UG_WRITE_WORLD_TRACES") != nullptr;
  for (const TCase& c : cases) {
    for (double fps : {60.0, 30.0}) {
      const std::string name = fs::path(c.Pack).stem().string() + "-" + std::to_string(c.Level) + "-" +
                               std::to_string(static_cast<int>(fps)) + ".txt";
      SCOPED_TRACE(name);
      const std::string trace = Trace(c.Pack, c.Level, fps);
      if (write) {
        fs::create_directories(TraceFolder);
        std::ofstream(TraceFolder / name, std::ios::binary) << trace;
        continue;
      }
      std::ifstream in(TraceFolder / name, std::ios::binary);
      ASSERT_TRUE(in) << "no trace " << name;
      std::stringstream kept;
      kept << in.rdbuf();
      EXPECT_EQ(trace, kept.str());
    }
  }
}

}  // namespace
}  // namespace ug
