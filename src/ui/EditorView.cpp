/*
 * Shows the editor's document as a scene with flat sprites and texts laid over it.
 * RebuildEditorLevel writes the document out as notation, compiles it and starts the result as a
 * level, then sets the editor's camera. Grid and marks are projected from cells to pixels through
 * that camera, and CellUnderPointer goes the other way through the same view, so both agree on
 * where a cell is. BuildEditorPanels creates the panels and tags their texts; DrawEditorOverlay
 * finds those texts by tag and refreshes them. All of it shares the TEditorState that Editor
 * returns.
 */
#include "ui/EditorView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <variant>

#include "editor/LevelText.h"
#include "effects/Letters.h"
#include "platform/FontPage.h"
#include "platform/Picking.h"
#include "platform/Trace.h"
#include "rules/LevelStart.h"
#include "ui/EditorPalette.h"
#include "ui/EditorProps.h"
#include "ui/EditorState.h"
#include "ui/Hud.h"
#include "ui/Windows.h"
#include "world/Game.h"
#include "world/LevelReset.h"
#include "world/SayLater.h"

namespace ug {
namespace {

using editor::PlayLayer;
using editor::TCell;

// In pixels of the screen set in Settings. The panel layout, FitEditorView and the pointer test in
// CellUnderPointer all rely on it.
constexpr float PanelWidth = 150.0f;
// With a play camera 3 up and 10 back, the editor's stands 1.05 up and 10 back at zoom 1.
constexpr float EditorCameraRise = 0.35f;
constexpr char OverlayName[] = "DCEditorOverlay";
constexpr std::uint32_t ColorGrid = 0xFFFFFF;
constexpr std::uint32_t ColorCursor = 0x40FFFF;  // yellow (Windows colours: red lowest)
constexpr std::uint32_t ColorLink = 0x2090FF;    // orange
constexpr std::uint32_t ColorHint = 0xFF9040;    // blue
constexpr std::uint32_t ColorFault = 0x3030FF;   // red
// The status line has this tag and the message line the next one, 901.
constexpr int StatusTag = 900;

float ScreenW(const TGame& g) { return static_cast<float>(g.Settings.ScreenWidth); }
float ScreenH(const TGame& g) { return static_cast<float>(g.Settings.ScreenHeight); }

// The overlay's sprites are kept between frames: the first `used` are shown, the rest hidden.
struct TOverlay {
  TSceneNode& Group;
  int Used = 0;

