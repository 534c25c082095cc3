// Test helper: the real game in an X window, with a virtual game controller plugged in
// that walks the menus to the options screen and keeps it on show for a screenshot.
//   pad_look GAME_FOLDER SECONDS
// Exits 0 when the options named the pad, 1 when they did not, 2 when it could not start.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "app/Application.h"
#include "platform/Cp1251.h"
#include "platform/Headless.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "support/VirtualPad.h"
#include "ui/InputHandlers.h"
#include "world/Game.h"

namespace {

constexpr char PadName[] = "Look Pad";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: pad_look GAME_FOLDER SECONDS\n", stderr);
    return 2;
  }
  const double hold = std::atof(argv[2]);
  // The window may not have the focus on a bare display; the pad must still be heard.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ug::SdlWindow window("Ugrak 1.2", 800, 600, false);
  if (!window.Ready()) {
    std::fprintf(stderr, "pad_look: no window: %s\n", SDL_GetError());
    return 2;
  }
  auto pad = std::make_unique<ug::test::TVirtualPad>(PadName);
  if (!pad->Plugged()) {
    std::fprintf(stderr, "pad_look: no virtual pad: %s\n", SDL_GetError());
    return 2;
  }

  ug::SystemClock clock;
  ug::THeadlessPlatform headless;
  ug::TPlatform platform{clock, headless.Boxes, headless.Screen, window, headless.Audio, [](int code) { std::_Exit(code); }};
  ug::TApplication app(platform, argv[1]);
  ug::TGame& g = app.Game();
  ug::GlRenderer renderer;
  g.Repaint = [&] {
    const glm::ivec2 size = window.DrawableSize();
    renderer.Draw(g.RenderView(), size.x, size.y);
    window.Swap();
  };

  const double start = clock.Seconds();
  SDL_GameControllerButton held = SDL_CONTROLLER_BUTTON_INVALID;
  int frame = 0;
  double shownSince = -1;
  while (window.Pump()) {
    for (const ug::TWindowEvent& e : window.TakeEvents()) {
      if (e.Kind == ug::TWindowEvent::KeyDown) ug::FormKeyDown(g, e.Value);
      if (e.Kind == ug::TWindowEvent::Character) ug::FormKeyPress(g, static_cast<unsigned char>(e.Value));
      if (e.Kind == ug::TWindowEvent::MouseMove) ug::FormMouseMove(g, e.At.x, e.At.y);
    }
    g.Cadencer.Tick(clock.Seconds(), g.Scene);
    g.Repaint();
    ++frame;
    // Every tenth frame a press, released five frames on: down to "настройки" (the third
    // button), then A. A press lost on the way may lead elsewhere: any other screen is left
    // by B.
    const ug::TGameState state = g.Ui.GameState;
    if (frame % 10 == 0 && state != ug::TGameState::Options && state != ug::TGameState::Intro) {
      held = state != ug::TGameState::MainMenu ? SDL_CONTROLLER_BUTTON_B
             : g.Ui.SelectedButton != 3        ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
                                               : SDL_CONTROLLER_BUTTON_A;
      pad->Button(held, true);
    } else if (frame % 10 == 5 && held != SDL_CONTROLLER_BUTTON_INVALID) {
      pad->Button(held, false);
      held = SDL_CONTROLLER_BUTTON_INVALID;
    }
    if (g.Ui.GameState == ug::TGameState::Options && shownSince < 0) {
      shownSince = clock.Seconds();
      std::puts("pad_look: options shown");
      std::fflush(stdout);
    }
    if (shownSince >= 0 && clock.Seconds() - shownSince > hold) break;
    if (clock.Seconds() - start > 60) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const ug::TSceneNode* line = g.Form.Texts->FindChild("HTPad");
  const bool named =
      g.Ui.GameState == ug::TGameState::Options && line && line->Hud.Text == ug::ToCp1251("геймпад: ") + PadName;
  std::printf("pad_look: state %d, pad line \"%s\"\n", static_cast<int>(g.Ui.GameState),
              line ? ug::FromCp1251(line->Hud.Text).c_str() : "(none)");
  pad.reset();
  app.Close();
  return named ? 0 : 1;
}
