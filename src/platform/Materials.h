#pragma once
// Libraries of named materials: the picture, how it blends and how it is mapped.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Image.h"

namespace ug {

enum class TBlending { Opaque, Transparency, Additive, AlphaTest50, AlphaTest100, Modulate };
enum class TTextureMode { Decal, Modulate, Blend, Replace };
enum class TCompression { Default, HighQuality, HighSpeed, None, Standard };
enum class TFilteringQuality { Anisotropic, Isotropic };
// How the picture's alpha is made.
enum class TImageAlpha {
  FromIntensity, Default, InverseLuminance, InverseLuminanceSqrt, Luminance, LuminanceSqrt,
  Opaque, SuperBlackTransparent, TopLeftPointColorTransparent,
};
enum class TMagFilter { Linear, Nearest };
enum class TMinFilter {
  Linear, LinearMipmapLinear, LinearMipmapNearest, Nearest, NearestMipmapLinear,
  NearestMipmapNearest,
};

struct TMaterial {
  std::string Name;
  std::shared_ptr<const TImage> Image;  // shared: proxies and clones use the same picture
  bool TextureEnabled = false;
  TBlending Blending = TBlending::Opaque;
  TTextureMode TextureMode = TTextureMode::Decal;
  TCompression Compression = TCompression::Default;
  TFilteringQuality FilteringQuality = TFilteringQuality::Isotropic;
  TImageAlpha ImageAlpha = TImageAlpha::Default;
  TMagFilter MagFilter = TMagFilter::Linear;
  TMinFilter MinFilter = TMinFilter::LinearMipmapLinear;
  glm::vec3 TextureScale{1.0f, 1.0f, 1.0f};
  glm::vec2 TextureOffset{0.0f, 0.0f};
  glm::vec4 Diffuse{1.0f, 1.0f, 1.0f, 1.0f};
};

class TMaterialLibrary;

// Adds a material showing the picture, blended by its alpha: how the game makes materials
// of loose pictures (hints, pack pictures, interface pictures, logos).
TMaterial& AddPictureMaterial(TMaterialLibrary& library, std::string name, TImage picture,
                              TTextureMode mode = TTextureMode::Replace);

class TMaterialLibrary {
 public:
  explicit TMaterialLibrary(std::string name) : Name(std::move(name)) {}

  std::string Name;

  TMaterial& Add(std::string materialName);
  // The first material with exactly this name, or nullptr.
  TMaterial* Find(std::string_view materialName);
  int Count() const { return static_cast<int>(Items.size()); }
  const TMaterial& At(int i) const { return Items.at(static_cast<size_t>(i)); }
  TMaterial& At(int i) { return Items.at(static_cast<size_t>(i)); }
  void Clear() { Items.clear(); }

 private:
  std::vector<TMaterial> Items;
};

}  // namespace ug
