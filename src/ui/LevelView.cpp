#include "ui/LevelView.h"

#include "platform/Trace.h"
#include "resources/ResourcePacks.h"
#include "world/Game.h"
#include "world/SceneNames.h"

namespace ug {
namespace {

void ShowBlast(TSceneNode& boom, const TBlast& b) {
  static_cast<TFrameClock&>(boom.Actor) = b.Pose;
  boom.Visible = b.Pose.Mode != TAnimationMode::None;
}

}  // namespace

void ShowHero(TGame& g) {
  const TWorld& w = g.World;
  TSceneNode& hero = *g.Form.Hero;
  hero.Position = w.HeroPosition;
  hero.SetRoll(w.HeroRoll);
  hero.Material = w.HeroGhost ? "Ugrakd" : "Ugrak";
  static_cast<TFrameClock&>(hero.Actor) = w.HeroPose;
}

void BuildBlastObject(TGame& g, int index) {
  Guarded(g, "{BL4ST-OBJ7-KQ3-V8ZRD-2NWE}", [&] {
    if (!g.Scene.Drawn || index < 0 || index >= static_cast<int>(g.World.Blasts.size())) return;
    const TBlast& b = g.World.Blasts[static_cast<size_t>(index)];
    TSceneNode& effects = *g.Form.EffectGroup;
    TSceneNode& boom = effects.AddChild(TNodeKind::Actor, UniqueChildName(effects, "ExploBox"));
    boom.Position = b.Position;
    boom.Pitch = 90.0f;
    LoadModel(g, b.Mesh, boom, g.HKS, "BOTH", g.MLMainTextures);
    // In the look of the block it was.
    if (const TSceneNode* stone = b.Box.empty() ? nullptr : g.Form.StoneGroup->FindChild(b.Box)) {
      boom.Material = stone->Material;
      boom.MaterialLibrary = stone->MaterialLibrary;
      boom.Scale = stone->Scale;
    }
    boom.Tag = index;
    boom.FramesPlayedByOwner = true;
    boom.OnProgress = [&g](TSceneNode& self, double, double) {
      const auto& all = g.World.Blasts;
      if (self.Tag >= 0 && self.Tag < static_cast<int>(all.size())) ShowBlast(self, all[static_cast<size_t>(self.Tag)]);
    };
    ShowBlast(boom, b);
  });
}

void MatchBlastObjects(TGame& g) {
  g.Form.EffectGroup->FreeChildren();
  const auto& all = g.World.Blasts;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].Pose.Mode != TAnimationMode::None) BuildBlastObject(g, static_cast<int>(i));
  }
}

}  // namespace ug
