#pragma once
// The animation list beside an actor's model: one animation a line, as
//   first-frame  frame-count  looping-frames  frames-per-second  // NAME comment
// Lines of any other shape (settings such as "sex m", blank lines, comments) are skipped.
#include <string>
#include <string_view>
#include <vector>

namespace ug {

struct TAnimation {
  std::string Name;
  int StartFrame = 0;
  int EndFrame = 0;  // inclusive

  bool operator==(const TAnimation&) const = default;
};

// The animations whose name begins with prefix (case matters: "BOTH" gives BOTH_RUN,
// BOTH_STAY1 ...), in file order, with EndFrame = first + count - 1. Lines with fewer than
// four numbers, no name, a negative first frame or a count below 1 are skipped. Lines may
// end with CR LF, CR or LF.
std::vector<TAnimation> ParseAnimationList(std::string_view text, std::string_view prefix);

}  // namespace ug
