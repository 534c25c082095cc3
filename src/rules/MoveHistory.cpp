#include "rules/MoveHistory.h"

#include <utility>

#include "rules/Snapshot.h"
#include "world/Game.h"

namespace ug {
namespace {

bool InPlay(const TGame& g) { return g.World.Run == TRunMode::Played && g.Ui.GameState == TGameState::Game; }

// From one end of the history to the other: the moment left goes on to, and play goes on
// from, the newest moment of from.
bool Travel(TGame& g, std::vector<TWorldSnapshot>& from, std::vector<TWorldSnapshot>& to) {
  TMoveHistory& m = g.Moves;
  if (from.empty() || !InPlay(g) || !HeroAtRest(g.World)) return false;
  TWorldSnapshot left = m.Arrived ? std::move(*m.Arrived) : TakeSnapshot(g, &from.back());
  if (!RestoreSnapshot(g, from.back())) {
    m.Arrived.reset();
    return false;
  }
  to.push_back(std::move(left));
  m.Rest = from.back();
  m.Arrived = std::move(from.back());
  from.pop_back();
  return true;
}

}  // namespace

bool HeroAtRest(const TWorld& w) {
  return w.HeroAction == maWait && w.HeroMotion == THeroMotion::Still && !w.HeroFallsAfterStep && !w.HeroDoomed;
}

bool PlayerMove(TGame& g, THeroInput input) {
  TMoveHistory& m = g.Moves;
  const bool inPlay = InPlay(g);
  const bool fromRest = inPlay && HeroAtRest(g.World) && m.Rest.has_value();
  if (!g.Calls.HeroMove(g, input)) return false;
  if (inPlay) {
    if (fromRest) m.Made.push_back(std::move(*m.Rest));
    m.Rest.reset();
    m.Undone.clear();
    m.Arrived.reset();
  }
  return true;
}

void NoteRest(TGame& g) {
  TMoveHistory& m = g.Moves;
  // A game nothing is drawn for (the solver, the verifier) has no player to take moves back.
  if (!g.Scene.Drawn || !InPlay(g) || !HeroAtRest(g.World)) {
    m.Rest.reset();
    return;
  }
  const TWorldSnapshot* like = m.Rest ? &*m.Rest : !m.Made.empty() ? &m.Made.back() : nullptr;
  m.Rest = TakeSnapshot(g, like);
}

bool UndoMove(TGame& g) { return Travel(g, g.Moves.Made, g.Moves.Undone); }

bool RedoMove(TGame& g) { return Travel(g, g.Moves.Undone, g.Moves.Made); }

bool UndoFatalMove(TGame& g) {
  TMoveHistory& m = g.Moves;
  if (m.Made.empty() || !RestoreSnapshot(g, m.Made.back())) return false;
  m.Rest = std::move(m.Made.back());
  m.Made.pop_back();
  m.Undone.clear();
  m.Arrived.reset();
  return true;
}

int MovesMade(const TGame& g) { return g.Moves.Inherited + static_cast<int>(g.Moves.Made.size()); }

void ForgetMoves(TGame& g) {
  g.Moves = {};
  g.World.LevelStartTime = g.Cadencer.CurrentTime;
}

}  // namespace ug
