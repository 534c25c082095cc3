#pragma once
// The interface windows: the elements screens are built from, the hover and press of
// buttons, the routing of a click to the screen on display, and the cinema-bar
// transitions between screens. Positions are pixels of the game's screen, origin top left.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Scene.h"

namespace ug {

struct TGame;
enum class TGameState : std::uint8_t;

// The bars close in, then the state becomes CinemaNextState.
void CinemaBarsIn(TGame& g);
// The bars open out, then the state becomes CinemaNextState.
void CinemaBarsOut(TGame& g);
// The bars and their corners at once where a transition leaves them: in, or out of the way.
void PlaceBars(TGame& g, bool in);

// A picture of the interface library in the game's language: "name_de" in German when there
// is one, else "name_en", else "name" (the Russian, or a picture without words).
std::string LocalPicture(TGame& g, std::string material);

// A window picture centred at (x, y), its material the picture file's name up to the first
// "."; nothing is added when the layer already holds an element of this name.
TSceneNode& CreateWindowSprite(TGame& g, const std::string& name, std::string_view picture, float x, float y,
                               float width, float height, TSceneNode& layer);
// A button (or any interface picture) centred at (x, y); the same name check.
TSceneNode& CreateButton(TGame& g, const std::string& name, const std::string& material, float x, float y,
                         float width, float height, int tag, TSceneNode& layer);
// A plain rectangle of colour centred at (x, y) (the editor's panels, grid and bars).
TSceneNode& CreatePlainSprite(const std::string& name, float x, float y, float width, float height, glm::vec4 colour,
                              int tag, TSceneNode& layer);
// A text in the game's font anchored at (x, y); text is code page 1251, colour a Windows
// colour value.
TSceneNode& CreateText(TGame& g, const std::string& text, float x, float y, int tag, float scale, THudAlign align,
                       std::uint32_t colour, TSceneNode& layer);

// A button's caption (UTF-8 here): centred, at the usual scale, in the label colour.
TSceneNode& CreateLabel(TGame& g, std::string_view utf8, float x, float y, int tag);

// Dialogs are laid out for 800 x 600 and move by these as a whole at 1024 x 768.
float DialogOffsetX(const TGame& g);
float DialogOffsetY(const TGame& g);

// The first steps of every screen builder: input is dropped (TGameState::Load) and the clock stops
// while the old screen goes and the new one is built.
void BeginScreen(TGame& g);
// The last steps: the clock on, the screen's state, and the focus on its first button.
void EndScreen(TGame& g, TGameState state);

// Removes the screen on display: its elements go, the in-game panel and captions hide.
void ClearScreen(TGame& g);
// Tag of the first visible button under the pointer, or -1.
int HitTestButtons(TGame& g);
// Keeps the focus on the button under the pointer when the pointer moved, or at once when
// atPointer (a mouse button), and lights the focused one (every frame).
void UpdateHover(TGame& g, bool atPointer = false);
// Mouse button down and up over the buttons; a release over the pressed button clicks it.
void PressButton(TGame& g);
void ReleaseButton(TGame& g);
// Acts on SelectedButton on the screen on display.
void DispatchClick(TGame& g);
// A click on the button of this tag, on the screen on display.
void ClickButton(TGame& g, int tag);
// A key acting as a click on the button of this tag: it becomes the selection too.
void ChooseButton(TGame& g, int tag);
// Puts the system pointer on a point of the view.
void MovePointerTo(TGame& g, int x, int y);
// Puts the system pointer on the centre of the button of this tag, when there is one.
void PointAtButton(TGame& g, int tag);
// The keys' focus onto the button (or key slot) of this tag, the pointer onto it.
void FocusButton(TGame& g, int tag);
// The focus onto the screen's first button (TScreen::FirstFocus), unless the pointer rests
// on another; after a keyboard activation the pointer goes onto it too.
void FocusFirstButton(TGame& g);
// "a#b" becomes "a\rb\r"; a text without "#" stays as it is.
std::string MultiLineText(std::string_view text);

}  // namespace ug
