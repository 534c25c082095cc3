#include "rules/Score.h"
#include "rules/Sounds.h"

#include <algorithm>
#include <string>

#include "effects/Sound.h"
#include "platform/Trace.h"
#include "world/Game.h"

namespace ug {

void ShowPoints(TGame& g, int points, float x, float y, float z) {
  Guarded(g, "{5PR73-F160-THV-SHYXM-GVLC}", [&] {
    if (g.World.Run != TRunMode::Played) return;  // a replay earns nothing
    g.Session.ScorePending += points;
    g.World.Events.push_back({TWorldEventKind::PointsWon, points, x, y, z});
  });
}

void IncScoresTick(TGame& g) {
  Guarded(g, "{0E6O3-A6FL-KOC-EH85E-BU1F}", [&] {
    TWorld& w = g.World;
    if (g.World.Run != TRunMode::Played && g.World.Run != TRunMode::Replayed) return;
    if (w.HungerPending > 0) {
      if (w.Hunger < FullHunger) w.Hunger += 1.0f;  // what does not fit is lost
      --w.HungerPending;
    }
    if (g.World.Run == TRunMode::Played && !g.Session.SolutionWatched && g.Session.ScorePending > 0) {
      ++g.Session.Score;
      ++g.Session.LevelScore;
      --g.Session.ScorePending;
      w.Events.push_back({TWorldEventKind::ScoreChanged});
    }
  });
}

void CalculateScoreTick(TGame& g) {
  Guarded(g, "{6JIYP-KRWZ-W4K-ZSHPE-89M8}", [&] {
    TWorld& w = g.World;
    if (g.World.Run != TRunMode::Tallying) return;
    float& hunger = w.Hunger;
    if (hunger > 0.0f) {
      // Every started 4 pixels of hunger left pay 10 points.
      hunger = std::max(0.0f, hunger - 4.0f);
      if (!g.Session.SolutionWatched) g.Session.ScorePending += 10;
      w.Events.push_back({TWorldEventKind::BonusTallied});
      HeroSound(g, sound::BonusTally, false);
      return;
    }
    if (g.Session.SolutionWatched) g.Session.ScorePending = 0;  // what its pick-ups counted too
    g.Session.Score += g.Session.ScorePending;
    g.Session.LevelScore += g.Session.ScorePending;  // the level's own, with its bonus
    g.Session.ScorePending = 0;
    // The next level shows the score with its bonus.
    w.Events.push_back({TWorldEventKind::ScoreChanged});
    w.Events.push_back({TWorldEventKind::BonusCounted});
  });
}

void HungerTick(TGame& g) {
  Guarded(g, "{DK1P8-6ZNF-JJP-BCSDP-ZIU5}", [&] {
    if ((g.World.Run != TRunMode::Played && g.World.Run != TRunMode::Replayed) || g.Session.HungerFrozen) return;
    TWorld& w = g.World;
    if (w.Hunger > 0.0f) w.Hunger = std::max(0.0f, w.Hunger - 1.0f);
    // Between the bands (exactly 120, or 60 to 90) the colour stays as it was, so the
    // bar changes colour at different widths going down and coming back up.
    if (w.Hunger > 120.0f) {
      w.HungerBand = 1;
    } else if (w.Hunger > 90.0f && w.Hunger < 120.0f) {
      w.HungerBand = 2;
    } else if (w.Hunger < 60.0f) {
      w.HungerBand = 3;
    }
  });
}

}  // namespace ug
