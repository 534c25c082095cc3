#include "effects/Particles.h"

#include "frame/UGAssert.h"
#include "world/Game.h"

namespace ug {

// Bursts and puffs come with the effects; until then nothing is shown.
void ParticleBurst(TGame& g, int style, float x, float y, float z) {
  Guarded(g, "{PV0WU-4DTQ-RV0-3HQFW-7DEW}", [&] {
    (void)style, (void)x, (void)y, (void)z;
  });
}

void SpritePuff(TGame& g, int style, float x, float y, float z) {
  Guarded(g, "{4CKJF-OWMU-5LX-XWPE6-QWQP}", [&] {
    (void)style, (void)x, (void)y, (void)z;
  });
}

}  // namespace ug
