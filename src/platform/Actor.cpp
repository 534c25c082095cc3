/*
 * Plays named frame ranges on scene nodes. A switch looks the name up in the actor's list and
 * resets its frame clock to that range; advancing hands the clock to AdvanceFrames along with
 * callbacks that fire the node's events.
 */
#include "platform/Actor.h"

namespace ug {

void AddAnimation(TSceneNode& actor, std::string name, int startFrame, int endFrame) {
  actor.Actor.Animations.push_back({std::move(name), startFrame, endFrame});
}

void SwitchFrames(TFrameClock& a, const std::vector<TAnimation>& animations, std::string_view name, bool blended) {
  a.Animation = std::string(name);
  for (const TAnimation& anim : animations) {
    if (anim.Name != name) continue;
    // Has to be read before CurrentFrame is overwritten below; -1 stands for no blend. The first
    // animation of that name wins.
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
  AdvanceFrames(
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

}  // namespace ug
