#pragma once
// config.ini: the settings, read once at loading and written once at close.

namespace ug {

struct TGame;

// Reads the settings and puts the video mode they ask for into effect.
void LoadConfig(TGame& g);
void SaveConfig(TGame& g);

// The colour depth a full screen can use: 8, 16, 24 or 32 bits, otherwise 16.
inline int ViewDepth(int bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32 ? bits : 16; }

}  // namespace ug
