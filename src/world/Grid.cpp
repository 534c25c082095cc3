/*
 * Looks a cell kind up in a fixed list; unlisted kinds, negative codes included, give false.
 */
#include "world/Grid.h"

#include <algorithm>
#include <iterator>

namespace ug {

bool IsRestoreKind(int kind) {
  static constexpr int kinds[] = {3, 4, 10, 11, 14, 15, 16, 19, 20, 21, 22, 25, 30, 32, 33, 34};
  return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

}  // namespace ug
