// The scene graph's traversal, actor frames and events, the cadencer and picking.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Actor.h"
#include "platform/Cadencer.h"
#include "platform/Picking.h"

#include <glm/gtc/matrix_transform.hpp>
#include "platform/Scene.h"

namespace ug {
namespace {

TEST(Scene, RollIsKeptWithinHalfATurn) {
  TScene scene;
  TSceneNode& n = scene.Root().AddChild(TNodeKind::Actor, "A");
  const std::pair<float, float> cases[] = {{0, 0},      {90, 90},    {180, 180}, {190, -170},
                                           {-190, 170}, {540, 180},  {-270, 90}, {360, 0}};
  for (auto [in, out] : cases) {
    n.SetRoll(in);
    EXPECT_FLOAT_EQ(n.Roll(), out) << in;
  }
}

TEST(Scene, FreeingDuringATraversalIsDeferred) {
  TScene scene;
  TSceneNode& group = scene.Root().AddChild(TNodeKind::Group, "DCStones");
  std::vector<std::string> ran;
  for (const char* name : {"A", "B", "C"}) {
    TSceneNode& n = group.AddChild(TNodeKind::Actor, name);
    n.OnProgress = [&ran](TSceneNode& self, double, double) { ran.push_back(self.Name); };
  }
  // A frees itself and C, then builds a new C: the old C never runs again, the new one
  // runs from the next frame, and a lookup finds the new one at once.
  TSceneNode* a = group.FindChild("A");
  a->OnProgress = [&](TSceneNode&, double, double) {
    ran.push_back("A");
    group.FreeChild(group.IndexOfChild("C"));
    TSceneNode& fresh = group.AddChild(TNodeKind::Actor, "C");
    fresh.Tag = 7;
    fresh.OnProgress = [&ran](TSceneNode&, double, double) { ran.push_back("newC"); };
    EXPECT_EQ(group.FindChild("C")->Tag, 7);
    a->Free();
  };
  scene.Progress(0.016, 1.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"A", "B"}));
  ran.clear();
  scene.Progress(0.016, 1.016);
  EXPECT_EQ(ran, (std::vector<std::string>{"B", "newC"}));
  EXPECT_EQ(group.ChildCount(), 2);
}

TEST(Scene, RestartFromAHandlerFreesTheWholeGroup) {
  TScene scene;
  TSceneNode& group = scene.Root().AddChild(TNodeKind::Group, "DCMonsters");
  int later = 0;
  group.AddChild(TNodeKind::Actor, "M0").OnProgress = [&](TSceneNode&, double, double) {
    group.FreeChildren();
    group.AddChild(TNodeKind::Actor, "M0");
  };
  group.AddChild(TNodeKind::Actor, "M1").OnProgress = [&](TSceneNode&, double, double) { ++later; };
  scene.Progress(0.01, 0.01);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(group.ChildCount(), 1);
}

struct TFrameLog {
  std::vector<int> Frames;
  int Ends = 0;
};

TSceneNode& Animated(TScene& scene, TFrameLog& log, TAnimationMode mode) {
  TSceneNode& a = scene.Root().AddChild(TNodeKind::Actor, "AUgrak");
  AddAnimation(a, "BOTH_RUN", 10, 14);
  AddAnimation(a, "BOTH_BLOW", 120, 130);
  a.Actor.FrameInterval = 20;
  a.Actor.Mode = mode;
  a.OnFrameChanged = [&log](TSceneNode&, int f) { log.Frames.push_back(f); };
  a.OnAnimationEnd = [&log](TSceneNode&) { ++log.Ends; };
  SwitchToAnimation(a, "BOTH_RUN", false);
  return a;
}

