#include "ui/Hud.h"

#include <string>

#include "frame/UGAssert.h"
#include "rules/Doors.h"
#include "world/Game.h"

namespace ug {

void UpdateHudCounters(TGame& g) {
  Guarded(g, "{VZUOV-1NBY-1V1-TD462-GJF2}", [&] {
    TFormObjects& f = g.Form;
    const TWorld& w = g.World;
    if (w.ChestsLeft > 0) {
      if (!f.HSPresent->Visible) {
        f.HSPresent->Hud.Width = f.HSPresent->Hud.Height = 64;
        f.HSPresent->Visible = true;
      }
      f.HTChest->Hud.Color.a = 1.0f;
    } else {
      f.HTChest->Hud.Color.a = 0.5f;
    }
    if (w.Lives > 0) {
      if (!f.HSLife->Visible) {
        f.HSLife->Hud.Width = f.HSLife->Hud.Height = 64;
        f.HSLife->Visible = true;
      }
      f.HTLife->Hud.Color.a = 1.0f;
    } else {
      f.HTLife->Hud.Color.a = 0.5f;
      f.HSLife->Visible = false;
    }
    f.HTChest->Hud.Text = std::to_string(w.ChestsLeft);
    f.HTLife->Hud.Text = std::to_string(w.Lives);
    OpenExits(g);
  });
}

float RandomFraction(TGame& g) { return 0.1f + 0.05f * static_cast<float>(g.Random.Int(8)); }

void ShowFloatingMessage(TGame& g, std::string_view text, std::uint32_t colour) {
  Guarded(g, "{CU6Q2-LMLR-E3V-EHYAL-RI1M}", [&] {
    const int n = static_cast<int>(text.size());
    int x = g.World.Settings.ScreenWidth / 2 - (18 * n) / 2;
    const glm::vec4 tint{(colour & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f,
                         ((colour >> 16) & 0xFF) / 255.0f, 1.0f};
    TSceneNode& letters = *g.Form.DCLetters;
    for (char ch : text) {
      TSceneNode* letter = nullptr;
      for (int i = 0; i < letters.ChildCount() && letter == nullptr; ++i) {
        if (!letters.Child(i).Visible) letter = &letters.Child(i);
      }
      if (letter == nullptr) {
        letter = &letters.AddChild(TNodeKind::HudText, "");
        letter->MaterialLibrary = "BFont";
      }
      letter->Hud.ScaleX = letter->Hud.ScaleY = 0.5f;
      letter->Hud.Text = std::string(1, ch);
      letter->Hud.Color = tint;
      letter->Position = {static_cast<float>(x), -50.0f, 0.0f};
      x += 18;
      letter->TagFloat = RandomFraction(g);
      letter->Tag = 1;
      // The fall-and-bounce handler comes with the rest of the HUD.
      letter->Visible = true;
    }
  });
}

}  // namespace ug
