#pragma once
// What the level pack tests share: the game's built data file and a short level to walk.
#include <string>

namespace ug::test {

// The data.hdp the content tool builds into the game folder.
inline const std::string GameDataFile = UG_GAME_DIR "/data.hdp";

// Right past a chest to the exit: "r r r r r r r 0.5 u" solves it.
inline constexpr char WalkLevel[] = R"(
layer 1:
  ........
  @..C..E#
  ########
)";

}  // namespace ug::test
