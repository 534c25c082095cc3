#pragma once
// The hero's joints, his poses and the animations made of them.
#include <functional>
#include <vector>

#include "Posing.h"

namespace forge {

// Leg bones and heights; the hips are the root, 44 units over the soles at rest.
inline constexpr float kThigh = 19, kShin = 18, kAnkleHeight = 7.2f;
inline constexpr float kHipHeight = kAnkleHeight + kShin + kThigh;

enum {
  kTorso, kHead, kUpperArmL, kUpperArmR, kForearmL, kForearmR, kThighL, kThighR, kShinL, kShinR,
  kFootL, kFootR, kHeroParts
};

// Angles in degrees; index 0 is the left limb. Swings turn a limb forward, spreads outward;
// elbows bend forward, knees backward.
struct THeroPose {
  glm::vec3 Root{0, 0, 0};
  float Lean = 0, Tilt = 0, Turn = 0;  // forward, sideways, around the vertical
  float HeadYaw = 0, HeadNod = 0;
  float ArmSwing[2] = {0, 0}, ArmSpread[2] = {9, 9}, Elbow[2] = {14, 14};
  float LegSwing[2] = {0, 0}, LegSpread[2] = {2, 2}, Knee[2] = {0, 0}, Foot[2] = {0, 0};
};

// Each field of a and b mixed: 0 gives a, 1 gives b.
THeroPose Mix(const THeroPose& a, const THeroPose& b, float t);

// One transform per part.
std::vector<glm::mat4> Pose(const THeroPose& p);

struct THeroAnim {
  TAnim Anim;
  std::function<THeroPose(float, int)> At;  // phase 0..1 and frame number
};

std::vector<THeroAnim> HeroAnims();

}  // namespace forge
