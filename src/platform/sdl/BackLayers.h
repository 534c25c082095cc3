#pragma once
// What the sky and the background layers look like this frame, to the half-size picture's
// pixel: the renderer draws them again only when this changes (they scroll slowly, and
// drawing them is a third of a frame on the software renderer).
#include <vector>

#include <glm/vec2.hpp>

namespace ug {

struct TRenderView;

// The background layers of the HUD (HSBackground...) in the order drawn: each one's picture,
// tint, place and size, and its scroll counted in whole pixels of a picture backSize big
// whose width spans the HUD from left to right.
std::vector<double> BackLayersKey(const TRenderView& v, glm::ivec2 backSize, float left, float right);

}  // namespace ug
