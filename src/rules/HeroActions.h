#pragma once
// The hero's actions over time: the motion handlers that carry out what HeroMove started,
// the strike and tunnel frames, death, and the camera that follows him.

namespace ug {

struct TGame;

// Attach the motion handlers as the hero actor's per-frame handler.
void AttachTurnHandler(TGame& g, bool left);
void AttachRunHandler(TGame& g, bool left);
void AttachPushHandler(TGame& g, bool left);
void AttachFallHandler(TGame& g);
void AttachFlyHandler(TGame& g, bool up);

// End of the strike (and of the idle) animation: back to waiting unless dead.
void StrikeEndHandler(TGame& g);
// Every frame the hero actor shows: frame 127 is the strike's impact, 402 the tunnel's
// teleport.
void AUgrakFrameChanged(TGame& g, int frame);
// The hero dies: doomed, dead pose, burst and puff, and the death sequence.
void StartHeroDeath(TGame& g);
// Moves the camera target after the hero, once per frame.
void CameraFollow(TGame& g, double dt);

}  // namespace ug
