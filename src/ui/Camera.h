#pragma once
// The camera: it follows the hero, shakes after a hard landing and scrolls the backdrop.
// The view's alone: the rules never look at it.

namespace ug {

struct TGame;

// Moves the camera target after the hero, once per frame, and the backdrop's layers with it.
void CameraFollow(TGame& g, double dt);
// The "StoneEffect" event's part: a step of the shake a hard landing started.
void CameraShakeStep(TGame& g);
// A hard landing starts the shake.
void StartCameraShake(TGame& g);
// The camera at rest on the hero, as a level starts or a snapshot is restored.
void CentreCamera(TGame& g);

}  // namespace ug
