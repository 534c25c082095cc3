#pragma once
// config.ini: the settings, read once at loading and written once at close, and the video
// mode with the HUD laid out for it.

namespace ug {

struct TGame;

void LoadConfig(TGame& g);
void SaveConfig(TGame& g);
// Puts the resolution, depth and full-screen setting into effect and lays the HUD out.
void ApplyVideoMode(TGame& g);

}  // namespace ug
