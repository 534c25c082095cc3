#pragma once
// Draws what the scene graph holds with OpenGL 3.3 core: textured, lit, frame-interpolated
// actors and proxies seen from the camera, then the HUD in child order. It only reads.
#include <memory>
#include <optional>

#include "platform/Image.h"

namespace ug {

struct TGame;

class GlRenderer {
 public:
  GlRenderer();  // needs a current GL context
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void Draw(TGame& g, int width, int height);
  // The picture of the last frame drawn (top row first).
  std::optional<TImage> ReadPixels(int width, int height);

 private:
  struct TState;
  std::unique_ptr<TState> S;
};

}  // namespace ug
