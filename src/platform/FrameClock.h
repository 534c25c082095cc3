#pragma once
// An actor's frame clock: which frames it plays and how far it is.
#include <cstdint>
#include <functional>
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
};

// A clock kept apart from any scene node (an actor's own are played by the scene's
// progress, platform/Actor.h). Switching starts the named animation of the model's list from
// its first frame; advancing plays dt seconds, calling frameChanged for every frame reached
// and animationEnded at each end, as an actor's handlers are.
void SwitchFrames(TFrameClock& clock, const std::vector<TAnimation>& animations, std::string_view name, bool blended);
void AdvanceFrames(TFrameClock& clock, double dt, const std::function<void(int frame)>& frameChanged,
                   const std::function<void()>& animationEnded);

}  // namespace ug
