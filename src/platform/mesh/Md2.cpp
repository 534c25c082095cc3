// MD2: one mesh, frames of byte-packed positions scaled and moved per frame, texture
// coordinates in skin pixels, and triangles that index positions and texture coordinates
// separately. The GL command list and the skin names are not needed and are not read.
#include <unordered_map>

#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshBytes.h"

namespace ug {

using mesh::Fail;

namespace {

constexpr std::int64_t kHeaderSize = 68;
constexpr std::int64_t kTexCoordSize = 4;    // short s, t
constexpr std::int64_t kTriangleSize = 12;   // ushort vertex[3], st[3]
constexpr std::int64_t kFrameHeadSize = 40;  // scale, translate, name[16]

struct THeader {
  std::int64_t SkinWidth, SkinHeight, FrameSize, VertexCount, TexCoordCount, TriangleCount, FrameCount;
  std::int64_t TexCoordAt, TriangleAt, FrameAt, EndAt;
};

THeader ReadHeader(const mesh::TBytes& in) {
  return {in.I32(8),  in.I32(12), in.I32(16), in.I32(24), in.I32(28), in.I32(32),
          in.I32(40), in.I32(48), in.I32(52), in.I32(56), in.I32(64)};
}

// Why the blocks the header names cannot be read, or nullptr.
const char* Unreadable(const mesh::TBytes& in, const THeader& h) {
  // The header's own end offset shows a file cut short after the blocks the game reads.
  if (h.EndAt < kHeaderSize || !in.Holds(h.EndAt, 0, 0)) return "MD2 file shorter than its header says";
  if (h.SkinWidth <= 0 || h.SkinHeight <= 0) return "MD2 skin size is not positive";
  if (h.VertexCount <= 0 || h.TexCoordCount <= 0 || h.TriangleCount <= 0 || h.FrameCount <= 0)
    return "MD2 has no vertices, texture coordinates, triangles or frames";
  if (h.FrameSize < kFrameHeadSize + 4 * h.VertexCount) return "MD2 frame size too small for its vertices";
  if (!in.Holds(h.TexCoordAt, h.TexCoordCount, kTexCoordSize))
    return "MD2 texture coordinates run past the end of the file";
  if (!in.Holds(h.TriangleAt, h.TriangleCount, kTriangleSize)) return "MD2 triangles run past the end of the file";
  if (!in.Holds(h.FrameAt, h.FrameCount, h.FrameSize)) return "MD2 frames run past the end of the file";
  return nullptr;
}

// Each distinct (position, texture coordinate) pair a triangle uses becomes one vertex:
// fills the mesh's indices and texture coordinates, the source position of each output
// vertex and the source position of each triangle corner.
const char* BuildVertices(const mesh::TBytes& in, const THeader& h, TMesh& mesh, std::vector<std::uint32_t>& positionOf,
                          std::vector<std::uint32_t>& sourceIndices) {
  std::unordered_map<std::uint64_t, std::uint32_t> vertexOf;
  mesh.Indices.reserve(static_cast<size_t>(h.TriangleCount) * 3);
  sourceIndices.reserve(static_cast<size_t>(h.TriangleCount) * 3);
  for (std::int64_t t = 0; t < h.TriangleCount; ++t) {
    const auto at = static_cast<size_t>(h.TriangleAt + t * kTriangleSize);
    for (int corner = 0; corner < 3; ++corner) {
      const std::uint32_t position = in.U16(at + 2 * corner);
      const std::uint32_t texCoord = in.U16(at + 6 + 2 * corner);
      if (position >= h.VertexCount) return "MD2 triangle names a missing vertex";
      if (texCoord >= h.TexCoordCount) return "MD2 triangle names a missing texture coordinate";
      const std::uint64_t key = std::uint64_t{position} << 32 | texCoord;
      auto [it, added] = vertexOf.try_emplace(key, static_cast<std::uint32_t>(positionOf.size()));
      if (added) {
        positionOf.push_back(position);
        const auto st = static_cast<size_t>(h.TexCoordAt + texCoord * kTexCoordSize);
        mesh.TexCoords.emplace_back(static_cast<float>(in.I16(st)) / h.SkinWidth,
                                    static_cast<float>(in.I16(st + 2)) / h.SkinHeight);
      }
      mesh.Indices.push_back(it->second);
      sourceIndices.push_back(position);
    }
  }
  return nullptr;
}

// Normals come from the unsplit positions, so a texture seam does not show as a crease.
const char* ReadFrames(const mesh::TBytes& in, const THeader& h, const std::vector<std::uint32_t>& positionOf,
                       const std::vector<std::uint32_t>& sourceIndices, TMesh& mesh) {
  mesh.Frames.resize(static_cast<size_t>(h.FrameCount));
  std::vector<glm::vec3> positions(static_cast<size_t>(h.VertexCount));
  for (std::int64_t f = 0; f < h.FrameCount; ++f) {
    const auto at = static_cast<size_t>(h.FrameAt + f * h.FrameSize);
    const glm::vec3 scale = in.Vec3(at);
    const glm::vec3 translate = in.Vec3(at + 12);
    if (!mesh::IsFinite(scale) || !mesh::IsFinite(translate)) return "MD2 frame scale or offset is not a number";
    for (size_t v = 0; v < positions.size(); ++v) {
      const size_t packed = at + static_cast<size_t>(kFrameHeadSize) + 4 * v;
      positions[v] = glm::vec3(in.U8(packed), in.U8(packed + 1), in.U8(packed + 2)) * scale + translate;
      if (!mesh::IsFinite(positions[v])) return "MD2 vertex position overflows";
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
  return nullptr;
}

}  // namespace

std::optional<TMesh> LoadMd2(std::string_view bytes, std::string* error) {
  const mesh::TBytes in(bytes);
  if (!in.Holds(0, 1, kHeaderSize)) return Fail(error, "MD2 header truncated");
  if (!in.Tag(0, "IDP2")) return Fail(error, "not an MD2 file");
  if (in.I32(4) != 8) return Fail(error, "unsupported MD2 version");
  const THeader h = ReadHeader(in);
  if (const char* why = Unreadable(in, h)) return Fail(error, why);

  TMesh mesh;
  std::vector<std::uint32_t> positionOf, sourceIndices;
  if (const char* why = BuildVertices(in, h, mesh, positionOf, sourceIndices)) return Fail(error, why);
  if (static_cast<std::uint64_t>(h.FrameCount) * positionOf.size() > mesh::kMaxVertexFrames)
    return Fail(error, "MD2 model too large");
  if (const char* why = ReadFrames(in, h, positionOf, sourceIndices, mesh)) return Fail(error, why);
  return mesh;
}

}  // namespace ug
