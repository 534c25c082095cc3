/*
 * Runs the work of a frame and sets up the timed events beside it. InstallFrameDriver hooks
 * FrameDriver to the cadencer's progress callback and fills the event list; the callback then
 * refreshes the debug overlay and console, lets the current screen's handler take the frame, and
 * otherwise moves camera, listener, hover and pointer. The two paths share the frame counter in
 * TGame: FrameDriver raises it, and the StoneEffect event turns it into a rate and resets it.
 */
#include "app/FrameDriver.h"

#include <cstdio>
#include <string>

#include "effects/Sound.h"
#include "platform/Trace.h"
#include "rules/HeroActions.h"
#include "rules/Blocks.h"
#include "rules/Score.h"
#include "ui/Camera.h"
#include "ui/Menus.h"
#include "ui/Screens.h"
#include "ui/Windows.h"
#include "world/Game.h"

namespace ug {
namespace {

constexpr double OverlayPeriod = 0.1;

// The result is cut at 255 characters. The arguments go through C varargs, so callers pass c_str()
// and cast floats to double.
std::string Format(const char* format, auto... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

std::string OverlayText(TGame& g, double newTime) {
  const TWorld& w = g.World;
  const TFormObjects& f = g.Form;
  const std::string rule(38, '-');
  // Null when CurrentPack is outside the list; the overlay then shows an empty file name and 0
  // completed levels.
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
      Format("Man Position: %.1f %.1f", static_cast<double>(f.Hero->Position.x),
             static_cast<double>(f.Hero->Position.y)),
      Format("Man Pos: %d, %d", w.HeroX, w.HeroY),
      "Inventory: " + w.Inventory.Name,
      Format("Tile Pos: %d, %d", g.Ui.TileX, g.Ui.TileY),
      rule,
      Format("Level: %d", g.Session.CurrentLevel),
      Format("Level Pack: %d (", g.Session.CurrentPack) + (pack ? pack->FileName : std::string()) + ")",
      Format("Completed Levels: %d", pack ? pack->CompletedLevels : 0),
      rule,
      Format("DCStones: %d", f.StoneGroup->ChildCount()),
      Format("DCEffects: %d", f.EffectGroup->ChildCount()),
      Format("DCBonuses: %d", f.BonusGroup->ChildCount()),
      Format("DCParticles: %d", f.ParticleGroup->ChildCount()),
      Format("DCSprites: %d", f.SpriteGroup->ChildCount()),
      Format("DCPoints: %d", f.PointsGroup->ChildCount()),
      Format("DCClouds: %d", f.CloudGroup->ChildCount()),
      Format("BoxesList: %d", static_cast<int>(w.Boxes.size())),
      Format("DCLetters: %d", f.LetterGroup->ChildCount()),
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

// The line being typed comes last, after the prompt and with no line break, so it stays at the end
// of the text.
std::string ConsoleText(const TInterfaceState& ui) {
  const std::string rule(70, '-');
  std::string text = rule + "\r\n";
  for (const auto& line : ui.ConsoleHistory) text += line + "\r\n";
  return text + rule + "\r\n> " + ui.ConsoleLine;
}

}  // namespace

void FrameDriver(TGame& g, double newTime, double dt) {
  Guarded(g, "{385ER-KOIJ-1BM-BHU2Y-AH4S}", [&] {
    TFormObjects& f = g.Form;
    // Counted before the screen's handler can end the frame, so frames it takes over still enter
    // the rate.
    ++g.FramesSinceSample;
    // TagFloat keeps the time of the last refresh: shown at 5.00, the text is rebuilt on the first
    // frame later than 5.10.
    if (f.DebugText->Visible && newTime - f.DebugText->TagFloat > OverlayPeriod) {
      f.DebugText->Hud.Text = OverlayText(g, newTime);
      f.DebugText->TagFloat = newTime;
    }
    if (f.ConsoleText->Visible) f.ConsoleText->Hud.Text = ConsoleText(g.Ui);

    // A screen without a handler, or one whose handler returns false, goes on to the shared steps
    // below; true skips them, pointer included.
    if (const auto frame = ScreenOf(g.Ui.GameState).Frame; frame && frame(g, newTime)) return;

    CameraFollow(g, dt);
    UpdateListener(g);
    UpdateHover(g);
    f.Pointer->Position = {static_cast<float>(g.Ui.MouseX + 14), static_cast<float>(g.Ui.MouseY + 16), 0.0f};
  });
}

// Clearing the list first keeps a second call from doubling the events, but it also drops a
// handler already given to LoadResources, so that one must be set after this call.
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
                          // With 6 frames over 0.1 the rate is 60. When no time has passed the old
                          // rate stays, which avoids a division by zero.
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
