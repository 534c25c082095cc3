/*
 * Uploads pictures to OpenGL on first use and finds them again by address. Bind answers a hit by
 * changing only the mipmaps or wrapping that differ from what is asked, and a miss by uploading;
 * either way the texture ends up bound. Entries hold weak pointers, so the cache keeps no picture
 * alive, and ForgetFreed clears out those whose picture is gone.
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
  // An expired owner locks to null and cannot equal a live picture, so a reused address falls
  // through to the delete below.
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
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width, image.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.Rgba.data());
  Wrap(repeats);
  t.Repeats = repeats;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) Mipmap();
  t.Mipmapped = mipmaps;
  t.Opaque = true;
  // Alpha is the last of four bytes, so this reads bytes 3, 7, 11 and stops at the first below
  // 255.
  for (size_t i = 3; i < image.Rgba.size() && t.Opaque; i += 4) t.Opaque = image.Rgba[i] == 255;
  // Map nodes stay put, so the reference holds until this entry is erased.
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
