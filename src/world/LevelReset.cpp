/*
 * Takes the world back to an empty state before another level is read into it. Lives and score are
 * not touched, as they belong to the session.
 */
#include "world/LevelReset.h"

#include "platform/Trace.h"
#include "world/Game.h"

namespace ug {

void LevelReset(TGame& g) {
  Guarded(g, "{3H1GZ-KUWC-14W-2ZL3H-L8EU}", [&] {
    TWorld& w = g.World;
    TFormObjects& f = g.Form;
    // The hero's node outlives the level, so its callbacks are dropped by hand.
    f.AUgrak->OnProgress = nullptr;
    f.AUgrak->OnAnimationEnd = nullptr;
    f.DCPlayer->TagFloat = g.Cadencer.CurrentTime;
    w.LevelMap.Fill(TMapCell{});
    w.TriggerMap.Fill(TMapCell{});
    w.HintMap.Fill(THint{});
    for (TSceneNode* group : {f.DCMap, f.DCClones, f.DCStones, f.DCBonuses, f.DCDoors,
                              f.DCMonsters, f.DCBridge, f.DCSprings, f.DCEffects, f.DCParticles,
                              f.DCSprites, f.DCPoints, f.DCClouds}) {
      // Frees what hangs below each group; the group nodes themselves stay for the next level.
      group->FreeChildren();
    }
    w.LevelModels.clear();
    w.SceneModels.clear();
    w.SceneModelFirst.clear();
    w.Springs.clear();
    w.BoomEmitters.clear();
    w.SnowFlakes.clear();
    w.Creatures.clear();
    w.RestoreObjects.clear();
    w.ReplaySteps.clear();
    w.Boxes.clear();
    w.ChestsLeft = w.SnowAmount = w.SecretsTotal = w.SecretsFound = 0;
    w.Inventory = TInventoryItem{};
    f.HSItem1->Visible = false;
  });
}

}  // namespace ug
