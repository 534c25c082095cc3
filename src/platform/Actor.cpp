#include "platform/Actor.h"

namespace ug {

void AddAnimation(TSceneNode& actor, std::string name, int startFrame, int endFrame) {
  actor.Actor.Animations.push_back({std::move(name), startFrame, endFrame});
}

void SwitchToAnimation(TSceneNode& actor, std::string_view name, bool blended) {
  TActorState& a = actor.Actor;
  a.Animation = std::string(name);
  for (const TAnimation& anim : a.Animations) {
    if (anim.Name != name) continue;
    a.BlendFrom = blended ? a.CurrentFrame : -1;
    a.StartFrame = anim.StartFrame;
    a.EndFrame = anim.EndFrame;
    a.CurrentFrame = anim.StartFrame;
    a.FrameProgress = 0.0;
    return;
  }
}

namespace {

void EndReached(TSceneNode& actor) {
  TActorState& a = actor.Actor;
  a.Mode = TAnimationMode::None;
  a.FrameProgress = 0.0;
  if (actor.OnAnimationEnd) {
    auto handler = actor.OnAnimationEnd;  // it may detach or replace itself
    handler(actor);
  }
}

}  // namespace

void AdvanceActor(TSceneNode& actor, double dt) {
  TActorState& a = actor.Actor;
  if (a.Mode == TAnimationMode::None || a.FrameInterval <= 0 || dt <= 0.0) return;
  // A one-frame loop has nothing to play and no end to report; played once, it ends.
  if (a.StartFrame == a.EndFrame && a.Mode == TAnimationMode::Loop) return;
  a.FrameProgress += dt * 1000.0 / a.FrameInterval;
  while (a.FrameProgress >= 1.0) {
    a.FrameProgress -= 1.0;
    a.BlendFrom = -1;
    if (a.CurrentFrame >= a.EndFrame) {
      if (a.Mode == TAnimationMode::PlayOnce) {
        a.CurrentFrame = a.EndFrame;
        EndReached(actor);
        return;
      }
      a.CurrentFrame = a.StartFrame;
    } else {
      ++a.CurrentFrame;
    }
    if (actor.OnFrameChanged) {
      auto handler = actor.OnFrameChanged;
      handler(actor, a.CurrentFrame);
    }
    // A handler may have stopped or switched the animation: go on from where it left it.
    if (a.Mode == TAnimationMode::None) return;
    if (a.CurrentFrame >= a.EndFrame) {
      if (a.Mode == TAnimationMode::PlayOnce) {
        EndReached(actor);
        return;
      }
      // A looping animation reports each time it reaches its last frame.
      if (actor.OnAnimationEnd) {
        auto handler = actor.OnAnimationEnd;
        handler(actor);
      }
      if (a.Mode == TAnimationMode::None) return;
    }
  }
}

}  // namespace ug
