// MD3: a header with frames and tags, then surfaces, each with its own triangles, texture
// coordinates and per-frame positions with packed normals. All surfaces become one mesh;
// tags (attachment points) and shader names are not needed and are not read.
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshBytes.h"

namespace ug {

using mesh::Fail;

namespace {

constexpr std::int64_t kHeaderSize = 108;
constexpr std::int64_t kFrameSize = 56;  // bounds, origin, radius, name[16]
constexpr std::int64_t kTagSize = 112;   // name[64], origin, axes
constexpr std::int64_t kSurfaceHeadSize = 108;
constexpr std::int64_t kShaderSize = 68;    // name[64], index
constexpr std::int64_t kTriangleSize = 12;  // int index[3]
constexpr std::int64_t kTexCoordSize = 8;   // float s, t
constexpr std::int64_t kVertexSize = 8;     // short x, y, z, packed normal

// Reads the surface at at into the mesh (its vertices after those already there) and sets
// size to the surface's length in the file.
const char* ReadSurface(const mesh::TBytes& in, std::string_view bytes, std::int64_t at, std::int64_t frameCount,
                        TMesh& mesh, std::int64_t& size) {
  if (!in.Holds(at, 1, kSurfaceHeadSize)) return "MD3 surface header truncated";
  const auto base = static_cast<size_t>(at);
  if (!in.Tag(base, "IDP3")) return "MD3 surface has a bad tag";
  const std::int64_t surfaceFrames = in.I32(base + 72);
  const std::int64_t shaderCount = in.I32(base + 76);
  const std::int64_t vertexCount = in.I32(base + 80);
  const std::int64_t triangleCount = in.I32(base + 84);
  // Offsets in a surface header count from the surface's own start; adding at makes them offsets
  // into the file, in 64 bits so the sum cannot overflow.
  const std::int64_t triangleAt = at + in.I32(base + 88);
  const std::int64_t shaderAt = at + in.I32(base + 92);
  const std::int64_t texCoordAt = at + in.I32(base + 96);
  const std::int64_t vertexAt = at + in.I32(base + 100);
  size = in.I32(base + 104);
  // mesh.Frames was sized from the model's header, and each surface must add its vertices to all
  // of those frames, or they would end with different vertex counts.
  if (surfaceFrames != frameCount)
    return "MD3 surface frame count differs from the model's";
  // A size no smaller than the header also means the caller's offset moves forward with each
  // surface.
  if (size < kSurfaceHeadSize || !in.Holds(at, 1, size))
    return "MD3 surface runs past the end of the file";
  if (vertexCount < 0 || triangleCount < 0)
    return "MD3 surface has a negative count";
  // Every block must also lie inside its surface.
  const mesh::TBytes surface(bytes.substr(base, static_cast<size_t>(size)));
  // Subtracting at turns the offsets back into surface-relative ones. Positions are stored for
  // each vertex in each frame, hence the product.
  if (!surface.Holds(shaderAt - at, shaderCount, kShaderSize) ||
      !surface.Holds(triangleAt - at, triangleCount, kTriangleSize) ||
      !surface.Holds(texCoordAt - at, vertexCount, kTexCoordSize) ||
      !surface.Holds(vertexAt - at, vertexCount * frameCount, kVertexSize))
    return "MD3 surface data runs past the end of its surface";

  // There is one texture coordinate per vertex, so this is the number of vertices earlier surfaces
  // left. With 100 there, this surface's index 5 becomes 105 in the mesh.
  const size_t first = mesh.TexCoords.size();
  if (static_cast<std::uint64_t>(first + vertexCount) * static_cast<std::uint64_t>(frameCount) >
      mesh::kMaxVertexFrames)
    return "MD3 model too large";
  for (std::int64_t t = 0; t < triangleCount; ++t) {
    for (int corner = 0; corner < 3; ++corner) {
      const std::int32_t index = in.I32(static_cast<size_t>(triangleAt + t * kTriangleSize) +
                                        4 * static_cast<size_t>(corner));
      // Tested before first is added, since a bad index could otherwise land on another surface's
      // vertex.
      if (index < 0 || index >= vertexCount)
        return "MD3 triangle names a missing vertex";
      mesh.Indices.push_back(static_cast<std::uint32_t>(first + static_cast<size_t>(index)));
    }
  }
  for (std::int64_t v = 0; v < vertexCount; ++v) {
    const auto st = static_cast<size_t>(texCoordAt + v * kTexCoordSize);
    mesh.TexCoords.emplace_back(in.F32(st), in.F32(st + 4));
    if (!std::isfinite(mesh.TexCoords.back().x) || !std::isfinite(mesh.TexCoords.back().y))
      return "MD3 texture coordinate is not a number";
  }
  // Vertices are stored frame after frame: with 100 vertices, vertex 5 of frame 2 is record 205,
  // 1640 bytes past vertexAt. Appending in surface order keeps each frame's vertices in step with
  // TexCoords.
  for (std::int64_t f = 0; f < frameCount; ++f) {
    TMeshFrame& frame = mesh.Frames[static_cast<size_t>(f)];
    frame.Packed.reserve(first + static_cast<size_t>(vertexCount));
    for (std::int64_t v = 0; v < vertexCount; ++v) {
      const auto xyz = static_cast<size_t>(vertexAt + (f * vertexCount + v) * kVertexSize);
      frame.Packed.push_back({in.I16(xyz), in.I16(xyz + 2), in.I16(xyz + 4), in.U16(xyz + 6)});
    }
  }
  return nullptr;
}

}  // namespace

// Checks the header's blocks against the file, then has ReadSurface append one surface after
// another to a single mesh. On failure the half-filled mesh is dropped and the reason goes out
// through error.
std::optional<TMesh> LoadMd3(std::string_view bytes, std::string* error) {
  const mesh::TBytes in(bytes);
  if (!in.Holds(0, 1, kHeaderSize)) return Fail(error, "MD3 header truncated");
  if (!in.Tag(0, "IDP3")) return Fail(error, "not an MD3 file");
  if (in.I32(4) != 15) return Fail(error, "unsupported MD3 version");
  const std::int64_t frameCount = in.I32(76);
  const std::int64_t tagCount = in.I32(80);
  const std::int64_t surfaceCount = in.I32(84);
  const std::int64_t frameAt = in.I32(92);
  const std::int64_t tagAt = in.I32(96);
  const std::int64_t surfaceAt = in.I32(100);
  const std::int64_t endAt = in.I32(104);
  if (endAt < kHeaderSize || !in.Holds(endAt, 0, 0))
    return Fail(error, "MD3 file shorter than its header says");
  if (frameCount <= 0) return Fail(error, "MD3 has no frames");
  if (surfaceCount <= 0) return Fail(error, "MD3 has no surfaces");
  // The frame records are not used, but requiring them to be in the file keeps an absurd
  // frameCount from reaching the resize below.
  if (!in.Holds(frameAt, frameCount, kFrameSize))
    return Fail(error, "MD3 frames run past the end of the file");
  // Tags are stored per frame.
  if (tagCount < 0 || !in.Holds(tagAt, frameCount * tagCount, kTagSize))
    return Fail(error, "MD3 tags run past the end of the file");
  // Only a lower bound, as surfaces vary in length; ReadSurface checks the real size of each.
  if (!in.Holds(surfaceAt, surfaceCount, kSurfaceHeadSize))
    return Fail(error, "MD3 surfaces run past the end of the file");

  TMesh mesh;
  mesh.Name = in.Text(8, 64);
  mesh.Frames.resize(static_cast<size_t>(frameCount));
  std::int64_t at = surfaceAt;
  for (std::int64_t s = 0; s < surfaceCount; ++s) {
    std::int64_t size = 0;
    if (const char* why = ReadSurface(in, bytes, at, frameCount, mesh, size)) return Fail(error, why);
    // The next surface starts where this one ends, so they must be read in order.
    at += size;
  }
  // One surface may be empty, but not all of them. An accepted triangle also proves there is a
  // vertex, so Packed is not empty, which is how TMeshFrame tells its two forms apart.
  if (mesh.Indices.empty()) return Fail(error, "MD3 has no triangles");
  return mesh;
}

}  // namespace ug
