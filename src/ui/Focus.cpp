#include "ui/Focus.h"

#include "effects/Sound.h"
#include "platform/Trace.h"
#include "world/Game.h"

namespace ug {

void PauseGame(TGame& g) {
  Guarded(g, "{FRZ6H-0TAK-LNX-5YP7K-2HJH}", [&] {
    if (!g.Ui.FocusHandlers) return;
    g.Cadencer.SetEnabled(false);
    PauseMusic(g);
    TVideo& v = g.Video;
    if (v.FullScreen.Active) {
      // Give the desktop back its mode and step aside.
      g.Ui.MinimisedByPause = true;
      v.FullScreen.Active = false;
      v.Main.Visible = true;
      v.Minimised = true;
      g.Cadencer.SetEnabled(false);
    }
  });
}

void ResumeGame(TGame& g) {
  Guarded(g, "{CL8KR-EJCX-MTF-JOG2X-Q293}", [&] {
    if (!g.Ui.FocusHandlers) return;
    // Showing the window during the pause sends this event too: it is not the player's.
    if (g.Ui.MinimisedByPause) {
      g.Ui.MinimisedByPause = false;
      return;
    }
    g.Cadencer.SetEnabled(true);
    ResumeMusic(g);
    if (g.Settings.FullScreen) {
      TVideo& v = g.Video;
      g.Cadencer.SetEnabled(true);
      v.Main.Visible = false;
      v.Minimised = false;
      v.FullScreen.Active = true;
    }
  });
}

}  // namespace ug
