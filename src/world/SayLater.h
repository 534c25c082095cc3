#pragma once
// A Russian text that is kept now and shown later through Say (an error a lower layer
// returns to the screen). It is the text itself; the mark lets the language test find it.

namespace ug {

constexpr const char* SayLater(const char* russian) { return russian; }

}  // namespace ug
