#pragma once
// The GPU copies of the game's pictures, made when a picture is first drawn and kept while
// the picture lives (a freed picture's address may come back for another one). Mipmaps are
// made only for pictures drawn smaller than they are (the world, the background layers and
// the letters): the rest of the HUD is drawn at its own size, and mipmaps would cost
// start-up time and a third more memory.
#include <map>
#include <memory>

#include <epoxy/gl.h>

#include "platform/Image.h"

namespace ug {

class GlTextures {
 public:
  struct TTexture {
    GLuint Name = 0;
    bool Opaque = false;  // every pixel fully opaque: drawn without blending
    bool Mipmapped = false;
    bool Repeats = true;  // wraps around; off for pictures drawn once, whose edges must not bleed
    std::weak_ptr<const TImage> Owner;
  };

  GlTextures() = default;
  ~GlTextures();
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  // The picture's texture, made (or given mipmaps) as needed, wrapping around or clamped at
  // its edges as asked; left bound.
  const TTexture& Bind(const std::shared_ptr<const TImage>& picture, bool mipmaps, bool repeats = true);
  // From now on a picture's pixels are freed once uploaded: for the game, which draws with
  // one renderer, the only reader of them.
  void ReleaseUploaded() { Releasing = true; }
  // Deletes the textures of pictures that no longer exist.
  void ForgetFreed();

 private:
  std::map<const TImage*, TTexture> Textures;
  bool Releasing = false;
};

}  // namespace ug
