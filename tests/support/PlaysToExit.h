#pragma once
// Whether a recording of a notation level plays to the exit in the verifier, at 60 and 30
// frames a second (each a failure of the calling test).
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "Verifier.h"
#include "support/Scenario.h"

namespace ug::test {

inline void ExpectPlaysToTheExit(std::string_view notation, const std::vector<TReplay>& steps) {
  for (double fps : {60.0, 30.0}) {
    TScenario play(notation);
    play.World().ReplaySteps = steps;
    TVerifyOptions o;
    o.Fps = fps;
    const TVerifyResult r = VerifyLoadedSteps(*play.Game, play.Game.Clock, o);
    EXPECT_TRUE(r.Passed) << fps << ": " << r.Reason;
  }
}

}  // namespace ug::test
