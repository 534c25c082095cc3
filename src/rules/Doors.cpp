#include "rules/Doors.h"

#include "frame/UGAssert.h"
#include "platform/Cp1251.h"
#include "ui/Hud.h"
#include "world/Game.h"

namespace ug {

void OpenExits(TGame& g) {
  Guarded(g, "{25ONH-MB2D-B43-G21VE-OTLF}", [&] {
    TWorld& w = g.World;
    if (w.ChestsLeft != 0) return;
    for (int y = 0; y <= w.MapMaxY; ++y) {
      for (int x = 0; x <= w.MapMaxX; ++x) {
        TMapCell& c = w.TriggerMap(x, y, 1);
        if (c.Kind != cell::Exit || c.Param == cell::ExitOpen) continue;
        c.Param = cell::ExitOpen;
        if (TSceneNode* door = g.Form.DCDoors->FindChild(c.Name)) {
          door->Actor.Mode = TAnimationMode::PlayOnce;  // the door swings open
          door->Actor.FrameInterval = 160;
          if (w.GameState == gsGame) ShowFloatingMessage(g, ToCp1251("бегом к выходу!"), 775935);
        }
      }
    }
  });
}

// Doors, plates, gates, bridges and secrets come with the furniture's rules.
void OpenDoor(TGame& g, int x, int y, int z, int side) {
  Guarded(g, "{HPEOY-9F85-IFT-WADXV-AZVL}", [&] { (void)x, (void)y, (void)z, (void)side; });
}
void PressPlate(TGame& g, int x, int y, int z) {
  Guarded(g, "{XQ2XL-NQDT-2RE-2FJW7-KSM5}", [&] { (void)x, (void)y, (void)z; });
}
void ReleasePlate(TGame& g, int x, int y, int z) {
  Guarded(g, "{HVR1N-FJRK-W49-GH26Y-PTAV}", [&] { (void)x, (void)y, (void)z; });
}
void DropBridgePlank(TGame& g, int x, int y, int z) {
  Guarded(g, "{G52DF-E0UY-4OE-TQFGJ-1S4C}", [&] { (void)x, (void)y, (void)z; });
}
void CheckSecret(TGame& g) { Guarded(g, "{DHWVF-MBX2-U3C-4C5IH-DAEB}", [] {}); }

}  // namespace ug
