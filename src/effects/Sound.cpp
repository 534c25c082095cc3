#include "effects/Sound.h"

#include <algorithm>
#include <filesystem>

#include "platform/Files.h"

#include "frame/UGAssert.h"
#include "world/Game.h"

namespace ug {

// Music comes with the audio device; until then the game is silent.
void PlayMusic(TGame& g, int track) {
  Guarded(g, "{QMKLQ-H0XP-ARA-NZWIV-8VZL}", [&] { (void)track; });
}

// Sounds come with the audio device; until then the game is silent.
void PlaySound(TGame& g, int number, TSceneNode* object, bool restart) {
  Guarded(g, "{AC8D7-KRHS-RB8-F0GI0-J2RM}", [&] { (void)number, (void)object, (void)restart; });
}

void ScanUserMusic(TGame& g) {
  Guarded(g, "{27C35-WXJG-L7N-TEGUI-6LZU}", [&] {
    g.UserMusic.clear();
    std::error_code ec;
    const std::filesystem::path folder = NormalizeSeparators(g.World.Settings.Mp3Folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      if (entry.path().extension() == ".mp3") g.UserMusic.push_back(entry.path().filename().string());
    }
    std::sort(g.UserMusic.begin(), g.UserMusic.end());
  });
}

// The audio device comes with the sound work; until then sound is "on" but silent.
void StartAudio(TGame& g) {
  Guarded(g, "{H82IC-C7FB-4UN-URR54-PX95}", [&] { g.AudioActive = !g.World.Settings.Mute; });
}

}  // namespace ug
