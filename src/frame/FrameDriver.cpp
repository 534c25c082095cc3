/*
 * Runs once per cadencer step and does the work that belongs to the current game state: key
 * polling and play checks in a game, playback in a replay, the logo sequence in the intro. The
 * camera, the listener, button hover and the cursor follow in every state, after the state's own
 * work. InstallFrameDriver hooks this up and adds the slower timed events for scores, hunger and
 * music. Several timers live in the TagFloat of scene nodes, which hold the time of the last run,
 * so code that writes those fields also shifts these timers.
 */
#include "frame/FrameDriver.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "effects/Sound.h"
#include "platform/Trace.h"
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

// All periods are in seconds. A frame at 60 per second lasts about 0.017, so the play checks
// normally run on each frame, and 0.01 limits them just at higher rates.
constexpr double PlayCheckPeriod = 0.01;
constexpr double IdleAfter = 15.0;
constexpr double OverlayPeriod = 0.1;
constexpr double ReplayContactPeriod = 0.1;
constexpr double IntroHold = 3.0;

// The text is cut at 255 characters, since snprintf stays inside the buffer and ends the string.
// The pack's file name is therefore joined on outside this function.
std::string Format(const char* format, auto... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

std::string OverlayText(TGame& g, double newTime) {
  const TWorld& w = g.World;
  const TFormObjects& f = g.Form;
  const std::string rule(38, '-');
  // Null when no valid pack is selected; the lines below then show an empty name and 0 completed
  // levels.
  const TLevelPack* pack = g.Session.CurrentPack >= 0 && g.Session.CurrentPack < static_cast<int>(g.Session.LevelPacks.size())
                               ? &g.Session.LevelPacks[static_cast<size_t>(g.Session.CurrentPack)]
                               : nullptr;
  const std::string lines[] = {
      Format("FPS: %.1f", static_cast<double>(g.Ui.FrameRate)),
      Format("Time: %.3f", newTime),
      Format("Cur Screen: %s", std::string(StateName(g.Ui.GameState)).c_str()),
      rule,
      Format("Replay Index: %d of %d", w.ReplayIndex, static_cast<int>(w.ReplaySteps.size())),
      Format("Replay Repeat: %d of %d", w.ReplayRepeatsDone, w.ReplayRepeats),
      rule,
      Format("Man Action: %s", std::string(ActionName(w.HeroAction)).c_str()),
      Format("Man Position: %.1f %.1f", static_cast<double>(f.AUgrak->Position.x),
             static_cast<double>(f.AUgrak->Position.y)),
      Format("Man Pos: %d, %d", w.HeroX, w.HeroY),
      "Inventory: " + w.Inventory.Name,
      Format("Tile Pos: %d, %d", g.Ui.TileX, g.Ui.TileY),
      rule,
      Format("Level: %d", g.Session.CurrentLevel),
      Format("Level Pack: %d (", g.Session.CurrentPack) + (pack ? pack->FileName : std::string()) + ")",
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
      Format("cBut: %d, ID: %d", g.Ui.SelectedButton, g.Ui.LastButtonHit),
  };
  std::string text;
  for (const auto& line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

std::string ConsoleText(const TInterfaceState& ui) {
  const std::string rule(70, '-');
  std::string text = rule + "\r\n";
  for (const auto& line : ui.ConsoleHistory) text += line + "\r\n";
  return text + rule + "\r\n> " + ui.ConsoleLine;
}

// Asks for at most one hero move per call. A held mouse button 1 or 2 takes over from the keyboard
// entirely.
void PollKeys(TGame& g) {
  if (g.Ui.MouseButtons[1] || g.Ui.MouseButtons[2]) {
    g.Calls.MouseSteer(g);
    return;
  }
  const TSettings& s = g.Settings;
  // The order is the priority: with left and up both held, left wins. Code 2 is absent because it
  // is the fall, which PlayChecks requests itself.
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
  // The test for maDead keeps a monster that is still close from starting the death again at the
  // next check.
  if (FindMonsterNear(g, *g.Form.AUgrak, 0.7f) >= 0 && g.World.HeroAction != maDead) {
    StartHeroDeath(g);
  }
}

bool InRestPose(const TSceneNode& hero) {
  const std::string& a = hero.Actor.Animation;
  return a == "BOTH_STAY1" || a == "BOTH_STAYAIR" || a == "BOTH_STAY2";
}

// Opens and closes the hint window according to the hero's cell. Off a hint cell the window stays
// until more than 2 seconds have passed since the time stored in its first child, so a hint
// crossed quickly can still be read.
void HintCell(TGame& g) {
  TWorld& w = g.World;
  const THint& hint = w.HintMap(w.HeroX, w.HeroY, w.HeroZ);
  if (hint.Present) {
    if (!g.Ui.HintShown) ShowHint(g, hint.Picture);
    // Stepping straight from one hint to another closes the old window here; a later check opens
    // the new one once HintShown is off.
    if (hint.Picture != g.Ui.ShownHint) CloseHintWindow(g);
  } else if (g.Ui.HintShown && g.Form.DCWinLayer1->ChildCount() > 0 &&
             g.Cadencer.CurrentTime - g.Form.DCWinLayer1->Child(0).TagFloat > 2.0) {
    CloseHintWindow(g);
  }
}

// Finds the tile under the pointer, on the plane z = 2. With the pointer outside the view, or a
// ray that misses the plane, the last tile stays.
void PickTile(TGame& g) {
  const glm::ivec2 size = g.Platform.Input.ViewSize();
  const glm::ivec2 p = g.Platform.Input.PointerInView();
  if (p.x < 0 || p.y < 0 || p.x >= size.x || p.y >= size.y) return;
  const auto hit = PickOnPlaneZ(CameraView(*g.Form.Camera1, size), glm::vec2(p), 2.0f);
  if (!hit) return;
  // Round to nearest, ties to even.
  g.Ui.TileX = static_cast<int>(std::nearbyint(hit->x - 0.5f));
  // Taking off 0.5 before rounding makes tile n cover the span from n to n + 1: a hit at 3.7
  // becomes 3.2 and gives tile 3. On an exact edge the even tile wins, so 3.0 gives 2 and 4.0
  // gives 4.
  g.Ui.TileY = static_cast<int>(std::nearbyint(hit->y - 0.5f));
}

// The checks of a running game, in a fixed order: fall, idle, return to standing, hint, tile and
// monsters. The fall comes first, so the later checks see whatever that move has changed.
void PlayChecks(TGame& g, double newTime) {
  TWorld& w = g.World;
  TFormObjects& f = g.Form;
  // Fall: nothing under the hero (below the grid counts as ground).
  if (w.HeroY >= 1 && TGrid<TMapCell>::Contains(w.HeroX, w.HeroY - 1, w.HeroZ) &&
      !w.LevelMap(w.HeroX, w.HeroY - 1, w.HeroZ).Occupied) {
    // Requested at each check while the cell below is free. The test for HeroY >= 1 comes before
    // the map is read, so row -1 is not looked up.
    g.Calls.HeroMove(g, 2);
  }
  // Idle: a long wait plays the idle animation, never inside a spring column.
  if (newTime - f.DCPlayer->TagFloat > IdleAfter) {
    if (w.HeroAction == maWait &&
        w.TriggerMap(w.HeroX, w.HeroY, w.HeroZ).Kind != cell::SpringColumn) {
      SetHeroAnimation(g, haIdle);
      f.AUgrak->OnAnimationEnd = [&g] { StrikeEndHandler(g); };
    }
    // Restarted even when the idle animation was not played, so a hero who was busy at that moment
    // waits another full period.
    f.DCPlayer->TagFloat = newTime;
  }
  if (w.HeroAction == maWait && !InRestPose(*f.AUgrak)) {
    RecordStep(g, 0, "AUgrak", 6);
    SetHeroAnimation(g, haStand);
  }
  f.AUgrak->TagFloat = newTime;
  HintCell(g);
  PickTile(g);
  MonsterContact(g);
}

// The logo's Tag holds the stage: 0 is the first picture on show, 1 its fade, 2 the second
// picture. This function makes the step from 0 to 1 and then waits; 2 is set elsewhere. Each
// picture is held for IntroHold seconds, counted from the logo's TagFloat.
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
    if (!g.Session.StartLevelFile.empty()) {
      // As a new game does, straight into the level.
      g.Session.Lives = 5;
      g.Session.Score = g.Session.ScorePending = g.Session.LevelScore = 0;
      g.Ui.ShowLevelNumber = true;
      // The number is -1 for a single level file, and CurrentLevel then keeps its value.
      if (g.Session.StartLevelNumber > 0) g.Session.CurrentLevel = g.Session.StartLevelNumber;
      PlayLevel(g, g.Session.StartLevelFile, g.Session.StartLevelNumber);
      PlayMusic(g, 1 + g.Random.Int(4));
      return;
    }
    ShowMainMenu(g);
    g.Ui.KeyboardActivated = true;
    FocusFirstButton(g);
    PlayMusic(g, 0);
  }
}

}  // namespace

