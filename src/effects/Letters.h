#pragma once
// Falling-letter messages, the HUD icons' pop and pulse, and the interface's colours.
#include <cstdint>
#include <string_view>

#include <glm/vec4.hpp>

namespace ug {

struct TGame;
class TSceneNode;

// Windows colour values (red in the lowest byte) of the interface texts.
inline constexpr std::uint32_t ColorTitle = 0xB3B3FF;     // 255, 179, 179
inline constexpr std::uint32_t ColorLabel = 0x0BD6FF;     // 255, 214, 11
inline constexpr std::uint32_t ColorHover = 0x0BF19E;     // 158, 241, 11
inline constexpr std::uint32_t ColorQuestion = 0x51A8FF;  // 255, 168, 81
// The messages of the exits opening and of a secret found.
inline constexpr std::uint32_t ColorExitsOpen = ColorLabel;
inline constexpr std::uint32_t ColorSecretFound = 0x80FF80;  // 128, 255, 128
// What a closed exit still wants.
inline constexpr std::uint32_t ColorExitClosed = ColorQuestion;

// A colour value as an opaque tint.
inline glm::vec4 TintOf(std::uint32_t colour) {
  return {(colour & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, ((colour >> 16) & 0xFF) / 255.0f, 1.0f};
}

// Drops text letter by letter from above the screen; colour is a Windows colour value
// (red in the lowest byte).
void ShowFloatingMessage(TGame& g, std::string_view text, std::uint32_t colour);

// A falling letter's frame: wait, fall, bounce, settle, stay, fade.
void LetterHandler(TGame& g, TSceneNode& letter, double dt);

// One of 0.1, 0.15, ... 0.45, each as likely.
float RandomFraction(TGame& g);

// Per-frame handlers of the 64-pixel HUD icons; the icon's tag holds the phase and its
// width follows its height. A pulse swells to 100 and settles back; a pop-in grows from
// nothing past 100 to 64; a pop-out swells to 100, shrinks to nothing and hides.
void IconPulse(TGame& g, TSceneNode& icon, double dt);
void IconPopIn(TGame& g, TSceneNode& icon, double dt);
void IconPopOut(TGame& g, TSceneNode& icon, double dt);
// Set the phase and attach the handler; a pop-in first shows the icon at height 0.
void StartIconPulse(TGame& g, TSceneNode& icon);
void StartIconPopIn(TGame& g, TSceneNode& icon);
void StartIconPopOut(TGame& g, TSceneNode& icon);

}  // namespace ug
