#pragma once
// Animated models as the actors draw them: one index list, one set of texture coordinates
// and any number of vertex-animation frames. Loaders for MD2, MD3 and 3DS files.
//
// Coordinates are kept exactly as the file stores them (no axis swap, no rescale): the game
// scales and pitches each model itself when it places it.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ug {

// A vertex as MD3 keeps it, 8 bytes instead of 24: the position in 64ths and the normal as
// two angles (UnpackMd3Normal). A long animation of a detailed model stays small this way.
struct TPackedVertex {
  std::int16_t X = 0, Y = 0, Z = 0;
  std::uint16_t Normal = 0;
};
inline constexpr float PackedPositionStep = 1.0f / 64.0f;

// The normal of MD3's two angles (the high byte around Z, the low byte down from +Z, each in
// 255ths of a full turn), unit length.
glm::vec3 UnpackMd3Normal(std::uint16_t packed);

// One vertex-animation frame, either as floats (MD2, 3DS) or packed (MD3): a frame holds
// one form or the other. Read it through Position and Normal.
struct TMeshFrame {
  std::vector<glm::vec3> Positions;  // one per vertex
  std::vector<glm::vec3> Normals;    // one per vertex, unit length
  std::vector<TPackedVertex> Packed;  // one per vertex, when Positions is empty

  size_t VertexCount() const { return Packed.empty() ? Positions.size() : Packed.size(); }
  glm::vec3 Position(size_t v) const {
    if (Packed.empty()) return Positions[v];
    const TPackedVertex& p = Packed[v];
    return glm::vec3(p.X, p.Y, p.Z) * PackedPositionStep;
  }
  glm::vec3 Normal(size_t v) const { return Packed.empty() ? Normals[v] : UnpackMd3Normal(Packed[v].Normal); }
  // Every position or normal, in vertex order.
  std::vector<glm::vec3> PositionList() const;
  std::vector<glm::vec3> NormalList() const;
};

struct TMesh {
  // One per vertex, in texture units (0..1 across the picture, may go beyond to tile).
  // v runs down: v = 0 is the top row of the picture, as MD2 and MD3 store it and as
  // TImage keeps its rows; 3DS stores v up and its loader flips it.
  std::vector<glm::vec2> TexCoords;
  std::vector<std::uint32_t> Indices;  // triangles, 3 per face, into the vertex arrays
  std::vector<TMeshFrame> Frames;      // at least one; every frame has the same vertex count
  std::string Name;                    // from the file when it has one (see LoadMesh)
};

// Picks the format by the extension of name (".md2", ".md3", ".3ds", any case). When the
// file names no model (MD2 never does), Name is set to name.
// Returns nullopt and sets *error (when given) for an unknown extension or a bad file.
std::optional<TMesh> LoadMesh(std::string_view bytes, std::string_view name,
                              std::string* error = nullptr);

// Each refuses a truncated, inconsistent or unsupported file with nullopt and a reason.
// MD2 normals are computed from the triangles of each frame (the file's normal indices
// are ignored); MD3 frames are kept packed as the file has them; 3DS normals are computed
// from the faces.
std::optional<TMesh> LoadMd2(std::string_view bytes, std::string* error = nullptr);
std::optional<TMesh> LoadMd3(std::string_view bytes, std::string* error = nullptr);
std::optional<TMesh> Load3ds(std::string_view bytes, std::string* error = nullptr);

// Smooth, area-weighted vertex normals of a triangle list; a vertex that no triangle with
// an area touches gets +Z, so every normal is unit length.
std::vector<glm::vec3> SmoothNormals(const std::vector<glm::vec3>& positions,
                                     const std::vector<std::uint32_t>& indices);

}  // namespace ug
