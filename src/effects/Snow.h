#pragma once
// Snow over the level, and the pool of swaying sprites that snow and puffs share.
#include <utility>

namespace ug {

struct TGame;
class TSceneNode;

// The most flakes one fall makes: far more than a level shows, and few enough that a
// damaged snow amount in a level file cannot tie the game up building sprites.
inline constexpr int MaxSnowFlakes = 10000;

// count + 1 flakes (at most MaxSnowFlakes), reusing hidden ones first; scattered places
// them anywhere in the level, otherwise above it.
void SnowFall(TGame& g, int count, bool scattered);

// The first hidden sprite of SpriteGroup from index *from on (advanced past it), or a new
// one; second is true for a new sprite.
std::pair<TSceneNode*, bool> TakeSprite(TGame& g, int* from = nullptr);
// A fresh sway for the sprite at its new position: a new record for a new sprite, its own
// record (by tag) for a reused one.
void SetSway(TGame& g, TSceneNode& sprite, bool created);

// The per-frame handlers: a puff sways up and fades; a flake sways down and starts again
// above the level when it has left it.
void PuffDrift(TGame& g, TSceneNode& sprite, double dt);
void SnowDrift(TGame& g, TSceneNode& sprite, double dt);

}  // namespace ug
