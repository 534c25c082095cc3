// The hero's animations. The rules fix some of their frames: the strike lands at 127 and the
// tunnel jump is done at 402; the run and the push last one cell each per cycle (RunSpeed
// and PushSpeed in rules/HeroActions.cpp, the frame intervals in rules/HeroAnimation.cpp).
#include <algorithm>

#include "HeroPoses.h"

namespace forge {
namespace {

constexpr float kUnitsPerCell = 1.0f / 0.0075f;
constexpr float kCycleSeconds = 16 * 0.021f;  // 16 frames of 21 ms

float Deg(float radians) { return radians * 180.0f / kPi; }
float Wave(float t) { return std::sin(2.0f * kPi * t); }
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
// 0 before from, rising to 1 at to.
float Ramp(float t, float from, float to) { return Smooth((t - from) / (to - from)); }

// Thigh swing and knee bend that put the ankle at (x, z) from the hip, in the body's frame.
void LegTo(THeroPose& p, int s, float x, float z) {
  const float d = std::clamp(std::sqrt(x * x + z * z), 4.0f, kThigh + kShin - 0.01f);
  const float toward = std::atan2(x, -z);
  const float hip = std::acos((kThigh * kThigh + d * d - kShin * kShin) / (2 * kThigh * d));
  const float inner = std::acos((kThigh * kThigh + kShin * kShin - d * d) / (2 * kThigh * kShin));
  p.LegSwing[s] = Deg(toward + hip);
  p.Knee[s] = 180.0f - Deg(inner);
}

// The same with the ankle given upright, from the hips, whatever the body's lean.
void PlaceAnkle(THeroPose& p, int s, float x, float z) {
  const float l = Rad(p.Lean);
  LegTo(p, s, x * std::cos(l) - z * std::sin(l), x * std::sin(l) + z * std::cos(l));
}

// Hips at the given height over both feet, which stand at x from the hero's place.
void Crouch(THeroPose& p, float hip, float x) {
  p.Root.z = hip - kHipHeight;
  for (int s = 0; s < 2; ++s) PlaceAnkle(p, s, x - p.Root.x, kAnkleHeight - hip);
}

// A cycle of two steps in which each foot, while down, goes back exactly as fast as the
// hero moves on: it does not slide over the floor.
struct TGait {
  float Speed;  // units a second
  float Duty;   // part of a cycle a foot is down
  float Hip, Bounce, Lift, Reach;
  float ArmSwing, Elbow;
};

THeroPose Gait(float t, const TGait& g, THeroPose p) {
  const float stride = g.Speed * g.Duty * kCycleSeconds;
  const float hip = g.Hip - g.Bounce * std::cos(4.0f * kPi * (t - g.Duty / 2));
  p.Root.z = hip - kHipHeight;
  for (int s = 0; s < 2; ++s) {
    const float phase = std::fmod(t + 0.5f * static_cast<float>(s), 1.0f);
    float x = 0, lift = 0;
    if (phase < g.Duty) {
      x = stride / 2 - stride * phase / g.Duty;
    } else {
      const float u = (phase - g.Duty) / (1.0f - g.Duty);
      x = -stride / 2 + stride * (u - std::sin(2.0f * kPi * u) / (2.0f * kPi));
      lift = g.Lift * std::sqrt(std::sin(kPi * u));  // off the floor at once, not dragged
      p.Foot[s] = 15.0f * std::sin(kPi * u);  // the toe hangs as the foot swings through
    }
    PlaceAnkle(p, s, x + g.Reach, kAnkleHeight + lift - hip);
  }
  // Each arm swings with the opposite leg.
  const float c = std::cos(2.0f * kPi * t);
  p.ArmSwing[0] += p.Lean * 0.5f - g.ArmSwing * c;
  p.ArmSwing[1] += p.Lean * 0.5f + g.ArmSwing * c;
  p.Elbow[0] = g.Elbow + 15.0f * std::max(0.0f, -c);
  p.Elbow[1] = g.Elbow + 15.0f * std::max(0.0f, c);
  return p;
}

const TGait kRun{3.0f * kUnitsPerCell, 0.24f, 40.5f, 1.2f, 10, 0, 38, 55};
const TGait kPush{1.5f * kUnitsPerCell, 0.5f, 35.5f, 0.6f, 6, -6, 0, 35};

void StandingAnims(std::vector<THeroAnim>& a) {
  a.push_back({{"BOTH_STAY1", 0, 10}, [](float t, int) {
                 // Breathes: the knees give a little and the arms sway.
                 THeroPose p;
                 const float w = Wave(t);
                 Crouch(p, kHipHeight - 1.2f - 0.6f * w, 1);
                 for (int s = 0; s < 2; ++s) {
                   p.ArmSpread[s] = 9 + 1.5f * w;
                   p.Elbow[s] = 16 + 4 * w;
                 }
                 p.HeadNod = 2 * w;
                 return p;
               }});
  a.push_back({{"BOTH_STAYAIR", 10, 10}, [](float t, int) {
                 // Hangs in the jet, paddling.
                 THeroPose p;
                 const float w = Wave(t);
                 for (int s = 0; s < 2; ++s) {
                   const float side = s ? -1.0f : 1.0f;
                   p.ArmSpread[s] = 70 + 12 * w;
                   p.Elbow[s] = 25 - 10 * w;
                   p.LegSwing[s] = 15 * side * w;
                   p.Knee[s] = 30 - 15 * side * w;
                 }
                 p.Root.z = 3 * w;
                 return p;
               }});
  a.push_back({{"BOTH_STAY2", 20, 24, false}, [](float t, int) {
                 // Stretches: arms high over his head on tiptoe, a bend to each side, and back.
                 THeroPose p;
                 const float up = Ramp(t, 0.02f, 0.3f) * (1 - Ramp(t, 0.68f, 0.92f));
                 for (int s = 0; s < 2; ++s) {
                   p.ArmSwing[s] = 172 * up;
                   p.ArmSpread[s] = 9 + 12 * up;
                   p.Elbow[s] = 14 + 16 * up;
                   p.Foot[s] = 22 * up;
                 }
                 p.Tilt = 10 * Wave(std::clamp((t - 0.3f) / 0.38f, 0.0f, 1.0f));
                 p.Lean = -9 * up;
                 p.HeadNod = -20 * up;
                 p.Root.z = 4.5f * up;
                 return p;
               }});
}

void MovingAnims(std::vector<THeroAnim>& a) {
  a.push_back({{"BOTH_RUN", 44, 16}, [](float t, int) {
                 THeroPose p;
                 p.Lean = 10;
                 p.HeadNod = -6;
                 return Gait(t, kRun, p);
               }});
  a.push_back({{"BOTH_RUNAW", 60, 16}, [](float t, int) {
                 // Runs from a monster, hands up in fright, looking back.
                 THeroPose p;
                 p.Lean = -4;
                 p.HeadYaw = -35;
                 p = Gait(t, kRun, p);
                 for (int s = 0; s < 2; ++s) {
                   p.ArmSwing[s] = 160 + 12 * Wave(2 * t + 0.5f * static_cast<float>(s));
                   p.ArmSpread[s] = 22;
                   p.Elbow[s] = 35;
                 }
                 return p;
               }});
  a.push_back({{"BOTH_RUNMSH", 76, 16}, [](float t, int) {
                 // Runs after a mushroom, reaching for it.
                 THeroPose p;
                 p.Lean = 16;
                 p.HeadNod = -12;
                 p = Gait(t, kRun, p);
                 for (int s = 0; s < 2; ++s) {
                   p.ArmSwing[s] = 95 + 10 * Wave(t + 0.5f * static_cast<float>(s));
                   p.Elbow[s] = 10;
                 }
                 return p;
               }});
  a.push_back({{"BOTH_PUSH", 102, 16}, [](float t, int) {
                 // Leans into the stone with both hands on it, short heavy steps behind.
                 THeroPose p;
                 p.Lean = 30;
                 p.HeadNod = -22;
                 p.Root.x = 24;  // his hands on the stone a cell on
                 p = Gait(t, kPush, p);
                 for (int s = 0; s < 2; ++s) {
                   p.ArmSwing[s] = 30 + 85 + 4 * Wave(t + 0.5f * static_cast<float>(s));
                   p.ArmSpread[s] = 4;
                   p.Elbow[s] = 22;
                 }
                 return p;
               }});
}

void AirAnims(std::vector<THeroAnim>& a) {
  a.push_back({{"BOTH_FALL", 92, 10}, [](float t, int) {
                 // Flails: arms windmilling over his head, legs pedalling.
                 THeroPose p;
                 for (int s = 0; s < 2; ++s) {
                   const float w = Wave(t + 0.5f * static_cast<float>(s));
                   p.ArmSwing[s] = 150 + 25 * w;
                   p.ArmSpread[s] = 40;
                   p.Elbow[s] = 30;
                   p.LegSwing[s] = 25 * w;
                   p.Knee[s] = 45 - 25 * std::cos(2.0f * kPi * t + kPi * static_cast<float>(s));
                 }
                 p.HeadNod = -18;
                 return p;
               }});
  a.push_back({{"BOTH_FLYUP", 136, 10}, [](float t, int) {
                 THeroPose p;
                 for (int s = 0; s < 2; ++s) {
                   p.ArmSwing[s] = 175;
                   p.ArmSpread[s] = 6 + 5 * Wave(t);
                   p.Elbow[s] = 5;
                   p.LegSwing[s] = -6;
                   p.Knee[s] = 12;
                   p.Foot[s] = 35;
                 }
                 p.HeadNod = -25;
                 p.Turn = 36.0f * t;
                 return p;
               }});
  a.push_back({{"BOTH_FLYDOWN", 146, 10}, [](float t, int) {
                 THeroPose p;
                 for (int s = 0; s < 2; ++s) {
                   p.ArmSpread[s] = 82 + 14 * Wave(t);
                   p.Elbow[s] = 20;
                   p.LegSpread[s] = 18;
                   p.Knee[s] = 25;
                 }
                 p.HeadNod = 25;
                 return p;
               }});
  a.push_back({{"BOTH_FLYSIDE", 156, 10}, [](float t, int) {
                 THeroPose p;
                 p.Tilt = 25 + 5 * Wave(t);
                 for (int s = 0; s < 2; ++s) {
                   const float side = s ? -1.0f : 1.0f;
                   p.ArmSpread[s] = 85;
                   p.Elbow[s] = 15;
                   p.LegSwing[s] = 20 * side * Wave(t);
                   p.Knee[s] = 25;
                 }
                 return p;
               }});
}

// The strike: a two-fisted blow from high over his head down on what lies before him, with
// a lunge: the feet stand where each key pose puts them (from the hero's place) and the hips
// sink as they spread.
struct TStance {
  float Front = 0, Back = 0, Hip = kHipHeight;
};

THeroPose StrikeAt(int k) {
  THeroPose rest, wind, hit;
  for (int s = 0; s < 2; ++s) {
    wind.ArmSwing[s] = 190;
    wind.ArmSpread[s] = 12;
    wind.Elbow[s] = 55;
    hit.ArmSwing[s] = 78;
    hit.ArmSpread[s] = 4;
    hit.Elbow[s] = 2;
  }
  wind.Lean = -16;
  wind.HeadNod = -12;
  wind.Turn = -8;
  hit.Lean = 30;
  hit.HeadNod = 12;
  hit.Turn = 8;
  hit.Root.x = 7;
  THeroPose follow = hit;
  for (float& arm : follow.ArmSwing) arm = 64;
  follow.Lean = 33;
  const TStance still, back{8, -4, 42.5f}, lunge{24, -14, 35};
  const THeroPose *from = &rest, *to = &wind;
  TStance a = still, b = back;
  float w = Smooth(static_cast<float>(k) / 5.0f);
  if (k == 6) {  // the arms come down between two frames
    from = &wind, to = &hit;
    a = back, b = lunge;
    w = 0.45f;
  } else if (k >= 7 && k <= 10) {  // lands at 127 and follows through
    from = &hit, to = &follow;
    a = b = lunge;
    w = static_cast<float>(k - 7) / 3.0f;
  } else if (k > 10) {
    from = &follow, to = &rest;
    a = lunge, b = still;
    w = Smooth(static_cast<float>(k - 10) / 5.0f);
  }
  THeroPose p = Mix(*from, *to, w);
  const float hip = a.Hip + (b.Hip - a.Hip) * w;
  p.Root.z = hip - kHipHeight;
  PlaceAnkle(p, 0, a.Front + (b.Front - a.Front) * w - p.Root.x, kAnkleHeight - hip);
  PlaceAnkle(p, 1, a.Back + (b.Back - a.Back) * w - p.Root.x, kAnkleHeight - hip);
  return p;
}

void ActionAnims(std::vector<THeroAnim>& a) {
  a.push_back({{"BOTH_BLOW", 120, 16, false}, [](float, int f) { return StrikeAt(f - 120); }});
  a.push_back({{"BOTH_DEAD", 166, 11, false}, [](float, int f) {
                 // The knees give, then he topples over backwards and lies still.
                 const float k = static_cast<float>(f - 166);
                 const float buckle = Ramp(k, 0, 3), fall = Ramp(k, 2, 9);
                 THeroPose p;
                 p.Lean = -90 * fall;
                 p.Root.x = -28 * fall;
                 for (int s = 0; s < 2; ++s) {
                   p.ArmSwing[s] = 120 * buckle - 60 * fall;
                   p.ArmSpread[s] = 10 + 60 * fall;
                   p.Elbow[s] = 20 + 20 * buckle;
                   p.LegSwing[s] = 20 * buckle * (1 - fall) + 10 * fall;
                   p.Knee[s] = 40 * buckle * (1 - fall) + 15 * fall;
                   p.LegSpread[s] = 2 + 14 * fall;
                 }
                 p.HeadNod = -20 * fall;
                 p.Root.z = -3 * buckle * (1 - fall) - 33 * fall;  // at last on his back
                 return p;
               }});
  a.push_back({{"BOTH_LAND", 187, 8, false}, [](float t, int) {
                 // Lands in a deep crouch, arms flung out, and straightens up.
                 THeroPose p;
                 const float k = 1 - Smooth(t * 8 / 7);
                 p.Lean = 18 * k;
                 p.HeadNod = 8 * k;
                 Crouch(p, kHipHeight - 13 * k, 0);
                 for (int s = 0; s < 2; ++s) {
                   p.ArmSwing[s] = 40 * k;
                   p.ArmSpread[s] = 9 + 35 * k;
                   p.Elbow[s] = 14 + 20 * k;
                 }
                 return p;
               }});
  a.push_back({{"BOTH_HUNGER", 177, 10}, [](float t, int) {
                 // Doubled up, hands on his belly, rocking.
                 THeroPose p;
                 p.Lean = 24 + 4 * Wave(t);
                 p.HeadNod = 18;
                 Crouch(p, 39 + Wave(t), -2);
                 for (int s = 0; s < 2; ++s) {
                   p.ArmSwing[s] = 40 + p.Lean;
                   p.ArmSpread[s] = -4;
                   p.Elbow[s] = 95;
                 }
                 return p;
               }});
  a.push_back({{"BOTH_JUMP", 395, 16, false}, [](float, int f) {
                 // Crouches, dives into the tunnel mouth (gone at 402), comes out and lands.
                 const float k = static_cast<float>(f - 395);
                 THeroPose p;
                 if (k < 4) {
                   const float c = k / 3.0f;
                   p.Lean = 25 * c;
                   Crouch(p, kHipHeight - 13 * c, 0);
                   for (int s = 0; s < 2; ++s) p.ArmSwing[s] = -45 * c;
                   return p;
                 }
                 if (k < 8) {
                   p.Root.z = 26 * (k - 3);
                   p.Root.x = 14 * (k - 3);
                   p.Lean = 55;
                   for (int s = 0; s < 2; ++s) {
                     p.ArmSwing[s] = 170;
                     p.LegSwing[s] = -15;
                     p.Knee[s] = 25;
                   }
                   return p;
                 }
                 const float land = (15 - k) / 7.0f;
                 p.Root.z = 40 * land;
                 for (int s = 0; s < 2; ++s) p.ArmSpread[s] = 9 + 50 * land;
                 return p;
               }});
}

}  // namespace

THeroPose Mix(const THeroPose& a, const THeroPose& b, float t) {
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  THeroPose p;
  p.Root = a.Root + (b.Root - a.Root) * t;
  p.Lean = mix(a.Lean, b.Lean);
  p.Tilt = mix(a.Tilt, b.Tilt);
  p.Turn = mix(a.Turn, b.Turn);
  p.HeadYaw = mix(a.HeadYaw, b.HeadYaw);
  p.HeadNod = mix(a.HeadNod, b.HeadNod);
  for (int s = 0; s < 2; ++s) {
    p.ArmSwing[s] = mix(a.ArmSwing[s], b.ArmSwing[s]);
    p.ArmSpread[s] = mix(a.ArmSpread[s], b.ArmSpread[s]);
    p.Elbow[s] = mix(a.Elbow[s], b.Elbow[s]);
    p.LegSwing[s] = mix(a.LegSwing[s], b.LegSwing[s]);
    p.LegSpread[s] = mix(a.LegSpread[s], b.LegSpread[s]);
    p.Knee[s] = mix(a.Knee[s], b.Knee[s]);
    p.Foot[s] = mix(a.Foot[s], b.Foot[s]);
  }
  return p;
}

std::vector<THeroAnim> HeroAnims() {
  std::vector<THeroAnim> a;
  StandingAnims(a);
  MovingAnims(a);
  AirAnims(a);
  ActionAnims(a);
  return a;
}

}  // namespace forge
