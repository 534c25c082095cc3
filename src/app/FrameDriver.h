#pragma once
// The work of one frame, and the cadencer's named time events.

namespace ug {

struct TGame;

// Called by the cadencer once per frame with its time and the time since the last frame.
void FrameDriver(TGame& g, double newTime, double dt);

// Registers the five time events and makes the frame driver the cadencer's frame handler.
void InstallFrameDriver(TGame& g);

}  // namespace ug
