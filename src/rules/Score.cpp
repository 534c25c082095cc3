#include "rules/Score.h"

#include <algorithm>
#include <string>

#include "effects/Sound.h"
#include "platform/Trace.h"
#include "world/Game.h"

namespace ug {
namespace {

constexpr double DigitLife = 3.0;  // seconds a points digit rises

void PointsDigitHandler(TGame& g, TSceneNode& digit, double dt, double time) {
  Guarded(g, "{DNJXW-0HQW-TED-TEEMZ-F4TR}", [&] {
    if (time - digit.TagFloat > DigitLife) {
      digit.Visible = false;
      digit.TagFloat = 0.0;
      digit.OnProgress = nullptr;
      return;
    }
    digit.Position.y += static_cast<float>(0.5 * dt);
    // The digits wobble in and out of step with their neighbours.
    const float step = static_cast<float>(0.3 * dt);
    if (digit.Tag == 2) {
      digit.Scale.x += step;
      digit.Scale.y = digit.Scale.x;
      if (digit.Scale.x > 0.35f) digit.Tag = 1;
    } else if (digit.Tag == 1) {
      digit.Scale.x -= step;
      digit.Scale.y = digit.Scale.x;
      if (digit.Scale.x < 0.25f) digit.Tag = 2;
    }
  });
}

}  // namespace

void ShowPoints(TGame& g, int points, float x, float y, float z) {
  Guarded(g, "{5PR73-F160-THV-SHYXM-GVLC}", [&] {
    if (g.World.Run != TRunMode::Played) return;  // a replay earns nothing
    std::string text(1, '+');  // appended: "+" + string trips GCC 12's -Wrestrict at -O3
    text += std::to_string(points);
    g.Session.ScorePending += points;
    TSceneNode& group = *g.Form.PointsGroup;
    for (size_t k = 0; k < text.size(); ++k) {
      TSceneNode* digit = nullptr;
      for (int i = 0; i < group.ChildCount() && digit == nullptr; ++i) {
        if (!group.Child(i).Visible) digit = &group.Child(i);
      }
      if (digit == nullptr) digit = &group.AddChild(TNodeKind::HudSprite, "");
      digit->MaterialLibrary = g.MLMainTextures.Name;
      digit->Material = text[k] == '+' ? std::string("Plus") : "Point" + std::string(1, text[k]);
      digit->Visible = true;
      digit->TagFloat = g.Cadencer.CurrentTime;
      digit->Tag = k % 2 == 0 ? 1 : 2;
      digit->Scale = {0.3f, 0.3f, 0.3f};
      digit->Position = {x - 0.3f + 0.25f * static_cast<float>(k), y + 0.5f, z + 0.7f};
      digit->OnProgress = [&g](TSceneNode& self, double dt, double time) { PointsDigitHandler(g, self, dt, time); };
    }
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
      w.Events.push_back(TWorldEvent::ScoreChanged);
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
      w.Events.push_back(TWorldEvent::BonusTallied);
      PlaySound(g, sound::BonusTally, g.Form.Hero, false);
      return;
    }
    if (g.Session.SolutionWatched) g.Session.ScorePending = 0;  // what its pick-ups counted too
    g.Session.Score += g.Session.ScorePending;
    g.Session.ScorePending = 0;
    // The next level shows the score with its bonus.
    w.Events.push_back(TWorldEvent::ScoreChanged);
    w.Events.push_back(TWorldEvent::BonusCounted);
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
