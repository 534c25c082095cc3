#include "rules/HeroActions.h"

#include "frame/UGAssert.h"
#include "rules/HeroAnimation.h"
#include "world/Game.h"

namespace ug {

void StrikeEndHandler(TGame& g) {
  Guarded(g, "{SZY6D-XRD1-JKX-8BH11-0URU}", [&] {
    g.Form.AUgrak->OnAnimationEnd = nullptr;
    if (g.World.HeroAction != maDead) {
      g.World.HeroAction = maWait;
      SetHeroAnimation(g, haStand);
    }
  });
}

// The burst, the puff and the death handler come with the hero's actions and the effects.
void StartHeroDeath(TGame& g) {
  Guarded(g, "{UTC8O-MMH7-VDT-5LKFD-6EGF}", [&] {
    g.World.HeroDoomed = true;
    g.World.HeroAction = maDead;
    SetHeroAnimation(g, haDead);
  });
}

// The camera's chase comes with the hero's actions; until then it stays where it is.
void CameraFollow(TGame& g, double dt) {
  Guarded(g, "{HYYU8-DTTC-71O-U03X5-PY2N}", [&] { (void)dt; });
}

}  // namespace ug