  // Hands out the next sprite of the pool and adds one when the pool is used up. The rotation must
  // be cleared, since the same sprite may have been a slanted line in the last frame and Box does
  // not set it.
  TSceneNode& Next() {
    if (Used >= Group.ChildCount()) CreatePlainSprite("", 0.0f, 0.0f, 0.0f, 0.0f, glm::vec4(1.0f), 0, Group);
    TSceneNode& n = Group.Child(Used++);
    n.Visible = true;
    n.Hud.Rotation = 0.0f;
    return n;
  }
  // A line is a thin rectangle turned about its middle: from (0, 0) to (30, 40) it is centred on
  // (15, 20), 50 long and turned by about 53 degrees.
  void Line(glm::vec2 a, glm::vec2 b, std::uint32_t colour, float alpha, float width) {
    const glm::vec2 d = b - a;
    TSceneNode& n = Next();
    n.Position = {(a.x + b.x) / 2, (a.y + b.y) / 2, 0.0f};
    n.Hud.Width = std::sqrt(d.x * d.x + d.y * d.y);
    n.Hud.Height = width;
    n.Hud.Rotation = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
    n.Hud.Color = TintOf(colour);
    n.Hud.Color.a = alpha;
  }
  // The corners may come in either order: a cell's upper corner in the level has the smaller y on
  // the screen, so the height needs fabs.
  void Box(glm::vec2 low, glm::vec2 high, std::uint32_t colour, float alpha) {
    TSceneNode& n = Next();
    n.Position = {(low.x + high.x) / 2, (low.y + high.y) / 2, 0.0f};
    n.Hud.Width = std::fabs(high.x - low.x);
    n.Hud.Height = std::fabs(high.y - low.y);
    n.Hud.Color = TintOf(colour);
    n.Hud.Color.a = alpha;
  }
  // Call it after the last Line or Box of the frame, or sprites left from a frame with more marks
  // stay on the screen.
  void HideRest() {
    for (int i = Used; i < Group.ChildCount(); ++i) Group.Child(i).Visible = false;
  }
};

TSceneNode& OverlayGroup(TGame& g) {
  TSceneNode& layer = *g.Form.WindowLayer1;
  if (TSceneNode* group = layer.FindChild(OverlayName)) return *group;
  return layer.AddChild(TNodeKind::Group, OverlayName);
}

// A point of the layer's front face in screen pixels.
struct TProjector {
  TView View;
  float Plane = 2.0f;
  glm::vec2 Scale{1.0f, 1.0f};
  // Empty when the point cannot be projected; callers then leave out the whole line or mark.
  std::optional<glm::vec2> operator()(float x, float y) const {
    const auto p = ProjectToView(View, {x, y, Plane});
    if (!p) return std::nullopt;
    return *p * Scale;
  }
};

TProjector Projector(TGame& g, int layer) {
  const glm::ivec2 size = g.Platform.Input.ViewSize();
  // A layer fills the depth from its number to the next, so its front face is at layer + 1: the
  // play layer, 1, is drawn on at z = 2.
  TProjector p{ScreenView(*g.Form.Camera, size, SideMargin(g.Video, size.x, size.y)), static_cast<float>(layer + 1)};
  // The view may differ in size from the screen set in Settings, in whose pixels the sprites are
  // placed: a view 1600 wide for a screen of 800 gives 0.5. A view without a size keeps scale 1
  // and avoids a division by zero.
  if (size.x > 0 && size.y > 0) p.Scale = {ScreenW(g) / size.x, ScreenH(g) / size.y};
  return p;
}

void DrawGrid(TOverlay& o, const TProjector& at, const editor::TEditorLevel& level) {
  // One line more than there are columns: a width of 3 gives lines at 0, 1, 2 and 3, with 0 and 3
  // brighter as the border.
  for (int x = 0; x <= level.Width; ++x) {
    const auto a = at(static_cast<float>(x), 0.0f), b = at(static_cast<float>(x), static_cast<float>(level.Height));
    if (a && b) o.Line(*a, *b, ColorGrid, x == 0 || x == level.Width ? 0.7f : 0.35f, 1.0f);
  }
  for (int y = 0; y <= level.Height; ++y) {
    const auto a = at(0.0f, static_cast<float>(y)), b = at(static_cast<float>(level.Width), static_cast<float>(y));
    if (a && b) o.Line(*a, *b, ColorGrid, y == 0 || y == level.Height ? 0.7f : 0.35f, 1.0f);
  }
}

// Projects two opposite corners and fills the upright box between them. The depth comes from the
// projector; c.Z is not looked at.
void MarkCell(TOverlay& o, const TProjector& at, const TCell& c, std::uint32_t colour, float alpha) {
  const auto low = at(static_cast<float>(c.X), static_cast<float>(c.Y));
  const auto high = at(static_cast<float>(c.X + 1), static_cast<float>(c.Y + 1));
  if (low && high) o.Box(*low, *high, colour, alpha);
}

// A frame round the cell, for what must be seen whatever stands in it.
void OutlineCell(TOverlay& o, const TProjector& at, const TCell& c, std::uint32_t colour) {
  // The corners run round the cell as a, b, d, e (c is the cell itself), so each side starts where
  // the last one ended.
  const float x0 = static_cast<float>(c.X), y0 = static_cast<float>(c.Y);
  const auto a = at(x0, y0), b = at(x0 + 1, y0), d = at(x0 + 1, y0 + 1), e = at(x0, y0 + 1);
  if (!a || !b || !d || !e) return;
  o.Line(*a, *b, colour, 1.0f, 3.0f);
  o.Line(*b, *d, colour, 1.0f, 3.0f);
  o.Line(*d, *e, colour, 1.0f, 3.0f);
  o.Line(*e, *a, colour, 1.0f, 3.0f);
}

void DrawLinks(TOverlay& o, const TProjector& at, const TEditorState& e) {
  for (const auto& [from, to] : e.Doc.Level().Links) {
    // The half leads to the middle of the cell. Links have no layer test, unlike hints, so they
    // show on whichever layer is being edited.
    const auto a = at(from.X + 0.5f, from.Y + 0.5f), b = at(to.X + 0.5f, to.Y + 0.5f);
    if (!a || !b) continue;
    o.Line(*a, *b, ColorLink, 0.9f, 3.0f);
    MarkCell(o, at, {to.X, to.Y, from.Z}, ColorLink, 0.25f);
  }
  // The end chosen first in link mode is marked more strongly until the link is finished or
  // dropped.
  if (e.LinkFrom) MarkCell(o, at, *e.LinkFrom, ColorLink, 0.5f);
}

void DrawHints(TOverlay& o, const TProjector& at, const TEditorState& e) {
  for (const auto& [cell, hint] : e.Doc.Level().Hints) {
    // A hint with a picture is marked twice as strongly as one without.
    if (cell.Z == e.Layer) MarkCell(o, at, cell, ColorHint, hint.Picture.empty() ? 0.2f : 0.4f);
  }
}

std::string LayerName(int layer) {
  // TRANSLATORS: the editor's three layers; "play" is the one the hero plays in.
  return layer == 0 ? SayLater("far scenery") : layer == 1 ? SayLater("play") : SayLater("near scenery");
}

// The line over the level: the layer, the brush, the cell and what it holds.
std::string StatusLine(TGame& g, const TEditorState& e) {
  // The brush may be a character the palette does not list; the line then shows the character
  // itself.
  const TPaletteEntry* brush = PaletteEntryOf(e.Brush);
  const TLanguage language = g.Settings.Language;
  std::string line = Say(g, "layer: %s", Translate(language, LayerName(e.Layer))) + "   " +
                     Say(g, "brush: %s", brush ? Translate(language, brush->Name) : std::string(1, e.Brush));
  if (e.LinkMode) line += "   " + Say(g, "links (F3)");
  if (e.Hover) {
    const editor::TEditorLevel& level = e.Doc.Level();
    line += "   " + std::to_string(e.Hover->X) + ", " + std::to_string(e.Hover->Y);
    if (auto p = level.Params.find(*e.Hover); p != level.Params.end()) {
      line += "   " + Say(g, "number: %d", p->second);
    }
    if (auto h = level.Hints.find(*e.Hover); h != level.Hints.end()) {
      // The picture's name is joined on after Say has done its work, so it needs its own
      // conversion to the font's page; arguments passed into Say do not.
      line += "   " + Say(g, "hint") + (h->second.Picture.empty() ? "" : " " + ToFontPage(h->second.Picture));
    }
  }
  return line;
}

// Takes text already in the font's code page, whereas AddTextButton takes UTF-8 and puts it
// through Say first.
void PanelText(TGame& g, const std::string& cp1251, float x, float y, int tag, THudAlign align, std::uint32_t colour) {
  CreateText(g, cp1251, x, y, tag, 1.0f, align, colour, *g.Form.Texts).Hud.Font = THudFont::SystemPanel;
}

void AddTextButton(TGame& g, std::string_view utf8, float x, float y, float width, int tag) {
  CreatePlainSprite("HSEditor" + std::to_string(tag), x, y, width, 24.0f, {0.1f, 0.1f, 0.25f, 0.7f}, tag,
                    *g.Form.Buttons);
  PanelText(g, Say(g, utf8), x, y - 9.0f, tag, THudAlign::Centre, ColorLabel);
}

// The keys and buttons of the editor, over a veil.
void HelpPanel(TGame& g) {
  TFormObjects& f = g.Form;
  const float W = ScreenW(g), H = ScreenH(g);
  // The veil keeps 20 pixels clear of the palette and of the right edge: on a screen 800 wide it
  // is 610 wide around 475, from 170 to 780.
  CreatePlainSprite("HSEditorHelp", (W + PanelWidth) / 2, H / 2 - 20.0f, W - PanelWidth - 40.0f, H - 120.0f,
                    {0.0f, 0.0f, 0.05f, 0.85f}, 0, *f.WindowLayer3);
  const std::string lines[] = {
      Say(g, "left button: place; hold it down to paint"),
      Say(g, "right button or Delete: erase"),
      Say(g, "a letter or sign of the palette: choose what to place"),
      Say(g, "Tab: layer (far scenery, play, near scenery)"),
      Say(g, "arrows: move the view; PageUp and PageDown: nearer and farther"),
      Say(g, "Ctrl and arrows: the level's size (up to 50 by 50)"),
      Say(g, "[ and ]: the number under the pointer (key, door, spring, crate, secret)"),
      Say(g, "F3: links: a plate to its gate, a tunnel to where it leads"),
      Say(g, "Ctrl+Z and Ctrl+Y: undo and redo"),
      Say(g, "Ctrl+S: save the level (.vkl) and its notation (.txt)"),
      Say(g, "F5: play (Esc: back), F9: solve, F10: add to my pack"),
      Say(g, "F4: the level's properties: size, snow, counters, titles"),
      Say(g, "F6: a hint on the cell under the pointer, F7: its picture"),
      Say(g, "F1: this help; Esc: leave the editor"),
  };
  // Fourteen lines, 28 pixels apart, put the last at 454. On a screen 600 high the veil ends at
  // 520, so there is little room for more.
  float y = 90.0f;
  for (const std::string& line : lines) {
    PanelText(g, line, PanelWidth + 40.0f, y, 0, THudAlign::Left, ColorLabel);
    y += 28.0f;
  }
}

}  // namespace

// Creates the state on first use, so callers need no null check; while g.Ui.Editor holds it, each
// call returns the same object.
TEditorState& Editor(TGame& g) {
  if (!g.Ui.Editor) g.Ui.Editor = std::make_shared<TEditorState>();
  return *g.Ui.Editor;
}

void RebuildEditorLevel(TGame& g) {
  Guarded(g, "{EDV1R-BL3V-9KQ-2HX7A-ED01}", [&] {
    TEditorState& e = Editor(g);
    // Cleared before compiling, so a level that fails to compile also counts as handled and waits
    // for the next change.
    e.Dirty = false;
    e.Fault.reset();  // the level changed: the check's cell may be mended
    TCompileOptions preview;
    // A level being drawn is often incomplete; lenient compiling lets the rest of it be shown.
    preview.Lenient = true;
    const auto compiled = CompileLevelNotation(editor::NotationText(e.Doc.Level()), preview);
    // Leaving here, before LevelReset, keeps the last level that compiled in the scene, with the
    // error in the message line.
    if (const auto* error = std::get_if<TNotationError>(&compiled)) {
      e.Status = ToFontPage(Describe(*error));
      return;
    }
    LevelReset(g);
    g.Ui.ShowLevelNumber = false;
    StartLevelText(g, std::get<TCompiledLevel>(compiled).Text);
    // The document may have no hero yet; the scene's hero node exists all the same and must be
    // hidden.
    g.Form.Hero->Visible = e.Doc.Level().Hero().has_value();
    ShowWorld(g);  // the view catches up now, so the editor's camera is the last word
    PlaceEditorCamera(g);
  });
}

void PlaceEditorCamera(TGame& g) {
  TEditorState& e = Editor(g);
  // 1.5 is the middle of the play layer's depth, which runs from 1 to 2.
  g.Form.CameraTarget->Position = {e.CameraX, e.CameraY, 1.5f};
  // Lower than play's camera, so the grid stands nearly square to the view.
  g.Form.Camera->Position = {0.0f, e.BaseCameraY * EditorCameraRise * e.Zoom, e.BaseCameraZ * e.Zoom};
}

void FitEditorView(TGame& g) {
  TEditorState& e = Editor(g);
  const editor::TEditorLevel& level = e.Doc.Level();
  const float W = ScreenW(g), H = ScreenH(g);
  // What the panels leave, less a margin: on a screen of 800 by 600, 590 by 470 pixels.
  const float freeWidth = W - PanelWidth - 60.0f, freeHeight = H - 130.0f;
  e.CameraX = level.Width / 2.0f;
  e.CameraY = level.Height / 2.0f;
  e.Zoom = 1.0f;
  // Twice: the second pass corrects what perspective made of the first.
  for (int pass = 0; pass < 2; ++pass) {
    // The projector reads the camera node, so the camera must be placed before each measurement.
    PlaceEditorCamera(g);
    const TProjector at = Projector(g, PlayLayer);
    const auto low = at(0.0f, 0.0f), high = at(static_cast<float>(level.Width), static_cast<float>(level.Height));
    if (!low || !high) return;
    const float width = std::fabs(high->x - low->x), height = std::fabs(high->y - low->y);
    if (width <= 0.0f || height <= 0.0f) return;
    // The tighter direction decides: a level 1180 pixels wide in 590 free ones doubles the zoom.
    // The lower bound keeps a small level from coming nearer than in play.
    e.Zoom = std::clamp(e.Zoom * std::max(width / freeWidth, height / freeHeight), 1.0f, MaxZoom);
  }
  // The level's middle in the middle of the free area, right of the palette.
  PlaceEditorCamera(g);
  const TProjector at = Projector(g, PlayLayer);
  // The distance from a to b is the width of one cell in pixels, which turns a shift on the screen
  // into a shift of the camera.
  const auto a = at(0.0f, 0.0f), b = at(1.0f, 0.0f), mid = at(level.Width / 2.0f, level.Height / 2.0f);
  if (!a || !b || !mid || b->x <= a->x) return;
  // With W 800 the middle should be at 475. If it is at 400 and a cell is 50 pixels wide, the
  // camera goes 1.5 cells left and the level moves 75 pixels right.
  e.CameraX -= ((PanelWidth + W) / 2.0f - mid->x) / (b->x - a->x);
  // The sign is the opposite of the line above because screen y grows downwards: to move the level
  // down on the screen, the camera goes up.
  e.CameraY += ((H - 30.0f) / 2.0f - mid->y) / (b->x - a->x);
  PlaceEditorCamera(g);
}

std::optional<TCell> CellUnderPointer(TGame& g) {
  TEditorState& e = Editor(g);
  const glm::ivec2 size = g.Platform.Input.ViewSize();
  const glm::ivec2 p = g.Platform.Input.PointerInView();
  // This also turns away a view of zero size, so the divisions below have a divisor.
  if (p.x < 0 || p.y < 0 || p.x >= size.x || p.y >= size.y) return std::nullopt;
  // Not over the panels.
  if (p.x * ScreenW(g) / size.x < PanelWidth || p.y * ScreenH(g) / size.y > ScreenH(g) - 60.0f) return std::nullopt;
  // The pointer stays in view pixels here, unscaled, because ScreenView is given the view's own
  // size.
  const auto hit = PickOnPlaneZ(ScreenView(*g.Form.Camera, size, SideMargin(g.Video, size.x, size.y)), glm::vec2(p),
                                static_cast<float>(e.Layer + 1));
  if (!hit) return std::nullopt;
  // Floor and not a plain cast: -0.3 must become -1, outside the level, where a cast would give
  // column 0.
  const TCell c{static_cast<int>(std::floor(hit->x)), static_cast<int>(std::floor(hit->y)), e.Layer};
  if (!e.Doc.Level().Inside(c)) return std::nullopt;
  return c;
}

void BuildEditorPanels(TGame& g) {
  TFormObjects& f = g.Form;
  const float W = ScreenW(g), H = ScreenH(g);
  CreatePlainSprite("HSEditorPanel", PanelWidth / 2, H / 2, PanelWidth, H, {0.05f, 0.05f, 0.12f, 0.6f}, 0,
                    *f.WindowLayer2);
  CreatePlainSprite("HSEditorBar", (W + PanelWidth) / 2, H - 30.0f, W - PanelWidth, 60.0f, {0.05f, 0.05f, 0.12f, 0.6f},
                    0, *f.WindowLayer2);
  CreatePlainSprite("HSEditorTop", (W + PanelWidth) / 2, 13.0f, W - PanelWidth, 26.0f, {0.05f, 0.05f, 0.12f, 0.6f}, 0,
                    *f.WindowLayer2);
  const auto palette = EditorPalette();
  // The rows share the height that is left: on a screen 600 high that is 504 pixels, so 28
  // entries, say, would get 18 each.
  const float top = 16.0f, step = (H - 80.0f - top) / static_cast<float>(palette.size());
  for (size_t i = 0; i < palette.size(); ++i) {
    const float y = top + step * (static_cast<float>(i) + 0.5f);
    // DrawEditorOverlay subtracts PaletteFirst to get the index back. Tags of the properties panel
    // begin at 300, which leaves room for 200 entries.
    const int tag = editortag::PaletteFirst + static_cast<int>(i);
    CreatePlainSprite("HSPalette" + std::to_string(i), PanelWidth / 2, y, PanelWidth - 8.0f, step - 2.0f,
                      {1.0f, 1.0f, 1.0f, 0.08f}, tag, *f.Buttons);
    const std::string symbol(1, palette[i].Symbol);
    PanelText(g, symbol, 16.0f, y - 9.0f, tag, THudAlign::Centre, ColorTitle);
    PanelText(g, Say(g, palette[i].Name), 32.0f, y - 9.0f, tag, THudAlign::Left, ColorLabel);
  }
  // The tool bar along the bottom.
  const struct {
    // SayLater leaves the text untranslated in the table; AddTextButton translates it when the
    // button is made.
    const char* Text;
    int Tag;
  } tools[] = {{SayLater("play F5"), editortag::Play},   {SayLater("solve F9"), editortag::Solve},
               {SayLater("save"), editortag::Save},      {SayLater("to my pack"), editortag::AddToPack},
               {SayLater("level F4"), editortag::Props}, {SayLater("help F1"), editortag::Help},
               {SayLater("quit"), editortag::Leave}};
  // Seven buttons on a screen 800 wide get 90 pixels each, 84 for the button and 6 for the gap.
  const float width = (W - PanelWidth - 20.0f) / static_cast<float>(std::size(tools));
  for (size_t i = 0; i < std::size(tools); ++i) {
    AddTextButton(g, tools[i].Text, PanelWidth + 10.0f + width * (static_cast<float>(i) + 0.5f), H - 20.0f,
                  width - 6.0f, tools[i].Tag);
  }
  // Both lines start empty; DrawEditorOverlay fills them in each time it runs.
  PanelText(g, "", PanelWidth + 10.0f, 6.0f, StatusTag, THudAlign::Left, ColorLabel);
  PanelText(g, "", PanelWidth + 10.0f, H - 56.0f, StatusTag + 1, THudAlign::Left, ColorQuestion);
  if (Editor(g).Help) HelpPanel(g);
  if (Editor(g).Props) BuildEditorProps(g);
}

void HideEditorOverlay(TGame& g) {
  // Looks the group up without creating it, so this may be called before anything was drawn. The
  // sprites stay in the pool and DrawEditorOverlay shows the group again.
  if (TSceneNode* group = g.Form.WindowLayer1->FindChild(OverlayName)) group->Visible = false;
}

void DrawEditorOverlay(TGame& g) {
  Guarded(g, "{EDV2O-VL4Y-7RT-3KC1M-ED02}", [&] {
    TEditorState& e = Editor(g);
    TOverlay o{OverlayGroup(g)};
    o.Group.Visible = true;
    // With the help open nothing is drawn, so HideRest hides the entire pool.
    if (!e.Help) {
      // The projector follows the current layer, so the grid and marks move in depth when the
      // layer changes.
      const TProjector at = Projector(g, e.Layer);
      DrawGrid(o, at, e.Doc.Level());
      DrawHints(o, at, e);
      DrawLinks(o, at, e);
      // A fault on another layer is not marked until that layer is chosen.
      if (e.Fault && e.Fault->Z == e.Layer) {
        MarkCell(o, at, *e.Fault, ColorFault, 0.3f);
        OutlineCell(o, at, *e.Fault, ColorFault);
      }
      if (e.Hover) MarkCell(o, at, *e.Hover, ColorCursor, 0.35f);
    }
    o.HideRest();
    TSceneNode& texts = *g.Form.Texts;
    for (int i = 0; i < texts.ChildCount(); ++i) {
      TSceneNode& t = texts.Child(i);
      if (t.Tag == StatusTag) t.Hud.Text = StatusLine(g, e);
      if (t.Tag == StatusTag + 1) t.Hud.Text = e.Status;
      // The brush's row stands out.
      if (t.Tag >= editortag::PaletteFirst && t.Hud.Align == THudAlign::Left) {
        const auto palette = EditorPalette();
        const size_t index = static_cast<size_t>(t.Tag - editortag::PaletteFirst);
        // The bound is tested before the palette is read, since other left-aligned texts get here
        // too: the status line's tag, 900, gives index 800.
        const bool chosen = index < palette.size() && palette[index].Symbol == e.Brush;
        t.Hud.Color = TintOf(chosen ? ColorHover : ColorLabel);
      }
    }
  });
}

}  // namespace ug
