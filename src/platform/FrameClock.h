#pragma once
// An actor's frame clock: which frames it plays and how far it is.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mesh/AnimationList.h"

namespace ug {

enum class TAnimationMode : std::uint8_t { None, Loop, PlayOnce };

// Which frames an actor plays and how far it is: the part of its state that time moves.
struct TFrameClock {
  // What every frame reads first, together.
  TAnimationMode Mode = TAnimationMode::None;
  int FrameInterval = 100;           // milliseconds per model frame
  int StartFrame = 0, EndFrame = 0;  // the frame range being played
  int CurrentFrame = 0;
  double FrameProgress = 0.0;  // 0..1 of the way from CurrentFrame to the next frame
  int BlendFrom = -1;          // frame a blended switch eases out of, -1 when none
  std::string Animation;       // name of the current animation, empty when none
  bool operator==(const TFrameClock&) const = default;
};

// Switching starts the named animation of the model's list from its first frame. Actors'
// clocks are switched and played through platform/Actor.h; a clock kept apart from any
// scene node (the world's) directly.
void SwitchFrames(TFrameClock& clock, const std::vector<TAnimation>& animations, std::string_view name, bool blended);

// Plays dt seconds of the clock's frames, one per FrameInterval ms, calling frameChanged(frame)
// for every frame reached, in order, and animationEnded() whenever the animation reaches its
// last frame (a play-once animation then stops there first). Either may stop or switch the
// animation; playing goes on from where it left it.
template <class FrameChanged, class Ended>
void AdvanceFrames(TFrameClock& a, double dt, FrameChanged&& frameChanged, Ended&& animationEnded) {
  if (a.Mode == TAnimationMode::None || a.FrameInterval <= 0 || dt <= 0.0) return;
  // A one-frame loop has nothing to play and no end to report; played once, it ends.
  if (a.StartFrame == a.EndFrame && a.Mode == TAnimationMode::Loop) return;
  auto stopAtEnd = [&] {
    a.Mode = TAnimationMode::None;
    a.FrameProgress = 0.0;
    animationEnded();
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
    if (a.Mode == TAnimationMode::None) return;
    if (a.CurrentFrame >= a.EndFrame) {
      if (a.Mode == TAnimationMode::PlayOnce) {
        stopAtEnd();
        return;
      }
      // A looping animation reports each time it reaches its last frame.
      animationEnded();
      if (a.Mode == TAnimationMode::None) return;
    }
  }
}

}  // namespace ug
