/*
 * Callers change the default fields they need, and Text() joins three fixed lines and the lists in
 * file order.
 */
#pragma once
// Builds level files section by section; each list gets its count line.
#include <string>
#include <vector>

namespace ug::test {

struct TLevelText {
  std::string Magic = "VKTA 0.8 Exp";
  std::string Header = "9 9 1 1 1";
  std::string Counters = "1 0 0";
  std::vector<std::string> Hints, Old, Grid, Triggers, Models, Placements;
  std::string LineEnd = "\r\n";

  std::string Text() const {
    std::string out = Magic + LineEnd + Header + LineEnd + Counters + LineEnd;
    auto list = [&](const std::vector<std::string>& items) {
      // The count line holds the last index, not the size: three items write 2, an empty list -1.
      // Without the cast, the unsigned size would wrap.
      out += std::to_string(static_cast<int>(items.size()) - 1) + LineEnd;
      for (const auto& item : items) out += item + LineEnd;
    };
    list(Hints);
    // Only this magic has the Old list; with the default one its items are ignored.
    if (Magic == "VKTA 0.8") list(Old);
    list(Grid);
    list(Triggers);
    list(Models);
    list(Placements);
    return out;
  }
};

}  // namespace ug::test
