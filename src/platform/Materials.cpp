/*
 * Keeps materials in a vector searched from the front, so the first of equal names is found. A
 * reference or pointer handed out holds until the next Add or Clear, as a growing vector moves its
 * items.
 */
#include "platform/Materials.h"

namespace ug {

TMaterial& TMaterialLibrary::Add(std::string materialName) {
  Items.push_back(TMaterial{});
  Items.back().Name = std::move(materialName);
  return Items.back();
}

TMaterial* TMaterialLibrary::Find(std::string_view materialName) {
  for (auto& m : Items) {
    if (m.Name == materialName) return &m;
  }
  return nullptr;
}

TMaterial& AddPictureMaterial(TMaterialLibrary& library, std::string name, TImage picture,
                              TTextureMode mode) {
  TMaterial& m = library.Add(std::move(name));
  m.Image = std::make_shared<const TImage>(std::move(picture));
  m.TextureEnabled = true;
  m.Blending = TBlending::Transparency;
  m.TextureMode = mode;
  return m;
}

}  // namespace ug
