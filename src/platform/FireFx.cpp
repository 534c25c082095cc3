/*
 * Advances one fire by a time step: living particles move and age, expired ones go, and only then
 * are new ones emitted into the room left under MaxParticles.
 */
#include "platform/FireFx.h"

#include <algorithm>
#include <cmath>

#include "platform/Scene.h"

namespace ug {
namespace {

float Uniform(std::minstd_rand& random, float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(random);
}

glm::vec3 Offset(std::minstd_rand& random, float radius) {
  return {Uniform(random, -radius, radius), Uniform(random, -radius, radius), Uniform(random, -radius, radius)};
}

// A unit direction in the horizontal plane (ring) or anywhere on the sphere.
glm::vec3 BurstDirection(std::minstd_rand& random, bool ring) {
  constexpr float Tau = 6.28318531f;
  const float a = Uniform(random, 0.0f, Tau);
  if (ring) return {std::cos(a), 0.0f, std::sin(a)};
  const float z = Uniform(random, -1.0f, 1.0f);
  // The radius of the unit sphere's slice at height z; an even z gives directions spread evenly
  // over the sphere. The max keeps rounding from putting a negative number under the root.
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace

void AdvanceFire(TFireState& fire, const glm::vec3& origin, double dt, std::minstd_rand& random) {
  const float step = static_cast<float>(dt);
  auto& particles = fire.Particles;
  for (TFireParticle& p : particles) {
    // A burst drifts along the fire's direction; a continuous fire was launched along it.
    if (!fire.Continuous) p.Velocity += fire.FireDirection * step;
    p.Position += p.Velocity * step;
    p.Age += step;
  }
  std::erase_if(particles, [](const TFireParticle& p) { return p.Age >= p.Life; });

  const auto room = [&] { return static_cast<int>(particles.size()) < fire.MaxParticles; };
  if (fire.BurstRequests > 0) {
    // Several pending requests make one burst, since the first already fills all the free room.
    fire.BurstRequests = 0;
    while (room()) {
      TFireParticle p;
      p.Position = origin + Offset(random, fire.FireRadius);
      p.Velocity = BurstDirection(random, fire.RingBurst);
      p.Life = fire.ParticleLife * 1.5f * Uniform(random, 0.5f, 1.0f);
      particles.push_back(p);
    }
  }
  // An interval of zero would never use up EmitClock, and the loop below would not end.
  if (!fire.Continuous || fire.ParticleInterval <= 0.0f) return;
  fire.EmitClock += dt;
  // Rising at one unit a second, a flame is as tall as its life in seconds.
  const glm::vec3 rise = glm::vec3(0.0f, 1.0f, 0.0f) + fire.FireDirection * 10.0f;
  // With an interval of 0.1 and EmitClock at 0.25, two particles are emitted, aged 0.15 and 0.05,
  // and 0.05 is carried to the next call.
  while (fire.EmitClock >= fire.ParticleInterval) {
    fire.EmitClock -= fire.ParticleInterval;
    // A full fire still spends the interval, so no backlog pours out once room appears.
    if (!room()) continue;
    TFireParticle p;
    const glm::vec3 spread = Offset(random, fire.FireRadius);
    p.Position = origin + glm::vec3(spread.x, 0.0f, spread.z);
    p.Velocity = rise + glm::vec3(Uniform(random, -0.1f, 0.1f), 0.0f, Uniform(random, -0.1f, 0.1f));
    p.Life = fire.ParticleLife * Uniform(random, 0.5f, 1.0f);
    // Each particle starts as old as the time since it was due and is moved on to match, so a long
    // step leaves a stream, not a clump.
    p.Age = static_cast<float>(fire.EmitClock);
    p.Position += p.Velocity * p.Age;
    particles.push_back(p);
  }
}

}  // namespace ug
