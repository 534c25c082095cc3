#pragma once
// The video mode: the window or full screen the settings ask for, with the HUD laid out
// for the resolution.

namespace ug {

struct TGame;

// Puts the resolution, depth and full-screen setting into effect and lays the HUD out.
void ApplyVideoMode(TGame& g);
// Places what keeps to the view's edges (corners, version, bars, the play screen's buttons)
// for the view's shape now: after the mode is applied and whenever the view's shape changes.
void PlaceScreenEdges(TGame& g);

}  // namespace ug
