#pragma once
// The pictures a level pack carries: a level's map for the level selection (NNN.jpg) and,
// for a pack the player makes, the pack's picture drawn from one of its levels.
#include <string>
#include <string_view>

namespace ug {

struct TWorld;

inline constexpr int LevelPictureWidth = 256, LevelPictureHeight = 128;
inline constexpr int PackPictureSide = 128;

// The level selection's picture of the level loaded in w: its play layer as a map, one
// square a cell, on a sky; the hero's start in orange. JPEG bytes; empty when not encoded.
std::string BuildLevelPicture(const TWorld& w);

// A pack picture (TGA, PackPictureSide square) showing the level picture levelJpeg halved
// between bands of its own sky and ground; a plain sky when levelJpeg cannot be decoded.
std::string BuildPackPictureFromLevel(std::string_view levelJpeg);

}  // namespace ug
