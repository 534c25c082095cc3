#include "app/Wiring.h"

#include "replay/Theatre.h"
#include "rules/HeroMove.h"
#include "rules/MoveHistory.h"
#include "rules/WorldStep.h"
#include "ui/Dialogs.h"
#include "ui/Hud.h"
#include "ui/LevelView.h"
#include "ui/Play.h"
#include "ui/Screens.h"
#include "ui/VideoMode.h"
#include "ui/Windows.h"
#include "world/Game.h"

namespace ug {

void WireGame(TGame& g) {
  g.Calls.HeroMove = &HeroMove;
  g.Calls.MouseSteer = &MouseSteer;
  g.ScreenCalls.Entered = &EnterScreen;
  g.ScreenCalls.CinemaBarsIn = &CinemaBarsIn;
  g.ScreenCalls.CinemaBarsOut = &CinemaBarsOut;
  g.ScreenCalls.ShowGameOver = &ShowGameOver;
  g.ScreenCalls.HeroGone = &HeroGone;
  g.ScreenCalls.ApplyVideoMode = &ApplyVideoMode;
  // Every frame ends with the view catching up with what the rules told, with or without
  // the frame driver.
  g.Cadencer.AfterEvents = [&g] {
    ShowWorld(g);
    NoteRest(g);
    TheatreFrameEnd(g);
  };
  // Each frame the world steps after the frame driver, and the level's objects show it.
  g.Cadencer.OnStep = [&g](double time, double dt) {
    StepWorld(g, dt, time);
    ShowLevel(g);
  };
  g.Form.Hero->FramesPlayedByOwner = true;
}

}  // namespace ug
