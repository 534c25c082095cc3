/*
 * Looks a key code up in a table of ranges with both ends included: {33, 36} rejects 33 to 36 and
 * lets 37 through.
 */
#include "platform/Input.h"

namespace ug {

bool IsRejectedBindingKey(int key) {
  struct TRange {
    int Low, High;
  };
  static constexpr TRange rejected[] = {{8, 8},     {16, 16},   {18, 20},   {27, 27},  {33, 36},
                                        {46, 46},   {96, 107},  {109, 111}, {112, 123}, {192, 192}};
  for (const TRange& r : rejected) {
    if (key >= r.Low && key <= r.High) return true;
  }
  return false;
}

}  // namespace ug
