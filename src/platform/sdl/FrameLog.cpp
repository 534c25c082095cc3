#include "platform/sdl/FrameLog.h"

#include <algorithm>
#include <cstdlib>

#include <epoxy/gl.h>

#include "platform/ProcessTime.h"

namespace ug {

FrameLog::FrameLog() {
  const char* path = std::getenv("UGRAK_FRAME_LOG");
  if (path == nullptr || *path == '\0') return;
  File = std::fopen(path, "a");
  if (File != nullptr) std::setvbuf(File, nullptr, _IOLBF, 0);  // a killed game keeps its lines
  ProcessMilliseconds();  // reads the start time once, before the first frame
}

FrameLog::~FrameLog() {
  if (File != nullptr) std::fclose(File);
}

// Read in bands of rows so that the measuring adds no picture-sized buffer to the peak
// memory it reports.
void FrameLog::Drawn(glm::ivec2 size, int state, bool countLit) {
  Size = size;
  State = state;
  Lit = -1;
  if (File == nullptr || !countLit) return;
  Lit = 0;
  constexpr int BandRows = 16;
  Band.resize(static_cast<size_t>(std::max(size.x, 0)) * BandRows * 4);
  for (int y = 0; y < size.y; y += BandRows) {
    const int rows = std::min(BandRows, size.y - y);
    glReadPixels(0, y, size.x, rows, GL_RGBA, GL_UNSIGNED_BYTE, Band.data());
    for (size_t i = 0; i < static_cast<size_t>(size.x) * rows * 4; i += 4) {
      Lit += (Band[i] | Band[i + 1] | Band[i + 2]) != 0;
    }
  }
}

void FrameLog::Presented() {
  if (File == nullptr) return;
  std::fprintf(File, "%.1f %dx%d %d", ProcessMilliseconds(), Size.x, Size.y, State);
  if (Lit >= 0) std::fprintf(File, " %ld", Lit);
  std::fputc('\n', File);
}

}  // namespace ug
