/*
 * Shows points won as a row of sprites, one for the plus and one for each digit. RisePointsDigits
 * places them and gives each its own handler, which from then on moves, wobbles and finally hides
 * that sprite. TagFloat holds the start time and Tag the way the size is changing.
 */
#include "effects/PointsDigits.h"

#include <string>

#include "platform/Trace.h"
#include "world/Game.h"

namespace ug {
namespace {

constexpr double DigitLife = 3.0;  // seconds a points digit rises

void PointsDigitHandler(TGame& g, TSceneNode& digit, double dt, double time) {
  Guarded(g, "{DNJXW-0HQW-TED-TEEMZ-F4TR}", [&] {
    // The time passed in must be of the same clock as Cadencer.CurrentTime, which set TagFloat.
    if (time - digit.TagFloat > DigitLife) {
      digit.Visible = false;
      digit.TagFloat = 0.0;
      digit.OnProgress = nullptr;
      return;
    }
    // Over its three seconds a digit climbs 1.5 units.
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

void RisePointsDigits(TGame& g, int points, float x, float y, float z) {
  Guarded(g, "{P7DGR-1S3E-WB5-KQ9TX-RM2F}", [&] {
    if (!g.Scene.Drawn) return;  // nothing but the picture
    std::string text(1, '+');  // appended: "+" + string trips GCC 12's -Wrestrict at -O3
    text += std::to_string(points);
    TSceneNode& group = *g.Form.PointsGroup;
    for (size_t k = 0; k < text.size(); ++k) {
      TSceneNode* digit = nullptr;
      for (int i = 0; i < group.ChildCount() && digit == nullptr; ++i) {
        if (!group.Child(i).Visible) digit = &group.Child(i);
      }
      if (digit == nullptr) digit = &group.AddChild(TNodeKind::HudSprite, "");
      digit->MaterialLibrary = g.MLMainTextures.Name;
      // For 50 the materials are Plus, Point5 and Point0.
      digit->Material = text[k] == '+' ? std::string("Plus") : "Point" + std::string(1, text[k]);
      digit->Visible = true;
      digit->TagFloat = g.Cadencer.CurrentTime;
      // Even places start by shrinking, odd ones by growing, so neighbours wobble against each
      // other.
      digit->Tag = k % 2 == 0 ? 1 : 2;
      digit->Scale = {0.3f, 0.3f, 0.3f};
      // The plus stands 0.3 to the left of x, and each further sign 0.25 to the right of the one
      // before.
      digit->Position = {x - 0.3f + 0.25f * static_cast<float>(k), y + 0.5f, z + 0.7f};
      digit->OnProgress = [&g](TSceneNode& self, double dt, double time) { PointsDigitHandler(g, self, dt, time); };
    }
  });
}

}  // namespace ug
