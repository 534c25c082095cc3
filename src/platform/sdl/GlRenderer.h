#pragma once
// Draws what the scene graph holds with OpenGL 3.3 core: textured, lit, frame-interpolated
// actors and proxies seen from the camera, sprites and fire in the level, then the HUD in child
// order. It only reads the scene. The world fills the view at its own aspect; the HUD is the
// game's screen scaled to the view's height (platform/ScreenFit.h).
#include <memory>
#include <optional>

#include "platform/Image.h"

namespace ug {

struct TRenderView;

class GlRenderer {
 public:
  GlRenderer();  // needs a current GL context
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void Draw(const TRenderView& view, int width, int height);
  // Frees each picture's pixels once it is on the GPU (the game's pictures have no other
  // reader); the renderer tests keep theirs to draw them again.
  void ReleaseUploadedPictures();
  // The picture in the back buffer (top row first): the frame being drawn, or after a swap
  // the last one shown (the drivers we run on keep it).
  std::optional<TImage> ReadPixels(int width, int height);

 private:
  struct TState;
  std::unique_ptr<TState> S;
};

}  // namespace ug
