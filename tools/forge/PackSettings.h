#pragma once
// A pack's settings file, pack.txt in its level folder: its titles, place in the level
// selection, look and music, and the legend its levels share.
//
//   # a comment
//   order: 2                 the place in the level selection (1 or more)
//   title: Лес               the Russian title (UTF-8)
//   name: Forest             the English title
//   picture: forest          the pack picture forge paints: tutorial, forest, caves or winter
//   backdrop: forest         the background layers forge paints (the same names); left
//                            out, the pack shows data.hdp's
//   music: 2                 the level music track 1..4; left out, a random one per level
//   tutorial: yes            the pack teaches the game's ideas one at a time: its levels
//                            may be won by a held key and have no dead ends counted
//   legend # = kind 1 material ForestGround01
//                            a legend line every level gets unless it defines that
//                            character itself (the notation's legend syntax)
#include <string>
#include <string_view>
#include <vector>

namespace forge {

struct TPackSettings {
  int Order = 0;
  std::string Title{};     // UTF-8
  std::string Name{};
  std::string Picture{};   // a painted style
  std::string Backdrop{};  // a painted style, or empty
  int Music = 0;
  bool Tutorial = false;
  std::vector<std::string> Legend{};  // whole "legend X = ..." lines
};

// The styles forge can paint.
bool IsPackStyle(std::string_view style);

// Throws std::runtime_error "line N: ..." for a line it cannot read, a value out of range,
// a key given twice, or a missing title, name or picture.
TPackSettings ReadPackSettings(std::string_view text);

// The level's notation with the pack's legend lines for the characters it does not define
// itself, added at the end (so the level's own line numbers stay).
std::string WithPackLegend(std::string_view level, const std::vector<std::string>& legend);

}  // namespace forge
