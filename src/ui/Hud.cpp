#include "ui/Hud.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "effects/Letters.h"
#include "effects/PointsDigits.h"
#include "effects/Sound.h"
#include "platform/Trace.h"
#include "rules/Creatures.h"
#include "rules/Furniture.h"
#include "rules/MoveHistory.h"
#include "ui/Camera.h"
#include "ui/LevelRecords.h"
#include "ui/LevelView.h"
#include "ui/Signs.h"
#include "world/Game.h"

namespace ug {

void UpdateHudCounters(TGame& g) {
  Guarded(g, "{VZUOV-1NBY-1V1-TD462-GJF2}", [&] {
    TFormObjects& f = g.Form;
    const TWorld& w = g.World;
    if (w.ChestsLeft > 0) {
      if (!f.ChestIcon->Visible) {
        f.ChestIcon->Hud.Width = f.ChestIcon->Hud.Height = 64;
        f.ChestIcon->Visible = true;
      }
      f.ChestCount->Hud.Color.a = 1.0f;
    } else {
      f.ChestCount->Hud.Color.a = 0.5f;
    }
    // With every chest found the icon pops out, and its counter goes with it.
    f.ChestCount->Visible = w.ChestsLeft > 0;
    if (g.Session.Lives > 0) {
      if (!f.LifeIcon->Visible) {
        f.LifeIcon->Hud.Width = f.LifeIcon->Hud.Height = 64;
        f.LifeIcon->Visible = true;
      }
      f.LifeCount->Hud.Color.a = 1.0f;
      f.LifeIcon->Hud.Color.a = 1.0f;
    } else {
      // The last life lost: the heart stays, faded, beside its "0".
      f.LifeCount->Hud.Color.a = 0.5f;
      f.LifeIcon->Hud.Color.a = 0.5f;
    }
    f.ChestCount->Hud.Text = std::to_string(w.ChestsLeft);
    f.LifeCount->Hud.Text = std::to_string(g.Session.Lives);
  });
}

void ShowHunger(TGame& g) {
  TSceneNode& bar = *g.Form.HungerBar;
  bar.Hud.Width = g.World.Hunger;
  const int band = g.World.HungerBand;
  if (band < 1 || band > 3 || band == bar.Tag) return;
  static const char* const Materials[] = {"", "HungerGreen", "HungerOrange", "HungerRed"};
  bar.Material = Materials[band];
  bar.Tag = band;
}

namespace {

// Child index of a screen layer, or nullptr when the screen has no such element.
TSceneNode* ScreenChild(TSceneNode& layer, int index) {
  return index >= 0 && index < layer.ChildCount() ? &layer.Child(index) : nullptr;
}

void SetScreenText(TGame& g, int index, const std::string& text) {
  if (TSceneNode* t = ScreenChild(*g.Form.Texts, index)) t->Hud.Text = text;
}

// One step of the level-complete bonus: the bar half as wide as the hunger left, its left
// end fixed 60 pixels left of the middle of the screen, and the bonus so far.
void ShowBonusStep(TGame& g) {
  if (TSceneNode* bar = ScreenChild(*g.Form.WindowLayer3, 0)) {
    bar->Hud.Width = g.World.Hunger / 2.0f;
    bar->Position.x = static_cast<float>(g.Settings.ScreenWidth / 2 + 10) - (140.0f - bar->Hud.Width) / 2.0f;
  }
  SetScreenText(g, 1, Say(g, "bonus: %d", g.Session.ScorePending));
}

// The moves of the run just finished, the level's par, and its record of moves where the
// run did not better it; empty for a level whose runs are not kept.
std::string RunAgainstPar(TGame& g) {
  const TLevelPack* pack = RecordedPackOf(g);
  if (pack == nullptr) return "";
  std::string line = Say(g, "moves %d", MovesMade(g));
  if (const auto par = pack->ParOf(g.Session.CurrentLevel)) line += " \xBC " + Say(g, "par %d", *par);
  const TLevelBest* best = BestOf(g.Session.Bests, pack->FileName, g.Session.CurrentLevel);
  if (best != nullptr && !g.Ui.NewRecords.Moves) line += " \xBC " + Say(g, "record %d", best->Moves);
  return line;
}

// The bonus is paid: the run against par, the secrets found, and the way on, with the
// pointer brought onto it.
void ShowBonusCounted(TGame& g) {
  TFormObjects& f = g.Form;
  const TWorld& w = g.World;
  // A run that bettered the level's best says so in the secrets' place, which then takes
  // one line.
  SetScreenText(g, 4, RunAgainstPar(g));
  if (g.Ui.NewRecords.Any()) {
    SetScreenText(g, 2, Say(g, "secrets found: %1$d of %2$d", w.SecretsFound, w.SecretsTotal));
    SetScreenText(g, 3, Say(g, "new record!"));
  } else {
    SetScreenText(g, 2, Say(g, "secrets found"));
    SetScreenText(g, 3, Say(g, "%1$d of %2$d", w.SecretsFound, w.SecretsTotal));
  }
  TSceneNode* next = ScreenChild(*f.Buttons, 0);
  if (next != nullptr) next->Visible = true;
  if (TSceneNode* label = ScreenChild(*f.Labels, 0)) label->Visible = true;
  if (!f.Pointer->Visible && next != nullptr) {
    f.Pointer->Visible = true;
    const glm::ivec2 onto{static_cast<int>(next->Position.x), static_cast<int>(next->Position.y)};
    g.Platform.Input.MovePointer(onto);
    g.Ui.MouseX = onto.x;
    g.Ui.MouseY = onto.y;
  }
}

// The moves made in the level and its par where the pack knows one, top left, written when
// the count changes (and afresh after every level start).
void ShowMoves(TGame& g) {
  TSceneNode& text = *g.Form.MovesText;
  const int moves = MovesMade(g);
  if (text.Tag == moves) return;
  text.Tag = moves;
  const std::optional<int> par = LevelPar(g);
  // Two counts side by side, parted by the font's middle dot (0xBC of its page).
  text.Hud.Text = Say(g, "moves %d", moves);
  if (par) text.Hud.Text += " \xBC " + Say(g, "par %d", *par);
}

// The HUD as the world stands: after a level (re)starts or a snapshot is restored. The
// icon of the key held is shown at rest, and the chest icon only while chests are left.
void RebuildHud(TGame& g) {
  TFormObjects& f = g.Form;
  const TWorld& w = g.World;
  f.ClockText->Hud.Color = {1.0f, 1.0f, 1.0f, 1.0f};
  f.MovesText->Tag = -1;  // written afresh, in the language now chosen
  TSceneNode& key = *f.InventoryIcon;
  if (w.Inventory.Name.empty()) {
    key.Visible = false;
  } else {
    key.OnProgress = nullptr;
    key.Tag = 1;
    key.Hud.Width = key.Hud.Height = 64;
    key.Material = w.Inventory.Name;
    key.Visible = true;
  }
  if (w.ChestsLeft == 0) f.ChestIcon->Visible = false;
  UpdateHudCounters(g);
  f.ScoreText->Hud.Text = std::to_string(g.Session.Score);
}

}  // namespace

namespace {

// What one event asks of the view.
void ShowEvent(TGame& g, const TWorldEvent& e) {
  switch (e.Kind) {
    case TWorldEventKind::ScoreChanged:
      g.Form.ScoreText->Hud.Text = std::to_string(g.Session.Score);
      break;
    case TWorldEventKind::BonusTallied:
      ShowBonusStep(g);
      break;
    case TWorldEventKind::BonusCounted:
      KeepLevelRun(g);
      ShowBonusCounted(g);
      break;
    case TWorldEventKind::PointsWon:
      RisePointsDigits(g, e.Points, e.X, e.Y, e.Z);
      break;
    case TWorldEventKind::CountersChanged:
      UpdateHudCounters(g);
      break;
    case TWorldEventKind::ViewRebuilt:
      RebuildHud(g);
      CentreCamera(g);
      MatchBlastObjects(g);
      ShowLevel(g);
      ShowExitLights(g);
      BuildTunnelMarks(g);
      g.Ui.RunKept = false;
      break;
    case TWorldEventKind::BlastStarted:
      BuildBlastObject(g, e.Index);
      break;
    case TWorldEventKind::HardLanding:
      StartCameraShake(g);
      break;
    case TWorldEventKind::MushroomEaten:
      StartIconPulse(g, *g.Form.MushroomIcon);
      break;
    case TWorldEventKind::KeyKept:
      g.Form.InventoryIcon->Material = "Key0" + std::to_string(e.Points);
      StartIconPopIn(g, *g.Form.InventoryIcon);
      break;
    case TWorldEventKind::KeyUsed:
      StartIconPopOut(g, *g.Form.InventoryIcon);
      break;
    // The icon pulses while there are more; the last chest takes it away, the first life brings it.
    case TWorldEventKind::ChestTaken:
      (e.Points > 0 ? StartIconPulse : StartIconPopOut)(g, *g.Form.ChestIcon);
      break;
    case TWorldEventKind::LifeTaken:
      (e.Points > 0 ? StartIconPulse : StartIconPopIn)(g, *g.Form.LifeIcon);
      break;
    case TWorldEventKind::Sound:
      if (TSceneNode* o = e.Object.empty() ? g.Form.Hero : LevelObjectNamed(g.Form, e.Object)) {
        PlaySound(g, e.Points, o, e.Restart);
      }
      break;
    case TWorldEventKind::BonusTaken:
      if (TSceneNode* o = g.Form.BonusGroup->FindChild(g.World.Bonuses[static_cast<size_t>(e.Index)].Name)) {
        o->Visible = false;
      }
      break;
    case TWorldEventKind::FurnitureChanged:
      if (e.Index >= 0 && e.Index < static_cast<int>(g.World.Furniture.size())) {
        const TFurniture& f = g.World.Furniture[static_cast<size_t>(e.Index)];
        if (TSceneNode* o = LevelObjectNamed(g.Form, f.Name)) ShowFurniture(*o, f);
      }
      ShowExitLights(g);
      break;
    case TWorldEventKind::ExitClosed:
      SayClosedExit(g, e.Points, e.Index);
      break;
    case TWorldEventKind::CreatureChanged:
      if (TSceneNode* o = CreatureObject(g, e.Index)) ShowCreature(*o, g.World.Creatures[static_cast<size_t>(e.Index)]);
      break;
  }
}

}  // namespace

void ShowWorld(TGame& g) {
  Guarded(g, "{VW3RL-D5HO-KC7-WQ2NE-TX4M}", [&] {
    // A game nothing is drawn for (the solver, the verifier) has no view to keep up.
    if (!g.Scene.Drawn) {
      g.World.Events.clear();
      return;
    }
    ShowHunger(g);
    ShowMoves(g);
    // Taken out first: what the view does may start rules that tell more.
    const std::vector<TWorldEvent> events = std::move(g.World.Events);
    g.World.Events.clear();
    for (const TWorldEvent& e : events) ShowEvent(g, e);
    PlaceTunnelMarks(g);  // after the camera's move this frame
  });
}
}  // namespace ug
