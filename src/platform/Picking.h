#pragma once
// Camera matrices and the view ray through a point of the view, as plain math: the
// renderer draws with the same matrices that picking unprojects with.
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Scene.h"

namespace ug {

struct TView {
  glm::mat4 View{1.0f};
  glm::mat4 Projection{1.0f};
  glm::ivec2 Size{800, 600};
  float Left = 0.0f;  // the x of the view's left edge in the points given and returned
};

// The node's position in the scene: its own plus its parents' (groups do not rotate).
glm::vec3 WorldPosition(const TSceneNode& node);

// The camera looks from its world position at its target's (or down -Z without one).
TView CameraView(const TSceneNode& camera, glm::ivec2 viewSize);

// The camera's view across a game screen of screen's size that reaches margin beyond each of
// its sides (platform/ScreenFit.h): points are the screen's, from -margin to its width + margin.
TView ScreenView(const TSceneNode& camera, glm::ivec2 screen, float margin);

// Where the ray through point (pixels, origin top-left) meets the plane Z = planeZ;
// nullopt when the ray runs parallel to it.
std::optional<glm::vec3> PickOnPlaneZ(const TView& view, glm::vec2 point, float planeZ);

// Where a point of the scene shows in the view (pixels, origin top-left); nullopt behind
// the camera.
std::optional<glm::vec2> ProjectToView(const TView& view, glm::vec3 point);

}  // namespace ug
