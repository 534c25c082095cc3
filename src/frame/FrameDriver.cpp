#include "frame/FrameDriver.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "effects/Sound.h"
#include "frame/UGAssert.h"
#include "platform/Picking.h"
#include "replay/Replay.h"
#include "rules/Creatures.h"
#include "rules/HeroActions.h"
#include "rules/Blocks.h"
#include "rules/HeroAnimation.h"
#include "rules/Score.h"
#include "ui/Dialogs.h"
#include "ui/Hints.h"
#include "ui/Menus.h"
#include "ui/Windows.h"
#include "world/Game.h"

namespace ug {
namespace {

constexpr double PlayCheckPeriod = 0.01;
constexpr double IdleAfter = 15.0;
constexpr double OverlayPeriod = 0.1;
constexpr double ReplayContactPeriod = 0.1;
constexpr double IntroHold = 3.0;

std::string Format(const char* format, auto... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

std::string OverlayText(TGame& g, double newTime) {
  const TWorld& w = g.World;
  const TFormObjects& f = g.Form;
  const std::string rule(38, '-');
  const TLevelPack* pack = w.CurrentPack >= 0 && w.CurrentPack < static_cast<int>(w.LevelPacks.size())
                               ? &w.LevelPacks[static_cast<size_t>(w.CurrentPack)]
                               : nullptr;
  const std::string lines[] = {
      Format("FPS: %.1f", static_cast<double>(w.FrameRate)),
      Format("Time: %.3f", newTime),
      Format("Cur Screen: %s", std::string(StateName(w.GameState)).c_str()),
      rule,
      Format("Replay Index: %d of %d", w.ReplayIndex, static_cast<int>(w.ReplaySteps.size())),
      Format("Replay Repeat: %d of %d", w.ReplayRepeatsDone, w.ReplayRepeats),
      rule,
      Format("Man Action: %s", std::string(ActionName(w.HeroAction)).c_str()),
      Format("Man Position: %.1f %.1f", static_cast<double>(f.AUgrak->Position.x),
             static_cast<double>(f.AUgrak->Position.y)),
      Format("Man Pos: %d, %d", w.HeroX, w.HeroY),
      "Inventory: " + w.Inventory.Name,
      Format("Tile Pos: %d, %d", w.TileX, w.TileY),
      rule,
      Format("Level: %d", w.CurrentLevel),
      Format("Level Pack: %d (", w.CurrentPack) + (pack ? pack->FileName : std::string()) + ")",
      Format("Completed Levels: %d", pack ? pack->CompletedLevels : 0),
      rule,
      Format("DCStones: %d", f.DCStones->ChildCount()),
      Format("DCEffects: %d", f.DCEffects->ChildCount()),
      Format("DCBonuses: %d", f.DCBonuses->ChildCount()),
      Format("DCParticles: %d", f.DCParticles->ChildCount()),
      Format("DCSprites: %d", f.DCSprites->ChildCount()),
      Format("DCPoints: %d", f.DCPoints->ChildCount()),
      Format("DCClouds: %d", f.DCClouds->ChildCount()),
      Format("BoxesList: %d", static_cast<int>(w.Boxes.size())),
      Format("DCLetters: %d", f.DCLetters->ChildCount()),
      rule,
      Format("cBut: %d, ID: %d", w.SelectedButton, w.LastButtonHit),
  };
  std::string text;
  for (const auto& line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

std::string ConsoleText(const TWorld& w) {
  const std::string rule(70, '-');
  std::string text = rule + "\r\n";
  for (const auto& line : w.ConsoleHistory) text += line + "\r\n";
  return text + rule + "\r\n> " + w.ConsoleLine;
}

void PollKeys(TGame& g) {
  TWorld& w = g.World;
  if (w.MouseButtons[1] || w.MouseButtons[2]) {
    g.Calls.MouseSteer(g);
    return;
  }
  const TSettings& s = w.Settings;
  const std::pair<int, int> bindings[] = {
      {s.KeyLeft, 0}, {s.KeyRight, 1}, {s.KeyUp, 3}, {s.KeyDown, 4}, {s.KeyBlow, 5}};
  for (auto [key, code] : bindings) {
    if (g.Platform.Input.IsKeyDown(key)) {
      g.Calls.HeroMove(g, code);
      return;
    }
  }
}

void MonsterContact(TGame& g) {
  if (FindMonsterNear(g, *g.Form.AUgrak, 0.7f) >= 0 && g.World.HeroAction != maDead) {
    StartHeroDeath(g);
  }
}

bool InRestPose(const TSceneNode& hero) {
  const std::string& a = hero.Actor.Animation;
  return a == "BOTH_STAY1" || a == "BOTH_STAYAIR" || a == "BOTH_STAY2";
}

void HintCell(TGame& g) {
  TWorld& w = g.World;
  const THint& hint = w.HintMap(w.HeroX, w.HeroY, w.HeroZ);
  if (hint.Present) {
    if (!w.HintShown) ShowHint(g, hint.Picture);
    if (hint.Picture != w.ShownHint) CloseHintWindow(g);
  } else if (w.HintShown && g.Form.DCWinLayer1->ChildCount() > 0 &&
             g.Cadencer.CurrentTime - g.Form.DCWinLayer1->Child(0).TagFloat > 2.0) {
    CloseHintWindow(g);
  }
}

void PickTile(TGame& g) {
  const glm::ivec2 size = g.Platform.Input.ViewSize();
  const glm::ivec2 p = g.Platform.Input.PointerInView();
  if (p.x < 0 || p.y < 0 || p.x >= size.x || p.y >= size.y) return;
  const auto hit = PickOnPlaneZ(CameraView(*g.Form.Camera1, size), glm::vec2(p), 2.0f);
  if (!hit) return;
  // Round to nearest, ties to even.
  g.World.TileX = static_cast<int>(std::nearbyint(hit->x - 0.5f));
  g.World.TileY = static_cast<int>(std::nearbyint(hit->y - 0.5f));
}

void PlayChecks(TGame& g, double newTime) {
  TWorld& w = g.World;
  TFormObjects& f = g.Form;
  // Fall: nothing under the hero (below the grid counts as ground).
  if (w.HeroY >= 1 && TGrid<TMapCell>::Contains(w.HeroX, w.HeroY - 1, w.HeroZ) &&
      !w.LevelMap(w.HeroX, w.HeroY - 1, w.HeroZ).Occupied) {
    g.Calls.HeroMove(g, 2);
  }
  // Idle: a long wait plays the idle animation, never inside a spring column.
  if (newTime - f.DCPlayer->TagFloat > IdleAfter) {
    if (w.HeroAction == maWait &&
        w.TriggerMap(w.HeroX, w.HeroY, w.HeroZ).Kind != cell::SpringColumn) {
      SetHeroAnimation(g, haIdle);
      f.AUgrak->OnAnimationEnd = [&g] { StrikeEndHandler(g); };
    }
    f.DCPlayer->TagFloat = newTime;
  }
  if (w.HeroAction == maWait && !InRestPose(*f.AUgrak)) {
    RecordStep(g, HeroStepKind, "AUgrak", 6);
    SetHeroAnimation(g, haStand);
  }
  f.AUgrak->TagFloat = newTime;
  HintCell(g);
  PickTile(g);
  MonsterContact(g);
}

void Intro(TGame& g, double newTime) {
  TSceneNode* logo = g.Form.DCInterface->FindChild("HSLoadingLogo");
  if (logo == nullptr) return;
  if (logo->Tag == 0 && newTime - logo->TagFloat > IntroHold) {
    logo->Tag = 1;
    StartLogoFadeOut(g, *logo);
  } else if (logo->Tag == 2 && newTime - logo->TagFloat > IntroHold) {
    g.Form.LightSource2->Light.Diffuse = {0.0f, 50.0f / 255.0f, 100.0f / 255.0f, 1.0f};
    g.Form.LightSource3->Light.Shining = true;
    StartLogoFadeOut(g, *g.Form.HSLoading);
    StartLogoFadeOut(g, *logo);
    g.Platform.Input.MovePointer(g.Platform.Input.ViewSize() / 2);
    if (!g.World.StartLevelFile.empty()) {
      // As a new game does, straight into the level.
      TWorld& w = g.World;
      w.Lives = 5;
      w.Score = w.ScorePending = w.LevelScore = 0;
      w.ShowLevelNumber = true;
      if (w.StartLevelNumber > 0) w.CurrentLevel = w.StartLevelNumber;
      PlayLevel(g, w.StartLevelFile, w.StartLevelNumber);
      PlayMusic(g, 1 + g.Random.Int(4));
      return;
    }
    ShowMainMenu(g);
    g.World.KeyboardActivated = true;
    FocusFirstButton(g);
    PlayMusic(g, 0);
  }
}

}  // namespace

void FrameDriver(TGame& g, double newTime, double dt) {
  Guarded(g, "{385ER-KOIJ-1BM-BHU2Y-AH4S}", [&] {
    TWorld& w = g.World;
    TFormObjects& f = g.Form;
    ++g.FramesSinceSample;
    if (f.HTDebugInfo->Visible && newTime - f.HTDebugInfo->TagFloat > OverlayPeriod) {
      f.HTDebugInfo->Hud.Text = OverlayText(g, newTime);
      f.HTDebugInfo->TagFloat = newTime;
    }
    if (f.HTConsole->Visible) f.HTConsole->Hud.Text = ConsoleText(w);

    switch (w.GameState) {
      case gsGame:
        PollKeys(g);
        if (newTime - f.AUgrak->TagFloat > PlayCheckPeriod) PlayChecks(g, newTime);
        break;
      case gsViewReplay:
        if (PlaybackTick(g, newTime)) return;  // the last pass is over: nothing else this frame
        if (newTime - f.AUgrak->TagFloat > ReplayContactPeriod) MonsterContact(g);
        break;
      case gsIntro:
        Intro(g, newTime);
        break;
      default:
        break;
    }

    CameraFollow(g, dt);
    UpdateListener(g);
    UpdateHover(g);
    f.HSCursor->Position = {static_cast<float>(w.MouseX + 14), static_cast<float>(w.MouseY + 16), 0.0f};
  });
}

void InstallFrameDriver(TGame& g) {
  Guarded(g, "{GCWSA-PR6E-IF3-9OGWC-U76A}", [&] {
    TCadencer& c = g.Cadencer;
    c.OnProgress = [&g](double newTime, double dt) { FrameDriver(g, newTime, dt); };
    c.Events.clear();
    // The form gives "LoadResources" its loading sequence; headless games load by hand.
    c.Events.push_back({"LoadResources", 0.0, true, true, {}});
    c.Events.push_back({"StoneEffect", 0.09, false, true, [&g](double time) {
                          // Frame rate over the period since the last sample.
                          const double span = time - g.FrameRateSampleTime;
                          if (span > 0) g.World.FrameRate = static_cast<float>(g.FramesSinceSample / span);
                          g.FramesSinceSample = 0;
                          g.FrameRateSampleTime = time;
                          UserMusicTick(g);
                          CameraShakeStep(g);
                          NameCaretTick(g);
                        }});
    c.Events.push_back({"IncScores", 0.02, false, true, [&g](double) { IncScoresTick(g); }});
    c.Events.push_back({"CalculateScore", 0.03, false, true, [&g](double) { CalculateScoreTick(g); }});
    c.Events.push_back({"Hunger", 0.2, false, true, [&g](double) { HungerTick(g); }});
  });
}

}  // namespace ug
