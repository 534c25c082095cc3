/*
 * Empties the world in one pass run through Guarded: hero motion first, then the three cell maps,
 * the scene groups, the object lists and the counters.
 */
#include "world/LevelReset.h"

#include "platform/Trace.h"
#include "world/Game.h"

namespace ug {

void LevelReset(TGame& g) {
  Guarded(g, "{3H1GZ-KUWC-14W-2ZL3H-L8EU}", [&] {
    TWorld& w = g.World;
    TFormObjects& f = g.Form;
    w.HeroMotion = THeroMotion::Still;
    w.HeroWaitsAtAnimationEnd = false;
    // Rest is counted from the moment of the reset, so time stood still in the level before does
    // not carry over.
    w.HeroRestSince = g.Cadencer.CurrentTime;
    w.LevelMap.Fill(TMapCell{});
    w.TriggerMap.Fill(TMapCell{});
    w.HintMap.Fill(THint{});
    for (TSceneNode* group :
         {f.MapGroup, f.CloneGroup, f.StoneGroup, f.BonusGroup, f.DoorGroup, f.CreatureGroup, f.BridgeGroup,
          f.SpringGroup, f.EffectGroup, f.ParticleGroup, f.SpriteGroup, f.PointsGroup, f.CloudGroup}) {
      // Only the children go; the form's group pointers are left as they are, ready to take the
      // next level's nodes.
      group->FreeChildren();
    }
    w.LevelModels.clear();
    w.SceneModels.clear();
    w.SceneModelFirst.clear();
    w.Springs.clear();
    w.BoomEmitters.clear();
    w.Floaters.clear();
    w.Blasts.clear();
    w.Creatures.clear();
    w.Bonuses.clear();
    w.LivingObjectsBuilt = 0;
    w.RestoreObjects.clear();
    w.ReplaySteps.clear();
    w.Boxes.clear();
    w.Furniture.clear();
    w.ChestsLeft = w.SnowAmount = w.SecretsTotal = w.SecretsFound = 0;
    w.Inventory = TInventoryItem{};
    f.InventoryIcon->Visible = false;
  });
}

}  // namespace ug
