#pragma once
// Actor animation: named frame ranges, the frame clock of each actor, and its events.
#include <string_view>

#include "platform/Scene.h"

namespace ug {

// Adds an animation (inclusive frame range) to the actor's list.
void AddAnimation(TSceneNode& actor, std::string name, int startFrame, int endFrame);

// Starts the named animation from its first frame. Immediate switches jump there;
// blended ones ease from the pose shown now into it over one frame interval. The name
// becomes the current animation even when the actor's model lacks it (then the frames
// stay as they are).
void SwitchToAnimation(TSceneNode& actor, std::string_view name, bool blended);

// Advances the actor's frames by dt seconds: one frame per FrameInterval ms. Fires
// OnFrameChanged for every frame reached, in order, however many a long dt passes, and
// OnAnimationEnd whenever the animation reaches its last frame (a play-once animation then
// stops there).
void AdvanceActor(TSceneNode& actor, double dt);

}  // namespace ug
