#pragma once
// A message id that is kept now and shown later through Say (an error a lower layer
// returns to the screen, a row of a table). It is the id itself; the mark lets xgettext
// and the language test find it.

namespace ug {

constexpr const char* SayLater(const char* id) { return id; }

}  // namespace ug
