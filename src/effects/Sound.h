#pragma once
// Sound effects and music.

namespace ug {

struct TGame;

// Starts packaged music track n (looping), or the player's own music when there is some.
void PlayMusic(TGame& g, int track);

}  // namespace ug
