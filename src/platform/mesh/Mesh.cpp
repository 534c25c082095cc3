/*
 * Chooses a loader by the extension of a file name and supplies vertex work used around the
 * loaders. A loader's failure passes through LoadMesh as nullopt. MD3 frames stay packed after
 * loading: Position and Normal decode one vertex when asked, and PositionList and NormalList do so
 * for a whole frame, with normals taken from a table built on first use. SmoothNormals computes
 * normals from the triangles instead.
 */
#include "platform/mesh/Mesh.h"

#include <cctype>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/mesh/MeshBytes.h"

namespace ug {
namespace {

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
  if (text.size() < tail.size()) return false;
  text.remove_prefix(text.size() - tail.size());
  for (size_t i = 0; i < tail.size(); ++i) {
    // Only text is folded, so tail must be given in lower case. The cast matters because tolower
    // is undefined for most negative values, which a plain char can hold.
    if (std::tolower(static_cast<unsigned char>(text[i])) != tail[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<TMesh> LoadMesh(std::string_view bytes, std::string_view name, std::string* error) {
  std::optional<TMesh> mesh;
  if (EndsWithNoCase(name, ".md2")) {
    mesh = LoadMd2(bytes, error);
  } else if (EndsWithNoCase(name, ".md3")) {
    mesh = LoadMd3(bytes, error);
  } else if (EndsWithNoCase(name, ".3ds")) {
    mesh = Load3ds(bytes, error);
  } else {
    return mesh::Fail(error, "unknown model format: " + std::string(name));
  }
  if (mesh && mesh->Name.empty()) mesh->Name = name;
  return mesh;
}

glm::vec3 UnpackMd3Normal(std::uint16_t packed) {
  // Every code decoded once: a packed frame is decoded each time the hero is drawn between
  // two frames.
  static const std::vector<glm::vec3> table = [] {
    // A full turn is 255 steps, so byte 255 means the same angle as 0. Code 0 gives +Z; code
    // 0x0040 goes 64 steps down, about 90.4 degrees, and points almost along +X.
    constexpr float kStep = 2.0f * 3.14159265358979f / 255.0f;
    std::vector<glm::vec3> t(65536);
    for (size_t code = 0; code < t.size(); ++code) {
      const float around = static_cast<float>(code >> 8) * kStep;
      const float down = static_cast<float>(code & 0xFF) * kStep;
      t[code] = glm::normalize(
          glm::vec3(std::cos(around) * std::sin(down), std::sin(around) * std::sin(down), std::cos(down)));
    }
    return t;
  }();
  return table[packed];
}

std::vector<glm::vec3> TMeshFrame::PositionList() const {
  std::vector<glm::vec3> list(VertexCount());
  for (size_t v = 0; v < list.size(); ++v) list[v] = Position(v);
  return list;
}

std::vector<glm::vec3> TMeshFrame::NormalList() const {
  std::vector<glm::vec3> list(VertexCount());
  for (size_t v = 0; v < list.size(); ++v) list[v] = Normal(v);
  return list;
}

std::vector<glm::vec3> SmoothNormals(const std::vector<glm::vec3>& positions,
                                     const std::vector<std::uint32_t>& indices) {
  std::vector<glm::vec3> normals(positions.size(), glm::vec3(0.0f));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // The cross product's length is twice the area, so large faces weigh more.
    const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (glm::vec3& n : normals) {
    // The sum is near zero when no triangle touched the vertex or its faces cancel out, and
    // dividing would give no usable direction; a sum that overflowed gets +Z too.
    const float length = glm::length(n);
    n = length > 1e-20f && std::isfinite(length) ? n / length : glm::vec3(0.0f, 0.0f, 1.0f);
  }
  return normals;
}

}  // namespace ug
