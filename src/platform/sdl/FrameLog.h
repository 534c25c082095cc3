#pragma once
// UGRAK_FRAME_LOG=path appends a line per presented frame for bench/measure-window.sh:
// milliseconds since the process began, the drawable's size, the game state and, for the
// frames asked to count them (loading and the intro), the number of pixels that are not
// black. Reading the pixels back stalls the pipeline, so only those frames pay for it.
#include <cstdio>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace ug {

class FrameLog {
 public:
  FrameLog();
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // Before the swap, while the back buffer still holds the frame.
  void Drawn(glm::ivec2 size, int state, bool countLit);
  void Presented();

 private:
  std::FILE* File = nullptr;
  glm::ivec2 Size{};
  int State = 0;
  long Lit = -1;
  std::vector<std::uint8_t> Band;
};

}  // namespace ug
