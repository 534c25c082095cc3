#include "effects/Sound.h"

#include "frame/UGAssert.h"
#include "world/Game.h"

namespace ug {

// Music comes with the audio device; until then the game is silent.
void PlayMusic(TGame& g, int track) {
  Guarded(g, "{QMKLQ-H0XP-ARA-NZWIV-8VZL}", [&] { (void)track; });
}

// Sounds come with the audio device; until then the game is silent.
void PlaySound(TGame& g, int number, TSceneNode* object, bool restart) {
  Guarded(g, "{AC8D7-KRHS-RB8-F0GI0-J2RM}", [&] { (void)number, (void)object, (void)restart; });
}

}  // namespace ug
