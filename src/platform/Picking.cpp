/*
 * Turns a scene camera into view and projection matrices, then uses them both ways: PickOnPlaneZ
 * goes from a pixel to the scene, ProjectToView from the scene to a pixel. Both apply the same
 * Left offset and flip of rows, so a change to one needs its mirror in the other.
 */
#include "platform/Picking.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace ug {

glm::vec3 WorldPosition(const TSceneNode& node) {
  glm::vec3 p = node.Position;
  for (const TSceneNode* n = node.Parent(); n != nullptr; n = n->Parent()) p += n->Position;
  return p;
}

TView CameraView(const TSceneNode& camera, glm::ivec2 viewSize) {
  TView v;
  v.Size = viewSize;
  const glm::vec3 eye = WorldPosition(camera);
  const glm::vec3 at = camera.Target ? WorldPosition(*camera.Target) : eye - glm::vec3(0, 0, 1);
  v.View = glm::lookAt(eye, at, glm::vec3(0.0f, 1.0f, 0.0f));
  const float aspect = viewSize.y > 0 ? static_cast<float>(viewSize.x) / viewSize.y : 1.0f;
  v.Projection = glm::perspective(glm::radians(camera.Camera.FieldOfView), aspect,
                                  camera.Camera.NearPlane, camera.Camera.FarPlane);
  return v;
}

TView ScreenView(const TSceneNode& camera, glm::ivec2 screen, float margin) {
  const int extra = static_cast<int>(std::lround(2.0f * margin));
  // The field of view is vertical, so extra width only adds scene at the sides. A screen 800 wide
  // with margin 100 gives a view 1000 wide and Left -100.
  TView v = CameraView(camera, {screen.x + extra, screen.y});
  v.Left = -static_cast<float>(extra) / 2.0f;
  return v;
}

std::optional<glm::vec3> PickOnPlaneZ(const TView& view, glm::vec2 point, float planeZ) {
  point.x -= view.Left;
  const glm::vec4 viewport(0.0f, 0.0f, static_cast<float>(view.Size.x), static_cast<float>(view.Size.y));
  // GL counts rows from the bottom.
  const float y = static_cast<float>(view.Size.y) - point.y;
  // Depths 0 and 1 are the near and far planes; the line through both points is the view ray.
  const glm::vec3 nearPoint = glm::unProject(glm::vec3(point.x, y, 0.0f), view.View, view.Projection, viewport);
  const glm::vec3 farPoint = glm::unProject(glm::vec3(point.x, y, 1.0f), view.View, view.Projection, viewport);
  const glm::vec3 dir = farPoint - nearPoint;
  if (std::fabs(dir.z) < 1e-9f) return std::nullopt;
  // t is 0 at the near plane and 1 at the far one, and is not clamped.
  const float t = (planeZ - nearPoint.z) / dir.z;
  return nearPoint + t * dir;
}

std::optional<glm::vec2> ProjectToView(const TView& view, glm::vec3 point) {
  const glm::vec4 clip = view.Projection * view.View * glm::vec4(point, 1.0f);
  if (clip.w <= 1e-6f) return std::nullopt;  // behind the camera
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  return glm::vec2(view.Left + (ndc.x + 1.0f) * 0.5f * view.Size.x, (1.0f - ndc.y) * 0.5f * view.Size.y);
}

}  // namespace ug
