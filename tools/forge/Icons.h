#pragma once
// The interface's small pictures (the lock of the level selection, the HUD's icons, the
// pointer, the keys) and the game's own background layers, painted in code.
#include "Forge.h"

namespace forge {

TPicture LockIcon();
TPicture LifeIcon();
TPicture MushroomIcon();
TPicture PointerPicture();
// Key k (0..2) of the inventory: gold, silver, red.
TPicture KeyIcon(int k);

// The background layers behind the menus and levels of data.hdp, 512 x 256 each.
TPicture SkyPicture();
TPicture CloudsPicture();
TPicture HillsPicture();

}  // namespace forge
