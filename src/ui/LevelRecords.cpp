#include "ui/LevelRecords.h"

#include "persist/Records.h"
#include "rules/MoveHistory.h"
#include "ui/Editor.h"
#include "ui/Menus.h"
#include "world/Game.h"

namespace ug {

void KeepLevelRun(TGame& g) {
  if (g.Ui.RunKept) return;
  g.Ui.RunKept = true;
  g.Ui.NewRecords = {};
  const TLevelPack* pack = CurrentPackOf(g);
  if (pack == nullptr || g.Session.SolutionWatched || EditorTestPlaying(g) || g.Session.CurrentLevel < 1) return;
  TLevelRun run;
  run.Moves = MovesMade(g);
  run.Seconds = g.Cadencer.CurrentTime - g.World.LevelStartTime;
  run.Score = g.Session.LevelScore;
  g.Ui.NewRecords = KeepBest(g.Session.Bests, pack->FileName, g.Session.CurrentLevel, run, MedalFor(run, std::nullopt));
  SaveRecords(g);
}

}  // namespace ug
