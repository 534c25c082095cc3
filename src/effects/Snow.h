#pragma once
// Snow over the level.

namespace ug {

struct TGame;

// count + 1 flakes; scattered places them anywhere in the level, otherwise above it.
void SnowFall(TGame& g, int count, bool scattered);

}  // namespace ug
