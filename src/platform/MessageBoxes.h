#pragma once
// Modal message boxes. Texts are the game's own 8-bit (code page 1251) strings.
#include <string>
#include <vector>

namespace ug {

enum class TMsgIcon { Information, Warning, Error };

struct TShownMessage {
  std::string Text;
  std::string Caption;
  TMsgIcon Icon;
};

class IMessageBoxes {
 public:
  virtual ~IMessageBoxes() = default;
  // Shows the box and returns when the player has closed it.
  virtual void Show(const std::string& text, const std::string& caption, TMsgIcon icon) = 0;
};

// Keeps every box it was asked to show and answers it at once (headless runs, tests).
class RecordedMessageBoxes final : public IMessageBoxes {
 public:
  void Show(const std::string& text, const std::string& caption, TMsgIcon icon) override {
    Shown.push_back({text, caption, icon});
  }
  std::vector<TShownMessage> Shown;
};

}  // namespace ug
