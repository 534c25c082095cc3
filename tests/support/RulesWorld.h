#pragma once
// A small level for the rules' tests: cells written straight into the grids, objects made
// by the real scene builder, and the game run frame by frame on the manual clock (no
// frame driver, so only the world's own step moves anything; the view catches up after
// each frame, as in every game).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Actor.h"
#include "rules/Blocks.h"
#include "support/TestGame.h"
#include "world/Game.h"
#include "rules/SceneBuilder.h"

namespace ug::test {

class TRulesWorld {
 public:
  TRulesWorld() {
    TWorld& w = W();
    w.MapMaxX = w.MapMaxY = 9;
    SetGameState(*g, TGameState::Game);
    w.HeroAction = maWait;
    PlaceHero(0, 9, 1);  // out of the way unless a test moves him
    g->Cadencer.SetEnabled(true);
    Tick(0.0);
  }

  TWorld& W() { return g->World; }
  TMapCell& L(int x, int y, int z = 1) { return W().LevelMap(x, y, z); }
  TMapCell& T(int x, int y, int z = 1) { return W().TriggerMap(x, y, z); }

  void Ground(int x, int y, int z = 1) { L(x, y, z) = {"", cell::Block, -1, {-1, -1}, true}; }

  // Writes the cell and builds its object where the level file would place it.
  TSceneNode* Put(const std::string& name, int kind, int x, int y, int z = 1, int param = -1,
                  TPoint link = {}) {
    L(x, y, z) = {name, kind, param, link, kind != cell::Spring};
    if (kind == cell::Gate) {
      for (int r : {y + 1, y + 2}) L(x, r, z) = {"", cell::Gate, -1, {-1, -1}, true};
    }
    BuildObject(*g, name, "Mat" + name, x + 0.5f, static_cast<float>(y), z + 0.5f, 1.0f, 0.0f, 0.0f,
                kind, 1);
    return Find(name);
  }

  // The object named name in any of the level's groups.
  TSceneNode* Find(const std::string& name) {
    for (TSceneNode* group : {g->Form.StoneGroup, g->Form.BonusGroup, g->Form.DoorGroup, g->Form.CreatureGroup,
                              g->Form.BridgeGroup, g->Form.EffectGroup}) {
      if (TSceneNode* n = group->FindChild(name)) return n;
    }
    return nullptr;
  }

  TBox& Box(const TSceneNode& stone) { return W().Boxes.at(static_cast<size_t>(stone.Tag)); }

  // A monster standing still at a cell (it keeps out of LevelMap as walkers do).
  TSceneNode& Monster(const std::string& name, int kind, int x, int y, int z = 1) {
    TSceneNode& m = g->Form.CreatureGroup->AddChild(TNodeKind::Actor, name);
    m.Position = {x + 0.5f, static_cast<float>(y), z + 0.5f};
    TCreature cr;
    cr.Name = name;
    cr.Kind = kind;
    cr.X = x, cr.Y = y, cr.Z = z;
    cr.Position = m.Position;
    W().Creatures.push_back(cr);
    m.Tag = static_cast<int>(W().Creatures.size()) - 1;
    return m;
  }

  void PlaceHero(int x, int y, int z = 1) {
    W().HeroX = x, W().HeroY = y, W().HeroZ = z;
    W().HeroPosition = g->Form.Hero->Position = {x + 0.5f, static_cast<float>(y), z + 0.5f};
  }

  // The hero's push of a block at rest, by the rules' own slide.
  void Push(TSceneNode& stone, int direction) { StartBoxSlide(*g, stone.Tag, direction); }

  void Tick(double dt) {
    g.Clock.Advance(dt);
    g->Cadencer.Tick(g.Clock.Seconds(), g->Scene);
  }
  void RunFor(double seconds, double fps = 50.0) {
    const int frames = static_cast<int>(seconds * fps + 0.5);
    for (int i = 0; i < frames; ++i) Tick(1.0 / fps);
  }
  // Runs frames until done() holds; false when it does not within the time limit.
  bool RunUntil(const std::function<bool()>& done, double limit = 10.0, double fps = 50.0) {
    for (double t = 0; t < limit; t += 1.0 / fps) {
      if (done()) return true;
      Tick(1.0 / fps);
    }
    return done();
  }

  TTestGame g;
};

}  // namespace ug::test
