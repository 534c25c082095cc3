/*
 * Animates HUD sprites through their OnProgress callbacks, with Tag holding the phase each one is
 * in. A hint is two sprites, one in each of the first two window layers, that drop in, bounce and
 * later slide out; HintShown stays set from the opening until they are freed, and blocks a second
 * hint meanwhile. The intro uses a single logo sprite: IntroFrame times the holds from its
 * TagFloat and starts the fades, and the end of the first fade-out loads the second picture into
 * it. After that the editor, a given level or the main menu takes over.
 */
#include "ui/Hints.h"

#include "effects/Sound.h"
#include "platform/Trace.h"
#include "platform/Tga.h"
#include "resources/Package.h"
#include "ui/Dialogs.h"
#include "ui/Editor.h"
#include "ui/Menus.h"
#include "ui/Windows.h"
#include "world/Game.h"
#include "world/TextFields.h"

namespace ug {
namespace {

// Seconds from a logo's TagFloat to its fade-out. For the second logo this includes the half
// second of fading in.
constexpr double IntroHold = 3.0;

int WideOffset(const TGame& g) { return g.Settings.ScreenWidth == 1024 ? 230 : 0; }

// The hint drops into the top right corner, 16 pixels from the edges, and bounces.
void HintDrop(TSceneNode& sprite, double dt) {
  // Tag 1 falls at 800 pixels a second to more than 30 below rest, Tag 2 climbs back at 400. A
  // sprite 256 high rests at 128 + 16 = 144 and turns once past 174.
  float& y = sprite.Position.y;
  const float rest = sprite.Hud.Height / 2 + 16;
  if (sprite.Tag == 1) {
    y += 800 * static_cast<float>(dt);
    if (y > rest + 30) sprite.Tag = 2;
  } else if (sprite.Tag == 2) {
    y -= 400 * static_cast<float>(dt);
    if (y < rest) {
      y = rest;
      sprite.OnProgress = nullptr;
    }
  }
}

void HintSlideOut(TGame& g, TSceneNode& sprite, double dt) {
  sprite.Position.x += 800 * static_cast<float>(dt);
  // At width 1024 the limit is 928 + 230 = 1158, where a sprite 256 wide has its left edge at
  // 1030, past the screen's 1024.
  if (sprite.Position.x > static_cast<float>(928 + WideOffset(g))) {
    sprite.OnProgress = nullptr;
    g.Ui.HintShown = false;
    sprite.Free();  // nothing may touch the sprite after this
  }
}

void FadeIn(TSceneNode& sprite, double dt) {
  float& a = sprite.Hud.Color.a;
  if (a < 1.0f) a = std::min(1.0f, a + 2.0f * static_cast<float>(dt));
  if (a >= 1.0f) {
    sprite.OnProgress = nullptr;
    // Tag 2 tells IntroFrame that the second logo is fully in and its hold may end.
    if (sprite.Tag == 1) sprite.Tag = 2;
  }
}

void FadeOut(TGame& g, TSceneNode& sprite, double dt, double t) {
  float& a = sprite.Hud.Color.a;
  if (a > 0.0f) a = std::max(0.0f, a - 2.0f * static_cast<float>(dt));
  if (a > 0.0f) return;
  sprite.OnProgress = nullptr;
  sprite.Visible = false;
  if (sprite.Tag != 1) return;
  // The first logo has gone: the same sprite brings the second one in.
  const TSettings& s = g.Settings;
  // Restarts the hold for the second logo; with the first one's time IntroFrame would end it as
  // soon as it had faded in.
  sprite.TagFloat = t;
  sprite.Position = {static_cast<float>(s.ScreenWidth / 2), static_cast<float>(s.ScreenHeight / 2), 0.0f};
  sprite.Hud.Width = static_cast<float>(s.ScreenWidth);
  sprite.Hud.Height = static_cast<float>(s.ScreenHeight);
  LogLine(g, "Load file logo2.tga");
  std::string why;
  // On failure the sprite keeps its former material but still fades in, since IntroFrame waits for
  // the Tag 2 set at the end of that fade.
  if (auto picture = DecodeTga(ReadPackageEntryNamed(g, g.Paths.ResourceFile, "logo2.tga"), &why)) {
    AddPictureMaterial(g.MLInterface2, "logo2", std::move(*picture), TTextureMode::Modulate);
    sprite.MaterialLibrary = "MLInterface2";
    sprite.Material = "logo2";
  } else {
    LogLine(g, "(Error) Picture not loaded logo2.tga (" + why + ")");  // the intro goes on
  }
  sprite.Visible = true;
  sprite.OnProgress = [](TSceneNode& self, double dt2, double) { FadeIn(self, dt2); };
}

}  // namespace

void ShowHint(TGame& g, const std::string& picture) {
  Guarded(g, "{0M5HO-0Y7V-76D-HHAYJ-IDZJ}", [&] {
    if (g.Ui.HintShown) return;
    // Smaller at the smaller size, so it covers less of the level around the hero.
    const float size = g.Settings.ScreenWidth == 1024 ? 256.0f : 208.0f;
    // In the view's corner, however wide the view.
    const float x = static_cast<float>(g.Settings.ScreenWidth) - size / 2 - 16 +
                    SideMargin(g.Video, g.Settings.ScreenWidth, g.Settings.ScreenHeight);
    // Leaves the hint's sprite as child 0 of its layer, which is where the drop and close
    // functions look for it.
    g.Form.WindowLayer1->FreeChildren();
    g.Form.WindowLayer2->FreeChildren();
    ChangeState(g, TGameState::Load);
    g.Cadencer.SetEnabled(false);
    TSceneNode& frame = g.Form.WindowLayer1->AddChild(TNodeKind::HudSprite, "");
    TSceneNode& image = g.Form.WindowLayer2->AddChild(TNodeKind::HudSprite, "");
    frame.MaterialLibrary = "MLInterface2";
    frame.Material = "s_bg";
    frame.TagFloat = g.Cadencer.CurrentTime;
    image.MaterialLibrary = "MLTutorial";
    // "%jump.tga%" gives "jump.tga" between the percent signs, then the material name "jump"
    // before the dot.
    image.Material = std::string(FieldOf(FieldOf(picture, 1, '%'), 0, '.'));
    for (TSceneNode* sprite : {&frame, &image}) {
      sprite->Hud.Width = sprite->Hud.Height = size;
      // Starts with the lower edge on the top of the screen, just out of sight.
      sprite->Position = {x, -size / 2, 0.0f};
      sprite->Tag = 1;
      sprite->OnProgress = [](TSceneNode& self, double dt, double) { HintDrop(self, dt); };
    }
    g.Ui.HintShown = true;
    g.Ui.ShownHint = picture;
    g.Cadencer.SetEnabled(true);
    ChangeState(g, TGameState::Game);
  });
}

void DropHintWindow(TGame& g) {
  Guarded(g, "{P8EPK-TW7F-28M-2PRGA-QALX}", [&] {
    if (!g.Ui.HintShown) return;
    for (TSceneNode* layer : {g.Form.WindowLayer1, g.Form.WindowLayer2}) {
      if (layer->ChildCount() > 0) layer->FreeChild(0);
    }
    g.Ui.HintShown = false;
    g.Ui.ShownHint.clear();
  });
}

void CloseHintWindow(TGame& g) {
  Guarded(g, "{5U0W1-PAM2-9CI-U1IVF-SO21}", [&] {
    for (TSceneNode* layer : {g.Form.WindowLayer1, g.Form.WindowLayer2}) {
      if (layer->ChildCount() == 0) continue;
      TSceneNode* sprite = &layer->Child(0);
      sprite->Tag = 1;
      // Replaces a drop still in progress. HintShown is left set here; HintSlideOut clears it once
      // a sprite is out.
      sprite->OnProgress = [&g](TSceneNode& self, double dt, double) { HintSlideOut(g, self, dt); };
    }
  });
}

void StartLogoFadeIn(TGame& g, TSceneNode& sprite) {
  Guarded(g, "{72RL0-ITEE-ZYN-CB3IJ-TX0L}", [&] {
    sprite.OnProgress = [](TSceneNode& self, double dt, double) { FadeIn(self, dt); };
  });
}

void StartLogoFadeOut(TGame& g, TSceneNode& sprite) {
  Guarded(g, "{G2MTT-TSEW-8WA-FCTP5-E3TQ}", [&] {
    sprite.OnProgress = [&g](TSceneNode& self, double dt, double t) { FadeOut(g, self, dt, t); };
  });
}

bool IntroFrame(TGame& g, double newTime) {
  TSceneNode* logo = g.Form.InterfaceGroup->FindChild("HSLoadingLogo");
  if (logo == nullptr) return false;
  if (logo->Tag == 0 && newTime - logo->TagFloat > IntroHold) {
    // Set before the fade so that this branch runs once, and so that FadeOut goes on to the second
    // logo.
    logo->Tag = 1;
    StartLogoFadeOut(g, *logo);
  } else if (logo->Tag == 2 && newTime - logo->TagFloat > IntroHold) {
    g.Form.MainLight->Light.Diffuse = {0.0f, 50.0f / 255.0f, 100.0f / 255.0f, 1.0f};
    g.Form.FillLight->Light.Shining = true;
    // Neither sprite may carry Tag 1 here, or FadeOut would bring the second logo in on it.
    StartLogoFadeOut(g, *g.Form.LoadingPicture);
    StartLogoFadeOut(g, *logo);
    TFormObjects& f = g.Form;
    for (TSceneNode* n : {f.CornerTopLeft, f.CornerBottomLeft, f.CornerBottomRight, f.CornerTopRight, f.Pointer})
      n->Visible = true;
    g.Platform.Input.MovePointer(g.Platform.Input.ViewSize() / 2);
    if (g.Session.StartEditFile) {
      OpenEditor(g, *g.Session.StartEditFile);
      PlayMusic(g, 0);
      return false;
    }
    if (!g.Session.StartLevelFile.empty()) {
      // As a new game does, straight into the level.
      g.Session.Lives = 5;
      g.Session.Score = g.Session.ScorePending = g.Session.LevelScore = 0;
      g.Ui.ShowLevelNumber = true;
      // Without a positive number the current level stays as it was.
      if (g.Session.StartLevelNumber > 0) g.Session.CurrentLevel = g.Session.StartLevelNumber;
      // A pack's level goes on in that pack, with its music.
      const auto& packs = g.Session.LevelPacks;
      // Done before the music starts, as the track is chosen from the session; a file found in no
      // pack leaves CurrentPack alone.
      for (size_t i = 0; i < packs.size(); ++i) {
        if (packs[i].FileName == g.Session.StartLevelFile) g.Session.CurrentPack = static_cast<int>(i);
      }
      PlayLevel(g, g.Session.StartLevelFile, g.Session.StartLevelNumber);
      PlayMusic(g, LevelMusicTrack(g));
      return false;
    }
    ShowMainMenu(g);
    g.Ui.KeyboardActivated = true;
    FocusFirstButton(g);
    PlayMusic(g, 0);
  }
  return false;
}

}  // namespace ug
