/*
 * Starts the current level over without reading its file again. It takes back the level's score
 * and a life, restores both grids from the start copies, rebuilds the objects the loader kept for
 * this, and returns the hero to his start cell.
 */
#include "world/SceneRestart.h"

#include <cstdio>

#include "effects/Snow.h"
#include "platform/Trace.h"
#include "platform/Cp1251.h"
#include "rules/HeroAnimation.h"
#include "ui/Hud.h"
#include "world/Game.h"
#include "world/SceneBuilder.h"

namespace ug {

void RestartLevel(TGame& g) {
  Guarded(g, "{NE6UB-JWJA-R85-4T184-EGUX}", [&] {
    TWorld& w = g.World;
    TFormObjects& f = g.Form;
    // Refused while the hero is in the middle of any other action.
    if (w.HeroAction != maWait && w.HeroAction != maDead) return;
    // Held off while nodes are freed and rebuilt, and turned on again as the last step.
    g.Cadencer.SetEnabled(false);
    f.AUgrak->OnProgress = nullptr;
    f.AUgrak->OnAnimationEnd = nullptr;
    f.DCPlayer->TagFloat = g.Cadencer.CurrentTime;
    // A replay being viewed still needs its steps. The test must come before ChangeState, which
    // moves the game to another state.
    if (g.Ui.GameState != gsViewReplay) w.ReplaySteps.clear();
    ChangeState(g, gsLoad);
    if (g.Session.Lives > 0) --g.Session.Lives;
    w.ChestsLeft = w.ChestsAtStart;
    w.SecretsFound = 0;
    // A score of 500 with 120 earned in this level returns to 380.
    g.Session.Score -= g.Session.LevelScore;
    g.Session.LevelScore = 0;
    g.Session.ScorePending = 0;
    f.HTScore->Hud.Text = std::to_string(g.Session.Score);
    f.HSHunger->Hud.Width = 280;
    w.CameraSpeedX = w.CameraSpeedY = 0;
    // DCMap, DCClones, DCSprings and DCClouds are missing here on purpose of the list: their nodes
    // survive the restart.
    for (TSceneNode* group : {f.DCBonuses, f.DCStones, f.DCDoors, f.DCMonsters, f.DCBridge,
                              f.DCEffects, f.DCParticles, f.DCSprites, f.DCPoints}) {
      group->FreeChildren();
    }
    w.BoomEmitters.clear();
    w.SnowFlakes.clear();
    w.Boxes.clear();
    w.Creatures.clear();
    for (int z = 0; z < MapLayers; ++z) {
      for (int y = 0; y <= w.MapMaxY; ++y) {
        for (int x = 0; x <= w.MapMaxX; ++x) {
          w.LevelMap(x, y, z) = w.LevelMapStart(x, y, z);
          w.TriggerMap(x, y, z) = w.TriggerMapStart(x, y, z);
        }
      }
    }
    // By index: building may not add restore entries, but stay safe if it ever does.
    TCellNameIndex names(w);
    for (size_t i = 0; i < w.RestoreObjects.size(); ++i) {
      // A copy, since a reference would dangle if the vector grew during the build.
      const TRestoreObject o = w.RestoreObjects[i];
      BuildObject(g, o.Name, o.Material, o.PosX, o.PosY, o.PosZ, o.Scale, o.Pitch, o.Roll, o.Kind,
                  o.Mesh);
    }
    w.HeroFacing = 0;
    w.HeroX = w.HeroStartX;
    w.HeroY = w.HeroStartY;
    w.HeroZ = w.HeroStartZ;
    const glm::vec3 at{w.HeroX + 0.5f, static_cast<float>(w.HeroY), w.HeroZ + 0.5f};
    f.AUgrak->Position = at;
    f.DCTarget->Position = at;
    f.AUgrak->Material = "Ugrak";
    f.AUgrak->SetRoll(0.0f);
    w.HeroAction = maWait;
    SetHeroAnimation(g, haStand);
    w.HeroFallsAfterStep = w.HeroDoomed = w.MonsterNear = w.MushroomAhead = false;
    w.Inventory = TInventoryItem{};
    f.HSItem1->Visible = false;
    if (w.SnowAmount > 0) SnowFall(g, w.SnowAmount, true);
    if (g.Ui.ShowLevelNumber) {
      char text[64];
      std::snprintf(text, sizeof text, "%s %d", ToCp1251("уровень").c_str(), g.Session.CurrentLevel);
      ShowFloatingMessage(g, text, 11777023);
    }
    // The in-game screen is set up by the interface once it exists.
    UpdateHudCounters(g);
    g.Cadencer.SetEnabled(true);
  });
}

}  // namespace ug
