#pragma once
// Fire particles: what a fire-particle manager emits and how its particles move. The
// scene advances them with its clock; the renderer only draws them. Their randomness is
// the scene's own visual generator, so effects never change the rules' random sequence.
#include <random>

#include <glm/vec3.hpp>

namespace ug {

struct TFireState;

struct TFireParticle {
  glm::vec3 Position{0.0f};  // scene coordinates: a particle stays where it was emitted
  glm::vec3 Velocity{0.0f};
  float Age = 0.0f, Life = 1.0f;  // seconds
};

// Emits what the manager asks for at origin (bursts at once, a continuous fire one
// particle per interval) and moves and ages the living particles by dt seconds.
void AdvanceFire(TFireState& fire, const glm::vec3& origin, double dt, std::minstd_rand& random);

}  // namespace ug
