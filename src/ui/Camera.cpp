/*
 * Moves the camera target after the hero with one speed per axis, scrolls the backdrop and plays a
 * three-step vertical shake. The speeds stay in g.Ui.Camera between frames, so CentreCamera clears
 * them too, or the target would drift on. StartCameraShake only raises a flag; each
 * CameraShakeStep call then nudges the same target that CameraFollow moves.
 */
#include "ui/Camera.h"

#include <algorithm>

#include "platform/Trace.h"
#include "world/Game.h"

namespace ug {
namespace {

// Moves a camera speed toward what the distance asks: catch up, or come to rest.
void Chase(float& speed, float target, float hero, float dt) {
  // Within one unit of the hero the camera only brakes: target 4 and hero 5.5 speed it up, hero
  // 4.8 lets it come to rest.
  if (target + 1.0f < hero) {
    if (speed < 3.0f) speed += 5.0f * dt;
  } else if (target - 1.0f > hero) {
    if (speed > -3.0f) speed -= 5.0f * dt;
  } else if (speed > 0.0f) {
    // The clamp stops braking from turning into motion the other way: 0.05 less 0.1 gives 0, not
    // -0.05.
    speed = std::max(0.0f, speed - 5.0f * dt);
  } else if (speed < 0.0f) {
    speed = std::min(0.0f, speed + 5.0f * dt);
  }
}

}  // namespace

void CameraFollow(TGame& g, double dtIn) {
  Guarded(g, "{HYYU8-DTTC-71O-U03X5-PY2N}", [&] {
    const TWorld& w = g.World;
    TInterfaceState::TCameraFollow& c = g.Ui.Camera;
    const float dt = static_cast<float>(dtIn);
    TMaterialLibrary& layers = g.MLBackgrounds;
    // Stands before the returns below, so this layer drifts even when play is stopped or the hero
    // is dead.
    if (layers.Count() > 1) layers.At(1).TextureOffset.x += 0.05f * dt;
    if (w.Run != TRunMode::Played && w.Run != TRunMode::Replayed && w.Run != TRunMode::Cinema) return;
    if (w.HeroAction == maDead) return;
    glm::vec3& target = g.Form.CameraTarget->Position;
    const glm::vec3 hero = w.HeroPosition;
    Chase(c.SpeedX, target.x, hero.x, dt);
    Chase(c.SpeedY, target.y, hero.y, dt);
    if (c.SpeedX != 0.0f) {
      target.x += c.SpeedX * dt;
      // The first layer scrolls against the other two: at speed 3 the rates are -0.015, 0.02 and
      // 0.03 a second.
      const float scroll[3] = {-c.SpeedX / 200.0f, c.SpeedX / 150.0f, c.SpeedX / 100.0f};
      for (int i = 0; i < 3 && i < layers.Count(); ++i) layers.At(i).TextureOffset.x += scroll[i] * dt;
    }
    if (c.SpeedY != 0.0f) target.y += c.SpeedY * dt;
  });
}

void CameraShakeStep(TGame& g) {
  Guarded(g, "{I3JZG-QETT-X8X-YVQVV-KZ1X}", [&] {
    TInterfaceState::TCameraFollow& c = g.Ui.Camera;
    if (!c.Shaking) return;
    static constexpr float Amplitude[3] = {0.03f, 0.02f, 0.01f};
    // A step outside 0 to 2 starts the shake from the beginning, which also keeps the index inside
    // Amplitude.
    const int step = c.ShakeStep < 0 || c.ShakeStep > 2 ? 0 : c.ShakeStep;
    g.Form.CameraTarget->Position.y += step % 2 == 0 ? Amplitude[step] : -Amplitude[step];
    c.ShakeStep = step + 1;
    if (c.ShakeStep > 2) {
      c.ShakeStep = 0;
      c.Shaking = false;
    }
  });
}

void StartCameraShake(TGame& g) { g.Ui.Camera.Shaking = true; }

void CentreCamera(TGame& g) {
  g.Form.CameraTarget->Position = g.World.HeroPosition;
  g.Ui.Camera.SpeedX = g.Ui.Camera.SpeedY = 0;
}

}  // namespace ug
