#include "effects/Snow.h"

#include <algorithm>

#include "frame/UGAssert.h"
#include "ui/Hud.h"
#include "world/Game.h"

namespace ug {

void SnowFall(TGame& g, int count, bool scattered) {
  Guarded(g, "{BGIEK-0OP0-BCB-2J2KY-0EXO}", [&] {
    TWorld& w = g.World;
    TSceneNode& sprites = *g.Form.DCSprites;
    // Flakes are only shown here, so the search for a hidden one never needs to go back.
    int next = 0;
    for (int n = 0, last = std::min(count, MaxSnowFlakes - 1); n <= last; ++n) {
      TSceneNode* flake = nullptr;
      for (; next < sprites.ChildCount() && flake == nullptr; ++next) {
        if (!sprites.Child(next).Visible) flake = &sprites.Child(next);
      }
      const bool created = flake == nullptr;
      if (created) {
        flake = &sprites.AddChild(TNodeKind::HudSprite, "");
        flake->MaterialLibrary = "MLMainTextures";
      }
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
      float z = RandomFraction(g) + 2.5f;
      flake->Position = {x, y, z};
      float s = RandomFraction(g);
      flake->Scale = {s, s, s};
      if (created) {
        w.SnowFlakes.push_back({});
        flake->Tag = static_cast<int>(w.SnowFlakes.size()) - 1;
      }
      TSnowFlake& sway = w.SnowFlakes.at(static_cast<size_t>(flake->Tag));
      sway.Dir = static_cast<std::uint8_t>(g.Random.Int(2));
      float r = RandomFraction(g);
      sway.TurnX = sway.Dir == 1 ? x - r : x + r;
      sway.NextDir = sway.Dir;
      float speed = RandomFraction(g);
      sway.Speed = sway.MaxSpeed = speed;
      // The drift handler comes with the rest of the effects.
      flake->Visible = true;
    }
  });
}

}  // namespace ug
