/*
 * Animates HUD nodes as small state machines whose state lives in the node: Tag holds the phase,
 * TagFloat a countdown, OnProgress the handler run for each frame. The Start functions and
 * ShowFloatingMessage set the first phase and attach a handler, which detaches itself when its
 * last phase ends. A letter that has been hidden is free for the next message, so the letter group
 * grows only when too few hidden ones are left.
 */
#include "effects/Letters.h"

#include <string>

#include "platform/Trace.h"
#include "world/Game.h"

namespace ug {

namespace {

void SetIconSize(TSceneNode& icon, float size) { icon.Hud.Width = icon.Hud.Height = size; }

}  // namespace

void IconPulse(TGame& g, TSceneNode& icon, double dt) {
  Guarded(g, "{E64RO-9SFQ-L25-OOO4B-I1IB}", [&] {
    // At 300 pixels a second the way from 64 to 100 takes 0.12 seconds, and the way back as long.
    const float step = static_cast<float>(300.0 * dt);
    if (icon.Tag == 1) {
      SetIconSize(icon, icon.Hud.Height + step);
      // The overshoot is not cut off here; the shrinking phase starts from whatever height was
      // reached.
      if (icon.Hud.Height > 100.0f) icon.Tag = 2;
    } else if (icon.Tag == 2) {
      SetIconSize(icon, icon.Hud.Height - step);
      if (icon.Hud.Height < 64.0f) {
        // Cut back to exactly 64, or each pulse would leave the icon a little smaller, depending
        // on the frame time.
        SetIconSize(icon, 64.0f);
        icon.Tag = 1;
        icon.OnProgress = nullptr;
      }
    }
  });
}

void IconPopIn(TGame& g, TSceneNode& icon, double dt) {
  Guarded(g, "{IX2KN-9IA3-8WD-XER63-UDWG}", [&] {
    if (icon.Tag == 1) {
      SetIconSize(icon, icon.Hud.Height + static_cast<float>(300.0 * dt));
      if (icon.Hud.Height > 100.0f) icon.Tag = 2;
    } else if (icon.Tag == 2) {
      SetIconSize(icon, icon.Hud.Height - static_cast<float>(280.0 * dt));
      if (icon.Hud.Height < 64.0f) {
        SetIconSize(icon, 64.0f);
        // 666 marks the end: the handler stays attached for one more call, which only detaches it.
        icon.Tag = 666;
      }
    } else if (icon.Tag == 666) {
      icon.OnProgress = nullptr;
    }
  });
}

// The phases run the other way round than in the other two handlers: 2 swells and 1 shrinks.
void IconPopOut(TGame& g, TSceneNode& icon, double dt) {
  Guarded(g, "{LGU62-60WU-UAP-40YKS-PK4N}", [&] {
    if (icon.Tag == 2) {
      SetIconSize(icon, icon.Hud.Height + static_cast<float>(280.0 * dt));
      if (icon.Hud.Height > 100.0f) icon.Tag = 1;
    } else if (icon.Tag == 1) {
      SetIconSize(icon, icon.Hud.Height - static_cast<float>(300.0 * dt));
      if (icon.Hud.Height < 0.0f) {
        // One frame's step can carry the size below zero, so it is set to 0 before the icon is
        // hidden.
        SetIconSize(icon, 0.0f);
        icon.Tag = 666;
        icon.OnProgress = nullptr;
        icon.Visible = false;
      }
    }
  });
}

// The size is left alone, so the pulse goes on from the icon's present height.
void StartIconPulse(TGame& g, TSceneNode& icon) {
  Guarded(g, "{6H9QG-HFB3-99P-NZESZ-S2Y9}", [&] {
    icon.Tag = 1;
    icon.OnProgress = [&g](TSceneNode& self, double dt, double) { IconPulse(g, self, dt); };
  });
}

void StartIconPopIn(TGame& g, TSceneNode& icon) {
  Guarded(g, "{LJZWL-KVR5-5FJ-HTYHR-NXX9}", [&] {
    // Without this an icon used before would appear at its former size instead of growing from
    // nothing.
    SetIconSize(icon, 0.0f);
    icon.Visible = true;
    icon.Tag = 1;
    icon.OnProgress = [&g](TSceneNode& self, double dt, double) { IconPopIn(g, self, dt); };
  });
}

void StartIconPopOut(TGame& g, TSceneNode& icon) {
  Guarded(g, "{NE6VE-VAA1-ZYE-QC2WK-YR0U}", [&] {
    // Has to be 2, the swelling phase of IconPopOut; with 1 the icon would shrink at once.
    icon.Tag = 2;
    icon.OnProgress = [&g](TSceneNode& self, double dt, double) { IconPopOut(g, self, dt); };
  });
}

// Each call advances the world's random numbers, so adding, dropping or reordering calls changes
// what later draws give. A draw of 3 gives 0.25.
float RandomFraction(TGame& g) { return 0.1f + 0.05f * static_cast<float>(g.Random.Int(8)); }

namespace {

// As RandomFraction, from the interface's own numbers: how many letters a message has and
// when they land depend on the language and the screen, which must not change the world.
float LetterFraction(TGame& g) { return 0.1f + 0.05f * static_cast<float>(g.Ui.LetterRandom.Int(8)); }

}  // namespace

void LetterHandler(TGame& g, TSceneNode& letter, double dtIn) {
  Guarded(g, "{XKE2J-3SAW-VF7-W627H-UNDL}", [&] {
    const float dt = static_cast<float>(dtIn);
    // y grows downwards, so low is the larger value: a screen 1000 high gives 250 for low and 200
    // for high.
    const float low = static_cast<float>(g.Settings.ScreenHeight / 4);
    const float high = static_cast<float>(g.Settings.ScreenHeight / 5);
    // Over a dialog or a menu the letters run on unseen.
    if (g.Ui.GameState == TGameState::Complete || g.Ui.GameState == TGameState::GameMenu ||
        g.Ui.GameState == TGameState::Restart || g.Ui.GameState == TGameState::Help) {
      // Nothing here shows the letter again, and while hidden it already counts as free for
      // ShowFloatingMessage, which sets its text, place and phase anew.
      letter.Visible = false;
    }
    float& y = letter.Position.y;
    switch (letter.Tag) {
      case 1:  // waiting, then falling
        letter.TagFloat -= dtIn;
        if (letter.TagFloat > 0) return;
        y += 1500 * dt;
        if (y > low) {
          y = low;
          letter.Tag = 2;
        }
        return;
      case 2:  // bounce up
        y -= 750 * dt;
        if (y < high) {
          y = high;
          letter.Tag = 3;
        }
        return;
      case 3:  // settle
        y += 375 * dt;
        if (y > low) {
          y = low;
          // The letter rests for 2.6 to 2.95 seconds, so the letters do not all fade together.
          letter.TagFloat = LetterFraction(g) + 2.5;
          letter.Tag = 4;
        }
        return;
      case 4:  // stay
        letter.TagFloat -= dtIn;
        if (letter.TagFloat <= 0) letter.Tag = 5;
        return;
      case 5:  // fade
        // Alpha starts at the 1 given by TintOf, so the fade takes one second.
        letter.Hud.Color.a -= dt;
        if (letter.Hud.Color.a <= 0) {
          letter.Visible = false;
          letter.OnProgress = nullptr;
        }
        return;
      default:
        return;
    }
  });
}

void ShowFloatingMessage(TGame& g, std::string_view text, std::uint32_t colour) {
  Guarded(g, "{CU6Q2-LMLR-E3V-EHYAL-RI1M}", [&] {
    const int n = static_cast<int>(text.size());
    // Each byte of text becomes one letter 18 pixels wide, centred as a row: 10 bytes on a screen
    // 1000 wide start at 500 - 90 = 410.
    int x = g.Settings.ScreenWidth / 2 - (18 * n) / 2;
    const glm::vec4 tint = TintOf(colour);
    TSceneNode& letters = *g.Form.LetterGroup;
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
      letter->TagFloat = LetterFraction(g);
      letter->Tag = 1;
      letter->OnProgress = [&g](TSceneNode& self, double dt, double) { LetterHandler(g, self, dt); };
      // Must be set before the next letter's search, which would otherwise take this same node
      // again.
      letter->Visible = true;
    }
  });
}

}  // namespace ug
