#include "replay/Replay.h"

#include "platform/Trace.h"
#include "platform/Actor.h"
#include "rules/Creatures.h"
#include "rules/HeroMove.h"
#include "world/Game.h"
#include "world/SceneRestart.h"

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

// A creature's step goes to its family's start routine, on the object of its name.
bool PlayCreatureStep(TGame& g, const TReplay& step) {
  return Guarded(g, "{94QYS-9LTX-GIV-1NNVI-ZL37}", [&] {
    TSceneNode* group = step.Kind == cell::RunningMushroom ? g.Form.DCBonuses : g.Form.DCMonsters;
    TSceneNode* o = group->FindChild(step.Name);
    if (o == nullptr) return false;
    const int index = o->Tag;
    const int code = CodeOf(step.Letter);
    switch (step.Kind) {
      case cell::WalkingMonster:
        if (code == 0 || code == 1 || code == 3 || code == 4 || code == 5) {
          return WalkerStartStep(g, *o, index, code);
        }
        return false;
      case cell::RunningMushroom:
        if (code == 0 || code == 1) return RunnerStartStep(g, *o, index, code);
        if (code == 5) {
          o->Actor.FrameInterval = 400;
          SwitchToAnimation(*o, "BOTH_SIT", false);
          return true;
        }
        return false;
      case cell::EvilMushroom:
        if (code == 0 || code == 1 || code == 2) return JumperStartStep(g, *o, index, code);
        if (code == 5) {
          // Only a sleeping one wakes; an awake one of the name is left as it is.
          if (o->Actor.Mesh != AwakeEvilMushroomMesh) WakeEvilMushroom(g, *o, true);
          return true;
        }
        if (code == 4) {
          // The rest pose; the chasing monster's is recorded under this kind too.
          if (o->Actor.Animation != "BOTH_STAY") {
            o->Actor.FrameInterval = 400;
            SwitchToAnimation(*o, "BOTH_STAY", false);
          }
          return true;
        }
        return false;
      case cell::RollingMonster:
        if (code == 0 || code == 1 || code == 3 || code == 4) return RollerStartStep(g, *o, index, code);
        return false;
      case cell::ChasingMonster:
        if (code == 0 || code == 1) return ChaserStartStep(g, *o, index, code);
        if (code == 5) {
          o->Actor.FrameInterval = 300;
          SwitchToAnimation(*o, "BOTH_SIT", false);
          return true;
        }
        return false;
      default:
        return false;
    }
  });
}

}  // namespace

void RecordStep(TGame& g, int kind, const std::string& name, int code) {
  Guarded(g, "{2JY15-IG8C-KG7-3HB9P-3UUF}", [&] {
    TWorld& w = g.World;
    if (g.Ui.GameState != gsGame) return;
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
    return PlayCreatureStep(g, step);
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
        ChangeState(g, gsGame);
        return false;
      }
      w.ReplayIndex = 0;
      play();
      return false;
    }
    if (w.ReplayIndex > 0 && w.ReplayIndex >= count) {
      if (w.ReplayRepeatsDone == w.ReplayRepeats) {
        g.Ui.CinemaNextState = gsGame;
        g.ScreenCalls.CinemaBarsOut(g);
        return true;
      }
      ++w.ReplayRepeatsDone;
      w.ReplayIndex = 0;
      w.HeroAction = maWait;
      RestartLevel(g);
      ChangeState(g, gsViewReplay);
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
    ChangeState(g, gsViewReplay);
    RestartLevel(g);
    g.Ui.CinemaNextState = gsViewReplay;
    g.ScreenCalls.CinemaBarsIn(g);
    w.ReplayIndex = 0;
    w.ReplayRepeatsDone = 0;
  });
}

}  // namespace ug
