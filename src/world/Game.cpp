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
  f.WorldGroup = Group(root, "DCWorld");
  f.MapGroup = Group(*f.WorldGroup, "DCMap");
  f.CloneGroup = Group(*f.WorldGroup, "DCClones");
  f.CloneGroup->ChildrenStill = true;  // proxies of the map's models: nothing moves them
  f.StoneGroup = Group(*f.WorldGroup, "DCStones");
  f.BonusGroup = Group(*f.WorldGroup, "DCBonuses");
  f.DoorGroup = Group(*f.WorldGroup, "DCDoors");
  f.CreatureGroup = Group(*f.WorldGroup, "DCMonsters");
  f.BridgeGroup = Group(*f.WorldGroup, "DCBridge");
  f.SpringGroup = Group(*f.WorldGroup, "DCSprings");
  f.EffectGroup = Group(*f.WorldGroup, "DCEffects");
  f.ParticleGroup = Group(*f.WorldGroup, "DCParticles");
  f.SpriteGroup = Group(*f.WorldGroup, "DCSprites");
  f.PointsGroup = Group(*f.WorldGroup, "DCPoints");
  f.CloudGroup = Group(*f.WorldGroup, "DCClouds");

  f.HeroGroup = Group(root, "DCPlayer");
  f.Hero = &f.HeroGroup->AddChild(TNodeKind::Actor, "AUgrak");
  f.Hero->Actor.FrameInterval = 100;
  f.Hero->Actor.Mode = TAnimationMode::Loop;
  f.CameraTarget = Group(root, "DCTarget");
  // The level's reference grid, for the console; the renderer does not draw it.
  f.DebugGrid = Group(root, "XYZGrid");
  f.DebugGrid->Visible = false;
}

// The in-game panel, icons and counters, shown and hidden a group at a time.
void CreatePanel(TFormObjects& f) {
  f.HudPanel = Group(*f.InterfaceGroup, "DCGamePanel");
  Sized(Sprite(*f.HudPanel, "HSPanel"), 512, 64);
  Sized(Sprite(*f.HudPanel, "HSHungerPanel"), 256, 64);
  f.HungerBar = Sized(Sprite(*f.HudPanel, "HSHunger"), FullHunger, 32);
  f.HungerBar->Hud.FromLeftEnd = true;  // its width is the hunger left
  f.HudGroup = Group(*f.InterfaceGroup, "DCGameHUD");
  f.TunnelMarks = Group(*f.HudGroup, "DCTunnelMarks");  // under the icons
  f.InventoryIcon = Sized(Sprite(*f.HudGroup, "HSItem1", false), 64, 64);
  f.ChestIcon = Sized(Sprite(*f.HudGroup, "HSPresent", false), 64, 64);
  f.LifeIcon = Sized(Sprite(*f.HudGroup, "HSLife", false), 64, 64);
  f.MushroomIcon = Sized(Sprite(*f.HudGroup, "HSMush"), 64, 64);
  f.HudTextGroup = Group(*f.InterfaceGroup, "DCGameText");
  f.ScoreText = Text(*f.HudTextGroup, "HTScore", 1.0f, THudAlign::Centre);
  f.ClockText = Text(*f.HudTextGroup, "HTClock", 0.65f);
  f.ClockText->Visible = false;
  f.ChestCount = Text(*f.HudTextGroup, "HTChest");
  f.LifeCount = Text(*f.HudTextGroup, "HTLife");
  f.MovesText = Text(*f.HudTextGroup, "HTMoves");
  f.MovesText->Tag = -1;  // the count it shows
  f.HintText = Text(*f.HudTextGroup, "HTHint");
  f.HintArrow = Sized(Sprite(*f.HudGroup, "HSHint", false), 48, 48);
  f.HintArrow->MaterialLibrary = "MLInterface1";
}

// The cinema bars and their corner ornaments, starting out of the way (bars out). They
// close over the play and the panel, never over the dialog they frame.
void CreateBars(TFormObjects& f, float W, float H) {
  f.TopBar = Sized(Sprite(*f.InterfaceGroup, "HSTopLine"), W, 100);
  f.TopBar->Tag = 1;
  f.TopBar->Position = {W / 2, -50.0f, 0.0f};
  f.BottomBar = Sized(Sprite(*f.InterfaceGroup, "HSBottomLine"), W, 100);
  f.BottomBar->Tag = 2;
  f.BottomBar->Position = {W / 2, H + 50.0f, 0.0f};
  f.CornerTopLeft = Sized(Sprite(*f.InterfaceGroup, "HSAngleLT"), 32, 32);
  f.CornerTopLeft->Position = {14.0f, 14.0f, 0.0f};
  f.CornerBottomLeft = Sized(Sprite(*f.InterfaceGroup, "HSAngleLD"), 32, 32);
  f.CornerBottomLeft->Position = {14.0f, H - 14.0f, 0.0f};
  f.CornerBottomRight = Sized(Sprite(*f.InterfaceGroup, "HSAngleRD"), 32, 32);
  f.CornerBottomRight->Position = {W - 14.0f, H - 14.0f, 0.0f};
  f.CornerTopRight = Sized(Sprite(*f.InterfaceGroup, "HSAngleRT"), 32, 32);
  f.CornerTopRight->Position = {W - 14.0f, 14.0f, 0.0f};
}

