#pragma once
// The keyboard, the pointer and the gamepad as the game polls them. Keys are Windows
// virtual-key codes, the numbers config.ini stores.
#include <set>
#include <string>

#include <glm/vec2.hpp>

namespace ug {

// The virtual-key codes the game names.
namespace vk {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Alt = 18;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Delete = 46;
inline constexpr int F1 = 112;
inline constexpr int F2 = 113;
inline constexpr int F3 = 114;
inline constexpr int F4 = 115;
inline constexpr int F5 = 116;
inline constexpr int F6 = 117;
inline constexpr int F7 = 118;
inline constexpr int F9 = 120;
inline constexpr int F10 = 121;
inline constexpr int F12 = 123;
inline constexpr int Comma = 188;
inline constexpr int Period = 190;
inline constexpr int Backquote = 192;  // left of the 1 key
inline constexpr int Last = 254;  // the highest code there is
}  // namespace vk

// Keys that cannot drive an action: editing, modifier, keypad and function keys.
bool IsRejectedBindingKey(int key);
// Whether a binding may hold the code: a key the key-binding screen takes, or 0 for a
// cleared slot.
inline bool IsBindableKey(int key) { return key >= 0 && key <= vk::Last && !IsRejectedBindingKey(key); }

class IInput {
 public:
  virtual ~IInput() = default;
  // Whether the key is down at this moment.
  virtual bool IsKeyDown(int virtualKey) = 0;
  // The pointer in the view's client area, pixels from its top-left corner (may lie outside).
  virtual glm::ivec2 PointerInView() = 0;
  // The size of the view the scene is drawn into.
  virtual glm::ivec2 ViewSize() = 0;
  // Moves the system pointer to a point of the view.
  virtual void MovePointer(glm::ivec2 inView) = 0;
  // Whether a gamepad holds down the key one of its controls stands for (platform/Gamepad.h).
  virtual bool IsPadDown(int virtualKey) = 0;
  // Whether Control was held when the key being handled went down (a quick Ctrl+S may be
  // over, Control and all, before its key is handled).
  virtual bool ControlWithKey() { return IsKeyDown(vk::Control); }
  // The name of the gamepad plugged in, "" when there is none.
  virtual std::string PadName() = 0;
};

// Keys and pointer set by a script (tests, the headless verifier).
class ScriptedInput final : public IInput {
 public:
  bool IsKeyDown(int virtualKey) override { return Down.count(virtualKey) != 0; }
  glm::ivec2 PointerInView() override { return Pointer; }
  glm::ivec2 ViewSize() override { return Size; }
  void MovePointer(glm::ivec2 inView) override { Pointer = inView; }
  bool IsPadDown(int virtualKey) override { return PadDown.count(virtualKey) != 0; }
  std::string PadName() override { return Pad; }

  std::set<int> Down;
  std::set<int> PadDown;
  std::string Pad;
  glm::ivec2 Pointer{-1, -1};
  glm::ivec2 Size{800, 600};
};

}  // namespace ug
