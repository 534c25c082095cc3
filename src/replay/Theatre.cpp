#include "replay/Theatre.h"

#include <algorithm>
#include <utility>

#include "replay/Replay.h"
#include "rules/MoveHistory.h"
#include "rules/SceneRestart.h"
#include "rules/Snapshot.h"
#include "world/Game.h"

namespace ug {
namespace {

// A race on to a later moment plays this many frames of a 60th of a second each tick.
constexpr int RaceFrames = 16;
constexpr double FrameSeconds = 1.0 / 60.0;

int Count(const std::vector<std::int32_t>& v) { return static_cast<int>(v.size()); }

// The clock the theatre's state asks for: stopped while paused, the speed in frames no
// longer than the clock's own, and a race flat out.
void SetClock(TGame& g) {
  const TTheatre& th = g.Theatre;
  TCadencer& c = g.Cadencer;
  g.SoundsHushed = th.Open && th.SeekTo.has_value();
  c.FixedFrame = th.Open ? FrameSeconds : 0.0;
  if (!th.Open)
    c.Speed = 1.0;
  else if (th.SeekTo)
    c.Speed = RaceFrames;
  else if (th.Paused)
    c.Speed = 0.0;
  else
    c.Speed = TheatreSpeeds[std::clamp(th.Speed, 0, 3)];
}

// Back to a kept moment: the playback goes on from there as it did the first time.
void Arrive(TGame& g, const TWorldSnapshot& key) {
  TTheatre& th = g.Theatre;
  if (!RestoreSnapshot(g, key)) return;
  th.LastFrame = key;
  th.Earlier.clear();  // what came before a kept moment is played again to be seen
  th.AtKey = true;
}

bool HeroCanPlay(const TWorld& w) { return w.HeroAction != maDead && w.HeroAction != maDieHunger && !w.HeroDoomed; }

}  // namespace

void OpenTheatre(TGame& g, TTheatreFilm film, std::vector<TReplay> steps, bool keepGame, bool barsIn) {
  Guarded(g, "{TH3A1-OPEN-7QK-2MFV8-RZ01}", [&] {
    TTheatre th;
    th.Open = true;
    th.Film = film;
    if (keepGame) {
      th.Before = TakeSnapshot(g);
      th.PlayerMoves = std::move(g.Moves);
    }
    for (size_t i = 0; i < steps.size(); ++i) {
      if (steps[i].Kind == HeroStepKind && steps[i].Letter != ReplayLetter(THeroInput::Wait)) {
        th.MoveSteps.push_back(static_cast<std::int32_t>(i));
      }
    }
    th.Keys.resize(th.MoveSteps.size());
    g.Theatre = std::move(th);
    TWorld& w = g.World;
    ChangeState(g, TGameState::ViewReplay);
    RestartLevel(g);
    w.ReplaySteps = std::move(steps);
    w.ReplayIndex = 0;
    w.ReplayRepeats = w.ReplayRepeatsDone = 0;
    g.Moves.Replayed = true;
    g.Theatre.LivesAfterStart = g.Session.Lives;
    if (barsIn) {
      g.Ui.CinemaNextState = TGameState::ViewReplay;
      g.ScreenCalls.CinemaBarsIn(g);
    } else {
      ChangeState(g, TGameState::ViewReplay);
    }
    // The moment before the first move: now, or at the end of the frame the bars close in.
    if (g.Ui.GameState == TGameState::ViewReplay) g.Theatre.LastFrame = TakeSnapshot(g);
    SetClock(g);
  });
}

int FilmMoves(const TGame& g) { return Count(g.Theatre.MoveSteps); }

int MovesPlayed(const TGame& g) {
  const std::vector<std::int32_t>& s = g.Theatre.MoveSteps;
  return static_cast<int>(std::lower_bound(s.begin(), s.end(), g.World.ReplayIndex) - s.begin());
}

void PauseTheatre(TGame& g, bool paused) {
  TTheatre& th = g.Theatre;
  if (!th.Open) return;
  th.Paused = paused;
  if (th.SeekTo) th.PauseAfter = paused;
  SetClock(g);
}

void SetTheatreSpeed(TGame& g, int index) {
  g.Theatre.Speed = std::clamp(index, 0, 3);
  SetClock(g);
}

void StepTheatreFrame(TGame& g) {
  TTheatre& th = g.Theatre;
  if (!th.Open || th.SeekTo || g.Ui.GameState != TGameState::ViewReplay) return;
  th.Paused = true;
  SetClock(g);
  g.Cadencer.Frame(FrameSeconds, g.Scene);
}

void StepTheatreFrameBack(TGame& g) {
  TTheatre& th = g.Theatre;
  if (!th.Open || th.SeekTo || th.Earlier.empty() || g.Ui.GameState != TGameState::ViewReplay) return;
  th.Paused = true;
  SetClock(g);
  if (!RestoreSnapshot(g, th.Earlier.back())) return;
  th.LastFrame = std::move(th.Earlier.back());
  th.Earlier.pop_back();
  th.AtKey = false;
}

void SeekMove(TGame& g, int n, bool keepPlaying) {
  Guarded(g, "{TH3A2-SEEK-4NB-8WCX1-RZ02}", [&] {
    TTheatre& th = g.Theatre;
    if (!th.Open || g.Ui.GameState != TGameState::ViewReplay) return;
    const int moves = FilmMoves(g);
    n = std::clamp(n, 0, moves);
    const bool pauseAfter = !keepPlaying;
    if (n < moves && th.Keys[static_cast<size_t>(n)]) {
      Arrive(g, *th.Keys[static_cast<size_t>(n)]);
      g.Theatre.SeekTo.reset();
      g.Theatre.Paused = pauseAfter;
      SetClock(g);
      return;
    }
    // Ahead of anything kept: on from the latest moment kept short of it, or from here when
    // that is nearer.
    const int here = MovesPlayed(g);
    for (int k = n - 1; k > here; --k) {
      if (th.Keys[static_cast<size_t>(k)]) {
        Arrive(g, *th.Keys[static_cast<size_t>(k)]);
        break;
      }
    }
    if (n < here) {
      // Every move played has its moment kept, unless a frame's snapshot failed.
      return;
    }
    g.Theatre.SeekTo = n;
    g.Theatre.PauseAfter = pauseAfter;
    g.Theatre.Paused = false;
    SetClock(g);
  });
}

void MoveBack(TGame& g) { SeekMove(g, MovesPlayed(g) - 1); }

void MoveOn(TGame& g) { SeekMove(g, g.Theatre.AtKey ? MovesPlayed(g) + 1 : MovesPlayed(g)); }

bool PlayFromHere(TGame& g) {
  return Guarded(g, "{TH3A3-PLAY-9HD-5KSE2-RZ03}", [&] {
    TTheatre& th = g.Theatre;
    TWorld& w = g.World;
    if (!th.Open || th.SeekTo || g.Ui.GameState != TGameState::ViewReplay || !HeroCanPlay(w)) return false;
    const int played = MovesPlayed(g);
    const TTheatreFilm film = th.Film;
    // The recording so far is the level's, and the player's first step is timed from the
    // last step played, as the playback timed them.
    w.ReplaySteps.resize(static_cast<size_t>(std::max(0, w.ReplayIndex)));
    w.LastRecordTime = w.ReplaySteps.empty() ? 0.0f : w.LastPlayTime;
    g.Theatre = {};
    SetClock(g);
    g.Moves = {};
    g.Moves.Inherited = played;
    // The player's own best is still the player's; anything else watched is not.
    g.Moves.Replayed = film != TTheatreFilm::Best;
    g.Ui.CinemaNextState = TGameState::Game;
    g.ScreenCalls.CinemaBarsOut(g);
    return true;
  });
}

void CloseTheatre(TGame& g) {
  Guarded(g, "{TH3A4-SHUT-1VP-6JTA3-RZ04}", [&] {
    TTheatre th = std::move(g.Theatre);
    g.Theatre = {};
    SetClock(g);
    if (!th.Before || !RestoreSnapshot(g, *th.Before)) return;
    g.Moves = std::move(th.PlayerMoves);
    g.Session.Lives = std::min(g.Session.Lives, th.LivesAfterStart);
  });
}

void TheatreMovePlayed(TGame& g, int step) {
  TTheatre& th = g.Theatre;
  if (!th.Open) return;
  const auto at = std::lower_bound(th.MoveSteps.begin(), th.MoveSteps.end(), step);
  if (at == th.MoveSteps.end() || *at != step) return;
  const size_t k = static_cast<size_t>(at - th.MoveSteps.begin());
  if (!th.Keys[k] && th.LastFrame) th.Keys[k] = *th.LastFrame;
  th.AtKey = false;
}

void TheatreFrameEnd(TGame& g) {
  TTheatre& th = g.Theatre;
  if (!th.Open) return;
  const TGameState state = g.Ui.GameState;
  if (state != TGameState::ViewReplay) {
    // The level was won or lost on screen: the theatre is over without being left.
    if (state != TGameState::Cinema) {
      g.Theatre = {};
      SetClock(g);
    }
    return;
  }
  if (th.SeekTo) {
    const int n = *th.SeekTo;
    const bool end = g.World.ReplayIndex >= static_cast<int>(g.World.ReplaySteps.size());
    const bool kept = n < FilmMoves(g) && th.Keys[static_cast<size_t>(n)].has_value();
    if (kept || end) {
      th.SeekTo.reset();
      th.Paused = th.PauseAfter;
      if (kept) Arrive(g, *th.Keys[static_cast<size_t>(n)]);
      SetClock(g);
      return;
    }
  }
  // A frame of no time changed nothing: the moment kept stands.
  if (g.Cadencer.FrameDt == 0.0 && th.LastFrame) return;
  TWorldSnapshot now = TakeSnapshot(g, th.LastFrame ? &*th.LastFrame : nullptr);
  if (th.LastFrame) {
    th.Earlier.push_back(std::move(*th.LastFrame));
    if (static_cast<int>(th.Earlier.size()) > TheatreFramesBack) th.Earlier.pop_front();
  }
  th.LastFrame = std::move(now);
}

}  // namespace ug
