#pragma once
// Snow over the level.

namespace ug {

struct TGame;

// The most flakes one fall makes: far more than a level shows, and few enough that a
// damaged snow amount in a level file cannot tie the game up building sprites.
inline constexpr int MaxSnowFlakes = 10000;

// count + 1 flakes (at most MaxSnowFlakes), reusing hidden ones first; scattered places
// them anywhere in the level, otherwise above it.
void SnowFall(TGame& g, int count, bool scattered);

}  // namespace ug
