#include "ui/VideoMode.h"

#include "persist/Config.h"
#include "platform/FontPage.h"
#include "platform/Trace.h"
#include "ui/Dialogs.h"
#include "world/Game.h"

namespace ug {
namespace {

void Place(TSceneNode* node, float x, float y) {
  if (node) node->Position = {x, y, node->Position.z};
}

void Size(TSceneNode* node, float w, float h) {
  if (node) {
    node->Hud.Width = w;
    node->Hud.Height = h;
  }
}

// Where the in-game panel, icons and counters sit, per resolution: the life, chest and
// key icons side by side in the panel's left part, the hunger bar (drawn from its left
// end, 280 wide when full) inside its frame, with the mushroom icon at its start.
struct THudLayout {
  float CameraY, CameraZ;
  float Panel[2], HungerPanel[2], Hunger[2], Present[2], Life[2], Item[2], Mush[2];
  float ScoreX, Clock[2], Chest[2], LifeText[2];
};

constexpr float HungerFrameWidth = 300;
// The camera stands as close at both sizes (both are 4:3), so the hero is over 80 pixels
// tall at 800 x 600 and the cells around him read clearly.
// Icons stand inside the panel's height, each counter to the right of its icon.
constexpr THudLayout Small{1.2f, 5.6f, {400, 568}, {492, 568}, {352, 568}, {240, 568}, {172, 568},
                           {306, 568}, {350, 568}, 400, {568, 564}, {262, 559}, {194, 559}};
constexpr THudLayout Large{1.2f, 5.6f, {512, 737}, {604, 737}, {464, 737}, {352, 737}, {284, 737},
                           {418, 737}, {462, 737}, 512, {680, 733}, {374, 728}, {306, 728}};

}  // namespace

void PlaceScreenEdges(TGame& g) {
  Guarded(g, "{LAKGR-7VC5-MO7-PTI4N-Z2ND}", [&] {
    const TSettings& s = g.Settings;
    TFormObjects& f = g.Form;
    const float w = static_cast<float>(s.ScreenWidth), h = static_cast<float>(s.ScreenHeight);
    // In a view wider than 4:3 the screen's edges are the view's, beyond the screen's own.
    const float m = SideMargin(g.Video, s.ScreenWidth, s.ScreenHeight);
    Place(f.CornerTopLeft, 14 - m, 14);
    Place(f.CornerBottomLeft, 14 - m, h - 14);
    Place(f.CornerBottomRight, w - 14 + m, h - 14);
    Place(f.CornerTopRight, w - 14 + m, 14);
    if (TSceneNode* version = f.InterfaceGroup->FindChild("htVersion")) Place(version, 10 - m, h - 20);
    Place(f.MovesText, 24 - m, 15);
    Place(f.HintText, 24 - m, 38);
    // The white sheet covers the view; the loading picture keeps its shape.
    Size(f.InterfaceGroup->FindChild("HSWhiteBG"), w + 2 * m, h);
    f.TopBar->Hud.Width = f.BottomBar->Hud.Width = w + 2 * m;
    if (g.Ui.GameState == TGameState::Game) ShowGameHud(g);
  });
}

void ApplyVideoMode(TGame& g) {
  Guarded(g, "{NT5PF-24VZ-CTY-HPERV-6GTR}", [&] {
    const TSettings& s = g.Settings;
    TVideo& v = g.Video;
    TFormObjects& f = g.Form;
    const int depth = ViewDepth(v.FullScreen.Depth);
    if (v.FullScreen.Active && (v.FullScreen.Width != s.ScreenWidth || !s.FullScreen || depth != s.ScreenDepth)) {
      v.FullScreen.Active = false;
    }
    if (!v.FullScreen.Active) {
      v.FullScreen.Width = s.ScreenWidth;
      v.FullScreen.Height = s.ScreenHeight;
      if (ViewDepth(s.ScreenDepth) == s.ScreenDepth) v.FullScreen.Depth = s.ScreenDepth;
    }
    const int W = s.ScreenWidth, H = s.ScreenHeight;
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    for (const char* name : {"HSBackground1", "HSBackground2", "HSBackground3"}) {
      TSceneNode* bg = f.InterfaceGroup->FindChild(name);
      Size(bg, w, h);
      Place(bg, w / 2, h / 2);
    }
    if (TSceneNode* version = f.InterfaceGroup->FindChild("htVersion")) version->Hud.Text = Say(g, "Ver. %s", "1.2");
    for (const char* name : {"HSWhiteBG", "HSLoading"}) {
      TSceneNode* sheet = f.InterfaceGroup->FindChild(name);
      Size(sheet, w, h);
      Place(sheet, static_cast<float>(W / 2), static_cast<float>(H / 2));
    }
    Place(f.TopBar, static_cast<float>(W / 2), -50);
    Place(f.BottomBar, static_cast<float>(W / 2), h + 50);
    Place(f.InterfaceGroup->FindChild("HTPresents"), static_cast<float>(W / 2), static_cast<float>(H / 2));
    Place(f.InterfaceGroup->FindChild("HTProgress"), static_cast<float>(W / 2 - 72), static_cast<float>(H / 2 + 30));
    Place(f.InterfaceGroup->FindChild("HTSolution"), static_cast<float>(W / 2), h - 50);

    const THudLayout& L = W == 1024 ? Large : Small;
    f.Camera->Position = {0.0f, L.CameraY, L.CameraZ};
    Place(f.HudPanel->FindChild("HSPanel"), L.Panel[0], L.Panel[1]);
    Place(f.HudPanel->FindChild("HSHungerPanel"), L.HungerPanel[0], L.HungerPanel[1]);
    Size(f.HudPanel->FindChild("HSHungerPanel"), HungerFrameWidth, 64);
    Place(f.HungerBar, L.Hunger[0], L.Hunger[1]);
    Place(f.ChestIcon, L.Present[0], L.Present[1]);
    Place(f.LifeIcon, L.Life[0], L.Life[1]);
    Place(f.InventoryIcon, L.Item[0], L.Item[1]);
    Place(f.MushroomIcon, L.Mush[0], L.Mush[1]);
    Place(f.ScoreText, L.ScoreX, 15);
    Place(f.ClockText, L.Clock[0], L.Clock[1]);
    Place(f.ChestCount, L.Chest[0], L.Chest[1]);
    Place(f.LifeCount, L.LifeText[0], L.LifeText[1]);

    PlaceScreenEdges(g);
    if (s.FullScreen) {
      v.FullScreen.Active = true;
      v.Main.Bordered = false;
      v.Main.Maximised = true;
      v.Window.Width = v.Main.ClientWidth;
      v.Window.Height = v.Main.ClientHeight;
      v.Window.Visible = false;
      v.Main.Visible = false;
      return;
    }
    v.Main.Bordered = true;
    v.Main.Maximised = false;
    v.Main.ClientWidth = W;
    v.Main.ClientHeight = H;
    v.Main.Left = (v.ScreenWidth - W) / 2;
    v.Main.Top = (v.ScreenHeight - H) / 2;
    v.Main.Visible = true;
    v.Window.Width = W;
    v.Window.Height = H;
    v.Window.Visible = true;
  });
}

}  // namespace ug
