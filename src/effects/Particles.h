#pragma once
// Particle bursts and sprite puffs.

namespace ug {

struct TGame;

// A burst of fire particles of the style at the scene point.
void ParticleBurst(TGame& g, int style, float x, float y, float z);
// Six small sprites swaying up from near the point: 0 stars, 1 and 2 bubbles.
void SpritePuff(TGame& g, int style, float x, float y, float z);

}  // namespace ug
