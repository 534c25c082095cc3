/*
 * Moves the floaters, the small sprites of puffs and snow, and copies their state to the scene.
 * Floater i of World.Floaters belongs to child i of SpriteGroup, so a used up floater is marked
 * free and kept in place rather than erased. TakeFloater hands out a free slot, the caller fills
 * it and sets its Drift, and StepFloater then advances it by that kind until it is retired.
 */
#include "effects/Snow.h"

#include <algorithm>

#include "platform/Trace.h"
#include "effects/Letters.h"
#include "world/Game.h"

namespace ug {
namespace {

constexpr float SwayAcceleration = 0.3f;
constexpr float FlakeSpin = 50.0f;  // degrees per second

// Sideways drift, slowing down to turn at the turn points and speeding up again.
void Sway(TGame& g, TFloater& s, float dt) {
  // Dir 0 moves towards larger x and 1 towards smaller. NextDir differs from Dir only while the
  // floater is braking for a turn.
  float& x = s.Position.x;
  if (s.Dir == 0) x += s.Speed * dt;
  if (s.Dir == 1) x -= s.Speed * dt;
  if (s.NextDir != s.Dir) {
    if (s.Speed > 0) {
      // Braking starts at the turn point and carries the floater beyond it: from speed 0.3 it
      // takes a second and about 0.15 units.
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

// Drift None is what frees the slot for TakeFloater and makes ShowFloater hide the sprite.
void Retire(TFloater& f) {
  f.Drift = TDrift::None;
  f.Life = 0;
}

void PuffDrift(TGame& g, TFloater& s, double dtIn) {
  const float dt = static_cast<float>(dtIn);
  Sway(g, s, dt);
  // The climb uses the sway's speed, so a puff hangs almost still while it turns.
  s.Position.y += s.Speed * dt;
  s.Life -= 0.1 * dtIn;
  if (s.Life <= 0) Retire(s);
}

void SnowDrift(TGame& g, int index, double dtIn) {
  TFloater& s = g.World.Floaters[static_cast<size_t>(index)];
  const float dt = static_cast<float>(dtIn);
  s.Spin += (s.Dir == 0 ? FlakeSpin : -FlakeSpin) * dt;
  Sway(g, s, dt);
  s.Position.y -= (s.Speed + s.Scale) * dt;
  if (s.Position.y < -5.0f) {
    Retire(s);
    // A count of 0 still makes one flake, which replaces the one lost. Retiring comes first, so a
    // free slot is there and the list need not grow.
    SnowFall(g, 0, false);
  }
}

const char* PictureName(TFloaterPicture p) {
  switch (p) {
    case TFloaterPicture::Star:
      return "Star";
    case TFloaterPicture::Bubble1:
      return "Bubble01";
    case TFloaterPicture::Bubble2:
      return "Bubble02";
    case TFloaterPicture::Snow:
      return "Snow";
    case TFloaterPicture::None:
      break;
  }
  return nullptr;
}

TSceneNode& NewSprite(TGame& g, int index) {
  TSceneNode& sprite = g.Form.SpriteGroup->AddChild(TNodeKind::HudSprite, "");
  sprite.MaterialLibrary = "MLMainTextures";
  sprite.Tag = index;
  return sprite;
}

}  // namespace

// The slot returned stays free until the caller sets its Drift; a second search from the start
// before that would return it again. With from, the search begins there and leaves the place to go
// on from. A new slot may move the whole vector, so references to floaters taken earlier must not
// be used afterwards.
int TakeFloater(TGame& g, int* from) {
  std::vector<TFloater>& all = g.World.Floaters;
  int i = from ? *from : 0;
  for (; i < static_cast<int>(all.size()); ++i) {
    if (all[static_cast<size_t>(i)].Drift == TDrift::None) {
      if (from) *from = i + 1;
      return i;
    }
  }
  if (from) *from = i;
  all.push_back({});
  NewSprite(g, i);
  return i;
}

void SetSway(TGame& g, TFloater& sway) {
  sway.Dir = static_cast<std::uint8_t>(g.Random.Int(2));
  const float r = RandomFraction(g);
  sway.TurnX = sway.Dir == 1 ? sway.Position.x - r : sway.Position.x + r;
  sway.NextDir = sway.Dir;
  sway.Speed = sway.MaxSpeed = RandomFraction(g);
}

void SnowFall(TGame& g, int count, bool scattered) {
  Guarded(g, "{BGIEK-0OP0-BCB-2J2KY-0EXO}", [&] {
    const TWorld& w = g.World;
    // Flakes are only shown here, so the search for a free one never needs to go back.
    int next = 0;
    // The loop includes last, so count 0 gives one flake, as SnowDrift needs, and MaxSnowFlakes is
    // the most one call makes.
    for (int n = 0, last = std::min(count, MaxSnowFlakes - 1); n <= last; ++n) {
      const int index = TakeFloater(g, &next);
      // Two statements fix which number is drawn first; within one sum C++ leaves the order of the
      // two calls open.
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
      TFloater& flake = g.World.Floaters[static_cast<size_t>(index)];
      flake.Picture = TFloaterPicture::Snow;
      flake.Position = {x, y, z};
      flake.Scale = RandomFraction(g);
      SetSway(g, flake);
      flake.Drift = TDrift::Snow;
      ShowFloaterNow(g, index);
    }
  });
}

void StepFloater(TGame& g, int index, double dt) {
  Guarded(g, "{N41EC-OQ60-PY6-EM6XI-O3P6}", [&] {
    auto& all = g.World.Floaters;
    if (index < 0 || index >= static_cast<int>(all.size())) return;
    switch (all[static_cast<size_t>(index)].Drift) {
      case TDrift::Puff:
        PuffDrift(g, all[static_cast<size_t>(index)], dt);
        break;
      case TDrift::Snow:
        // Passed by index, since SnowDrift may call SnowFall, which works on the whole list.
        SnowDrift(g, index, dt);
        break;
      case TDrift::None:
        break;
    }
  });
}

void ShowFloater(TSceneNode& sprite, const TFloater& f) {
  sprite.Position = f.Position;
  sprite.Scale = {f.Scale, f.Scale, f.Scale};
  sprite.Hud.Rotation = f.Spin;
  const char* picture = PictureName(f.Picture);
  // A floater without a picture keeps the sprite's present material.
  if (picture != nullptr && sprite.Material != picture) sprite.Material = picture;
  sprite.Visible = f.Drift != TDrift::None;
}

void ShowFloaterNow(TGame& g, int index) {
  TSceneNode& sprites = *g.Form.SpriteGroup;
  // A floater that has no sprite yet is passed over.
  if (index >= 0 && index < sprites.ChildCount())
    ShowFloater(sprites.Child(index), g.World.Floaters[static_cast<size_t>(index)]);
}

// Brings the sprites back in step when the floater list has changed as a whole. Surplus ones go
// from the end, so those that stay keep their index.
void MatchFloaterSprites(TGame& g) {
  TSceneNode& sprites = *g.Form.SpriteGroup;
  const int count = static_cast<int>(g.World.Floaters.size());
  while (sprites.ChildCount() > count) sprites.FreeChild(sprites.ChildCount() - 1);
  while (sprites.ChildCount() < count) NewSprite(g, sprites.ChildCount());
  for (int i = 0; i < count; ++i) ShowFloaterNow(g, i);
}

}  // namespace ug
