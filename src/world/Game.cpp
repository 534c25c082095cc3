#include "world/Game.h"

#include "rules/HeroActions.h"
#include "rules/HeroMove.h"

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

TSceneNode* Text(TSceneNode& parent, const char* name) {
  return &parent.AddChild(TNodeKind::HudText, name);
}

void CreateFormObjects(TGame& g) {
  TFormObjects& f = g.Form;
  TSceneNode& root = g.Scene.Root();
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

  f.DCInterface = Group(root, "DCInterface");
  for (const char* name : {"HSBackground1", "HSBackground2", "HSBackground3"}) {
    Sprite(*f.DCInterface, name)->MaterialLibrary = "MLBackgrounds";
  }
  // The in-game panel, icons and counters, shown and hidden a group at a time.
  f.DCGamePanel = Group(*f.DCInterface, "DCGamePanel");
  Sprite(*f.DCGamePanel, "HSPanel");
  Sprite(*f.DCGamePanel, "HSHungerPanel");
  f.HSHunger = Sprite(*f.DCGamePanel, "HSHunger");
  f.HSHunger->Hud.Width = 280;
  f.DCGameHUD = Group(*f.DCInterface, "DCGameHUD");
  f.HSItem1 = Sprite(*f.DCGameHUD, "HSItem1", false);
  f.HSPresent = Sprite(*f.DCGameHUD, "HSPresent", false);
  f.HSLife = Sprite(*f.DCGameHUD, "HSLife", false);
  f.HSMush = Sprite(*f.DCGameHUD, "HSMush");
  f.HSMush->Hud.Width = f.HSMush->Hud.Height = 64;
  f.DCGameText = Group(*f.DCInterface, "DCGameText");
  f.HTScore = Text(*f.DCGameText, "HTScore");
  f.HTClock = Text(*f.DCGameText, "HTClock");
  f.HTChest = Text(*f.DCGameText, "HTChest");
  f.HTLife = Text(*f.DCGameText, "HTLife");
  f.DCLetters = Group(*f.DCInterface, "DCLetters");
  f.DCWinLayer1 = Group(*f.DCInterface, "DCWinLayer1");
  f.DCWinLayer2 = Group(*f.DCInterface, "DCWinLayer2");
  f.HSLoading = Sprite(*f.DCInterface, "HSLoading");
  f.HSLoading->MaterialLibrary = "MLInterface1";
  f.HSLoading->Material = "Loading";
  // The console and the debug overlay: white panels under black text, hidden at start.
  f.DCDebug = Group(*f.DCInterface, "DCDebug");
  f.HSConsole = Sprite(*f.DCDebug, "HSConsole", false);
  f.HSConsole->Hud.Width = 300;
  f.HSConsole->Hud.Height = 150;
  f.HSConsole->Position = {345.0f, 88.0f, 0.0f};
  f.HSDebug = Sprite(*f.DCDebug, "HSDebug", false);
  f.HSDebug->Hud.Width = 170;
  f.HSDebug->Hud.Height = 450;
  f.HSDebug->Position = {96.0f, 238.0f, 0.0f};
  f.HTDebugInfo = Text(*f.DCInterface, "HTDebugInfo");
  f.HTDebugInfo->Visible = false;
  f.HTDebugInfo->Position = {20.0f, 20.0f, 0.0f};
  f.HTConsole = Text(*f.DCInterface, "HTConsole");
  f.HTConsole->Visible = false;
  f.HTConsole->Position = {205.0f, 20.0f, 0.0f};
  for (TSceneNode* text : {f.HTDebugInfo, f.HTConsole}) text->Hud.Color = {0.0f, 0.0f, 0.0f, 1.0f};
  f.HSCursor = Sprite(*f.DCInterface, "HSCursor");
  Sprite(*f.DCInterface, "HSWhiteBG", false);
  for (const char* name : {"htVersion", "HTPresents", "HTProgress", "HTSolution"}) Text(*f.DCInterface, name);
  // The solution caption shows only while a pack's solution plays.
  f.DCInterface->FindChild("HTSolution")->Visible = false;
  // The cinema bars and their corner ornaments start out of the way (bars out).
  const float W = static_cast<float>(g.World.Settings.ScreenWidth);
  const float H = static_cast<float>(g.World.Settings.ScreenHeight);
  f.HSTopLine = Sprite(*f.DCInterface, "HSTopLine");
  f.HSTopLine->Tag = 1;
  f.HSTopLine->Position = {W / 2, -50.0f, 0.0f};
  f.HSBottomLine = Sprite(*f.DCInterface, "HSBottomLine");
  f.HSBottomLine->Tag = 2;
  f.HSBottomLine->Position = {W / 2, H + 50.0f, 0.0f};
  f.HSAngleLT = Sprite(*f.DCInterface, "HSAngleLT");
  f.HSAngleLT->Position = {14.0f, 14.0f, 0.0f};
  f.HSAngleLD = Sprite(*f.DCInterface, "HSAngleLD");
  f.HSAngleLD->Position = {14.0f, H - 14.0f, 0.0f};
  f.HSAngleRD = Sprite(*f.DCInterface, "HSAngleRD");
  f.HSAngleRD->Position = {W - 14.0f, H - 14.0f, 0.0f};
  f.HSAngleRT = Sprite(*f.DCInterface, "HSAngleRT");
  f.HSAngleRT->Position = {W - 14.0f, 14.0f, 0.0f};

  f.Camera1 = &f.DCTarget->AddChild(TNodeKind::Camera, "Camera1");
  f.Camera1->Position = {0.0f, 3.0f, 10.0f};
  f.Camera1->Target = f.DCTarget;
  f.LightSource2 = &root.AddChild(TNodeKind::Light, "LightSource2");
  f.LightSource3 = &root.AddChild(TNodeKind::Light, "LightSource3");
  f.LightSource3->Light.Shining = false;
}

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

}  // namespace

TGame::TGame(TPlatform& platform, std::string workPath)
    : Platform(platform), Cadencer(&platform.Clock) {
  World.WorkPath = WithSlash(std::move(workPath));
  World.TempPath = World.WorkPath + "temp/";
  World.ResourceFile = World.WorkPath + "data.hdp";
  World.LogFile = World.WorkPath + "log.txt";
  CreateFormObjects(*this);
  Calls.HeroMove = &HeroMove;
  Calls.MouseSteer = &MouseSteer;
  // The hero's frames carry the strike and the tunnel jump for the whole run.
  Form.AUgrak->OnFrameChanged = [this](int frame) { AUgrakFrameChanged(*this, frame); };
}

TMaterialLibrary* TGame::Library(std::string_view name) {
  for (TMaterialLibrary* lib : {&MLMainTextures, &MLInterface1, &MLInterface2, &MLBackgrounds,
                                &MLTutorial, &MLLevelPacks}) {
    if (lib->Name == name) return lib;
  }
  return nullptr;
}

}  // namespace ug
