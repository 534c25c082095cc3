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

struct TMeshFrame {                  // one vertex-animation frame
  std::vector<glm::vec3> Positions;  // one per vertex
  std::vector<glm::vec3> Normals;    // one per vertex, unit length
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
// are ignored); MD3 normals are the file's; 3DS normals are computed from the faces.
std::optional<TMesh> LoadMd2(std::string_view bytes, std::string* error = nullptr);
std::optional<TMesh> LoadMd3(std::string_view bytes, std::string* error = nullptr);
std::optional<TMesh> Load3ds(std::string_view bytes, std::string* error = nullptr);

// Smooth, area-weighted vertex normals of a triangle list; a vertex that no triangle with
// an area touches gets +Z, so every normal is unit length.
std::vector<glm::vec3> SmoothNormals(const std::vector<glm::vec3>& positions,
                                     const std::vector<std::uint32_t>& indices);

}  // namespace ug
