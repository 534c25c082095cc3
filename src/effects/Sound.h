#pragma once
// Sound effects on scene objects, packaged music, and the player's own MP3 files.

namespace ug {

struct TGame;
class TSceneNode;

// The sound effects by number (1-based, the order of sounds.list), named after what plays
// them.
namespace sound {
inline constexpr int ButtonHover = 1;          // the pointer comes onto a button
inline constexpr int ButtonPress = 2;
inline constexpr int ExtraLifeTaken = 3;
inline constexpr int ChestTaken = 4;
inline constexpr int KeyTaken = 5;
inline constexpr int MushroomEaten = 6;
inline constexpr int HeroLands = 7;
inline constexpr int HeroStrikes = 8;
inline constexpr int StoneLands = 9;
inline constexpr int HeroPushes = 10;
inline constexpr int HeroDies = 11;
inline constexpr int Explosion = 12;
inline constexpr int EvilMushroomWakes = 13;
inline constexpr int EvilMushroomJumps = 14;
inline constexpr int EvilMushroomDies = 15;     // crushed or drowned
inline constexpr int WalkerIdlesLow = 16;
inline constexpr int WalkerIdlesHigh = 17;
inline constexpr int WalkerStrikes = 18;
inline constexpr int WalkerDies = 19;           // crushed or drowned
inline constexpr int RunningMushroomCaught = 20;  // eaten or drowned
inline constexpr int CreatureLands = 21;
inline constexpr int Patter = 22;               // a running mushroom's feet; menus refuse with it
inline constexpr int RollerRolls = 23;
inline constexpr int RollerDies = 24;
inline constexpr int MonsterCrushed = 25;       // on the block that crushed it
inline constexpr int DoorOpens = 26;
inline constexpr int ExitDoorSwings = 27;
inline constexpr int BonusTally = 28;           // hunger left counted into points
inline constexpr int TunnelJump = 29;
inline constexpr int PlankFalls = 30;
inline constexpr int SecretFound = 32;
inline constexpr int SecretSound = 33;          // a secret that only sounds
inline constexpr int ExitsOpen = 34;
inline constexpr int GateOpens = 35;
inline constexpr int ChaserRuns = 36;
inline constexpr int GateCloses = 37;
}  // namespace sound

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
// The track for a level of the current pack: the pack's own, or one of 1..4 at random
// (drawn either way, so the game's random numbers run the same with any pack).
int LevelMusicTrack(TGame& g);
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
