// Sounds on objects and music, against the silent audio backend that keeps every request.
#include <gtest/gtest.h>

#include <filesystem>

#include "effects/Sound.h"
#include "resources/Package.h"
#include "support/TestGame.h"

namespace ug {
namespace {

using test::TTestGame;

// Mute and the backend's Available flag must be set before this call, since StartAudio decides
// from them whether audio becomes active. The sounds are put in place first so that they are there
// to be loaded.
void Started(TTestGame& g) {
  g->Sounds = {{"a.wav", "RIFF"}, {"b.wav", "RIFF"}};
  StartAudio(*g);
}

TEST(Sound, SoundsPlayOnTheirObjectAtTheSoundVolume) {
  TTestGame g;
  Started(g);
  ASSERT_TRUE(g->AudioActive);
  EXPECT_EQ(g.Audio.Samples, 2);
  TSceneNode& hero = *g->Form.Hero;
  hero.Position = {3.5f, 2.0f, 1.5f};
  g->Settings.SoundVolume = 7;
  // The volume setting is in tenths, so 7 reaches the backend as 0.7.
  PlaySound(*g, 2, &hero, true);
  PlaySound(*g, 1, &hero, false);
  ASSERT_EQ(g.Audio.Played.size(), 2u);
  EXPECT_EQ(g.Audio.Played[0].Sample, 1);  // sound numbers count from 1
  EXPECT_FLOAT_EQ(g.Audio.Played[0].Volume, 0.7f);
  EXPECT_EQ(g.Audio.Played[0].Position, glm::vec3(3.5f, 2.0f, 1.5f));
  EXPECT_EQ(hero.Voices.size(), 1u);  // without restart the first sound is replaced
  // The stopped voice is 0, the one started by the first PlaySound.
  EXPECT_EQ(g.Audio.Stopped, std::vector<int>{0});

  g->Settings.SoundVolume = 0;
  PlaySound(*g, 1, &hero, true);
  PlaySound(*g, 1, &hero, false);
  // At volume zero no request reaches the backend, with or without restart, so the count stays at
  // the two from before.
  EXPECT_EQ(g.Audio.Played.size(), 2u);
}

TEST(Sound, SoundsFollowTheirObject) {
  TTestGame g;
  Started(g);
  TSceneNode& stone = g->Form.StoneGroup->AddChild(TNodeKind::Actor, "AStone");
  stone.Position = {1, 1, 1.5f};
  PlaySound(*g, 9, &stone, true);
  stone.Position = {2, 0.5f, 1.5f};
  // Moving the node sends nothing by itself; this call passes the new position on to the voices
  // still attached to it.
  UpdateListener(*g);
  ASSERT_FALSE(g.Audio.Moved.empty());
  // In a move request the Sample field carries the voice, not the number of the sound.
  EXPECT_EQ(g.Audio.Moved.back().Sample, stone.Voices.front());
  EXPECT_EQ(g.Audio.Moved.back().Position, glm::vec3(2, 0.5f, 1.5f));
}

TEST(Sound, MutedOrWithoutADeviceTheGameIsSilent) {
  TTestGame muted;
  muted->Settings.Mute = true;
  Started(muted);
  EXPECT_FALSE(muted->AudioActive);
  PlaySound(*muted, 1, muted->Form.Hero, true);
  // A track is listed so that the silence comes from muting and not from an empty list.
  muted->MusicList = {"m.ogg"};
  PlayMusic(*muted, 0);
  StopMusicAtClose(*muted);
  EXPECT_TRUE(muted.Audio.Played.empty());
  EXPECT_TRUE(muted.Audio.Music.empty());
  // Even closing must leave the backend's music alone when audio was never active.
  EXPECT_EQ(muted.Audio.MusicFreed, 0);

  TTestGame deaf;
  deaf.Audio.Available = false;
  Started(deaf);
  EXPECT_FALSE(deaf->AudioActive);
  // A missing device turns the Mute setting on and the game carries on without a message box.
  EXPECT_TRUE(deaf->Settings.Mute);
  EXPECT_TRUE(deaf.Boxes.Shown.empty());
}

TEST(Sound, PackagedMusicLoopsEvenAtVolumeZero) {
  TTestGame g;
  g.WriteFile("data.hdp", WritePackage({{"menu.ogg", "OggS-menu"}, {"level.ogg", "OggS-level"}}));
  Started(g);
  PlayMusic(*g, 0);  // no music list yet: nothing
  EXPECT_TRUE(g.Audio.Music.empty());
  g->MusicList = {"menu.ogg", "level.ogg"};
  // Unlike a sound, which is not requested at volume zero, the track is still started.
  g->Settings.MusicVolume = 0;
  PlayMusic(*g, 1);
  ASSERT_EQ(g.Audio.Music.size(), 1u);
  // Tracks count from 0, so 1 is "level.ogg"; its contents "OggS-level" are the 10 bytes named
  // here, while "OggS-menu" would give 9.
  EXPECT_EQ(g.Audio.Music[0].Source, "memory:10");
  EXPECT_TRUE(g.Audio.Music[0].Loop);
  EXPECT_EQ(g.Audio.MusicVolume, 0);
  PauseMusic(*g);
  EXPECT_TRUE(g.Audio.Paused);
  ResumeMusic(*g);
  EXPECT_FALSE(g.Audio.Paused);
  StopMusicAtClose(*g);
  EXPECT_GE(g.Audio.MusicFreed, 2);  // before the track, and at close
}

TEST(Sound, TheMp3ExtensionIsMatchedInAnyCase) {
  TTestGame g;
  g->Settings.Mp3Folder = g->Paths.WorkPath + "mp3\\";
  for (const char* name : {"a.mp3", "B.MP3", "c.Mp3", "d.mp3.txt", "mp3", "e.mp4"}) g.WriteFile(std::string("mp3/") + name, "ID3");
  ScanUserMusic(*g);
  // The list is sorted by character code, which puts the capital B before the small a. Only the
  // last extension counts, so "d.mp3.txt" is left out, as is a file merely called "mp3".
  EXPECT_EQ(g->UserMusic, (std::vector<std::string>{"B.MP3", "a.mp3", "c.Mp3"}));
}

TEST(Sound, ThePlayersOwnMusicWinsAndWraps) {
  TTestGame g;
  g->Settings.Mp3Folder = g->Paths.WorkPath + "mp3\\";
  g.WriteFile("mp3/b.mp3", "ID3");
  g.WriteFile("mp3/a.mp3", "ID3");
  g.WriteFile("mp3/notes.txt", "x");
  ScanUserMusic(*g);
  ASSERT_EQ(g->UserMusic, (std::vector<std::string>{"a.mp3", "b.mp3"}));
  Started(g);
  g->MusicList = {"menu.ogg"};
  PlayMusic(*g, 0);
  EXPECT_TRUE(g.Audio.Music.empty());  // packaged music never starts

  std::vector<std::string> played;
  for (int tick = 0; tick < 12; ++tick) {
    UserMusicTick(*g);
    // The backend keeps every request, so a list longer than the names noted so far means that
    // this tick started a new track.
    if (!g.Audio.Music.empty() && (played.empty() || played.size() < g.Audio.Music.size())) {
      played.push_back(std::filesystem::path(g.Audio.Music.back().Source).filename().string());
      // A looping track would never end and give way to the next.
      EXPECT_FALSE(g.Audio.Music.back().Loop);
    }
    // Putting the position at the track's length is what lets a later tick move on.
    g.Audio.Position = g.Audio.Length;  // the track ends
    // The folder is not scanned again, so the list still names b.mp3 and the player has to pass
    // over it. No more than three tracks may have started by now: a fourth would be b.mp3 and fail
    // the last check.
    if (tick == 5) std::filesystem::remove(g.Folder / "mp3" / "b.mp3");
  }
  ASSERT_GE(played.size(), 4u);
  EXPECT_EQ(played[0], "a.mp3");
  EXPECT_EQ(played[1], "b.mp3");
  EXPECT_EQ(played[2], "a.mp3");  // wrapped
  for (size_t i = 3; i < played.size(); ++i) EXPECT_EQ(played[i], "a.mp3");  // b is gone
}

}  // namespace
}  // namespace ug
