// Particle bursts, sprite puffs and snow.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "effects/Letters.h"
#include "effects/Particles.h"
#include "effects/Snow.h"
#include "support/TestGame.h"

namespace ug {
namespace {

using test::TTestGame;

// Steps the world and runs the scene's handlers for seconds, at 50 frames a second.
void Progress(TTestGame& g, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) {
    g->Cadencer.CurrentTime += 0.02;
    g->Cadencer.OnStep(g->Cadencer.CurrentTime, 0.02);
    g->Scene.Progress(0.02, g->Cadencer.CurrentTime);
  }
}

TEST(Effects, BurstsReuseEmittersThreeSecondsOld) {
  TTestGame g;
  g->Cadencer.CurrentTime = 10.0;
  ParticleBurst(*g, 6, 1, 2, 3);
  ParticleBurst(*g, 9, 4, 5, 6);  // another style is style 0
  TSceneNode& particles = *g->Form.ParticleGroup;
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

  g->Settings.HighEffects = false;
  g->Cadencer.CurrentTime = 30.0;
  ParticleBurst(*g, 0, 0, 0, 0);
  EXPECT_EQ(particles.Child(0).Position, glm::vec3(7, 8, 9));
}

TEST(Effects, PuffsSwayUpAndFade) {
  TTestGame g;
  g->Settings.HighEffects = false;  // puffs do not depend on it
  SpritePuff(*g, 1, 5, 5, 1);
  TSceneNode& sprites = *g->Form.SpriteGroup;
  ASSERT_EQ(sprites.ChildCount(), 6);
  float longest = 0;
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(sprites.Child(i).Material, "Bubble01");
    EXPECT_TRUE(sprites.Child(i).Visible);
    longest = std::max(longest, static_cast<float>(g->World.Floaters.at(static_cast<size_t>(i)).Life));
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
  EXPECT_EQ(g->World.Floaters.size(), 6u);
}

TEST(Effects, SnowKeepsItsNumberOfFlakes) {
  TTestGame g;
  g->World.MapMaxX = 20;
  g->World.MapMaxY = 10;
  SnowFall(*g, 10, true);
  TSceneNode& sprites = *g->Form.SpriteGroup;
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
  EXPECT_EQ(g->World.Floaters.size(), 11u);
}

// A floating message's letters, as many as its language needs, fall and land on a height the
// screen sets: they draw nothing from the world's numbers, so a replay plays the same in any
// language and window.
TEST(Effects, FloatingLettersLeaveTheWorldsNumbersAlone) {
  for (int height : {600, 768}) {
    TTestGame g;
    g->Settings.ScreenHeight = height;
    const TRandom before = g->Random;
    ShowFloatingMessage(*g, "abcdef", 0xffffff);
    Progress(g, 5.0);
    EXPECT_TRUE(g->Random == before) << height;
    EXPECT_FALSE(g->Form.LetterGroup->Child(0).Visible);  // it has landed and faded
  }
}

}  // namespace
}  // namespace ug

namespace ug {
namespace {

// The particles a burst and a spring's flame put into the level, as the scene moves them.
TEST(FireParticles, BurstsFillTheManagerAndDieWithinOneAndAHalfLives) {
  for (const bool ring : {true, false}) {
    TScene scene;
    TSceneNode& emitter = scene.Root().AddChild(TNodeKind::Group, "DCBoom0");
    emitter.Position = {4, 5, 6};
    TSceneNode& fire = emitter.AddChild(TNodeKind::FireManager, "");
    TFireState& f = fire.Fire;
    f.Continuous = false;
    f.MaxParticles = 15;
    f.FireRadius = 0.3f;
    f.ParticleLife = 1.0f;
    f.RingBurst = ring;
    f.FireDirection = {0, 0, 0};
    scene.Progress(0.02, 0.02);
    EXPECT_TRUE(f.Particles.empty()) << "nothing without a burst";
    f.BurstRequests = 1;
    scene.Progress(0.02, 0.04);
    ASSERT_EQ(f.Particles.size(), 15u);
    EXPECT_EQ(f.BurstRequests, 0);
    for (const TFireParticle& p : f.Particles) {
      EXPECT_LE(glm::length(p.Position - glm::vec3(4, 5, 6)), 0.3f * std::sqrt(3.0f) + 1e-4f);
      EXPECT_NEAR(glm::length(p.Velocity), 1.0f, 1e-4f);
      if (ring) {
        EXPECT_EQ(p.Velocity.y, 0.0f) << "a ring spreads in the horizontal plane";
      }
      EXPECT_GE(p.Life, 0.75f);
      EXPECT_LE(p.Life, 1.5f);
    }
    // A second burst while the first is alive adds nothing beyond the maximum.
    f.BurstRequests = 1;
    scene.Progress(0.02, 0.06);
    EXPECT_EQ(f.Particles.size(), 15u);
    for (int i = 0; i < 75; ++i) scene.Progress(0.02, 0.06 + 0.02 * i);
    EXPECT_TRUE(f.Particles.empty()) << "all gone after 1.5 s";
  }
}

TEST(FireParticles, AContinuousFlameRisesOneParticlePerInterval) {
  TScene scene;
  TSceneNode& spring = scene.Root().AddChild(TNodeKind::Actor, "ASpring");
  spring.Position = {2, 0, 0};
  TSceneNode& flame = spring.AddChild(TNodeKind::FireManager, "");
  TFireState& f = flame.Fire;
  f.Reference = &spring;
  f.Continuous = true;
  f.ParticleInterval = 0.1f;
  f.ParticleLife = 3.0f;
  f.MaxParticles = 100;
  f.FireRadius = 0.4f;
  f.FireDirection = {0, 0.01f, 0};
  // At 30 frames a second or at 200, a second gives ten particles.
  for (const double dt : {1.0 / 30, 1.0 / 200}) {
    f.Particles.clear();
    f.EmitClock = 0;
    const int frames = static_cast<int>(std::lround(1.0 / dt));
    for (int i = 0; i < frames; ++i) scene.Progress(dt, dt * i);
    EXPECT_NEAR(static_cast<double>(f.Particles.size()), 10.0, 1.0) << dt;
    for (const TFireParticle& p : f.Particles) {
      EXPECT_GT(p.Velocity.y, 0.9f) << "flames rise";
      EXPECT_LE(p.Position.y, 1.2f * 1.1f) << "no higher than a second's rise";
      EXPECT_LE(std::abs(p.Position.x - 2.0f), 0.4f + 0.2f);
    }
  }
  // The manager's maximum holds however long it burns.
  f.MaxParticles = 5;
  for (int i = 0; i < 300; ++i) scene.Progress(0.02, 0.02 * i);
  EXPECT_EQ(f.Particles.size(), 5u);
}

}  // namespace
}  // namespace ug
