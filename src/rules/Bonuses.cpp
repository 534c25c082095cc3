#include "rules/Bonuses.h"

#include "frame/UGAssert.h"
#include "world/Game.h"

namespace ug {

// Collecting comes with the bonuses' rules.
void CollectAt(TGame& g, int x, int y, int z) {
  Guarded(g, "{KRQ29-G5VE-QLQ-7C607-4MQX}", [&] { (void)x, (void)y, (void)z; });
}

}  // namespace ug
