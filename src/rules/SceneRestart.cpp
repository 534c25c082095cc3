/*
 * Starts the current level over from what was kept when it was built. The clock stops, the
 * session's counters and the world's lists are reset and the scene groups emptied; then both grids
 * are copied from their start grids, the restore entries are built anew and the hero is placed.
 * The clock runs again only as the last step, once the world is whole.
 */
#include "rules/SceneRestart.h"

#include "rules/MoveHistory.h"

#include "platform/Trace.h"
#include "rules/Bonuses.h"
#include "rules/HeroActions.h"
#include "rules/LevelStart.h"
#include "rules/SceneBuilder.h"
#include "world/Game.h"

namespace ug {

void RestartLevel(TGame& g) {
  Guarded(g, "{NE6UB-JWJA-R85-4T184-EGUX}", [&] {
    TWorld& w = g.World;
    TFormObjects& f = g.Form;
    if (w.HeroAction != maWait && w.HeroAction != maDead) return;
    g.Session.SolutionWatched = false;  // a fresh start scores again
    ForgetMoves(g);
    g.Cadencer.SetEnabled(false);
    SetHeroMotion(g, THeroMotion::Still);
    w.HeroWaitsAtAnimationEnd = false;
    w.HeroRestSince = g.Cadencer.CurrentTime;
    if (g.World.Run != TRunMode::Replayed) w.ReplaySteps.clear();
    ChangeState(g, TGameState::Load);
    if (g.Session.Lives > 0) --g.Session.Lives;
    w.ChestsLeft = w.ChestsAtStart;
    w.SecretsFound = 0;
    // Score already holds the level's points, so they are taken back out: 500 with 120 from this
    // level becomes 380. Pending points never reached it and are simply dropped.
    g.Session.Score -= g.Session.LevelScore;
    g.Session.LevelScore = 0;
    g.Session.ScorePending = 0;
    ResetPlayPanel(g);
    for (TSceneNode* group : PlayGroups(f)) group->FreeChildren();
    for (TSceneNode* group :
         {f.EffectGroup, f.StoneGroup, f.DoorGroup, f.BridgeGroup, f.BonusGroup, f.CreatureGroup, f.SpriteGroup}) {
      group->FreeChildren();
    }
    w.BoomEmitters.clear();
    w.Floaters.clear();
    w.Blasts.clear();
    w.Boxes.clear();
    w.Furniture.clear();
    w.Creatures.clear();
    w.Bonuses.clear();
    w.LivingObjectsBuilt = 0;
    for (int z = 0; z < MapLayers; ++z) {
      for (int y = 0; y <= w.MapMaxY; ++y) {
        for (int x = 0; x <= w.MapMaxX; ++x) {
          w.LevelMap(x, y, z) = w.LevelMapStart(x, y, z);
          w.TriggerMap(x, y, z) = w.TriggerMapStart(x, y, z);
        }
      }
    }
    // Both grids now equal their start grids. Snapshots look only at changed cells, so old marks
    // are dropped here, before building, whose own changes must count.
    w.LevelMap.ForgetChanges();
    w.TriggerMap.ForgetChanges();
    // By index: building may not add restore entries, but stay safe if it ever does.
    TCellNameIndex names(w);
    for (size_t i = 0; i < w.RestoreObjects.size(); ++i) {
      const TRestoreObject o = w.RestoreObjects[i];
      BuildObject(g, o.Name, o.Material, o.PosX, o.PosY, o.PosZ, o.Scale, o.Pitch, o.Roll, o.Kind,
                  o.Mesh);
    }
    PlaceHeroAtStart(g);
    w.Inventory = TInventoryItem{};
    w.Events.push_back({TWorldEventKind::ViewRebuilt});
    AnnounceLevel(g);
    // The in-game screen is set up by the interface once it exists.
    CountersChanged(g);
    g.Cadencer.SetEnabled(true);
  });
}

}  // namespace ug
