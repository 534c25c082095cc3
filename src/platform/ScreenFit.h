#pragma once
// How the game's screen, laid out at its own size (800 × 600 or 1024 × 768), fills a view of
// any size: scaled as a whole to the view's height and centred. A view wider than the
// screen's 4:3 shows more of the world at the sides, where the interface reaches out by a
// margin of the screen's pixels; a narrower one shows the screen whole between bars above
// and below. The renderer, the window's pointer and the interface's layout share it.

namespace ug {

struct TScreenFit {
  // The part of the view the game draws into, in the view's pixels (GL rows from the bottom).
  int X = 0, Y = 0, Width = 0, Height = 0;
  // The screen's pixels beyond its own width on each side: the interface spans -Margin to
  // width + Margin.
  float Margin = 0.0f;
  // View pixels per screen pixel.
  double Scale = 1.0;
};

// For a view of viewWidth × viewHeight pixels; a view of no size shows the screen as it is.
TScreenFit FitScreen(int screenWidth, int screenHeight, int viewWidth, int viewHeight);

}  // namespace ug
