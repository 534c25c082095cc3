#include "ui/Windows.h"

#include "frame/UGAssert.h"
#include "world/Game.h"

namespace ug {

// The interface windows, menus and bars come with the interface; until then these calls
// change nothing on screen.
void CinemaBarsIn(TGame& g) { Guarded(g, "{4I08G-10Q7-WYS-FNBFL-2BI0}", [] {}); }
void CinemaBarsOut(TGame& g) { Guarded(g, "{IY2KE-YMR3-T0Z-PCV9W-XDU1}", [] {}); }
void ShowMainMenu(TGame& g) { Guarded(g, "{YXXEJ-G8M6-CUT-1UMIG-1Y7O}", [] {}); }
void FocusFirstButton(TGame& g) { Guarded(g, "{CHJUM-GDOE-8XM-49GLE-5WB8}", [] {}); }
void UpdateHover(TGame& g) { Guarded(g, "{A38OW-2CRJ-25N-J3DD5-E5RY}", [] {}); }

}  // namespace ug
