#pragma once
// The help pages' pictures. The first seven keep the names level packs' hints show them by
// ("%help_3of7.tga%"); pages added later are named by the count.
#include <string>

namespace ug {

inline constexpr int HelpPageCount = 8;

inline std::string HelpPictureName(int page) {
  const int of = page <= 7 ? 7 : HelpPageCount;
  return "help_" + std::to_string(page) + "of" + std::to_string(of);
}

}  // namespace ug
