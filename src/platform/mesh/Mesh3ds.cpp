// 3DS: a tree of chunks (id, length including the six-byte head). Only the path to the
// triangle meshes is walked: main -> editor -> named object -> triangle mesh -> vertices,
// faces and texture coordinates. Everything else (materials, smoothing groups, local
// matrices, lights, cameras, keyframes) is skipped by its length. Vertices are kept as
// stored, which is where the modeller placed them; the local matrix is not applied.
#include <cmath>

#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshBytes.h"

namespace ug {

using mesh::Fail;

namespace {

constexpr std::uint16_t kMain = 0x4D4D;
constexpr std::uint16_t kEditor = 0x3D3D;
constexpr std::uint16_t kObject = 0x4000;
constexpr std::uint16_t kTriangleMesh = 0x4100;
constexpr std::uint16_t kVertices = 0x4110;
constexpr std::uint16_t kFaces = 0x4120;
constexpr std::uint16_t kTexCoords = 0x4140;
constexpr size_t kChunkHead = 6;

struct TChunk {
  std::uint16_t Id = 0;
  size_t Body = 0;  // first byte after the head
  size_t End = 0;   // one past the last byte
};

// Walks the chunks that fill [at, end) one by one.
class TChunkWalk {
 public:
  TChunkWalk(const mesh::TBytes& in, size_t at, size_t end) : In(in), At(at), End(end) {}

  // The next chunk, or false at the end or on an error (then Error() says which).
  bool Next(TChunk& chunk) {
    if (At >= End || !Why.empty()) return false;
    if (End - At < kChunkHead) {
      Why = "3DS chunk head truncated";
      return false;
    }
    const std::uint32_t length = In.U32(At + 2);
    if (length < kChunkHead || length > End - At) {
      Why = "3DS chunk runs past its parent";
      return false;
    }
    chunk = {In.U16(At), At + kChunkHead, At + length};
    At += length;
    return true;
  }
  const std::string& Error() const { return Why; }

 private:
  const mesh::TBytes& In;
  size_t At;
  size_t End;
  std::string Why;
};

// Reads one triangle mesh chunk and appends it to mesh.
bool ReadTriangleMesh(const mesh::TBytes& in, const TChunk& meshChunk, TMesh& mesh,
                      std::string& why) {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec2> texCoords;
  std::vector<std::uint32_t> indices;
  bool hasTexCoords = false;
  TChunkWalk walk(in, meshChunk.Body, meshChunk.End);
  TChunk c;
  while (walk.Next(c)) {
    if (c.Id != kVertices && c.Id != kFaces && c.Id != kTexCoords) continue;
    if (c.End - c.Body < 2) {
      why = "3DS list chunk too short for its count";
      return false;
    }
    const size_t count = in.U16(c.Body);
    const size_t stride = c.Id == kVertices ? 12 : 8;
    if (count > (c.End - c.Body - 2) / stride) {
      why = "3DS list count runs past its chunk";
      return false;
    }
    const size_t first = c.Body + 2;
    if (c.Id == kVertices) {
      positions.resize(count);
      for (size_t i = 0; i < count; ++i) {
        positions[i] = in.Vec3(first + i * stride);
        if (!mesh::IsFinite(positions[i])) {
          why = "3DS vertex is not a number";
          return false;
        }
      }
    } else if (c.Id == kTexCoords) {
      hasTexCoords = true;
      texCoords.resize(count);
      for (size_t i = 0; i < count; ++i) {
        // 3DS counts v up from the bottom of the picture.
        texCoords[i] = {in.F32(first + i * stride), 1.0f - in.F32(first + i * stride + 4)};
        if (!std::isfinite(texCoords[i].x) || !std::isfinite(texCoords[i].y)) {
          why = "3DS texture coordinate is not a number";
          return false;
        }
      }
    } else {
      // Each face is three indices and a flags word; material and smoothing chunks follow
      // the list inside the face chunk and are not needed.
      indices.resize(count * 3);
      for (size_t i = 0; i < count; ++i) {
        for (size_t k = 0; k < 3; ++k) indices[i * 3 + k] = in.U16(first + i * stride + 2 * k);
      }
    }
  }
  if (!walk.Error().empty()) {
    why = walk.Error();
    return false;
  }
  for (std::uint32_t index : indices) {
    if (index >= positions.size()) {
      why = "3DS face names a missing vertex";
      return false;
    }
  }
  if (hasTexCoords && texCoords.size() != positions.size()) {
    why = "3DS texture coordinate count differs from the vertex count";
    return false;
  }
  if (indices.empty()) return true;  // nothing to draw: a helper object

  const auto offset = static_cast<std::uint32_t>(mesh.TexCoords.size());
  for (std::uint32_t index : indices) mesh.Indices.push_back(index + offset);
  if (hasTexCoords) {
    mesh.TexCoords.insert(mesh.TexCoords.end(), texCoords.begin(), texCoords.end());
  } else {
    mesh.TexCoords.resize(mesh.TexCoords.size() + positions.size(), glm::vec2(0.0f));
  }
  TMeshFrame& frame = mesh.Frames.front();
  frame.Positions.insert(frame.Positions.end(), positions.begin(), positions.end());
  return true;
}

}  // namespace

std::optional<TMesh> Load3ds(std::string_view bytes, std::string* error) {
  const mesh::TBytes in(bytes);
  if (in.Size() < kChunkHead || in.U16(0) != kMain) return Fail(error, "not a 3DS file");
  const std::uint32_t mainLength = in.U32(2);
  if (mainLength < kChunkHead || mainLength > in.Size())
    return Fail(error, "3DS main chunk runs past the end of the file");

  TMesh mesh;
  mesh.Frames.resize(1);
  std::string why;
  TChunkWalk top(in, kChunkHead, mainLength);
  TChunk editor;
  while (top.Next(editor)) {
    if (editor.Id != kEditor) continue;
    TChunkWalk objects(in, editor.Body, editor.End);
    TChunk object;
    while (objects.Next(object)) {
      if (object.Id != kObject) continue;
      // The object's name is a NUL-ended string before its sub-chunks.
      size_t nameEnd = object.Body;
      while (nameEnd < object.End && in.U8(nameEnd) != 0) ++nameEnd;
      if (nameEnd == object.End) return Fail(error, "3DS object name runs past its chunk");
      const size_t indicesBefore = mesh.Indices.size();
      TChunkWalk parts(in, nameEnd + 1, object.End);
      TChunk part;
      while (parts.Next(part)) {
        if (part.Id == kTriangleMesh && !ReadTriangleMesh(in, part, mesh, why))
          return Fail(error, why);
      }
      if (!parts.Error().empty()) return Fail(error, parts.Error());
      // The model is named after its first object with faces, not a camera or a light.
      if (mesh.Name.empty() && mesh.Indices.size() > indicesBefore)
        mesh.Name = std::string(bytes.substr(object.Body, nameEnd - object.Body));
    }
    if (!objects.Error().empty()) return Fail(error, objects.Error());
  }
  if (!top.Error().empty()) return Fail(error, top.Error());
  if (mesh.Indices.empty()) return Fail(error, "3DS has no triangles");
  mesh.Frames.front().Normals = SmoothNormals(mesh.Frames.front().Positions, mesh.Indices);
  return mesh;
}

}  // namespace ug
