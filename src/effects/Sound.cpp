/*
 * Plays sound effects at the place of scene objects, and either packaged tracks or the player's
 * own MP3 files as music. StartAudio comes first: it sets AudioActive, without which effects and
 * packaged music stay silent, and loads the samples. PlaySound records its voices on the scene
 * node, and UpdateListener later walks the nodes to move those voices along. A non-empty UserMusic
 * list, filled by ScanUserMusic, makes PlayMusic step aside for UserMusicTick, which steps through
 * the files over repeated calls.
 */
#include "effects/Sound.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/Trace.h"
#include "platform/Files.h"
#include "platform/Picking.h"
#include "resources/Package.h"
#include "world/Game.h"

namespace ug {
namespace {

// The audio takes 0..100; clamping first keeps any setting from overflowing.
int MusicVolume(const TGame& g) { return std::clamp(g.Settings.MusicVolume, 0, 10) * 10; }

// Joined with nothing in between, so the normalized folder has to end in a separator.
std::string UserMusicPath(const TGame& g, const std::string& name) {
  return NormalizeSeparators(g.Settings.Mp3Folder) + name;
}

// Files copied from other systems often carry ".MP3".
bool IsMp3(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // bytes above 127 in a name could give.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".mp3";
}

}  // namespace

void PlaySound(TGame& g, int number, TSceneNode* object, bool restart) {
  Guarded(g, "{QMKLQ-H0XP-ARA-NZWIV-8VZL}", [&] {
    const int volume = std::clamp(g.Settings.SoundVolume, 0, 10);
    if (!g.AudioActive || g.SoundsHushed || volume == 0 || object == nullptr) return;
    IAudio& audio = g.Platform.Audio;
    std::vector<int>& voices = object->Voices;
    // Finished extra sounds are forgotten, so an object's list stays short.
    for (size_t i = voices.size(); i-- > 1;) {
      // Going from the back keeps the lower indexes valid after an erase. Index 0 stays even when
      // finished, because the code below treats it as the object's first sound.
      if (!audio.VoicePlaying(voices[i])) voices.erase(voices.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Numbers start at 1 and samples at 0, so sound 12 plays sample 11; a volume setting of 7
    // becomes 0.7.
    const int voice = audio.PlaySample(number - 1, static_cast<float>(volume) / 10.0f, WorldPosition(*object));
    if (restart) {
      if (!voices.empty() && audio.VoicePlaying(voices.front())) audio.StopVoice(voices.front());
      voices.push_back(voice);
    } else if (voices.empty()) {
      voices.push_back(voice);
    } else {
      audio.StopVoice(voices.front());
      voices.front() = voice;
    }
  });
}

void ScanUserMusic(TGame& g) {
  Guarded(g, "{SLNJR-VHIZ-FO7-61UWV-Y9W5}", [&] {
    g.UserMusic.clear();
    g.UserTrackPlaying = false;
    std::error_code ec;
    const std::filesystem::path folder = NormalizeSeparators(g.Settings.Mp3Folder);
    // With ec, a folder that cannot be opened gives an empty loop instead of an exception, and the
    // list stays empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      if (IsMp3(entry.path())) g.UserMusic.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting gives the playlist a fixed one, by bytes, so "B.mp3"
    // comes before "a.mp3".
    std::sort(g.UserMusic.begin(), g.UserMusic.end());
  });
}

void StartAudio(TGame& g) {
  Guarded(g, "{0M0SM-L1HE-RSZ-7N2VQ-48MX}", [&] {
    g.AudioActive = false;
    if (g.Settings.Mute) return;
    if (!g.Platform.Audio.Start()) {
      g.Settings.Mute = true;  // no device: a silent game, and nothing said
      return;
    }
    g.AudioActive = true;
    // Loading order matters: PlaySound picks a sample by its position in this list.
    for (const auto& sample : g.Sounds) g.Platform.Audio.LoadSample(sample.Bytes);
  });
}

void PlayMusic(TGame& g, int track) {
  Guarded(g, "{FXV8Z-BL6F-P1G-RD19W-GEX6}", [&] {
    if (!g.AudioActive || g.MusicList.empty() || !g.UserMusic.empty()) return;
    if (track < 0 || track >= static_cast<int>(g.MusicList.size())) return;
    IAudio& audio = g.Platform.Audio;
    // The old track is freed before the new one is tried, so a failure below leaves silence, while
    // the early returns above leave the current music alone.
    audio.FreeMusic();
    const std::string& entry = g.MusicList[static_cast<size_t>(track)];
    if (!audio.PlayMusic(ReadPackageEntryNamed(g, g.Paths.ResourceFile, entry), true)) {
      LogLine(g, "(Error) Music not played " + entry);
      return;
    }
    audio.SetMusicVolume(MusicVolume(g));
  });
}

int LevelMusicTrack(TGame& g) {
  const int drawn = 1 + g.Random.Int(4);
  const TSession& s = g.Session;
  if (s.CurrentPack < 0 || s.CurrentPack >= static_cast<int>(s.LevelPacks.size())) return drawn;
  const int own = s.LevelPacks[static_cast<size_t>(s.CurrentPack)].Music;
  // A pack value outside 1..4, such as 0 or 7, falls back to the drawn track.
  return own >= 1 && own <= 4 ? own : drawn;
}

void PauseMusic(TGame& g) {
  Guarded(g, "{NUZ85-3R11-JUJ-T11TK-8ZPD}", [&] {
    if (g.AudioActive) g.Platform.Audio.PauseMusic();
  });
}

void ResumeMusic(TGame& g) {
  Guarded(g, "{E4DAV-IUTV-XWL-TBZ9W-E9TT}", [&] {
    if (g.AudioActive) g.Platform.Audio.ResumeMusic();
  });
}

void ApplyMusicVolume(TGame& g) {
  Guarded(g, "{3F3PV-KE3G-SDG-40IPF-LRB7}", [&] {
    if (g.AudioActive) g.Platform.Audio.SetMusicVolume(MusicVolume(g));
  });
}

void UserMusicTick(TGame& g) {
  Guarded(g, "{0H2GK-GND7-TIP-H1PU6-BCYA}", [&] {
    if (g.Settings.Mute || g.UserMusic.empty()) return;
    IAudio& audio = g.Platform.Audio;
    const size_t count = g.UserMusic.size();
    if (g.UserTrackPlaying) {
      if (audio.MusicPosition() >= audio.MusicLength()) {
        // Wraps at the end: with 3 files, track 2 is followed by 0. The new file starts on the
        // next tick, not in this one.
        g.UserTrack = (g.UserTrack + 1) % count;
        g.UserTrackPlaying = false;
      }
      return;
    }
    audio.FreeMusic();
    // A rescan may have shortened the list since UserTrack was set; the remainder keeps it in
    // range, so 5 with 3 files opens index 2.
    const std::string path = UserMusicPath(g, g.UserMusic[g.UserTrack % count]);
    if (!FileExists(path) || !audio.PlayMusicFile(path, false)) {
      g.UserTrack = (g.UserTrack + 1) % count;  // gone since the scan: try the next one later
      return;
    }
    audio.SetMusicVolume(MusicVolume(g));
    g.UserTrackPlaying = true;
  });
}

void StopMusicAtClose(TGame& g) {
  Guarded(g, "{YW2MF-KK8G-IG5-E1NIF-9Y3Z}", [&] {
    if (!g.Settings.Mute) g.Platform.Audio.FreeMusic();
  });
}

void UpdateListener(TGame& g) {
  Guarded(g, "{8XS5Q-FNDV-L5R-EF1S0-SK16}", [&] {
    if (!g.AudioActive) return;
    IAudio& audio = g.Platform.Audio;
    audio.MoveListener(WorldPosition(*g.Form.Camera));
    // An explicit stack visits both groups and all their descendants; voices on nodes outside them
    // are not moved here.
    std::vector<const TSceneNode*> stack{g.Form.WorldGroup, g.Form.HeroGroup};
    while (!stack.empty()) {
      const TSceneNode* n = stack.back();
      stack.pop_back();
      if (!n->Voices.empty()) {
        const glm::vec3 at = WorldPosition(*n);
        for (int voice : n->Voices) audio.MoveVoice(voice, at);
      }
      for (int i = 0; i < n->ChildCount(); ++i) stack.push_back(&n->Child(i));
    }
  });
}

}  // namespace ug
