#pragma once
// The display as plain data: the full-screen view, the window view and the main window.
// The game sets what it wants here; the real window backend makes it so and reports the
// screen's size. Headless it stays data that tests can read.
#include "platform/ScreenFit.h"

namespace ug {

// The smallest window the game's screen is laid out for.
inline constexpr int MinWindowWidth = 800, MinWindowHeight = 600;

struct TFullScreenView {
  bool Active = false;
  int Width = 800, Height = 600;
  int Depth = 16;           // bits: 8, 16, 24 or 32
  int RefreshRate = 85;
  bool VSync = true;
};

struct TWindowView {
  bool VSync = true;
  bool Visible = false;
  int Width = 800, Height = 600;
};

struct TMainWindow {
  bool Bordered = true;     // single border with system menu, or none
  bool Maximised = false;
  bool Visible = true;
  int ClientWidth = 800, ClientHeight = 600;
  int Left = 0, Top = 0;
};

struct TVideo {
  bool Minimised = false;   // the application, as the window manager shows it
  TFullScreenView FullScreen;
  TWindowView Window;
  TMainWindow Main;
  int ScreenWidth = 1024, ScreenHeight = 768;
  // The picture's own size in pixels (the drawable: a HiDPI window's is larger than its size
  // in points), as the window reports it; 0 when there is no window.
  int ViewWidth = 0, ViewHeight = 0;
};

// How far the interface reaches beyond each side of a screen of screenWidth × screenHeight
// in the view the window shows (0 without one, or in a view no wider than 4:3).
inline float SideMargin(const TVideo& v, int screenWidth, int screenHeight) {
  if (v.ViewWidth <= 0 || v.ViewHeight <= 0) return 0.0f;
  return FitScreen(screenWidth, screenHeight, v.ViewWidth, v.ViewHeight).Margin;
}

}  // namespace ug
