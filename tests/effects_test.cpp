// Particle bursts, sprite puffs and snow.
#include <gtest/gtest.h>

#include "effects/Particles.h"
#include "effects/Snow.h"
#include "support/TestGame.h"

namespace ug {
namespace {

using test::TTestGame;

// Runs the scene's handlers for seconds, at 50 frames a second.
void Progress(TTestGame& g, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) {
    g->Cadencer.CurrentTime += 0.02;
    g->Scene.Progress(0.02, g->Cadencer.CurrentTime);
  }
}

TEST(Effects, BurstsReuseEmittersThreeSecondsOld) {
  TTestGame g;
  g->Cadencer.CurrentTime = 10.0;
  ParticleBurst(*g, 6, 1, 2, 3);
  ParticleBurst(*g, 9, 4, 5, 6);  // another style is style 0
  TSceneNode& particles = *g->Form.DCParticles;
  ASSERT_EQ(particles.ChildCount(), 2);
  EXPECT_EQ(particles.Child(0).Name, "DCBoom0");
  EXPECT_EQ(particles.Child(1).Name, "DCBoom1");
  ASSERT_EQ(g->World.BoomEmitters.size(), 2u);
  const TFireState& first = g->World.BoomEmitters[0].Manager->Fire;
  EXPECT_EQ(first.MaxParticles, 25);
  EXPECT_FALSE(first.RingBurst);
  const TFireState& second = g->World.BoomEmitters[1].Manager->Fire;
  EXPECT_EQ(second.MaxParticles, 15);
  EXPECT_TRUE(second.RingBurst);
  EXPECT_FALSE(second.Continuous);
  EXPECT_EQ(second.BurstRequests, 1);

  g->Cadencer.CurrentTime = 13.5;
  ParticleBurst(*g, 3, 7, 8, 9);
  EXPECT_EQ(particles.ChildCount(), 2);
  EXPECT_EQ(particles.Child(0).Position, glm::vec3(7, 8, 9));
  EXPECT_EQ(first.MaxParticles, 15);  // restyled for a breaking block

  g->World.Settings.HighEffects = false;
  g->Cadencer.CurrentTime = 30.0;
  ParticleBurst(*g, 0, 0, 0, 0);
  EXPECT_EQ(particles.Child(0).Position, glm::vec3(7, 8, 9));
}

TEST(Effects, PuffsSwayUpAndFade) {
  TTestGame g;
  g->World.Settings.HighEffects = false;  // puffs do not depend on it
  SpritePuff(*g, 1, 5, 5, 1);
  TSceneNode& sprites = *g->Form.DCSprites;
  ASSERT_EQ(sprites.ChildCount(), 6);
  float longest = 0;
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(sprites.Child(i).Material, "Bubble01");
    EXPECT_TRUE(sprites.Child(i).Visible);
    longest = std::max(longest, static_cast<float>(sprites.Child(i).TagFloat));
  }
  const float startY = sprites.Child(0).Position.y;
  Progress(g, 0.5);
  EXPECT_GT(sprites.Child(0).Position.y, startY);
  // Each lives ten times its start life: at most 4.5 s.
  Progress(g, 10.0 * longest + 0.1);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(sprites.Child(i).Visible);
  // A puff of another style reuses the sprites and keeps their material.
  SpritePuff(*g, 7, 1, 1, 1);
  EXPECT_EQ(sprites.ChildCount(), 6);
  EXPECT_EQ(sprites.Child(0).Material, "Bubble01");
  EXPECT_EQ(g->World.SnowFlakes.size(), 6u);
}

TEST(Effects, SnowKeepsItsNumberOfFlakes) {
  TTestGame g;
  g->World.MapMaxX = 20;
  g->World.MapMaxY = 10;
  SnowFall(*g, 10, true);
  TSceneNode& sprites = *g->Form.DCSprites;
  ASSERT_EQ(sprites.ChildCount(), 11);
  for (int i = 0; i < 11; ++i) {
    const glm::vec3 p = sprites.Child(i).Position;
    EXPECT_GE(p.x, 0.1f);
    EXPECT_LT(p.x, 20.0f);
    EXPECT_LT(p.y, 10.0f);
  }
  // Long enough for every flake to leave the bottom at least once.
  Progress(g, 60.0);
  int visible = 0;
  for (int i = 0; i < sprites.ChildCount(); ++i) visible += sprites.Child(i).Visible;
  EXPECT_EQ(visible, 11);
  EXPECT_EQ(sprites.ChildCount(), 11);  // replaced flakes reuse their sprites
  EXPECT_EQ(g->World.SnowFlakes.size(), 11u);
}

}  // namespace
}  // namespace ug
