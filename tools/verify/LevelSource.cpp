/*
 * Loads the models, then the level, and takes a message box on record as a refusal even when the
 * load itself returned true.
 */
#include "LevelSource.h"

#include "Verifier.h"
#include "platform/Cp1251.h"

namespace ug {

bool LoadLevelSource(THeadless& h, const std::string& data, const TLevelSource& s, std::string* why) {
  TGame& g = h.Game;
  if (!LoadVerifierModels(g, data, why)) return false;
  const bool loaded = s.Pack.empty() ? LoadLooseLevel(g, s.PackName, s.Level) : LoadPackLevel(g, s.Pack, s.Level);
  // Tested before loaded, so the box's own words win over the general text below.
  if (!h.Services.Boxes.Shown.empty()) {
    *why = FromCp1251(h.Services.Boxes.Shown.front().Text);
    return false;
  }
  if (!loaded) *why = "the level cannot be loaded";
  return loaded;
}

}  // namespace ug
