// Pressure plates and the gates they hold open.
#include <string>

#include <glm/geometric.hpp>

#include "effects/Sound.h"
#include "platform/Trace.h"
#include "platform/Actor.h"
#include "rules/Blocks.h"
#include "rules/Doors.h"
#include "rules/HeroActions.h"
#include "world/Game.h"

namespace ug {
namespace {

// The closing gate's model frame at which its bars come down.
constexpr int GateCrushFrame = 37;

TSceneNode* DoorObject(TGame& g, const std::string& name) {
  return name.empty() ? nullptr : g.Form.DoorGroup->FindChild(name);
}

void PlateStopped(TGame& g, TSceneNode& plate) {
  Guarded(g, "{0KTL3-7SGG-8KU-QR6TF-X73I}", [&] {
    plate.Actor.Mode = TAnimationMode::None;
    plate.OnAnimationEnd = nullptr;
  });
}

// Plays the plate down or up once and leaves it there. (The actor reports the end of an
// animation only when it plays once, so a plate does not loop here.)
void MovePlate(TGame& g, TSceneNode& plate, const char* animation, int interval) {
  Guarded(g, "{Q7712-G37T-TBM-3KZE2-9UR0}", [&] {
    plate.Actor.Mode = TAnimationMode::PlayOnce;
    SwitchToAnimation(plate, animation, false);
    plate.Actor.FrameInterval = interval;
    plate.OnAnimationEnd = [&g](TSceneNode& self) { PlateStopped(g, self); };
  });
}

void GateOpened(TGame& g, TSceneNode& gate) {
  Guarded(g, "{MS2U4-S9MG-5HC-Q365F-B3YU}", [&] {
    SwitchToAnimation(gate, "BOTH_OPENED", true);
    gate.Actor.FrameInterval = 300;
    gate.Actor.Mode = TAnimationMode::Loop;
    gate.OnAnimationEnd = nullptr;
  });
}

void GateClosed(TGame& g, TSceneNode& gate) {
  Guarded(g, "{0QSJK-U4TQ-YHW-RIKSW-C9O9}", [&] {
    SwitchToAnimation(gate, "BOTH_CLOSED", true);
    gate.Actor.FrameInterval = 200;
    gate.Actor.Mode = TAnimationMode::Loop;
    gate.OnAnimationEnd = nullptr;
    gate.OnFrameChanged = nullptr;
  });
}

// The hero never stands in the grid, so he cannot hold a gate open: it comes down on him.
void GateCrushCheck(TGame& g, TSceneNode& gate, int frame) {
  Guarded(g, "{CT5B7-SE7M-KBP-BR0IZ-TF9R}", [&] {
    if (frame != GateCrushFrame) return;
    CrushMonster(g, gate, crGate);
    if (glm::distance(gate.Position, g.World.HeroPosition) < 1.0f && g.World.HeroAction != maDead) {
      StartHeroDeath(g);
    }
  });
}

}  // namespace

void PressPlate(TGame& g, int x, int y, int z) {
  Guarded(g, "{XQ2XL-NQDT-2RE-2FJW7-KSM5}", [&] {
    TWorld& w = g.World;
    if (!TGrid<TMapCell>::Contains(x, y, z)) return;
    w.TriggerMap(x, y, z) = w.LevelMap(x, y, z);
    const TMapCell& plate = w.TriggerMap(x, y, z);
    if (TSceneNode* p = DoorObject(g, plate.Name)) MovePlate(g, *p, "BOTH_DOWN", 100);

    const int gx = plate.Link.X, gy = plate.Link.Y;
    if (!TGrid<TMapCell>::Contains(gx, gy, 1)) return;
    TMapCell& gateCell = w.LevelMap(gx, gy, 1);
    if (!gateCell.Occupied || gateCell.Kind != cell::Gate) return;
    TSceneNode* gate = DoorObject(g, gateCell.Name);
    if (gate == nullptr) return;  // a gate never built stays shut
    gate->Actor.Mode = TAnimationMode::PlayOnce;
    SwitchToAnimation(*gate, "BOTH_OPEN", false);
    gate->Actor.FrameInterval = 100;
    gate->OnAnimationEnd = [&g](TSceneNode& self) { GateOpened(g, self); };
    // A gate pressed open again while it was closing must not crush on its way up.
    gate->OnFrameChanged = nullptr;
    PlaySound(g, sound::GateOpens, gate, true);
    // Only the lowest cell opens; the two above stay gate.
    w.TriggerMap(gx, gy, 1) = gateCell;
    ClearCell(w, {gx, gy, 1});
  });
}

void ReleasePlate(TGame& g, int x, int y, int z) {
  Guarded(g, "{HVR1N-FJRK-W49-GH26Y-PTAV}", [&] {
    TWorld& w = g.World;
    // Only a pressed plate comes back up; anything else would wipe the cell.
    if (!TGrid<TMapCell>::Contains(x, y, z) || w.TriggerMap(x, y, z).Kind != cell::Plate) return;
    w.LevelMap(x, y, z) = w.TriggerMap(x, y, z);
    w.TriggerMap(x, y, z) = TMapCell{};
    const TMapCell& plate = w.LevelMap(x, y, z);
    if (TSceneNode* p = DoorObject(g, plate.Name)) {
      const bool heroOnTop = w.HeroX == x && w.HeroY == y + 1;
      MovePlate(g, *p, "BOTH_UP", heroOnTop ? 80 : 50);
    }

    const int gx = plate.Link.X, gy = plate.Link.Y;
    if (!TGrid<TMapCell>::Contains(gx, gy, 1)) return;
    if (w.LevelMap(gx, gy, 1).Occupied) return;  // something stands in the gate: it stays open
    TSceneNode* gate = DoorObject(g, w.TriggerMap(gx, gy, 1).Name);
    if (gate == nullptr) return;
    gate->Actor.Mode = TAnimationMode::PlayOnce;
    SwitchToAnimation(*gate, "BOTH_CLOSE", true);
    gate->Actor.FrameInterval = 80;
    gate->OnAnimationEnd = [&g](TSceneNode& self) { GateClosed(g, self); };
    gate->OnFrameChanged = [&g](TSceneNode& self, int frame) { GateCrushCheck(g, self, frame); };
    PlaySound(g, sound::GateCloses, gate, true);
    w.LevelMap(gx, gy, 1) = w.TriggerMap(gx, gy, 1);
  });
}

}  // namespace ug
