#pragma once
// Small model files written byte by byte, for the loaders' tests and the model packs'.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "Forge.h"

namespace ug::test {

// --- A little-endian writer for the fixtures ---

// The content tool's byte writer, with the vectors the fixtures write.
struct TWriter : forge::TOut {
  size_t Size() const { return Bytes.size(); }
  void Vec3(glm::vec3 v) {
    F32(v.x);
    F32(v.y);
    F32(v.z);
  }
};

// --- MD2 ---

// A regular tetrahedron around the origin, its faces wound to face out.
inline const glm::vec3 kTetra[4] = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
struct TMd2Triangle {
  std::uint16_t Vertex[3];
  std::uint16_t TexCoord[3];
};
// Vertex 0 meets texture coordinates 0 and 4, so it must be split into two vertices.
inline const TMd2Triangle kMd2Triangles[4] = {
    {{0, 1, 2}, {0, 1, 2}}, {{0, 3, 1}, {0, 3, 1}}, {{0, 2, 3}, {4, 2, 3}}, {{1, 3, 2}, {1, 3, 2}}};
inline const std::int16_t kMd2TexCoords[5][2] = {{0, 0}, {32, 0}, {0, 16}, {32, 16}, {64, 32}};
inline constexpr int kMd2SkinWidth = 64;
inline constexpr int kMd2SkinHeight = 32;

// Frame f packs the tetrahedron as bytes 0 or 2, scaled by f + 1 and moved by kMd2Shift[f].
inline const glm::vec3 kMd2Shift[2] = {{0, 0, 0}, {3, -1, 0.5f}};
inline glm::vec3 Md2Position(int frame, int vertex) {
  return kTetra[vertex] * static_cast<float>(frame + 1) + kMd2Shift[frame];
}

// Layout: header, one skin name, texture coordinates, triangles, frames, GL commands.
struct TMd2Layout {
  size_t TexCoordAt, TriangleAt, FrameAt, FrameSize;
};

inline std::string WriteMd2(TMd2Layout* layout = nullptr) {
  constexpr int kHeader = 68, kFrames = 2, kVertices = 4;
  const int skinAt = kHeader;
  const int texCoordAt = skinAt + 64;
  const int triangleAt = texCoordAt + 5 * 4;
  const int frameAt = triangleAt + 4 * 12;
  const int frameSize = 40 + 4 * kVertices;
  const int glCommandAt = frameAt + kFrames * frameSize;
  const int end = glCommandAt + 4;
  TWriter w;
  w.Text("IDP2", 4);
  for (int v : {8, kMd2SkinWidth, kMd2SkinHeight, frameSize, 1, kVertices, 5, 4, 1, kFrames, skinAt,
                texCoordAt, triangleAt, frameAt, glCommandAt, end})
    w.I32(v);
  w.Text("models/tetra.pcx", 64);
  for (const auto& st : kMd2TexCoords) {
    w.I16(st[0]);
    w.I16(st[1]);
  }
  for (const TMd2Triangle& t : kMd2Triangles) {
    for (std::uint16_t v : t.Vertex) w.U16(v);
    for (std::uint16_t st : t.TexCoord) w.U16(st);
  }
  for (int f = 0; f < kFrames; ++f) {
    const float scale = static_cast<float>(f + 1);
    w.Vec3(glm::vec3(scale));
    w.Vec3(kMd2Shift[f] - glm::vec3(scale));  // byte 0 is -scale, byte 2 is +scale
    w.Text("frame" + std::to_string(f), 16);
    for (const glm::vec3& p : kTetra) {
      for (int k = 0; k < 3; ++k) w.U8(p[k] > 0 ? 2 : 0);
      w.U8(0);  // normal index: not used
    }
  }
  w.I32(0);  // an empty GL command list
  EXPECT_EQ(w.Size(), static_cast<size_t>(end));
  if (layout) {
    *layout = {static_cast<size_t>(texCoordAt), static_cast<size_t>(triangleAt),
               static_cast<size_t>(frameAt), static_cast<size_t>(frameSize)};
  }
  return w.Bytes;
}

}  // namespace ug::test
