/*
 * Boils down all that the background drawing depends on to a flat list of numbers, so that
 * DrawBack can compare two frames with one vector comparison.
 */
#include "platform/sdl/BackLayers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/RenderView.h"

namespace ug {

std::vector<double> BackLayersKey(const TRenderView& v, glm::ivec2 backSize, float left, float right) {
  std::vector<double> key{static_cast<double>(backSize.x), static_cast<double>(backSize.y), left, right};
  const double perUnit = backSize.x / std::max(1.0, static_cast<double>(right - left));  // picture pixels a HUD pixel
  for (int i = 0; i < v.Hud.ChildCount(); ++i) {
    const TSceneNode& n = v.Hud.Child(i);
    // This test and the fallback library must match DrawBack and DrawSprite, or a layer could
    // change without a redraw.
    if (!n.Visible || n.Name.rfind("HSBackground", 0) != 0) continue;
    TMaterialLibrary* lib = v.Library(n.MaterialLibrary.empty() ? "MLInterface1" : n.MaterialLibrary);
    const TMaterial* m = lib ? lib->Find(n.Material) : nullptr;
    // A missing material still adds a 0, so the key changes once it is found.
    key.push_back(static_cast<double>(reinterpret_cast<std::uintptr_t>(m)));
    if (m == nullptr) continue;
    key.push_back(static_cast<double>(reinterpret_cast<std::uintptr_t>(m->Image.get())));
    key.insert(key.end(),
               {n.Hud.Color.r, n.Hud.Color.g, n.Hud.Color.b, n.Hud.Color.a, n.Position.x, n.Position.y, n.Hud.Width,
                n.Hud.Height, m->TextureScale.x, m->TextureScale.y, static_cast<double>(m->TextureEnabled)});
    // A scroll of one texture unit moves the picture by the sprite's width over its scale.
    const double across = n.Hud.Width * perUnit, down = n.Hud.Height * backSize.y / std::max(1, v.ScreenHeight);
    // With across at 400 and a scale of 2, one unit of offset is 200 pixels; a zero scale would
    // divide by zero.
    const double sx = m->TextureScale.x != 0.0f ? across / m->TextureScale.x : 0.0;
    const double sy = m->TextureScale.y != 0.0f ? down / m->TextureScale.y : 0.0;
    // At 200 pixels a unit, offsets 0.012 and 0.014 both floor to 2 and cause no redraw; 0.016
    // gives 3.
    key.push_back(std::floor(m->TextureOffset.x * sx));
    key.push_back(std::floor(m->TextureOffset.y * sy));
  }
  return key;
}

}  // namespace ug