void FrameDriver(TGame& g, double newTime, double dt) {
  Guarded(g, "{385ER-KOIJ-1BM-BHU2Y-AH4S}", [&] {
    TFormObjects& f = g.Form;
    ++g.FramesSinceSample;
    if (f.HTDebugInfo->Visible && newTime - f.HTDebugInfo->TagFloat > OverlayPeriod) {
      f.HTDebugInfo->Hud.Text = OverlayText(g, newTime);
      f.HTDebugInfo->TagFloat = newTime;
    }
    if (f.HTConsole->Visible) f.HTConsole->Hud.Text = ConsoleText(g.Ui);

    switch (g.Ui.GameState) {
      case gsGame:
        PollKeys(g);
        if (newTime - f.AUgrak->TagFloat > PlayCheckPeriod) PlayChecks(g, newTime);
        break;
      case gsViewReplay:
        // This return leaves the guarded body, so the camera, listener, hover and cursor are
        // skipped as well.
        if (PlaybackTick(g, newTime)) return;  // the last pass is over: nothing else this frame
        if (newTime - f.AUgrak->TagFloat > ReplayContactPeriod) MonsterContact(g);
        break;
      case gsIntro:
        Intro(g, newTime);
        break;
      default:
        break;
    }

    // The camera moves before the listener, which is placed at the camera's position; in the other
    // order sound would lag a frame behind the picture.
    CameraFollow(g, dt);
    UpdateListener(g);
    UpdateHover(g);
    f.HSCursor->Position = {static_cast<float>(g.Ui.MouseX + 14), static_cast<float>(g.Ui.MouseY + 16), 0.0f};
  });
}

void InstallFrameDriver(TGame& g) {
  Guarded(g, "{GCWSA-PR6E-IF3-9OGWC-U76A}", [&] {
    TCadencer& c = g.Cadencer;
    c.OnProgress = [&g](double newTime, double dt) { FrameDriver(g, newTime, dt); };
    // Emptied first, so installing again does not leave two copies of an event running.
    c.Events.clear();
    // The form gives "LoadResources" its loading sequence; headless games load by hand.
    c.Events.push_back({"LoadResources", 0.0, true, true, {}});
    c.Events.push_back({"StoneEffect", 0.09, false, true, [&g](double time) {
                          // Frame rate over the period since the last sample.
                          const double span = time - g.FrameRateSampleTime;
                          // 6 frames over 0.1 s give 60. FrameDriver counts the frames; a span of
                          // 0 keeps the old rate instead of dividing by zero.
                          if (span > 0) g.Ui.FrameRate = static_cast<float>(g.FramesSinceSample / span);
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
