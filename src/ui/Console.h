#pragma once
// The developer console: a white panel at the top of the screen with five history lines
// and an input line. Typed commands change the game while it is being tested.
#include <string>

namespace ug {

struct TGame;

// Shows the console and stops play for the keyboard.
void OpenConsole(TGame& g);
// Hides the console's panel and text; the state is the caller's.
void HideConsole(TGame& g);
// Hides the console and returns to play.
void CloseConsole(TGame& g);

// Enter: runs the input line and adds ": line - reply" as the newest of the five history
// lines. An empty line does nothing.
void SubmitConsoleLine(TGame& g);

// Runs one command line of space-separated words and returns its reply: "ok", "ok(n)",
// "unknown command", "file not found", "numeric error" or "max level: n".
std::string RunConsoleCommand(TGame& g, const std::string& line);

}  // namespace ug
