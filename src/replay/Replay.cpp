#include "replay/Replay.h"

#include "platform/Trace.h"
#include "rules/CreatureFamilies.h"
#include "rules/HeroMove.h"
#include "replay/Theatre.h"
#include "rules/SceneRestart.h"
#include "world/Game.h"

namespace ug {
namespace {

// The step code of a recorded letter, -1 for none.
int CodeOf(const std::string& letter) {
  static constexpr const char* letters[] = {"l", "r", "f", "u", "d", "b", "w"};
  for (int code = 0; code < 7; ++code) {
    if (letter == letters[code]) return code;
  }
  return -1;
}

// A creature's step goes to the creature of its name, as its family plays it.
bool PlayCreatureStep(TGame& g, const TReplay& step) {
  return Guarded(g, "{94QYS-9LTX-GIV-1NNVI-ZL37}", [&] {
    const int code = CodeOf(step.Letter);
    return code >= 0 && PlayRecordedCreatureStep(g, step.Kind, step.Name, code);
  });
}

}  // namespace

bool PlayStep(TGame& g, int index) {
  return Guarded(g, "{AMZZF-H9HM-6BF-DSPLG-XPHI}", [&] {
    const TWorld& w = g.World;
    if (index < 0 || index >= static_cast<int>(w.ReplaySteps.size())) return false;
    const TReplay& step = w.ReplaySteps[static_cast<size_t>(index)];
    if (step.Kind == HeroStepKind) {
      using enum THeroInput;
      for (const THeroInput input : {Left, Right, Up, Down, Strike, Wait}) {
        if (step.Letter == ReplayLetter(input)) return g.Calls.HeroMove(g, input);
      }
      return false;
    }
    return PlayCreatureStep(g, step);
  });
}

bool PlaybackTick(TGame& g, double t) {
  return Guarded(g, "{0TFKA-L3N8-LSV-EBQJP-IIB1}", [&] {
    TWorld& w = g.World;
    const TTheatre& th = g.Theatre;
    // A frame of no time in the theatre (paused, or between its fixed frames) plays nothing.
    if (th.Open && g.Cadencer.FrameDt == 0.0) return false;
    const int count = static_cast<int>(w.ReplaySteps.size());
    auto play = [&] {
      const bool hero = w.ReplaySteps[static_cast<size_t>(w.ReplayIndex)].Kind == HeroStepKind;
      const bool done = PlayStep(g, w.ReplayIndex);
      if (hero && done) TheatreMovePlayed(g, w.ReplayIndex);
      if (!hero || done) ++w.ReplayIndex;
      w.LastPlayTime = static_cast<float>(t);
    };
    // The first step of the first pass plays at once; the first pass is the one before
    // any repeat began.
    if (w.ReplayIndex <= 0 && w.ReplayRepeatsDone == 0) {
      if (count == 0) {
        ChangeState(g, TGameState::Game);
        return false;
      }
      w.ReplayIndex = 0;
      play();
      return false;
    }
    if (w.ReplayIndex > 0 && w.ReplayIndex >= count) {
      if (th.Open) return false;  // the theatre stays at the end until it is left
      if (w.ReplayRepeatsDone == w.ReplayRepeats) {
        g.Ui.CinemaNextState = TGameState::Game;
        g.ScreenCalls.CinemaBarsOut(g);
        return true;
      }
      ++w.ReplayRepeatsDone;
      w.ReplayIndex = 0;
      w.HeroAction = maWait;
      RestartLevel(g);
      ChangeState(g, TGameState::ViewReplay);
    }
    if (w.ReplayIndex < count &&
        t - w.LastPlayTime >= w.ReplaySteps[static_cast<size_t>(w.ReplayIndex)].Delay) {
      play();
    }
    return false;
  });
}

void StartPlayback(TGame& g) {
  Guarded(g, "{OV5UC-00SS-RDV-3RQY8-AOU6}", [&] {
    TWorld& w = g.World;
    ChangeState(g, TGameState::ViewReplay);
    RestartLevel(g);
    g.Moves.Replayed = true;
    g.Ui.CinemaNextState = TGameState::ViewReplay;
    g.ScreenCalls.CinemaBarsIn(g);
    w.ReplayIndex = 0;
    w.ReplayRepeatsDone = 0;
  });
}

}  // namespace ug
