#pragma once
// Sound effects on scene objects, packaged music, and the player's own MP3 files.

namespace ug {

struct TGame;
class TSceneNode;

// Plays sound number (1-based) on the object; restart stops the object's first sound and
// adds a new one, so sounds overlap; without it the first sound is replaced. Nothing when
// sound is off or its volume is 0.
void PlaySound(TGame& g, int number, TSceneNode* object, bool restart);
// Lists the *.mp3 files of the player's music folder.
void ScanUserMusic(TGame& g);
// Starts the sound output unless sound is off; when it cannot start, sound goes off.
void StartAudio(TGame& g);
// Starts packaged music track n (looping); the player's own music always wins.
void PlayMusic(TGame& g, int track);
void PauseMusic(TGame& g);
void ResumeMusic(TGame& g);
void ApplyMusicVolume(TGame& g);
// Every 0.09 s: the next file of the player's playlist once one has ended.
void UserMusicTick(TGame& g);
// At close: the music stream is freed (unless sound was off all along).
void StopMusicAtClose(TGame& g);
// Keeps the listener on the camera and every sound on the object that plays it.
void UpdateListener(TGame& g);

}  // namespace ug
