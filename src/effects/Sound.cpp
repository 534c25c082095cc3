#include "effects/Sound.h"

#include "frame/UGAssert.h"
#include "world/Game.h"

namespace ug {

// Music comes with the audio device; until then the game is silent.
void PlayMusic(TGame& g, int track) {
  Guarded(g, "{QMKLQ-H0XP-ARA-NZWIV-8VZL}", [&] { (void)track; });
}

}  // namespace ug
