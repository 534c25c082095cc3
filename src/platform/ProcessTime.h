#pragma once
// Milliseconds since this process began, as the kernel counts them: start-up figures that
// include what happens before main.

namespace ug {

double ProcessMilliseconds();

}  // namespace ug
