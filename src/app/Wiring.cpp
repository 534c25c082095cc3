#include "app/Wiring.h"

#include "rules/HeroActions.h"
#include "rules/HeroMove.h"
#include "ui/Dialogs.h"
#include "ui/Hud.h"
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
  g.ScreenCalls.ApplyVideoMode = &ApplyVideoMode;
  // Every frame ends with the view catching up with what the rules told, with or without
  // the frame driver.
  g.Cadencer.AfterEvents = [&g] { ShowWorld(g); };
  // The hero's object steps him and plays his pose, which carries the strike and the tunnel
  // jump, for the whole run.
  g.Form.Hero->OnProgress = [&g](TSceneNode&, double dt, double time) { HeroFrame(g, dt, time); };
  g.Form.Hero->FramesPlayedByOwner = true;
}

}  // namespace ug
