#pragma once
// The look of the level packs, painted in code: each pack's picture for the level
// selection, its three background layers, and the ground and scenery materials its legend
// gives the levels (they go to data.hdp's texture pack with the others).
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Forge.h"

namespace forge {

// 128 x 128, TGA; style is one of IsPackStyle's.
std::string BuildPackPicture(std::string_view style = "tutorial");

// The sky, the clouds (drifting, mostly clear) and the hills (clear above them), each
// 512 x 256 and tiling across, TGA.
std::array<std::string, 3> BuildBackdrop(std::string_view style);

// The packs' materials by name, opaque.
std::vector<std::pair<std::string, TPicture>> PackMaterialPictures();

}  // namespace forge
