/*
 * Keeps one GL texture for each picture drawn, keyed by the picture's address and checked against
 * a weak owner. Bind finds or uploads the texture and leaves it bound, so the filter and wrap
 * helpers, which act on whatever is bound, must run after it is bound. ForgetFreed and the
 * destructor delete the GL names, so they need the context current, as Bind does.
 */
#include "platform/sdl/GlTextures.h"

namespace ug {
namespace {

// Mipmaps for the bound texture.
void Mipmap() {
  glGenerateMipmap(GL_TEXTURE_2D);
  // One mipmap level a pixel: half the texture reads of blending two, and the software
  // renderer is bound by them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
}

void Wrap(bool repeats) {
  const GLint mode = repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

}  // namespace

GlTextures::~GlTextures() {
  for (auto& [image, texture] : Textures) glDeleteTextures(1, &texture.Name);
}

const GlTextures::TTexture& GlTextures::Bind(const std::shared_ptr<const TImage>& picture, bool mipmaps,
                                             bool repeats) {
  const TImage& image = *picture;
  auto it = Textures.find(&image);
  // An expired owner locks to null, which never equals the live picture, so an entry left by a
  // freed picture at the same address fails here and is replaced below.
  if (it != Textures.end() && it->second.Owner.lock() == picture) {
    glBindTexture(GL_TEXTURE_2D, it->second.Name);
    if (mipmaps && !it->second.Mipmapped) {
      Mipmap();
      it->second.Mipmapped = true;
    }
    if (it->second.Repeats != repeats) {
      Wrap(repeats);
      it->second.Repeats = repeats;
    }
    return it->second;
  }
  if (it != Textures.end()) {
    glDeleteTextures(1, &it->second.Name);
    Textures.erase(it);
  }
  TTexture t;
  t.Owner = picture;
  glGenTextures(1, &t.Name);
  glBindTexture(GL_TEXTURE_2D, t.Name);
  const std::vector<std::uint8_t>& pixels = image.Pixels();
  // A picture whose pixels are gone (given to another renderer) is not drawn from nothing.
  const bool whole = pixels.size() == static_cast<size_t>(image.Width) * image.Height * 4;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, whole ? image.Width : 1, whole ? image.Height : 1, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, whole ? pixels.data() : nullptr);
  Wrap(repeats);
  t.Repeats = repeats;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) Mipmap();
  t.Mipmapped = mipmaps;
  t.Opaque = true;
  // Alpha is every fourth byte: a 2x1 picture is checked at indexes 3 and 7, stopping at the first
  // value below 255. This must come before the release, as pixels refers to the image's own
  // storage.
  for (size_t i = 3; i < pixels.size() && t.Opaque; i += 4) t.Opaque = pixels[i] == 255;
  if (Releasing) image.ReleasePixels();
  return Textures[&image] = t;
}

void GlTextures::ForgetFreed() {
  for (auto it = Textures.begin(); it != Textures.end();) {
    if (!it->second.Owner.expired()) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.Name);
    it = Textures.erase(it);
  }
}

}  // namespace ug
