// MD2: one mesh, frames of byte-packed positions scaled and moved per frame, texture
// coordinates in skin pixels, and triangles that index positions and texture coordinates
// separately. The GL command list and the skin names are not needed and are not read.
#include <unordered_map>

#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshBytes.h"

namespace ug {

using mesh::Fail;

std::optional<TMesh> LoadMd2(std::string_view bytes, std::string* error) {
  const mesh::TBytes in(bytes);
  constexpr std::int64_t kHeaderSize = 68;
  constexpr std::int64_t kTexCoordSize = 4;    // short s, t
  constexpr std::int64_t kTriangleSize = 12;   // ushort vertex[3], st[3]
  constexpr std::int64_t kFrameHeadSize = 40;  // scale, translate, name[16]
  if (!in.Holds(0, 1, kHeaderSize)) return Fail(error, "MD2 header truncated");
  if (!in.Tag(0, "IDP2")) return Fail(error, "not an MD2 file");
  if (in.I32(4) != 8) return Fail(error, "unsupported MD2 version");
  const std::int64_t skinWidth = in.I32(8);
  const std::int64_t skinHeight = in.I32(12);
  const std::int64_t frameSize = in.I32(16);
  const std::int64_t vertexCount = in.I32(24);
  const std::int64_t texCoordCount = in.I32(28);
  const std::int64_t triangleCount = in.I32(32);
  const std::int64_t frameCount = in.I32(40);
  const std::int64_t texCoordAt = in.I32(48);
  const std::int64_t triangleAt = in.I32(52);
  const std::int64_t frameAt = in.I32(56);
  const std::int64_t endAt = in.I32(64);

  // The header's own end offset shows a file cut short after the blocks the game reads.
  if (endAt < kHeaderSize || !in.Holds(endAt, 0, 0))
    return Fail(error, "MD2 file shorter than its header says");
  if (skinWidth <= 0 || skinHeight <= 0) return Fail(error, "MD2 skin size is not positive");
  if (vertexCount <= 0 || texCoordCount <= 0 || triangleCount <= 0 || frameCount <= 0)
    return Fail(error, "MD2 has no vertices, texture coordinates, triangles or frames");
  if (frameSize < kFrameHeadSize + 4 * vertexCount)
    return Fail(error, "MD2 frame size too small for its vertices");
  if (!in.Holds(texCoordAt, texCoordCount, kTexCoordSize))
    return Fail(error, "MD2 texture coordinates run past the end of the file");
  if (!in.Holds(triangleAt, triangleCount, kTriangleSize))
    return Fail(error, "MD2 triangles run past the end of the file");
  if (!in.Holds(frameAt, frameCount, frameSize))
    return Fail(error, "MD2 frames run past the end of the file");

  // Each distinct (position, texture coordinate) pair a triangle uses becomes one vertex.
  TMesh mesh;
  std::vector<std::uint32_t> positionOf;  // source position of each output vertex
  std::vector<std::uint32_t> sourceIndices;
  std::unordered_map<std::uint64_t, std::uint32_t> vertexOf;
  mesh.Indices.reserve(static_cast<size_t>(triangleCount) * 3);
  sourceIndices.reserve(static_cast<size_t>(triangleCount) * 3);
  for (std::int64_t t = 0; t < triangleCount; ++t) {
    const auto at = static_cast<size_t>(triangleAt + t * kTriangleSize);
    for (int corner = 0; corner < 3; ++corner) {
      const std::uint32_t position = in.U16(at + 2 * corner);
      const std::uint32_t texCoord = in.U16(at + 6 + 2 * corner);
      if (position >= vertexCount) return Fail(error, "MD2 triangle names a missing vertex");
      if (texCoord >= texCoordCount)
        return Fail(error, "MD2 triangle names a missing texture coordinate");
      const std::uint64_t key = std::uint64_t{position} << 32 | texCoord;
      auto [it, added] = vertexOf.try_emplace(key, static_cast<std::uint32_t>(positionOf.size()));
      if (added) {
        positionOf.push_back(position);
        const auto st = static_cast<size_t>(texCoordAt + texCoord * kTexCoordSize);
        mesh.TexCoords.emplace_back(static_cast<float>(in.I16(st)) / skinWidth,
                                    static_cast<float>(in.I16(st + 2)) / skinHeight);
      }
      mesh.Indices.push_back(it->second);
      sourceIndices.push_back(position);
    }
  }
  if (static_cast<std::uint64_t>(frameCount) * positionOf.size() > mesh::kMaxVertexFrames)
    return Fail(error, "MD2 model too large");

  // Normals come from the unsplit positions, so a texture seam does not show as a crease.
  mesh.Frames.resize(static_cast<size_t>(frameCount));
  std::vector<glm::vec3> positions(static_cast<size_t>(vertexCount));
  for (std::int64_t f = 0; f < frameCount; ++f) {
    const auto at = static_cast<size_t>(frameAt + f * frameSize);
    const glm::vec3 scale = in.Vec3(at);
    const glm::vec3 translate = in.Vec3(at + 12);
    if (!mesh::IsFinite(scale) || !mesh::IsFinite(translate))
      return Fail(error, "MD2 frame scale or offset is not a number");
    for (size_t v = 0; v < positions.size(); ++v) {
      const size_t packed = at + static_cast<size_t>(kFrameHeadSize) + 4 * v;
      positions[v] =
          glm::vec3(in.U8(packed), in.U8(packed + 1), in.U8(packed + 2)) * scale + translate;
      if (!mesh::IsFinite(positions[v])) return Fail(error, "MD2 vertex position overflows");
    }
    const std::vector<glm::vec3> normals = SmoothNormals(positions, sourceIndices);
    TMeshFrame& frame = mesh.Frames[static_cast<size_t>(f)];
    frame.Positions.reserve(positionOf.size());
    frame.Normals.reserve(positionOf.size());
    for (std::uint32_t source : positionOf) {
      frame.Positions.push_back(positions[source]);
      frame.Normals.push_back(normals[source]);
    }
  }
  return mesh;
}

}  // namespace ug
