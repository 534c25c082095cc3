// An actor's model files: the MD2, MD3 and 3DS loaders and the animation list parser on the
// same input. A mesh that loads must be one the renderer can draw without reading out of
// bounds, and an animation a range of frames.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <glm/geometric.hpp>

#include "platform/mesh/AnimationList.h"
#include "platform/mesh/Mesh.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckMesh(const std::optional<ug::TMesh>& mesh) {
  if (!mesh) return;
  Check(!mesh->Frames.empty());
  const std::size_t vertices = mesh->Frames.front().VertexCount();
  Check(mesh->TexCoords.size() == vertices);
  Check(mesh->Indices.size() % 3 == 0);
  for (std::uint32_t i : mesh->Indices) Check(i < vertices);
  for (const auto& frame : mesh->Frames) {
    // A frame holds one form: floats or packed.
    Check(frame.VertexCount() == vertices &&
          (frame.Packed.empty() ? frame.Normals.size() == vertices : frame.Positions.empty() && frame.Normals.empty()));
    for (std::size_t v = 0; v < vertices; ++v) {
      const glm::vec3 p = frame.Position(v);
      Check(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
      Check(std::fabs(glm::length(frame.Normal(v)) - 1.0f) < 1e-3f);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  CheckMesh(ug::LoadMd2(bytes, &error));
  CheckMesh(ug::LoadMd3(bytes, &error));
  CheckMesh(ug::Load3ds(bytes, &error));
  for (const auto& a : ug::ParseAnimationList(bytes, "BOTH")) {
    Check(a.StartFrame >= 0 && a.EndFrame >= a.StartFrame && a.Name.starts_with("BOTH"));
  }
  return 0;
}