TEST(Actor, EveryFrameIsReportedWhateverTheFrameTime) {
  // The same 0.21 s (10.5 frames of 20 ms) in steps of different lengths shows the same
  // frames, in order.
  for (int steps : {1, 2, 3, 7, 21, 42}) {
    TScene scene;
    TFrameLog log;
    TSceneNode& a = Animated(scene, log, TAnimationMode::Loop);
    for (int i = 0; i < steps; ++i) AdvanceActor(a, 0.21 / steps);
    EXPECT_EQ(log.Frames, (std::vector<int>{11, 12, 13, 14, 10, 11, 12, 13, 14, 10})) << steps;
    EXPECT_EQ(log.Ends, 2);  // a loop reports each arrival at its last frame
  }
}

TEST(Actor, PlayOnceStopsAtItsLastFrame) {
  TScene scene;
  TFrameLog log;
  TSceneNode& a = Animated(scene, log, TAnimationMode::PlayOnce);
  AdvanceActor(a, 0.5);  // far more than the range needs
  EXPECT_EQ(log.Frames, (std::vector<int>{11, 12, 13, 14}));
  EXPECT_EQ(log.Ends, 1);
  EXPECT_EQ(a.Actor.CurrentFrame, 14);
  EXPECT_EQ(a.Actor.Mode, TAnimationMode::None);
  AdvanceActor(a, 0.5);
  EXPECT_EQ(log.Ends, 1);
}

TEST(Actor, SwitchingAnimations) {
  TScene scene;
  TFrameLog log;
  TSceneNode& a = Animated(scene, log, TAnimationMode::Loop);
  AdvanceActor(a, 0.05);  // 2.5 frames in
  EXPECT_EQ(a.Actor.CurrentFrame, 12);
  SwitchToAnimation(a, "BOTH_BLOW", true);
  EXPECT_EQ(a.Actor.Animation, "BOTH_BLOW");
  EXPECT_EQ(a.Actor.CurrentFrame, 120);
  EXPECT_EQ(a.Actor.BlendFrom, 12);
  AdvanceActor(a, 0.02);
  EXPECT_EQ(a.Actor.CurrentFrame, 121);
  EXPECT_EQ(a.Actor.BlendFrom, -1);
  // A name the model lacks is still the current animation; the frames stay.
  SwitchToAnimation(a, "BOTH_NONE", false);
  EXPECT_EQ(a.Actor.Animation, "BOTH_NONE");
  EXPECT_EQ(a.Actor.CurrentFrame, 121);
}

TEST(Actor, AHandlerMayStopTheAnimation) {
  TScene scene;
  TFrameLog log;
  TSceneNode& a = Animated(scene, log, TAnimationMode::Loop);
  a.OnFrameChanged = [&](TSceneNode&, int f) {
    log.Frames.push_back(f);
    if (f == 12) a.Actor.Mode = TAnimationMode::None;
  };
  AdvanceActor(a, 1.0);
  EXPECT_EQ(log.Frames, (std::vector<int>{11, 12}));
}

TEST(Cadencer, EventsRunBetweenFramesAtTheirPeriods) {
  TScene scene;
  TCadencer c;
  std::vector<std::string> order;
  int loads = 0, scores = 0, hunger = 0;
  c.OnProgress = [&](double, double) { order.push_back("frame"); };
  scene.Root().OnProgress = [&](TSceneNode&, double, double) { order.push_back("scene"); };
  c.Events.push_back({"LoadResources", 0, true, true, [&](double) { ++loads; order.push_back("load"); }});
  c.Events.push_back({"IncScores", 0.02, false, true, [&](double) { ++scores; }});
  c.Events.push_back({"Hunger", 0.2, false, true, [&](double) { ++hunger; }});

  c.Tick(100.0, scene);  // disabled: nothing at all
  EXPECT_TRUE(order.empty());
  c.SetEnabled(true);
  c.Tick(100.0, scene);
  EXPECT_EQ(order, (std::vector<std::string>{"frame", "scene", "load"}));
  // One second at 60 frames per second, then at 7: the counts follow time, not frames.
  for (int i = 1; i <= 61; ++i) c.Tick(100.0 + i / 60.0, scene);
  EXPECT_NEAR(c.CurrentTime, 61 / 60.0, 1e-9);
  EXPECT_EQ(scores, 50);
  EXPECT_EQ(hunger, 5);
  for (int i = 1; i <= 7; ++i) c.Tick(101.0 + 1 / 60.0 + i / 7.0, scene);
  EXPECT_EQ(scores, 100);
  EXPECT_EQ(hunger, 10);
  EXPECT_EQ(loads, 1);

  // Time stands still while disabled; "LoadResources" runs once only.
  c.SetEnabled(false);
  c.Tick(150.0, scene);
  c.SetEnabled(true);
  c.Tick(200.0, scene);
  c.Tick(200.5, scene);
  EXPECT_NEAR(c.CurrentTime, 61 / 60.0 + 1.5, 1e-9);
  EXPECT_EQ(loads, 1);
}

