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
// The enter handler of the console: its panel and text show.
void ShowConsolePanel(TGame& g);
// Backquote closes the console; Right copies the next letter of the newest history line.
void ConsoleKey(TGame& g, int key);
// A character typed: Enter runs the line, Backspace takes a letter back.
void ConsoleCharacter(TGame& g, unsigned char ch);

// Enter: runs the input line and adds ": line - reply" as the newest of the five history
// lines. An empty line does nothing.
void SubmitConsoleLine(TGame& g);

// Runs one command line of space-separated words and returns its reply: "ok", "ok(n)",
// "unknown command", "file not found", "numeric error" or "max level: n".
std::string RunConsoleCommand(TGame& g, const std::string& line);

}  // namespace ug
