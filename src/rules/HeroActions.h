#pragma once
// The hero's actions over time: the motion handlers that carry out what HeroMove started,
// the strike and tunnel frames, death, and the camera that follows him.

#include <cstdint>

namespace ug {

struct TGame;
enum class THeroMotion : std::uint8_t;

// Turns the hero to face degrees (0 faces the camera).
void SetHeroRoll(TGame& g, float degrees);
// Sets how the hero moves; each frame steps him on until he is still.
void SetHeroMotion(TGame& g, THeroMotion motion);
// The hero's frame: his motion's step, then his pose's frames, which his actor shows.
void HeroFrame(TGame& g, double dt, double time);

// The end of each of the hero's animations (and each loop of one): after the strike or the
// idle, back to waiting unless dead.
void HeroAnimationEnded(TGame& g);
// Every frame the hero's pose reaches: frame 127 is the strike's impact, 402 the tunnel's
// teleport.
void AUgrakFrameChanged(TGame& g, int frame);
// The hero dies: doomed, dead pose, burst and puff, and the death sequence.
void StartHeroDeath(TGame& g);

}  // namespace ug
