#pragma once
// Sound effects and music.

namespace ug {

struct TGame;
class TSceneNode;

// Plays sound number on the object (nullptr: not positioned); restart cuts a sound of the
// same number already playing there.
void PlaySound(TGame& g, int number, TSceneNode* object, bool restart);

// Lists the *.mp3 files of the player's music folder.
void ScanUserMusic(TGame& g);
// Starts the sound output unless sound is off; when it cannot start, sound goes off.
void StartAudio(TGame& g);
// Starts packaged music track n (looping), or the player's own music when there is some.
void PlayMusic(TGame& g, int track);

}  // namespace ug
