#include "replay/Replay.h"

#include "frame/UGAssert.h"
#include "rules/HeroMove.h"
#include "ui/Windows.h"
#include "world/Game.h"
#include "world/SceneRestart.h"

namespace ug {

void RecordStep(TGame& g, int kind, const std::string& name, int code) {
  Guarded(g, "{2JY15-IG8C-KG7-3HB9P-3UUF}", [&] {
    TWorld& w = g.World;
    if (w.GameState != gsGame) return;
    const float t = static_cast<float>(g.Cadencer.CurrentTime);
    TReplay step;
    step.Delay = w.LastRecordTime != 0.0f ? static_cast<double>(t) - w.LastRecordTime : 0.0;
    w.LastRecordTime = t;
    step.Letter = std::string(ReplayLetter(code));
    step.Name = name;
    step.Kind = kind;
    w.ReplaySteps.push_back(std::move(step));
  });
}

bool PlayStep(TGame& g, int index) {
  return Guarded(g, "{AMZZF-H9HM-6BF-DSPLG-XPHI}", [&] {
    const TWorld& w = g.World;
    if (index < 0 || index >= static_cast<int>(w.ReplaySteps.size())) return false;
    const TReplay& step = w.ReplaySteps[static_cast<size_t>(index)];
    if (step.Kind == 0) {
      static constexpr const char* letters[] = {"l", "r", "", "u", "d", "b", "w"};
      for (int code = 0; code < 7; ++code) {
        if (code != 2 && step.Letter == letters[code]) return g.Calls.HeroMove(g, code);
      }
      return false;
    }
    // Creature steps are dispatched once the creatures exist.
    return false;
  });
}

bool PlaybackTick(TGame& g, double t) {
  return Guarded(g, "{0TFKA-L3N8-LSV-EBQJP-IIB1}", [&] {
    TWorld& w = g.World;
    const int count = static_cast<int>(w.ReplaySteps.size());
    auto play = [&] {
      const bool hero = w.ReplaySteps[static_cast<size_t>(w.ReplayIndex)].Kind == 0;
      const bool done = PlayStep(g, w.ReplayIndex);
      if (!hero || done) ++w.ReplayIndex;
      w.LastPlayTime = static_cast<float>(t);
    };
    // The first step of the first pass plays at once; the first pass is the one before
    // any repeat began.
    if (w.ReplayIndex <= 0 && w.ReplayRepeatsDone == 0) {
      if (count == 0) {
        w.GameState = gsGame;
        return false;
      }
      w.ReplayIndex = 0;
      play();
      return false;
    }
    if (w.ReplayIndex > 0 && w.ReplayIndex >= count) {
      if (w.ReplayRepeatsDone == w.ReplayRepeats) {
        w.CinemaNextState = gsGame;
        CinemaBarsOut(g);
        return true;
      }
      ++w.ReplayRepeatsDone;
      w.ReplayIndex = 0;
      w.HeroAction = maWait;
      RestartLevel(g);
      w.GameState = gsViewReplay;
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
    w.GameState = gsViewReplay;
    g.Form.HTConsole->Visible = false;
    RestartLevel(g);
    w.CinemaNextState = gsViewReplay;
    CinemaBarsIn(g);
    w.ReplayIndex = 0;
    w.ReplayRepeatsDone = 0;
  });
}

}  // namespace ug
