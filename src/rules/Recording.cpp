/*
 * Appends the decisions taken in play to the world's replay steps, each timed by its distance from
 * the step before.
 */
#include "rules/Recording.h"

#include "platform/Trace.h"
#include "world/Game.h"

namespace ug {

void RecordStep(TGame& g, int kind, const std::string& name, int code) {
  Guarded(g, "{2JY15-IG8C-KG7-3HB9P-3UUF}", [&] {
    TWorld& w = g.World;
    if (g.World.Run != TRunMode::Played) return;
    const float t = static_cast<float>(g.Cadencer.CurrentTime);
    TReplay step;
    // Zero means no step recorded yet: steps at times 2.0 and 3.5 get delays 0 and 1.5.
    step.Delay = w.LastRecordTime != 0.0f ? static_cast<double>(t) - w.LastRecordTime : 0.0;
    w.LastRecordTime = t;
    step.Letter = std::string(ReplayLetter(code));
    step.Name = name;
    step.Kind = kind;
    w.ReplaySteps.push_back(std::move(step));
  });
}

}  // namespace ug
