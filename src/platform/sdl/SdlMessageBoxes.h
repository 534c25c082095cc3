#pragma once
// Message boxes through SDL; texts arrive in code page 1251 and leave as UTF-8.
//
// The box runs in a process of its own (this program started again with
// MessageBoxOption), so that the game keeps hearing of a termination request while the
// player has not answered: a SIGTERM or a close of the window takes the box away and the
// game closes as usual, and the box dies with the game if the game is killed.
#include "platform/MessageBoxes.h"

namespace ug {

inline constexpr const char* MessageBoxOption = "--message-box";

class SdlMessageBoxes final : public IMessageBoxes {
 public:
  void Show(const std::string& text, const std::string& caption, TMsgIcon icon) override;
  // From now on nobody is there to answer (the game is ending on a signal): boxes go to
  // the terminal only.
  void Unattended() { NobodyWaits = true; }

 private:
  bool NobodyWaits = false;
};

// The box process's whole life: `program --message-box ICON CAPTION TEXT` (UTF-8), ICON one
// of "error", "warning", "information". Returns the process's exit status.
int RunMessageBoxProcess(const char* icon, const char* caption, const char* text);

}  // namespace ug
