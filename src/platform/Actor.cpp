#include "platform/Actor.h"

namespace ug {
namespace {

// Plays the clock's frames for dt seconds, reporting each frame reached and each end.
template <class FrameChanged, class Ended>
void Advance(TFrameClock& a, double dt, FrameChanged&& frameChanged, Ended&& ended) {
  if (a.Mode == TAnimationMode::None || a.FrameInterval <= 0 || dt <= 0.0) return;
  // A one-frame loop has nothing to play and no end to report; played once, it ends.
  if (a.StartFrame == a.EndFrame && a.Mode == TAnimationMode::Loop) return;
  // Played once to its end, the clock stops there before the end is told.
  auto stopAtEnd = [&] {
    a.Mode = TAnimationMode::None;
    a.FrameProgress = 0.0;
    ended();
  };
  a.FrameProgress += dt * 1000.0 / a.FrameInterval;
  while (a.FrameProgress >= 1.0) {
    a.FrameProgress -= 1.0;
    a.BlendFrom = -1;
    if (a.CurrentFrame >= a.EndFrame) {
      if (a.Mode == TAnimationMode::PlayOnce) {
        a.CurrentFrame = a.EndFrame;
        stopAtEnd();
        return;
      }
      a.CurrentFrame = a.StartFrame;
    } else {
      ++a.CurrentFrame;
    }
    frameChanged(a.CurrentFrame);
    // A handler may have stopped or switched the animation: go on from where it left it.
    if (a.Mode == TAnimationMode::None) return;
    if (a.CurrentFrame >= a.EndFrame) {
      if (a.Mode == TAnimationMode::PlayOnce) {
        stopAtEnd();
        return;
      }
      // A looping animation reports each time it reaches its last frame.
      ended();
      if (a.Mode == TAnimationMode::None) return;
    }
  }
}

}  // namespace

void AddAnimation(TSceneNode& actor, std::string name, int startFrame, int endFrame) {
  actor.Actor.Animations.push_back({std::move(name), startFrame, endFrame});
}

void SwitchFrames(TFrameClock& a, const std::vector<TAnimation>& animations, std::string_view name, bool blended) {
  a.Animation = std::string(name);
  for (const TAnimation& anim : animations) {
    if (anim.Name != name) continue;
    a.BlendFrom = blended ? a.CurrentFrame : -1;
    a.StartFrame = anim.StartFrame;
    a.EndFrame = anim.EndFrame;
    a.CurrentFrame = anim.StartFrame;
    a.FrameProgress = 0.0;
    return;
  }
}

void SwitchToAnimation(TSceneNode& actor, std::string_view name, bool blended) {
  SwitchFrames(actor.Actor, actor.Actor.Animations, name, blended);
}

void AdvanceActor(TSceneNode& actor, double dt) {
  // A handler may detach or replace itself: each is called through a copy.
  Advance(
      actor.Actor, dt,
      [&](int frame) {
        if (!actor.OnFrameChanged) return;
        auto handler = actor.OnFrameChanged;
        handler(actor, frame);
      },
      [&] {
        if (!actor.OnAnimationEnd) return;
        auto handler = actor.OnAnimationEnd;
        handler(actor);
      });
}

void AdvanceFrames(TFrameClock& clock, double dt, const std::function<void(int frame)>& frameChanged,
                   const std::function<void()>& animationEnded) {
  Advance(
      clock, dt,
      [&](int frame) {
        if (frameChanged) frameChanged(frame);
      },
      [&] {
        if (animationEnded) animationEnded();
      });
}

}  // namespace ug
