#pragma once
// The frame clock: the time every per-frame handler and event sees.

namespace ug {

struct TCadencer {
  double CurrentTime = 0.0;  // seconds since the cadencer started
  bool Enabled = false;
};

}  // namespace ug
