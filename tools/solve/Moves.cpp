/*
 * Plays the solver's moves one at a time and tells how each ended. PlayMove gives the input inside
 * a frame, or lets time pass for a wait, then leaves Settle to run frames until the level has
 * stayed at rest. Every frame goes through TMoveClock::Frame, which advances the clock before the
 * cadencer ticks. The last two functions turn moves into words and back.
 */
#include "Moves.h"

#include <cmath>

#include "notation/MoveList.h"
#include "platform/Clock.h"
#include "replay/ReplayFiles.h"
#include "rules/HeroMove.h"
#include "world/Game.h"

namespace ug {
namespace {

// The frame driver's fall and contact checks run every 0.01 s: a few frames of rest in a
// row show that nothing is about to start.
constexpr int RestFrames = 3;

bool Complete(const TGame& g) { return g.Ui.CinemaNextState == TGameState::Complete; }
bool Dead(const TGame& g) { return g.World.HeroAction == maDead || g.World.HeroDoomed; }

}  // namespace

void TMoveClock::Frame() {
  Clock.Advance(1.0 / Fps);
  Game.Cadencer.Tick(Clock.Seconds(), Game.Scene);
}

// Wraps the frame handler for one frame, so the rules get the input before the driver does its own
// work. The old handler must go back afterwards: the wrapper refers to locals of this call and
// would give the input again on each later tick.
bool TMoveClock::FrameWithInput(THeroInput input) {
  bool taken = false;
  const auto driver = Game.Cadencer.OnProgress;
  Game.Cadencer.OnProgress = [&](double time, double dt) {
    taken = HeroMove(Game, input);
    if (driver) driver(time, dt);
  };
  Frame();
  Game.Cadencer.OnProgress = driver;
  return taken;
}

bool AtRest(const TGame& g) {
  const TWorld& w = g.World;
  // A fall still to come counts as movement, even while the hero himself stands still.
  if (w.HeroAction != maWait || w.HeroMotion != THeroMotion::Still || w.HeroFallsAfterStep) return false;
  for (const TFurniture& piece : w.Furniture) {
    if (piece.AtEnd != TFurnitureEnd::Nothing || piece.CrushesAtFrame) return false;
  }
  for (const TBox& b : w.Boxes) {
    if (b.Motion != TBoxMotion::Still) return false;
  }
  for (const TBlast& blast : w.Blasts) {
    if (blast.Pose.Mode != TAnimationMode::None) return false;
  }
  return true;
}

TMoveEnd Settle(TMoveClock& c) {
  const int limit = static_cast<int>(c.MoveLimit * c.Fps);
  int rest = 0;
  for (int i = 0; i < limit; ++i) {
    c.Frame();
    if (Complete(c.Game)) return TMoveEnd::Complete;
    if (Dead(c.Game)) return TMoveEnd::Died;
    // One moving frame starts the count again, so only an unbroken run of RestFrames ends the
    // move.
    rest = AtRest(c.Game) ? rest + 1 : 0;
    if (rest >= RestFrames) return TMoveEnd::Rest;
  }
  return TMoveEnd::NoRest;
}

TMoveEnd PlayMove(TMoveClock& c, TSolverMove move) {
  if (!move) {
    // Adding 0.5 rounds to the nearest frame: 0.5 s at 60 fps gives 30.
    for (int i = 0; i < static_cast<int>(c.WaitSeconds * c.Fps + 0.5); ++i) {
      c.Frame();
      if (Complete(c.Game)) return TMoveEnd::Complete;
      if (Dead(c.Game)) return TMoveEnd::Died;
    }
  } else if (!c.FrameWithInput(*move)) {
    return TMoveEnd::Refused;
  } else {
    // Starts at 1 because FrameWithInput has already played the first frame; with MoveSeconds 0
    // the loop never runs.
    for (int i = 1; i < static_cast<int>(c.MoveSeconds * c.Fps + 0.5); ++i) {
      if (Complete(c.Game) || Dead(c.Game)) break;
      c.Frame();
    }
  }
  if (Complete(c.Game)) return TMoveEnd::Complete;
  if (Dead(c.Game)) return TMoveEnd::Died;
  return Settle(c);
}

bool CreaturesMove(const TGame& g) { return !g.World.Creatures.empty(); }

std::optional<std::vector<TSolverMove>> SolverMovesOf(std::string_view words, double waitSeconds) {
  const TMoveList list = ParseMoveList(words);
  if (!list.Error.empty()) return std::nullopt;
  std::vector<TSolverMove> moves;
  for (const TMove& m : list.Moves) {
    if (m.Input) {
      moves.push_back(*m.Input);
    } else if (std::abs(m.Wait - waitSeconds) < 1e-9) {
      moves.push_back(WaitMove);
    } else {
      return std::nullopt;
    }
  }
  return moves;
}

std::string MoveWords(const std::vector<TSolverMove>& moves, double waitSeconds) {
  std::string words;
  for (const TSolverMove& move : moves) {
    if (!words.empty()) words += ' ';
    // Fall and Wait inputs are written as a delay, so they read back as WaitMove.
    if (move && *move != THeroInput::Fall && *move != THeroInput::Wait) {
      words += ReplayLetter(*move);
    } else {
      words += FormatDelay(waitSeconds);
    }
  }
  return words;
}

}  // namespace ug
