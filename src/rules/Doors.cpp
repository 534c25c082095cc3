/*
 * Opens exits and doors, drops bridge planks and uses up secrets. The grid holds the state the
 * rules go by, LevelMap for what stands in a cell and TriggerMap for exits and secrets, while the
 * furniture record with the cell's name plays the visible movement. The functions therefore find
 * the record by that name and change both sides together. What the view has to be told goes into
 * World.Events.
 */
#include "rules/Doors.h"

#include <string>

#include "effects/Sound.h"
#include "platform/Trace.h"
#include "platform/Actor.h"
#include "effects/Letters.h"
#include "rules/Furniture.h"
#include "rules/Sounds.h"
#include "world/Game.h"

namespace ug {
void OpenExits(TGame& g) {
  Guarded(g, "{25ONH-MB2D-B43-G21VE-OTLF}", [&] {
    TWorld& w = g.World;
    // May be called at any time and repeatedly: with chests left it does nothing, and exits
    // already open are skipped below by their Param.
    if (w.ChestsLeft != 0) return;
    bool announced = false;
    for (int y = 0; y <= w.MapMaxY; ++y) {
      for (int x = 0; x <= w.MapMaxX; ++x) {
        TMapCell& c = w.TriggerMap(x, y, 1);
        if (c.Kind != cell::Exit || c.Param == cell::ExitOpen) continue;
        c.Param = cell::ExitOpen;
        TFurniture* f = FurnitureNamed(g, c.Name);
        if (f == nullptr) continue;  // open all the same, but nothing to see or hear
        f->Pose.Mode = TAnimationMode::PlayOnce;  // the door swings open
        f->Pose.FrameInterval = 160;
        // Rewound so that the swing is seen from its first frame, wherever the pose stood before.
        f->Pose.CurrentFrame = f->Pose.StartFrame;
        ShowFurnitureChange(g, *f);
        SoundOn(g, sound::ExitDoorSwings, f->Name, false);
        // Several exits open together: one message and one fanfare, not one per door.
        if (announced) continue;
        announced = true;
        // Playback shows no message, but the fanfare below still sounds.
        if (g.World.Run == TRunMode::Played) ShowFloatingMessage(g, Say(g, "run to the exit!"), ColorExitsOpen);
        HeroSound(g, sound::ExitsOpen, true);
      }
    }
  });
}

void ReportClosedExit(TGame& g) {
  Guarded(g, "{CL0SD-EX1T-W4N-TSCH3-ST5S}", [&] {
    TWorld& w = g.World;
    if (!TGrid<TMapCell>::Contains(w.HeroX, w.HeroY, w.HeroZ)) return;
    const TMapCell& t = w.TriggerMap(w.HeroX, w.HeroY, w.HeroZ);
    if (t.Kind != cell::Exit || t.Param == cell::ExitOpen) return;
    TWorldEvent e{TWorldEventKind::ExitClosed};
    // The event's general fields carry the chest count here: with 5 at the start and 2 left,
    // Points is 3 and Index is 5.
    e.Points = w.ChestsAtStart - w.ChestsLeft;
    e.Index = w.ChestsAtStart;
    w.Events.push_back(std::move(e));
  });
}

void OpenDoor(TGame& g, int x, int y, int z, int side) {
  Guarded(g, "{HPEOY-9F85-IFT-WADXV-AZVL}", [&] {
    TWorld& w = g.World;
    if (!TGrid<TMapCell>::Contains(x, y, z)) return;
    const TMapCell& door = w.LevelMap(x, y, z);
    // No key never fits, whatever number the door carries.
    if (door.Kind != cell::Door || w.Inventory.KeyCode < 0 || door.Param != w.Inventory.KeyCode) return;
    TFurniture* f = FurnitureNamed(g, door.Name);
    // Without a record the door stays shut and the key is kept.
    if (f == nullptr) return;
    PlayFurnitureOnce(g, *f, side == 1 ? "BOTH_LEFT" : "BOTH_RIGHT", false, 50, TFurnitureEnd::Nothing);
    SoundOn(g, sound::DoorOpens, f->Name, true);
    w.Inventory = TInventoryItem{};
    w.Events.push_back({TWorldEventKind::KeyUsed});
    // Comes last because door refers into this very cell.
    ClearCell(w, {x, y, z});
  });
}

void DropBridgePlank(TGame& g, int x, int y, int z) {
  Guarded(g, "{G52DF-E0UY-4OE-TQFGJ-1S4C}", [&] {
    TWorld& w = g.World;
    if (!TGrid<TMapCell>::Contains(x, y, z) || w.LevelMap(x, y, z).Kind != cell::Bridge) return;
    TFurniture* f = FurnitureNamed(g, w.LevelMap(x, y, z).Name);
    if (f == nullptr) return;  // a plank never built stays solid
    PlayFurnitureOnce(g, *f, nullptr, false, 100, TFurnitureEnd::PlankGone);
    // The cell is empty from now on, while the plank is still seen falling; PlankGone hides it
    // when the animation ends.
    ClearCell(w, {x, y, z});
    SoundOn(g, sound::PlankFalls, f->Name, true);
  });
}

void CheckSecret(TGame& g) {
  Guarded(g, "{DHWVF-MBX2-U3C-4C5IH-DAEB}", [&] {
    TWorld& w = g.World;
    if (!TGrid<TMapCell>::Contains(w.HeroX, w.HeroY, w.HeroZ)) return;
    TMapCell& t = w.TriggerMap(w.HeroX, w.HeroY, w.HeroZ);
    if (t.Kind != cell::Secret) return;
    if (t.Param == 1) {
      HeroSound(g, sound::SecretFound, true);
      // Counted before the message is made, so the second of five reads as 2 of 5. A Param other
      // than 1 or 2 is used up without sound or count.
      ++w.SecretsFound;
      ShowFloatingMessage(g, Say(g, "secret %1$d of %2$d", w.SecretsFound, w.SecretsTotal), ColorSecretFound);
    } else if (t.Param == 2) {
      HeroSound(g, sound::SecretSound, true);
    }
    // Found once per attempt.
    t.Kind = cell::Empty;
    t.Param = -1;
    t.Occupied = false;
  });
}

}  // namespace ug
