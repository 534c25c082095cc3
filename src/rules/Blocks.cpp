#include "rules/Blocks.h"

#include "frame/UGAssert.h"
#include "world/Game.h"

namespace ug {

// The blocks' rules come with their own work; until then blocks stay where they are put.
void SlideHandler(TGame& g, TSceneNode& stone, int direction, double dt) {
  Guarded(g, "{4BEEM-NVH5-7BY-KT84M-P1Q4}", [&] { (void)stone, (void)direction, (void)dt; });
}
void StoneFallHandler(TGame& g, TSceneNode& stone, double dt) {
  Guarded(g, "{IT8NJ-YDPZ-N3X-V2ZZT-YJND}", [&] { (void)stone, (void)dt; });
}
void StoneRiseHandler(TGame& g, TSceneNode& stone, double dt) {
  Guarded(g, "{68588-33UZ-WXV-ULFBP-5TRY}", [&] { (void)stone, (void)dt; });
}
void AttachSlide(TGame& g, TSceneNode& stone, int direction) {
  Guarded(g, "{0NQ7D-36R2-832-O0C1E-TRJ9}", [&] {
    stone.OnProgress = [&g, &stone, direction](double dt, double) { SlideHandler(g, stone, direction, dt); };
  });
}
void AttachStoneFall(TGame& g, TSceneNode& stone) {
  Guarded(g, "{EY1YM-5VTK-2MQ-DTMDV-7WHH}", [&] {
    stone.OnProgress = [&g, &stone](double dt, double) { StoneFallHandler(g, stone, dt); };
  });
}
void ExplodeStone(TGame& g, int index, float x, float y, float z) {
  Guarded(g, "{FVYQV-O9JB-TF8-R1TFA-KQ70}", [&] { (void)index, (void)x, (void)y, (void)z; });
}
int CrushMonster(TGame& g, TSceneNode& object, int crusher) {
  return Guarded(g, "{51N7G-5ERJ-8KI-8LWKJ-LFPG}", [&] {
    (void)object, (void)crusher;
    return -1;
  });
}
void CreateBonus(TGame& g, TCellTriple cell, int bonus) {
  Guarded(g, "{5ZURM-KAZQ-J68-O7Q12-XL8D}", [&] { (void)cell, (void)bonus; });
}
void CameraShakeStep(TGame& g) { Guarded(g, "{I3JZG-QETT-X8X-YVQVV-KZ1X}", [] {}); }

}  // namespace ug
