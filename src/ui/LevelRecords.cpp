/*
 * Decides whether the level in play counts and, if it does, sets its finished run against the
 * stored bests. RecordedPackOf is the one gate: both the par lookup and the keeping of a run go
 * through it and stop on its null.
 */
#include "ui/LevelRecords.h"

#include "persist/Records.h"
#include "replay/ReplayFiles.h"
#include "rules/MoveHistory.h"
#include "ui/Editor.h"
#include "ui/Menus.h"
#include "world/Game.h"

namespace ug {

const TLevelPack* RecordedPackOf(TGame& g) {
  if (g.Session.SolutionWatched || g.Moves.Replayed || EditorTestPlaying(g) || g.Session.CurrentLevel < 1) {
    return nullptr;
  }
  return CurrentPackOf(g);
}

std::optional<int> LevelPar(TGame& g) {
  const TLevelPack* pack = RecordedPackOf(g);
  return pack != nullptr ? pack->ParOf(g.Session.CurrentLevel) : std::nullopt;
}

void KeepLevelRun(TGame& g) {
  if (g.Ui.RunKept) return;
  // Set before the pack is checked, so a finish that does not count is used up too, and a repeated
  // call leaves NewRecords as it was.
  g.Ui.RunKept = true;
  g.Ui.NewRecords = {};
  const TLevelPack* pack = RecordedPackOf(g);
  if (pack == nullptr) return;
  TLevelRun run;
  run.Moves = MovesMade(g);
  run.Seconds = g.Cadencer.CurrentTime - g.World.LevelStartTime;
  run.Score = g.Session.LevelScore;
  run.Hinted = g.Moves.Hinted;
  g.Ui.NewRecords = KeepBest(g.Session.Bests, pack->FileName, g.Session.CurrentLevel, run,
                             MedalFor(run, pack->ParOf(g.Session.CurrentLevel)));
  SaveRecords(g);
  // The recording of the fewest moves is the one to watch again.
  if (g.Ui.NewRecords.Moves) SaveBestReplay(g, pack->FileName, g.Session.CurrentLevel);
}

}  // namespace ug
