#pragma once
// The display as plain data: the full-screen view, the window view and the main window.
// The game sets what it wants here; the real window backend makes it so and reports the
// screen's size. Headless it stays data that tests can read.

namespace ug {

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
};

}  // namespace ug
