#pragma once
// The hero's actions over time.

namespace ug {

struct TGame;

// End of the strike (and of the idle) animation: back to waiting unless dead.
void StrikeEndHandler(TGame& g);
// The hero dies: doomed, dead pose, and the death sequence.
void StartHeroDeath(TGame& g);
// Moves the camera target after the hero, once per frame.
void CameraFollow(TGame& g, double dt);

}  // namespace ug
