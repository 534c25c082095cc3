/*
 * Tells the player about exits and tunnels: a message at a closed exit, a light in an open one,
 * and numbers at tunnel ends. Lights and marks are derived from the world's trigger map, so they
 * must be renewed when it changes. TunnelEnds turns the map into a numbered list, BuildTunnelMarks
 * makes a hidden text and a world point for each entry, and PlaceTunnelMarks projects the points
 * to the screen. Texts and points are matched by index, so both lists must keep the same order.
 */
#include "ui/Signs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "effects/Letters.h"
#include "effects/Sound.h"
#include "platform/Picking.h"
#include "platform/Trace.h"
#include "world/Game.h"

namespace ug {
namespace {

// A held Up asks every frame: the message falls once in this long.
constexpr double ClosedExitRepeat = 2.5;  // seconds

constexpr char ExitLightName[] = "ExitLight";

// The marks' colours (Windows colour values), bright on grass, stone, snow and caves alike.
constexpr std::array<std::uint32_t, 6> MarkColours = {0x00E0FF, 0xFFE040, 0xFF60FF, 0x40FF60, 0x3090FF, 0xFFFFFF};

// Golden motes rising through the doorway: the exit's light.
void AddExitLight(TSceneNode& exit) {
  TFireState& f = exit.AddChild(TNodeKind::FireManager, ExitLightName).Fire;
  f.MaxParticles = 60;
  f.FireDensity = 4;
  f.ParticleSize = 0.1f;
  f.FireRadius = 0.3f;
  f.ParticleInterval = 0.03f;
  f.ParticleLife = 1.2f;
  f.InnerColor = 0x30E0FF;
  f.OuterColor = 0x0060FF;
  f.FireDirection = {0.0f, 0.0f, 0.0f};
  f.Continuous = true;
}

int ChildNamed(const TSceneNode& parent, std::string_view name) {
  for (int i = 0; i < parent.ChildCount(); ++i) {
    if (parent.Child(i).Name == name) return i;
  }
  return -1;
}

}  // namespace

void SayClosedExit(TGame& g, int found, int total) {
  Guarded(g, "{SA7CL-XM5G-R3P-T4L0K-SG1N}", [&] {
    const double now = g.Cadencer.CurrentTime;
    // Said at 10.0, it is held back at 11.5 and said again at 12.5. The second test covers a clock
    // that has gone back: at 1.0 the difference is negative, and without it the message would stay
    // silent until the clock caught up.
    if (now - g.Ui.ClosedExitSaidAt < ClosedExitRepeat && now >= g.Ui.ClosedExitSaidAt) return;
    g.Ui.ClosedExitSaidAt = now;
    ShowFloatingMessage(g, Say(g, "chests: %1$d of %2$d", found, total), ColorExitClosed);
    PlaySound(g, sound::Patter, g.Form.Hero, true);
  });
}

void ShowExitLights(TGame& g) {
  Guarded(g, "{EX1TL-1GHT-S0P-3NGL0-W5XY}", [&] {
    if (!g.Scene.Drawn) return;
    const TWorld& w = g.World;
    for (int z = 0; z < MapLayers; ++z)
      for (int y = 0; y <= w.MapMaxY; ++y)
        for (int x = 0; x <= w.MapMaxX; ++x) {
          if (!TGrid<TMapCell>::Contains(x, y, z)) continue;
          const TMapCell& c = w.TriggerMap(x, y, z);
          TSceneNode* exit = c.Kind == cell::Exit ? g.Form.DoorGroup->FindChild(c.Name) : nullptr;
          if (exit == nullptr) continue;
          const int light = ChildNamed(*exit, ExitLightName);
          const bool open = c.Param == cell::ExitOpen;
          // The child itself records whether the light is on, so calling this again adds no second
          // light.
          if (open && light < 0) AddExitLight(*exit);
          if (!open && light >= 0) exit->FreeChild(light);
        }
  });
}

std::vector<TTunnelEnd> TunnelEnds(const TWorld& w) {
  std::vector<TTunnelEnd> mouths;
  for (int z = 0; z < MapLayers; ++z)
    for (int y = w.MapMaxY; y >= 0; --y)
      for (int x = 0; x <= w.MapMaxX; ++x) {
        if (!TGrid<TMapCell>::Contains(x, y, z)) continue;
        const TMapCell& c = w.TriggerMap(x, y, z);
        // The way out is taken to lie in the mouth's own layer; a mouth whose link points outside
        // the grid gets no entry.
        if (c.Kind == cell::Tunnel && TGrid<TMapCell>::Contains(c.Link.X, c.Link.Y, z)) mouths.push_back({x, y, z});
      }
  // Reading order: the top row first, left to right, the play layer's before the others'.
  std::stable_sort(mouths.begin(), mouths.end(),
                   [](const TTunnelEnd& a, const TTunnelEnd& b) { return (a.Z != 1) < (b.Z != 1); });
  std::vector<TTunnelEnd> ends;
  int numbers = 0;
  for (const TTunnelEnd& m : mouths) {
    const TPoint to = w.TriggerMap(m.X, m.Y, m.Z).Link;
    // Only places are searched, not mouths. Mouths A and B leading to P, and C leading to Q, give
    // A1, P1, B1, C2, Q2. Two mouths leading to each other get 1 and 2, and each cell then carries
    // both numbers.
    const auto same = std::find_if(ends.begin(), ends.end(), [&](const TTunnelEnd& e) {
      return !e.Mouth && e.X == to.X && e.Y == to.Y && e.Z == m.Z;
    });
    const bool known = same != ends.end();
    // The number is copied out before push_back, which may invalidate the iterator.
    const int number = known ? same->Number : ++numbers;
    ends.push_back({m.X, m.Y, m.Z, number, true});
    if (!known) ends.push_back({to.X, to.Y, m.Z, number, false});
  }
  return ends;
}

void BuildTunnelMarks(TGame& g) {
  Guarded(g, "{TUNN3-LM4R-K5B-U1LDS-N0W1}", [&] {
    TSceneNode& marks = *g.Form.TunnelMarks;
    marks.FreeChildren();
    g.Ui.TunnelMarks.clear();
    // Tested after the clearing, so that old marks do not stay behind.
    if (!g.Scene.Drawn) return;
    for (const TTunnelEnd& e : TunnelEnds(g.World)) {
      TSceneNode& t = marks.AddChild(TNodeKind::HudText, "");
      t.Hud.Text = std::to_string(e.Number);
      t.Hud.Font = THudFont::Bitmap;
      t.Hud.Align = THudAlign::Centre;
      // A mouth's number stands over it, bigger; its way out's on the floor there.
      t.Hud.ScaleX = t.Hud.ScaleY = e.Mouth ? 1.0f : 0.7f;
      // Numbers start at 1, so 1 takes the first colour and 7 comes round to it again.
      t.Hud.Color = TintOf(MarkColours[static_cast<size_t>(e.Number - 1) % MarkColours.size()]);
      t.Visible = false;
      g.Ui.TunnelMarks.push_back({e.X + 0.5f, e.Y + (e.Mouth ? 1.25f : 0.1f), e.Z + 0.5f});
    }
  });
}

void PlaceTunnelMarks(TGame& g) {
  TSceneNode& marks = *g.Form.TunnelMarks;
  if (marks.ChildCount() == 0) return;
  const int W = g.Settings.ScreenWidth, H = g.Settings.ScreenHeight;
  const float margin = SideMargin(g.Video, W, H);
  const TView view = ScreenView(*g.Form.Camera, {W, H}, margin);
  for (int i = 0; i < marks.ChildCount() && i < static_cast<int>(g.Ui.TunnelMarks.size()); ++i) {
    const auto& at = g.Ui.TunnelMarks[static_cast<size_t>(i)];
    TSceneNode& t = marks.Child(i);
    const auto p = ProjectToView(view, {at.X, at.Y, at.Z});
    // With no projection the mark is hidden and keeps its old position. The margin widens the test
    // to the sides of a view wider than the screen.
    t.Visible = p && p->x > -margin && p->x < W + margin && p->y > 0 && p->y < H;
    // Texts hang from their anchor: up by half the letters' height, to stand centred on it.
    if (p) t.Position = {p->x, p->y - 18.0f * t.Hud.ScaleY, 0.0f};
  }
}

}  // namespace ug
