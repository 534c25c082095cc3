/*
 * Creates the scene node for one placed object and records it in SceneModels. The kind alone picks
 * the group it hangs under, and those groups are what a restart or a snapshot frees and refills.
 */
#include "world/SceneBuilder.h"

#include "frame/UGAssert.h"
#include "world/Game.h"

namespace ug {
namespace {

TSceneNode& GroupFor(TGame& g, int kind) {
  const TFormObjects& f = g.Form;
  switch (kind) {
    case cell::Stone:
    case cell::Crate: return *f.DCStones;
    case cell::Mushroom:
    case cell::Key:
    case cell::RunningMushroom:
    case cell::Chest:
    case cell::ExtraLife: return *f.DCBonuses;
    case cell::Spring: return *f.DCSprings;
    case cell::Door:
    case cell::Exit:
    case cell::Gate:
    case cell::Plate: return *f.DCDoors;
    case cell::WalkingMonster:
    case cell::EvilMushroom:
    case cell::RollingMonster:
    case cell::ChasingMonster: return *f.DCMonsters;
    case cell::Bridge: return *f.DCBridge;
    // A kind not listed above counts as scenery. RestartLevel does not free this group.
    default: return *f.DCMap;
  }
}

}  // namespace

// In low quality an object at z 1.0 is left out altogether, with neither node nor SceneModels
// entry, while one at exactly 1.4 is built.
void BuildObject(TGame& g, const std::string& name, const std::string& material, float x,
                 float y, float z, float scale, float pitch, float roll, int kind, int mesh) {
  Guarded(g, "{WXDM5-BCEI-HG2-V1W1O-4RF9}", [&] {
    // Without high quality the far layer is left out.
    if (!g.World.Settings.HighQuality && z < 1.4f) return;
    TSceneNode& actor = GroupFor(g, kind).AddChild(TNodeKind::Actor, name);
    actor.Actor.Mesh = mesh;
    actor.Position = {x, y, z};
    actor.Scale = {scale, scale, scale};
    actor.Pitch = pitch;
    actor.SetRoll(roll);
    actor.Material = material;
    g.World.SceneModels.push_back({name, kind, mesh, material, false});
  });
}

}  // namespace ug