TEST(Cadencer, AnEventIsNeverReEntered) {
  TScene scene;
  TCadencer c;
  int depth = 0, most = 0;
  c.Events.push_back({"StoneEffect", 0.09, false, true, [&](double) {
                        ++depth;
                        most = std::max(most, depth);
                        c.Tick(c.CurrentTime + 1.0, scene);  // a handler that pumps frames
                        --depth;
                      }});
  c.SetEnabled(true);
  c.Tick(0.0, scene);
  c.Tick(0.1, scene);
  EXPECT_EQ(most, 1);
}

TEST(Picking, RayMeetsThePlaneUnderThePointer) {
  TScene scene;
  TSceneNode& target = scene.Root().AddChild(TNodeKind::Group, "DCTarget");
  target.Position = {5.5f, 3.0f, 1.5f};
  TSceneNode& camera = target.AddChild(TNodeKind::Camera, "Camera1");
  camera.Position = {0.0f, 3.0f, 10.0f};
  camera.Target = &target;
  const TView view = CameraView(camera, {800, 600});
  // Project known points of the plane Z = 2 and pick them back.
  for (glm::vec3 p : {glm::vec3(5.5f, 3.0f, 2.0f), glm::vec3(2.0f, 7.25f, 2.0f),
                      glm::vec3(9.0f, 0.5f, 2.0f)}) {
    const glm::vec3 s = glm::project(p, view.View, view.Projection, glm::vec4(0, 0, 800, 600));
    const auto hit = PickOnPlaneZ(view, {s.x, 600.0f - s.y}, 2.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->x, p.x, 1e-3);
    EXPECT_NEAR(hit->y, p.y, 1e-3);
    EXPECT_NEAR(hit->z, 2.0f, 1e-4);
  }
  // The view's centre looks at the target: above it on the plane nearer the camera.
  const auto centre = PickOnPlaneZ(view, {400, 300}, 2.0f);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, 5.5f, 1e-4);
  EXPECT_GT(centre->y, 3.0f);

  // Widened by 160 on each side, the screen's own points look where they did vertically,
  // and the points beyond its sides pick and project back.
  const TView wide = ScreenView(camera, {800, 600}, 160.0f);
  EXPECT_EQ(wide.Size, glm::ivec2(1120, 600));
  const auto middle = PickOnPlaneZ(wide, {400, 300}, 2.0f);
  ASSERT_TRUE(middle);
  EXPECT_NEAR(middle->x, centre->x, 1e-4);
  EXPECT_NEAR(middle->y, centre->y, 1e-4);
  for (glm::vec2 point : {glm::vec2(-150, 20), glm::vec2(950, 580)}) {
    const auto hit = PickOnPlaneZ(wide, point, 2.0f);
    ASSERT_TRUE(hit);
    const auto back = ProjectToView(wide, *hit);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->x, point.x, 1e-2);
    EXPECT_NEAR(back->y, point.y, 1e-2);
  }
}

}  // namespace
}  // namespace ug