// The interface, drawn in this order: the backgrounds, the in-game panel, the veil behind
// dialogs, the cinema bars, a screen's elements (window pictures, buttons, their labels,
// other texts), the falling letters and the loading plate.
void CreateScreenLayers(TFormObjects& f, TSceneNode& root, float W, float H) {
  f.InterfaceGroup = Group(root, "DCInterface");
  for (const char* name : {"HSBackground1", "HSBackground2", "HSBackground3"}) {
    Sprite(*f.InterfaceGroup, name)->MaterialLibrary = "MLBackgrounds";
  }
  CreatePanel(f);
  // A veil, not a sheet: the menu's level or the game shows through it, paler; the bars
  // stay black over it.
  f.WhiteScreen = Sprite(*f.InterfaceGroup, "HSWhiteBG", false);
  f.WhiteScreen->Hud.Color = {1.0f, 1.0f, 1.0f, 0.45f};
  CreateBars(f, W, H);
  f.WindowLayer1 = Group(*f.InterfaceGroup, "DCWinLayer1");
  f.WindowLayer2 = Group(*f.InterfaceGroup, "DCWinLayer2");
  f.WindowLayer3 = Group(*f.InterfaceGroup, "DCWinLayer3");
  f.WindowLayer4 = Group(*f.InterfaceGroup, "DCWinLayer4");
  f.Buttons = Group(*f.InterfaceGroup, "DCButtons");
  f.Labels = Group(*f.InterfaceGroup, "DCLabels");
  f.Texts = Group(*f.InterfaceGroup, "DCTexts");
  f.LetterGroup = Group(*f.InterfaceGroup, "DCLetters");
  f.LoadingPicture = Sprite(*f.InterfaceGroup, "HSLoading");
  f.LoadingPicture->MaterialLibrary = "MLInterface1";
  f.LoadingPicture->Material = "Loading";
}

// Over everything else: the console, the debug overlay, captions and the pointer.
void CreateOverlays(TFormObjects& f) {
  // The console and the debug overlay: white panels under black text, hidden at start.
  f.DebugGroup = Group(*f.InterfaceGroup, "DCDebug");
  f.ConsolePanel = Sized(Sprite(*f.DebugGroup, "HSConsole", false), 300, 150);
  f.ConsolePanel->Position = {345.0f, 88.0f, 0.0f};
  f.DebugPanel = Sized(Sprite(*f.DebugGroup, "HSDebug", false), 170, 450);
  f.DebugPanel->Position = {96.0f, 238.0f, 0.0f};
  f.DebugText = PlainText(*f.InterfaceGroup, "HTDebugInfo", THudFont::SystemSmall);
  f.DebugText->Position = {20.0f, 20.0f, 0.0f};
  f.ConsoleText = PlainText(*f.InterfaceGroup, "HTConsole", THudFont::SystemSmall);
  f.ConsoleText->Position = {205.0f, 20.0f, 0.0f};
  PlainText(*f.InterfaceGroup, "htVersion", THudFont::SystemVersion);
  Text(*f.InterfaceGroup, "HTPresents", 0.5f, THudAlign::Centre);
  Text(*f.InterfaceGroup, "HTProgress");
  Text(*f.InterfaceGroup, "HTSolution", 0.5f, THudAlign::Centre);
  // The solution caption shows only while a pack's solution plays.
  f.InterfaceGroup->FindChild("HTSolution")->Visible = false;
  // The game's own pointer goes over everything, so it stays in sight over a dialog's edges.
  f.Pointer = Sized(Sprite(*f.InterfaceGroup, "HSCursor"), 32, 32);
}

void CreateFormObjects(TGame& g) {
  TFormObjects& f = g.Form;
  TSceneNode& root = g.Scene.Root();
  CreateLevelGroups(f, root);
  g.World.HeroPose = f.Hero->Actor;  // the world has the hero's pose; his object shows it
  CreateScreenLayers(f, root, static_cast<float>(g.Settings.ScreenWidth), static_cast<float>(g.Settings.ScreenHeight));
  CreateOverlays(f);
  f.Camera = &f.CameraTarget->AddChild(TNodeKind::Camera, "Camera1");
  f.Camera->Position = {0.0f, 3.0f, 10.0f};
  f.Camera->Target = f.CameraTarget;
  f.MainLight = &root.AddChild(TNodeKind::Light, "LightSource2");
  f.FillLight = &root.AddChild(TNodeKind::Light, "LightSource3");
  f.FillLight->Light.Shining = false;
}

}  // namespace

std::vector<TSceneNode*> PlayGroups(const TFormObjects& f) { return {f.ParticleGroup, f.PointsGroup}; }

TSceneNode* LevelObjectNamed(const TFormObjects& f, std::string_view name) {
  for (const TSceneNode* group :
       {f.StoneGroup, f.BonusGroup, f.DoorGroup, f.CreatureGroup, f.BridgeGroup, f.SpringGroup}) {
    if (TSceneNode* o = group->FindChild(name)) return o;
  }
  return nullptr;
}

TGame::TGame(TPlatform& platform, const std::string& workPath) : TGame(platform, PortablePaths(workPath)) {}

TGame::TGame(TPlatform& platform, TPaths paths)
    : Platform(platform), Paths(std::move(paths)), Cadencer(&platform.Clock) {
  CreateFormObjects(*this);
}

TRenderView TGame::RenderView() {
  return {Scene.Root(), *Form.InterfaceGroup, *Form.Camera,         BFont,
          Libraries,    Settings.ScreenWidth, Settings.ScreenHeight};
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
