#include "ui/Signs.h"

#include "effects/Letters.h"
#include "effects/Sound.h"
#include "platform/Trace.h"
#include "world/Game.h"

namespace ug {
namespace {

// A held Up asks every frame: the message falls once in this long.
constexpr double ClosedExitRepeat = 2.5;  // seconds

}  // namespace

void SayClosedExit(TGame& g, int found, int total) {
  Guarded(g, "{SA7CL-XM5G-R3P-T4L0K-SG1N}", [&] {
    const double now = g.Cadencer.CurrentTime;
    if (now - g.Ui.ClosedExitSaidAt < ClosedExitRepeat && now >= g.Ui.ClosedExitSaidAt) return;
    g.Ui.ClosedExitSaidAt = now;
    ShowFloatingMessage(g, Say(g, "chests: %1$d of %2$d", found, total), ColorExitClosed);
    PlaySound(g, sound::Patter, g.Form.Hero, true);
  });
}

}  // namespace ug
