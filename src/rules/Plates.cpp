// Pressure plates and the gates they hold open.
#include <string>

#include <glm/geometric.hpp>

#include "effects/Sound.h"
#include "platform/Trace.h"
#include "platform/Actor.h"
#include "rules/Sounds.h"
#include "rules/Blocks.h"
#include "rules/Doors.h"
#include "rules/Furniture.h"
#include "rules/HeroActions.h"
#include "world/Game.h"

namespace ug {
namespace {

TSceneNode* DoorObject(TGame& g, const std::string& name) {
  return name.empty() ? nullptr : g.Form.DoorGroup->FindChild(name);
}

// Plays the plate down or up once and leaves it there.
void MovePlate(TGame& g, TSceneNode& plate, const char* animation, int interval) {
  Guarded(g, "{Q7712-G37T-TBM-3KZE2-9UR0}", [&] {
    if (TFurniture* f = FurnitureOf(g, plate)) {
      PlayFurnitureOnce(plate, *f, animation, false, interval, TFurnitureEnd::PlateStops);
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
    TFurniture* f = gate != nullptr ? FurnitureOf(g, *gate) : nullptr;
    if (f == nullptr) return;  // a gate never built stays shut
    PlayFurnitureOnce(*gate, *f, "BOTH_OPEN", false, 100, TFurnitureEnd::GateStaysOpen);
    // A gate pressed open again while it was closing must not crush on its way up.
    f->CrushesAtFrame = false;
    SoundOn(g, sound::GateOpens, gate->Name, true);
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
    TFurniture* f = gate != nullptr ? FurnitureOf(g, *gate) : nullptr;
    if (f == nullptr) return;
    PlayFurnitureOnce(*gate, *f, "BOTH_CLOSE", true, 80, TFurnitureEnd::GateStaysShut);
    f->CrushesAtFrame = true;
    SoundOn(g, sound::GateCloses, gate->Name, true);
    w.LevelMap(gx, gy, 1) = w.TriggerMap(gx, gy, 1);
  });
}

}  // namespace ug
