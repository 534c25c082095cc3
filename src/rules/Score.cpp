#include "rules/Score.h"

#include "frame/UGAssert.h"
#include "world/Game.h"

namespace ug {

// Points, hunger and the level bonus come with the score's rules.
void ShowPoints(TGame& g, int points, float x, float y, float z) {
  Guarded(g, "{5PR73-F160-THV-SHYXM-GVLC}", [&] { (void)points, (void)x, (void)y, (void)z; });
}
void IncScoresTick(TGame& g) { Guarded(g, "{0E6O3-A6FL-KOC-EH85E-BU1F}", [] {}); }
void CalculateScoreTick(TGame& g) { Guarded(g, "{6JIYP-KRWZ-W4K-ZSHPE-89M8}", [] {}); }
void HungerTick(TGame& g) { Guarded(g, "{DK1P8-6ZNF-JJP-BCSDP-ZIU5}", [] {}); }

}  // namespace ug
