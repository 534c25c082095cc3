#include "rules/Doors.h"

#include <string>

#include "effects/Sound.h"
#include "platform/Trace.h"
#include "platform/Actor.h"
#include "platform/Cp1251.h"
#include "effects/Letters.h"
#include "world/Game.h"

namespace ug {
namespace {

// The object named name in group; an unnamed cell has none.
TSceneNode* ObjectIn(TSceneNode& group, const std::string& name) {
  return name.empty() ? nullptr : group.FindChild(name);
}

void PlankFallen(TGame& g, TSceneNode& plank) {
  Guarded(g, "{4JADV-26QS-S7T-MKNGW-U772}", [&] {
    plank.Visible = false;
    plank.OnAnimationEnd = nullptr;
  });
}

}  // namespace

void OpenExits(TGame& g) {
  Guarded(g, "{25ONH-MB2D-B43-G21VE-OTLF}", [&] {
    TWorld& w = g.World;
    if (w.ChestsLeft != 0) return;
    bool announced = false;
    for (int y = 0; y <= w.MapMaxY; ++y) {
      for (int x = 0; x <= w.MapMaxX; ++x) {
        TMapCell& c = w.TriggerMap(x, y, 1);
        if (c.Kind != cell::Exit || c.Param == cell::ExitOpen) continue;
        c.Param = cell::ExitOpen;
        TSceneNode* door = ObjectIn(*g.Form.DoorGroup, c.Name);
        if (door == nullptr) continue;  // open all the same, but nothing to see or hear
        door->Actor.Mode = TAnimationMode::PlayOnce;  // the door swings open
        door->Actor.FrameInterval = 160;
        door->Actor.CurrentFrame = door->Actor.StartFrame;
        PlaySound(g, sound::ExitDoorSwings, door, false);
        // Several exits open together: one message and one fanfare, not one per door.
        if (announced) continue;
        announced = true;
        if (g.World.Run == TRunMode::Played) ShowFloatingMessage(g, Say(g, "бегом к выходу!"), ColorExitsOpen);
        PlaySound(g, sound::ExitsOpen, g.Form.Hero, true);
      }
    }
  });
}

void OpenDoor(TGame& g, int x, int y, int z, int side) {
  Guarded(g, "{HPEOY-9F85-IFT-WADXV-AZVL}", [&] {
    TWorld& w = g.World;
    if (!TGrid<TMapCell>::Contains(x, y, z)) return;
    const TMapCell& door = w.LevelMap(x, y, z);
    // No key never fits, whatever number the door carries.
    if (door.Kind != cell::Door || w.Inventory.KeyCode < 0 || door.Param != w.Inventory.KeyCode) return;
    TSceneNode* d = ObjectIn(*g.Form.DoorGroup, door.Name);
    if (d == nullptr) return;
    d->Actor.Mode = TAnimationMode::PlayOnce;
    d->Actor.FrameInterval = 50;
    SwitchToAnimation(*d, side == 1 ? "BOTH_LEFT" : "BOTH_RIGHT", false);
    PlaySound(g, sound::DoorOpens, d, true);
    w.Inventory = TInventoryItem{};
    w.Events.push_back({TWorldEventKind::KeyUsed});
    ClearCell(w, {x, y, z});
  });
}

void DropBridgePlank(TGame& g, int x, int y, int z) {
  Guarded(g, "{G52DF-E0UY-4OE-TQFGJ-1S4C}", [&] {
    TWorld& w = g.World;
    if (!TGrid<TMapCell>::Contains(x, y, z) || w.LevelMap(x, y, z).Kind != cell::Bridge) return;
    TSceneNode* plank = ObjectIn(*g.Form.BridgeGroup, w.LevelMap(x, y, z).Name);
    if (plank == nullptr) return;  // a plank never built stays solid
    plank->Actor.Mode = TAnimationMode::PlayOnce;
    plank->Actor.FrameInterval = 100;
    plank->OnAnimationEnd = [&g](TSceneNode& self) { PlankFallen(g, self); };
    ClearCell(w, {x, y, z});
    PlaySound(g, sound::PlankFalls, plank, true);
  });
}

void CheckSecret(TGame& g) {
  Guarded(g, "{DHWVF-MBX2-U3C-4C5IH-DAEB}", [&] {
    TWorld& w = g.World;
    if (!TGrid<TMapCell>::Contains(w.HeroX, w.HeroY, w.HeroZ)) return;
    TMapCell& t = w.TriggerMap(w.HeroX, w.HeroY, w.HeroZ);
    if (t.Kind != cell::Secret) return;
    if (t.Param == 1) {
      PlaySound(g, sound::SecretFound, g.Form.Hero, true);
      ++w.SecretsFound;
      ShowFloatingMessage(g,
                          Say(g, "секрет ") + std::to_string(w.SecretsFound) + Say(g, " из ") +
                              std::to_string(w.SecretsTotal),
                          ColorSecretFound);
    } else if (t.Param == 2) {
      PlaySound(g, sound::SecretSound, g.Form.Hero, true);
    }
    // Found once per attempt.
    t.Kind = cell::Empty;
    t.Param = -1;
    t.Occupied = false;
  });
}

}  // namespace ug
