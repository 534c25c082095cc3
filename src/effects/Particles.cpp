/*
 * Shows short effects at a point of the scene in two ways. ParticleBurst reuses fire emitters once
 * they have been idle long enough and adds one when none is; SpritePuff takes floaters from the
 * list it shares with the snow. A burst needs high effects switched on and a drawn scene, while a
 * puff tests neither.
 */
#include "effects/Particles.h"

#include "effects/Snow.h"
#include "platform/Trace.h"
#include "effects/Letters.h"
#include "world/Game.h"
#include "world/SceneNames.h"

namespace ug {
namespace {

struct TBurstStyle {
  int MaxParticles;
  float Density;
  std::uint32_t Inner, Outer;  // Windows colour values: red in the lowest byte
  float Size, Radius;
  glm::vec3 Direction;
  bool Ring;
};

// Red goes to the lowest byte: Rgb(128, 64, 0) is 0x004080.
constexpr std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
}

// The row is the style number. SetStyle checks against the last row, 6, so a new row needs that
// bound raised too.
const TBurstStyle Styles[] = {
    {15, 0.5f, Rgb(128, 64, 0), Rgb(128, 64, 64), 0.2f, 0.3f, {0.5f, 0.5f, 0.5f}, true},
    {20, 0.7f, Rgb(128, 64, 0), Rgb(128, 64, 64), 0.3f, 0.3f, {0.5f, 0.5f, 0.5f}, true},
    {5, 0.8f, Rgb(128, 64, 0), Rgb(128, 64, 64), 0.1f, 0.1f, {0.5f, 0.5f, 0.5f}, true},
    {15, 1.0f, Rgb(128, 64, 0), Rgb(128, 64, 64), 0.3f, 0.3f, {0.5f, 0.5f, 0.5f}, false},
    {25, 3.0f, Rgb(0, 255, 0), Rgb(128, 128, 0), 0.1f, 0.4f, {0.0f, 0.01f, 0.0f}, false},
    {25, 3.0f, Rgb(255, 120, 16), Rgb(251, 9, 215), 0.1f, 0.4f, {0.0f, 0.01f, 0.0f}, false},
    {25, 3.0f, Rgb(159, 185, 255), Rgb(231, 233, 228), 0.1f, 0.4f, {0.0f, 0.01f, 0.0f}, false},
};

// Sets the same full group of fields for each style, since a reused emitter still carries those of
// its last burst. A style outside 0 to 6 falls back to row 0.
void SetStyle(TFireState& f, int style) {
  const TBurstStyle& s = Styles[style >= 0 && style <= 6 ? style : 0];
  f.Continuous = false;
  f.ParticleLife = 1.0f;
  f.ParticleInterval = 0.01f;
  f.MaxParticles = s.MaxParticles;
  f.FireDensity = s.Density;
  f.InnerColor = s.Inner;
  f.OuterColor = s.Outer;
  f.ParticleSize = s.Size;
  f.FireRadius = s.Radius;
  f.FireDirection = s.Direction;
  f.RingBurst = s.Ring;
}

}  // namespace

void ParticleBurst(TGame& g, int style, float x, float y, float z) {
  Guarded(g, "{WPJLN-NPUE-PCX-30W1T-6T6A}", [&] {
    TWorld& w = g.World;
    if (!g.Settings.HighEffects || !g.Scene.Drawn) return;
    const double now = g.Cadencer.CurrentTime;
    TSceneNode& particles = *g.Form.ParticleGroup;
    TSceneNode* emitter = nullptr;
    for (int i = 0; i < particles.ChildCount() && emitter == nullptr; ++i) {
      // TagFloat holds the time of the emitter's last burst. Three seconds is well past the one
      // second of ParticleLife, so moving the emitter does not disturb a burst still showing.
      if (now - particles.Child(i).TagFloat > 3.0) emitter = &particles.Child(i);
    }
    if (emitter == nullptr) {
      emitter = &particles.AddChild(TNodeKind::Group, UniqueChildName(particles, "DCBoom"));
      TSceneNode& manager = emitter->AddChild(TNodeKind::FireManager, "");
      manager.Fire.Reference = emitter;
      emitter->Effects.push_back(&manager);
      w.BoomEmitters.push_back({&manager, 0});
      // The index of the record just pushed, by which later bursts find the manager again: the
      // first emitter gets 0.
      emitter->Tag = static_cast<int>(w.BoomEmitters.size()) - 1;
    }
    emitter->Position = {x, y, z};
    emitter->TagFloat = now;
    // An emitter whose Tag does not fit the list is left without a burst rather than read out of
    // range.
    if (emitter->Tag < 0 || emitter->Tag >= static_cast<int>(w.BoomEmitters.size())) return;
    TSceneNode* manager = w.BoomEmitters[static_cast<size_t>(emitter->Tag)].Manager;
    SetStyle(manager->Fire, style);
    ++manager->Fire.BurstRequests;
  });
}

void SpritePuff(TGame& g, int style, float x, float y, float z) {
  Guarded(g, "{SY7TK-D7EB-QKB-8CWUX-EO3Q}", [&] {
    static constexpr TFloaterPicture pictures[] = {TFloaterPicture::Star, TFloaterPicture::Bubble1,
                                                   TFloaterPicture::Bubble2};
    for (int n = 0; n < 6; ++n) {
      const int index = TakeFloater(g);
      const float r = RandomFraction(g);
      const glm::vec3 at{x + r, y + RandomFraction(g), z + RandomFraction(g)};
      // Taken only after TakeFloater, which may grow the vector and so move its elements.
      TFloater& puff = g.World.Floaters[static_cast<size_t>(index)];
      // Another style keeps the picture the floater had.
      if (style >= 0 && style <= 2) puff.Picture = pictures[style];
      puff.Position = at;
      puff.Scale = RandomFraction(g);
      // Must follow the position, from which SetSway reckons the first turn point.
      SetSway(g, puff);
      // PuffDrift uses up 0.1 of this a second, so a puff lasts from 1 to 4.5 seconds.
      puff.Life = RandomFraction(g);
      puff.Drift = TDrift::Puff;
      ShowFloaterNow(g, index);
    }
  });
}

}  // namespace ug
