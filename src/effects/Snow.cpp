#include "effects/Snow.h"

#include <algorithm>

#include "platform/Trace.h"
#include "effects/Letters.h"
#include "world/Game.h"

namespace ug {
namespace {

constexpr float SwayAcceleration = 0.3f;
constexpr float FlakeSpin = 50.0f;  // degrees per second

TSnowFlake* SwayOf(TGame& g, const TSceneNode& sprite) {
  auto& records = g.World.SnowFlakes;
  if (sprite.Tag < 0 || sprite.Tag >= static_cast<int>(records.size())) return nullptr;
  return &records[static_cast<size_t>(sprite.Tag)];
}

// Sideways drift, slowing down to turn at the turn points and speeding up again.
void Sway(TGame& g, TSceneNode& sprite, TSnowFlake& s, float dt) {
  float& x = sprite.Position.x;
  if (s.Dir == 0) x += s.Speed * dt;
  if (s.Dir == 1) x -= s.Speed * dt;
  if (s.NextDir != s.Dir) {
    if (s.Speed > 0) {
      s.Speed -= SwayAcceleration * dt;
    } else {
      s.Dir = s.NextDir;
      s.Speed = 0;
    }
  } else if (s.Speed < s.MaxSpeed) {
    s.Speed += SwayAcceleration * dt;
  }
  if (s.Dir == 0 && s.NextDir == 0 && x >= s.TurnX) {
    x = s.TurnX;
    s.TurnX = x - RandomFraction(g);
    s.NextDir = 1;
  } else if (s.Dir == 1 && s.NextDir == 1 && x <= s.TurnX) {
    x = s.TurnX;
    s.TurnX = x + RandomFraction(g);
    s.NextDir = 0;
  }
}

void Retire(TSceneNode& sprite) {
  sprite.Visible = false;
  sprite.TagFloat = 0;
  sprite.OnProgress = nullptr;
}

}  // namespace

std::pair<TSceneNode*, bool> TakeSprite(TGame& g, int* from) {
  TSceneNode& sprites = *g.Form.SpriteGroup;
  int i = from ? *from : 0;
  for (; i < sprites.ChildCount(); ++i) {
    if (!sprites.Child(i).Visible) {
      if (from) *from = i + 1;
      return {&sprites.Child(i), false};
    }
  }
  if (from) *from = i;
  TSceneNode& sprite = sprites.AddChild(TNodeKind::HudSprite, "");
  sprite.MaterialLibrary = "MLMainTextures";
  return {&sprite, true};
}

void SetSway(TGame& g, TSceneNode& sprite, bool created) {
  TWorld& w = g.World;
  if (created || SwayOf(g, sprite) == nullptr) {
    w.SnowFlakes.push_back({});
    sprite.Tag = static_cast<int>(w.SnowFlakes.size()) - 1;
  }
  TSnowFlake& sway = *SwayOf(g, sprite);
  sway.Dir = static_cast<std::uint8_t>(g.Random.Int(2));
  const float r = RandomFraction(g);
  sway.TurnX = sway.Dir == 1 ? sprite.Position.x - r : sprite.Position.x + r;
  sway.NextDir = sway.Dir;
  sway.Speed = sway.MaxSpeed = RandomFraction(g);
}

void SnowFall(TGame& g, int count, bool scattered) {
  Guarded(g, "{BGIEK-0OP0-BCB-2J2KY-0EXO}", [&] {
    const TWorld& w = g.World;
    // Flakes are only shown here, so the search for a hidden one never needs to go back.
    int next = 0;
    for (int n = 0, last = std::min(count, MaxSnowFlakes - 1); n <= last; ++n) {
      auto [flake, created] = TakeSprite(g, &next);
      flake->Material = "Snow";
      float x = static_cast<float>(g.Random.Int(w.MapMaxX));
      x += RandomFraction(g);
      float y;
      if (scattered) {
        y = static_cast<float>(g.Random.Int(w.MapMaxY));
        y += RandomFraction(g);
      } else {
        y = static_cast<float>(w.MapMaxY + 5) + RandomFraction(g);
      }
      const float z = RandomFraction(g) + 2.5f;
      flake->Position = {x, y, z};
      const float s = RandomFraction(g);
      flake->Scale = {s, s, s};
      SetSway(g, *flake, created);
      flake->Visible = true;
      flake->OnProgress = [&g](TSceneNode& self, double dt, double) { SnowDrift(g, self, dt); };
    }
  });
}

void PuffDrift(TGame& g, TSceneNode& sprite, double dtIn) {
  Guarded(g, "{N41EC-OQ60-PY6-EM6XI-O3P6}", [&] {
    TSnowFlake* s = SwayOf(g, sprite);
    if (s == nullptr) return Retire(sprite);
    const float dt = static_cast<float>(dtIn);
    Sway(g, sprite, *s, dt);
    sprite.Position.y += s->Speed * dt;
    sprite.TagFloat -= 0.1 * dtIn;
    if (sprite.TagFloat <= 0) Retire(sprite);
  });
}

void SnowDrift(TGame& g, TSceneNode& sprite, double dtIn) {
  Guarded(g, "{A9PAA-BKDS-ILX-7STS2-85AD}", [&] {
    TSnowFlake* s = SwayOf(g, sprite);
    if (s == nullptr) return Retire(sprite);
    const float dt = static_cast<float>(dtIn);
    sprite.Hud.Rotation += (s->Dir == 0 ? FlakeSpin : -FlakeSpin) * dt;
    Sway(g, sprite, *s, dt);
    sprite.Position.y -= (s->Speed + sprite.Scale.x) * dt;
    if (sprite.Position.y < -5.0f) {
      Retire(sprite);
      SnowFall(g, 0, false);
    }
  });
}

}  // namespace ug
