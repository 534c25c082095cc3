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

}  // namespace ug
