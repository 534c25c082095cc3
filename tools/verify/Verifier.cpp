/*
 * Plays levels frame by frame on a manual clock, either to test recorded steps or to carry out a
 * move list. The models are loaded first, then a level; after that VerifyLoadedSteps plays back
 * what World.ReplaySteps holds, or RecordMoves feeds inputs to HeroMove. Both advance through
 * TSimulation, so their time limits count simulated seconds, not real ones. The same TGame is
 * changed throughout and keeps its state between calls, which is why several fields are reset
 * before a run.
 */
#include "Verifier.h"

#include <cstdio>
#include <cstdlib>

#include <filesystem>

#include "notation/MoveList.h"
#include "app/FrameDriver.h"
#include "platform/Clock.h"
#include "replay/Replay.h"
#include "replay/ReplayFiles.h"
#include "resources/Package.h"
#include "resources/ResourcePacks.h"
#include "rules/HeroAnimation.h"
#include "rules/HeroMove.h"
#include "rules/LevelStart.h"
#include "world/Game.h"

namespace ug {
namespace {

// Frames of the game, each moving the manual clock the game runs on by one frame time.
class TSimulation {
 public:
  TSimulation(TGame& g, ManualClock& clock, double fps) : Game(g), Clock(clock), Step(1.0 / fps) {
    InstallFrameDriver(g);
    Game.Cadencer.SetEnabled(true);
  }
  // The clock moves before Tick, which is handed the new time; at 60 frames a second each call
  // adds 1/60 s. Elapsed_ starts at 0 with each simulation, while the clock may have run before.
  void Frame() {
    Clock.Advance(Step);
    Elapsed_ += Step;
    Game.Cadencer.Tick(Clock.Seconds(), Game.Scene);
  }
  double Elapsed() const { return Elapsed_; }

