#include "world/Game.h"

namespace ug {
namespace {

TSceneNode* Group(TSceneNode& parent, const char* name) {
  return &parent.AddChild(TNodeKind::Group, name);
}

TSceneNode* Sprite(TSceneNode& parent, const char* name, bool visible = true) {
  TSceneNode& n = parent.AddChild(TNodeKind::HudSprite, name);
  n.Visible = visible;
  return &n;
}

TSceneNode* Sized(TSceneNode* n, float width, float height) {
  n->Hud.Width = width;
  n->Hud.Height = height;
  return n;
}

TSceneNode* Text(TSceneNode& parent, const char* name, float scale = 0.5f, THudAlign align = THudAlign::Left) {
  TSceneNode& n = parent.AddChild(TNodeKind::HudText, name);
  n.Hud.ScaleX = n.Hud.ScaleY = scale;
  n.Hud.Align = align;
  return &n;
}

// The overlay's plain texts: black on their white panels.
TSceneNode* PlainText(TSceneNode& parent, const char* name, THudFont font) {
  TSceneNode* n = Text(parent, name, 1.0f);
  n->Hud.Font = font;
  n->Hud.Color = {0.0f, 0.0f, 0.0f, 1.0f};
  n->Visible = false;
  return n;
}

// The level's scene groups, the hero and the camera's target.
void CreateLevelGroups(TFormObjects& f, TSceneNode& root) {
  f.DCWorld = Group(root, "DCWorld");
  f.DCMap = Group(*f.DCWorld, "DCMap");
  f.DCClones = Group(*f.DCWorld, "DCClones");
  f.DCStones = Group(*f.DCWorld, "DCStones");
  f.DCBonuses = Group(*f.DCWorld, "DCBonuses");
  f.DCDoors = Group(*f.DCWorld, "DCDoors");
  f.DCMonsters = Group(*f.DCWorld, "DCMonsters");
  f.DCBridge = Group(*f.DCWorld, "DCBridge");
  f.DCSprings = Group(*f.DCWorld, "DCSprings");
  f.DCEffects = Group(*f.DCWorld, "DCEffects");
  f.DCParticles = Group(*f.DCWorld, "DCParticles");
  f.DCSprites = Group(*f.DCWorld, "DCSprites");
  f.DCPoints = Group(*f.DCWorld, "DCPoints");
  f.DCClouds = Group(*f.DCWorld, "DCClouds");

  f.DCPlayer = Group(root, "DCPlayer");
  f.AUgrak = &f.DCPlayer->AddChild(TNodeKind::Actor, "AUgrak");
  f.AUgrak->Actor.FrameInterval = 100;
  f.AUgrak->Actor.Mode = TAnimationMode::Loop;
  f.DCTarget = Group(root, "DCTarget");
  // The level's reference grid, for the console; the renderer does not draw it.
  f.XYZGrid = Group(root, "XYZGrid");
  f.XYZGrid->Visible = false;
}

// The in-game panel, icons and counters, shown and hidden a group at a time.
void CreatePanel(TFormObjects& f) {
  f.DCGamePanel = Group(*f.DCInterface, "DCGamePanel");
  Sized(Sprite(*f.DCGamePanel, "HSPanel"), 512, 64);
  Sized(Sprite(*f.DCGamePanel, "HSHungerPanel"), 256, 64);
  f.HSHunger = Sized(Sprite(*f.DCGamePanel, "HSHunger"), FullHunger, 32);
  f.HSHunger->Hud.FromLeftEnd = true;  // its width is the hunger left
  f.DCGameHUD = Group(*f.DCInterface, "DCGameHUD");
  f.HSItem1 = Sized(Sprite(*f.DCGameHUD, "HSItem1", false), 64, 64);
  f.HSPresent = Sized(Sprite(*f.DCGameHUD, "HSPresent", false), 64, 64);
  f.HSLife = Sized(Sprite(*f.DCGameHUD, "HSLife", false), 64, 64);
  f.HSMush = Sized(Sprite(*f.DCGameHUD, "HSMush"), 64, 64);
  f.DCGameText = Group(*f.DCInterface, "DCGameText");
  f.HTScore = Text(*f.DCGameText, "HTScore", 1.0f, THudAlign::Centre);
  f.HTClock = Text(*f.DCGameText, "HTClock", 0.65f);
  f.HTClock->Visible = false;
  f.HTChest = Text(*f.DCGameText, "HTChest");
  f.HTLife = Text(*f.DCGameText, "HTLife");
}

// The cinema bars and their corner ornaments, starting out of the way (bars out). They
// close over the play and the panel, never over the dialog they frame.
void CreateBars(TFormObjects& f, float W, float H) {
  f.HSTopLine = Sized(Sprite(*f.DCInterface, "HSTopLine"), W, 100);
  f.HSTopLine->Tag = 1;
  f.HSTopLine->Position = {W / 2, -50.0f, 0.0f};
  f.HSBottomLine = Sized(Sprite(*f.DCInterface, "HSBottomLine"), W, 100);
  f.HSBottomLine->Tag = 2;
  f.HSBottomLine->Position = {W / 2, H + 50.0f, 0.0f};
  f.HSAngleLT = Sized(Sprite(*f.DCInterface, "HSAngleLT"), 32, 32);
  f.HSAngleLT->Position = {14.0f, 14.0f, 0.0f};
  f.HSAngleLD = Sized(Sprite(*f.DCInterface, "HSAngleLD"), 32, 32);
  f.HSAngleLD->Position = {14.0f, H - 14.0f, 0.0f};
  f.HSAngleRD = Sized(Sprite(*f.DCInterface, "HSAngleRD"), 32, 32);
  f.HSAngleRD->Position = {W - 14.0f, H - 14.0f, 0.0f};
  f.HSAngleRT = Sized(Sprite(*f.DCInterface, "HSAngleRT"), 32, 32);
  f.HSAngleRT->Position = {W - 14.0f, 14.0f, 0.0f};
}

// The interface, drawn in this order: the backgrounds, the in-game panel, the veil behind
// dialogs, the cinema bars, a screen's elements (window pictures, buttons, their labels,
// other texts), the falling letters and the loading plate.
void CreateScreenLayers(TFormObjects& f, TSceneNode& root, float W, float H) {
  f.DCInterface = Group(root, "DCInterface");
  for (const char* name : {"HSBackground1", "HSBackground2", "HSBackground3"}) {
    Sprite(*f.DCInterface, name)->MaterialLibrary = "MLBackgrounds";
  }
  CreatePanel(f);
  // A veil, not a sheet: the menu's level or the game shows through it, paler; the bars
  // stay black over it.
  f.HSWhiteBG = Sprite(*f.DCInterface, "HSWhiteBG", false);
  f.HSWhiteBG->Hud.Color = {1.0f, 1.0f, 1.0f, 0.45f};
  CreateBars(f, W, H);
  f.DCWinLayer1 = Group(*f.DCInterface, "DCWinLayer1");
  f.DCWinLayer2 = Group(*f.DCInterface, "DCWinLayer2");
  f.DCWinLayer3 = Group(*f.DCInterface, "DCWinLayer3");
  f.DCWinLayer4 = Group(*f.DCInterface, "DCWinLayer4");
  f.DCButtons = Group(*f.DCInterface, "DCButtons");
  f.DCLabels = Group(*f.DCInterface, "DCLabels");
  f.DCTexts = Group(*f.DCInterface, "DCTexts");
  f.DCLetters = Group(*f.DCInterface, "DCLetters");
  f.HSLoading = Sprite(*f.DCInterface, "HSLoading");
  f.HSLoading->MaterialLibrary = "MLInterface1";
  f.HSLoading->Material = "Loading";
}

// Over everything else: the console, the debug overlay, captions and the pointer.
void CreateOverlays(TFormObjects& f) {
  // The console and the debug overlay: white panels under black text, hidden at start.
  f.DCDebug = Group(*f.DCInterface, "DCDebug");
  f.HSConsole = Sized(Sprite(*f.DCDebug, "HSConsole", false), 300, 150);
  f.HSConsole->Position = {345.0f, 88.0f, 0.0f};
  f.HSDebug = Sized(Sprite(*f.DCDebug, "HSDebug", false), 170, 450);
  f.HSDebug->Position = {96.0f, 238.0f, 0.0f};
  f.HTDebugInfo = PlainText(*f.DCInterface, "HTDebugInfo", THudFont::SystemSmall);
  f.HTDebugInfo->Position = {20.0f, 20.0f, 0.0f};
  f.HTConsole = PlainText(*f.DCInterface, "HTConsole", THudFont::SystemSmall);
  f.HTConsole->Position = {205.0f, 20.0f, 0.0f};
  PlainText(*f.DCInterface, "htVersion", THudFont::SystemVersion);
  Text(*f.DCInterface, "HTPresents", 0.5f, THudAlign::Centre);
  Text(*f.DCInterface, "HTProgress");
  Text(*f.DCInterface, "HTSolution", 0.5f, THudAlign::Centre);
  // The solution caption shows only while a pack's solution plays.
  f.DCInterface->FindChild("HTSolution")->Visible = false;
  // The game's own pointer goes over everything, so it stays in sight over a dialog's edges.
  f.HSCursor = Sized(Sprite(*f.DCInterface, "HSCursor"), 32, 32);
}

void CreateFormObjects(TGame& g) {
  TFormObjects& f = g.Form;
  TSceneNode& root = g.Scene.Root();
  CreateLevelGroups(f, root);
  CreateScreenLayers(f, root, static_cast<float>(g.Settings.ScreenWidth), static_cast<float>(g.Settings.ScreenHeight));
  CreateOverlays(f);
  f.Camera1 = &f.DCTarget->AddChild(TNodeKind::Camera, "Camera1");
  f.Camera1->Position = {0.0f, 3.0f, 10.0f};
  f.Camera1->Target = f.DCTarget;
  f.LightSource2 = &root.AddChild(TNodeKind::Light, "LightSource2");
  f.LightSource3 = &root.AddChild(TNodeKind::Light, "LightSource3");
  f.LightSource3->Light.Shining = false;
}

}  // namespace

std::vector<TSceneNode*> PlayGroups(const TFormObjects& f) {
  return {f.DCBonuses, f.DCStones, f.DCDoors, f.DCMonsters, f.DCBridge,
          f.DCEffects, f.DCParticles, f.DCSprites, f.DCPoints};
}

TGame::TGame(TPlatform& platform, const std::string& workPath) : TGame(platform, PortablePaths(workPath)) {}

TGame::TGame(TPlatform& platform, TPaths paths)
    : Platform(platform), Paths(std::move(paths)), Cadencer(&platform.Clock) {
  CreateFormObjects(*this);
}

TRenderView TGame::RenderView() {
  return {Scene.Root(), *Form.DCInterface, *Form.Camera1, BFont, Libraries,
          Settings.ScreenWidth, Settings.ScreenHeight};
}

void SetGameState(TGame& g, TGameState state) {
  g.Ui.GameState = state;
  switch (state) {
    case TGameState::Game:
      g.World.Run = TRunMode::Played;
      break;
    case TGameState::ViewReplay:
      g.World.Run = TRunMode::Replayed;
      break;
    case TGameState::Cinema:
      g.World.Run = TRunMode::Cinema;
      break;
    case TGameState::Complete:
      g.World.Run = TRunMode::Tallying;
      break;
    default: g.World.Run = TRunMode::Stopped; break;
  }
}

void ChangeState(TGame& g, TGameState state) {
  SetGameState(g, state);
  g.ScreenCalls.Entered(g, state);
}

}  // namespace ug
