#pragma once
// Snow over the level, and the bubbles and stars of puffs: floaters (TFloater), the world's,
// each shown by a sprite of SpriteGroup that moves it each frame.

namespace ug {

struct TGame;
struct TFloater;
class TSceneNode;

// The most flakes one fall makes: far more than a level shows, and few enough that a
// damaged snow amount in a level file cannot tie the game up building sprites.
inline constexpr int MaxSnowFlakes = 10000;

// count + 1 flakes (at most MaxSnowFlakes), reusing free floaters first; scattered places
// them anywhere in the level, otherwise above it.
void SnowFall(TGame& g, int count, bool scattered);

// The first free floater from index *from on (advanced past it), or a new one with its
// sprite.
int TakeFloater(TGame& g, int* from = nullptr);
// A fresh sway for the floater at its new position.
void SetSway(TGame& g, TFloater& f);

// A floater's frame: a puff sways up and fades; a flake sways down and starts again above
// the level when it has left it. Its sprite shows it each frame.
void StepFloater(TGame& g, int index, double dt);
void ShowFloater(TSceneNode& sprite, const TFloater& f);
// The sprite of floater index shows it now.
void ShowFloaterNow(TGame& g, int index);
// After a snapshot is restored: one sprite a floater, each showing its own.
void MatchFloaterSprites(TGame& g);

}  // namespace ug