 private:
  TGame& Game;
  ManualClock& Clock;
  double Step;
  double Elapsed_ = 0.0;
};

bool Complete(const TGame& g) { return g.Ui.CinemaNextState == TGameState::Complete; }

}  // namespace

bool LoadVerifierModels(TGame& g, const std::string& dataFile, std::string* why) {
  if (!std::filesystem::exists(dataFile)) {
    *why = "no " + dataFile;
    return false;
  }
  LoadStreamCollection(g, ReadPackageEntryNamed(g, dataFile, "models.hmp"), "models.hmp");
  if (g.HKS.Count() == 0) {
    *why = "no model pack in " + dataFile;
    return false;
  }
  LoadHeroModel(g);  // as the game's loading does
  return true;
}

TVerifyResult VerifyLoadedSteps(TGame& g, ManualClock& clock, const TVerifyOptions& o) {
  TWorld& w = g.World;
  TVerifyResult r;
  r.Steps = static_cast<int>(w.ReplaySteps.size());
  if (w.ReplaySteps.empty()) {
    r.Reason = "no solution";
    return r;
  }
  g.Session.Lives = 1;  // a death is a failure; the restart must not end the game first
  w.HeroAction = maWait;
  // Complete() reads this field, so a value left from an earlier win would pass the run on its
  // first frame.
  g.Ui.CinemaNextState = TGameState::Game;
  TSimulation sim(g, clock, o.Fps);
  StartPlayback(g);
  double playbackOver = -1.0;
  while (sim.Elapsed() < o.TimeLimit) {
    sim.Frame();
    // The exit is tested before death, so a frame that shows both counts as passed.
    if (Complete(g)) {
      r.Passed = true;
      r.Seconds = sim.Elapsed();
      return r;
    }
    if (w.HeroAction == maDead) {
      r.Reason = "died";
      return r;
    }
    // The exit turn ends a moment after the last step: wait for it a little.
    if (playbackOver < 0 && g.Ui.GameState == TGameState::Game) playbackOver = sim.Elapsed();
    // playbackOver is -1 until the state is back at Game, then keeps that moment. With AfterLast
    // at 2, steps that end at 30 s fail once 32 s is passed without the exit.
    if (playbackOver >= 0 && sim.Elapsed() - playbackOver > o.AfterLast) {
      r.Reason = "steps ended before the exit";
      return r;
    }
  }
  r.Reason = "time out";
  return r;
}

namespace {

// Loads file's level number (-1: a file of the Levels folder) as level `level` of packName.
bool LoadAsPackLevel(TGame& g, const std::string& packName, int level, const std::string& file, int number) {
  TWorld& w = g.World;
  // The session knows just this one pack, at index 0, whatever file the level is read from: a
  // loose level comes from LooseLevelFile but is still played under packName.
  g.Session.LevelPacks = {{packName, "", "", 0, level, {}, {}, {}}};
  g.Session.CurrentPack = 0;
  g.Session.CurrentLevel = level;
  w.ReplaySteps.clear();
  // Zeroed so that a size left by the level before is not taken as a sign that this load worked.
  w.MapMaxX = w.MapMaxY = 0;
  LoadLevel(g, file, number);
  if (w.LevelModels.empty() && w.MapMaxX == 0) return false;
  SetGameState(g, TGameState::Game);
  return true;
}

}  // namespace

bool LoadPackLevel(TGame& g, const std::string& packName, int level) {
  return LoadAsPackLevel(g, packName, level, packName, level);
}

bool LoadLooseLevel(TGame& g, const std::string& packName, int level) {
  return LoadAsPackLevel(g, packName, level, LooseLevelFile, -1);
}

TVerifyResult VerifyPackLevel(TGame& g, ManualClock& clock, const std::string& packName, int level,
                              const TVerifyOptions& o) {
  if (!LoadPackLevel(g, packName, level)) {
    TVerifyResult r;
    r.Reason = "load error";
    return r;
  }
  // Has to follow the load, which clears ReplaySteps. If there are still no steps, the answer is
  // "no solution".
  LoadSolution(g);
  return VerifyLoadedSteps(g, clock, o);
}

bool RecordMoves(TGame& g, ManualClock& clock, const std::string& moves, const TVerifyOptions& o,
                 std::string* error) {
  TWorld& w = g.World;
  SetGameState(g, TGameState::Game);
  w.ReplaySteps.clear();
  TSimulation sim(g, clock, o.Fps);
  const TMoveList list = ParseMoveList(moves);
  int number = 0;
  for (const TMove& move : list.Moves) {
    if (move.Input) {
      ++number;
      // The input is tried before any frame passes, then again after each frame until it is taken,
      // the hero dies or the time runs out.
      while (!HeroMove(g, *move.Input)) {
        sim.Frame();
        if (w.HeroAction == maDead || sim.Elapsed() > o.TimeLimit) {
          // Where it stuck, so a pack maker finds the wrong move at once.
          if (error) {
            *error = "move " + move.Word + " never accepted (move " + std::to_string(number) + ", the hero " +
                     (w.HeroAction == maDead ? "dead" : "standing") + " at " + std::to_string(w.HeroX) + " " +
                     std::to_string(w.HeroY) + ")";
          }
          return false;
        }
      }
      continue;
    }
    // A wait ends on the first frame at or past until, so it rounds up to whole frames: from 0,
    // 0.25 s at 10 frames a second takes 3 frames.
    const double until = sim.Elapsed() + move.Wait;
    while (sim.Elapsed() < until) {
      if (sim.Elapsed() > o.TimeLimit) {
        if (error) *error = "wait " + move.Word + " goes past the time limit";
        return false;
      }
      sim.Frame();
    }
  }
  // A fault in the list is told only after the moves it did yield are played, so a move that
  // sticks is reported first.
  if (!list.Error.empty()) {
    if (error) *error = list.Error;
    return false;
  }
  // Let the last action finish, so the recording ends with the hero at rest.
  for (int i = 0; i < static_cast<int>(o.AfterLast * o.Fps) && w.HeroAction != maWait; ++i) sim.Frame();
  // Running out of settling time is no failure: with AfterLast 2 at 60 frames a second, at most
  // 120 frames pass and the result is true either way.
  return true;
}

std::string ResultLine(int level, const TVerifyResult& r) {
  // snprintf cuts the text at 255 characters, so a long Reason is shortened.
  char line[256];
  if (r.Passed) {
    std::snprintf(line, sizeof line, "level %d: complete in %.2f s, %d steps", level, r.Seconds, r.Steps);
  } else {
    std::snprintf(line, sizeof line, "level %d: failed: %s", level, r.Reason.c_str());
  }
  return line;
}

}  // namespace ug
