#pragma once
// Transforms and animation tables shared by the models made in code.
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "Forge.h"

namespace forge {

inline constexpr float kPi = 3.14159265358979f;
inline float Rad(float degrees) { return degrees * kPi / 180.0f; }
inline glm::mat4 T(float x, float y, float z) { return glm::translate(glm::mat4(1.0f), {x, y, z}); }
inline glm::mat4 RX(float d) { return glm::rotate(glm::mat4(1.0f), Rad(d), {1, 0, 0}); }
inline glm::mat4 RY(float d) { return glm::rotate(glm::mat4(1.0f), Rad(d), {0, 1, 0}); }
inline glm::mat4 RZ(float d) { return glm::rotate(glm::mat4(1.0f), Rad(d), {0, 0, 1}); }
inline glm::mat4 S(float s) { return glm::scale(glm::mat4(1.0f), glm::vec3(s)); }
// Round shapes are made along Z; objects stand along Y.
inline glm::mat4 Up() { return RX(-90.0f); }

inline TPart Moved(TPart part, const glm::mat4& m) {
  for (glm::vec3& p : part.Points) p = glm::vec3(m * glm::vec4(p, 1.0f));
  return part;
}
inline TPart Joined(TPart a, const TPart& b) {
  const auto first = static_cast<std::uint32_t>(a.Points.size());
  a.Points.insert(a.Points.end(), b.Points.begin(), b.Points.end());
  a.Uv.insert(a.Uv.end(), b.Uv.begin(), b.Uv.end());
  for (std::uint32_t i : b.Tris) a.Tris.push_back(first + i);
  return a;
}

// One animation of a table: name, first frame, frame count, looping.
struct TAnim {
  std::string Name;
  int First = 0, Count = 1;
  bool Loops = true;
};

inline std::vector<glm::mat4> Same(size_t n, const glm::mat4& m = glm::mat4(1.0f)) {
  return std::vector<glm::mat4>(n, m);
}

// Animates a rig: one pose per frame for a list of animations, laid one after another and
// added to the table. The pose gets the name, the phase from 0 at the first frame to 1 at
// the last, and the frame number.
TMeshData Animated(const std::vector<TPart>& parts, std::vector<TAnim> anims,
                   const std::function<std::vector<glm::mat4>(const std::string&, float, int)>& pose,
                   std::vector<TAnim>& table);

// The hero's mesh; his animations are added to the table.
TMeshData HeroMesh(std::vector<TAnim>& table);

// Creatures, standing along Y, facing +Z (the camera at roll 0), one unit a cell.
TMeshData WalkerMesh(std::vector<TAnim>& table);
TMeshData ChaserMesh(std::vector<TAnim>& table);
// kind 0 is food, 1 runs away, 2 is evil.
TMeshData MushroomMesh(float capRadius, float height, std::vector<TAnim> anims, std::vector<TAnim>& table, int kind);

}  // namespace forge
