#include "platform/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace ug {

// The smaller of the two ratios keeps the whole screen visible. For 800 × 600 in 1920 × 1080 it is
// 1.8, leaving a margin of about 133.3.
TScreenFit FitScreen(int screenWidth, int screenHeight, int viewWidth, int viewHeight) {
  if (screenWidth <= 0 || screenHeight <= 0 || viewWidth <= 0 || viewHeight <= 0) {
    return {0, 0, std::max(viewWidth, 0), std::max(viewHeight, 0), 0.0f, 1.0};
  }
  const double sw = screenWidth, sh = screenHeight;
  const double scale = std::min(viewWidth / sw, viewHeight / sh);
  if (viewWidth * sh > viewHeight * sw) {
    // Wider: the whole view, the screen to its height.
    const double margin = (viewWidth / scale - sw) / 2.0;
    return {0, 0, viewWidth, viewHeight, static_cast<float>(margin), scale};
  }
  // An 800 × 600 screen in a 1000 × 1000 view becomes 1000 × 750, with Y 125.
  const int w = static_cast<int>(std::lround(sw * scale)), h = static_cast<int>(std::lround(sh * scale));
  return {(viewWidth - w) / 2, (viewHeight - h) / 2, w, h, 0.0f, scale};
}

}  // namespace ug
