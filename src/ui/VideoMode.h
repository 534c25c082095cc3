#pragma once
// The video mode: the window or full screen the settings ask for, with the HUD laid out
// for the resolution.

namespace ug {

struct TGame;

// Puts the resolution, depth and full-screen setting into effect and lays the HUD out.
void ApplyVideoMode(TGame& g);

}  // namespace ug
