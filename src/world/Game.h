#pragma once
// The game: its world, its scene and the platform services it runs on. TApplication owns one;
// every routine of the game takes it.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BitmapFont.h"
#include "platform/Cadencer.h"
#include "platform/Log.h"
#include "platform/Materials.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/RenderView.h"
#include "platform/Scene.h"
#include "platform/StreamCollection.h"
#include "platform/Trace.h"
#include "platform/Video.h"
#include "world/HeroInput.h"
#include "world/Interface.h"
#include "world/Session.h"
#include "world/Settings.h"
#include "world/World.h"
#include "world/Theatre.h"
#include "world/WorldSnapshot.h"

namespace ug {

struct TGame;

// The scene objects that exist from the start (the main window's design), by name.
// The scene graph owns them; these are lookups.
struct TFormObjects {
  TSceneNode* WorldGroup = nullptr;
  TSceneNode* MapGroup = nullptr;
  TSceneNode* CloneGroup = nullptr;
  TSceneNode* StoneGroup = nullptr;
  TSceneNode* BonusGroup = nullptr;
  TSceneNode* DoorGroup = nullptr;
  TSceneNode* CreatureGroup = nullptr;
  TSceneNode* BridgeGroup = nullptr;
  TSceneNode* SpringGroup = nullptr;
  TSceneNode* EffectGroup = nullptr;
  TSceneNode* ParticleGroup = nullptr;
  TSceneNode* SpriteGroup = nullptr;
  TSceneNode* PointsGroup = nullptr;
  TSceneNode* CloudGroup = nullptr;
  TSceneNode* HeroGroup = nullptr;
  TSceneNode* Hero = nullptr;
  TSceneNode* CameraTarget = nullptr;
  TSceneNode* DebugGrid = nullptr;
  TSceneNode* InterfaceGroup = nullptr;
  TSceneNode* HudPanel = nullptr;
  TSceneNode* HudGroup = nullptr;
  TSceneNode* HudTextGroup = nullptr;
  TSceneNode* TunnelMarks = nullptr;  // the numbers pairing each tunnel's ends, with the HUD
  TSceneNode* HungerBar = nullptr;
  TSceneNode* ChestIcon = nullptr;
  TSceneNode* ChestCount = nullptr;
  TSceneNode* LifeIcon = nullptr;
  TSceneNode* LifeCount = nullptr;
  TSceneNode* InventoryIcon = nullptr;
  TSceneNode* MushroomIcon = nullptr;
  TSceneNode* ScoreText = nullptr;
  TSceneNode* MovesText = nullptr;  // the moves made in the level
  TSceneNode* HintText = nullptr;   // under it: what the hint found
  TSceneNode* HintArrow = nullptr;  // the hint's next move, by the hero
  TSceneNode* ClockText = nullptr;
  TSceneNode* LetterGroup = nullptr;
  TSceneNode* WhiteScreen = nullptr;
  TSceneNode* WindowLayer1 = nullptr;
  TSceneNode* WindowLayer2 = nullptr;
  TSceneNode* WindowLayer3 = nullptr;
  TSceneNode* WindowLayer4 = nullptr;
  TSceneNode* Buttons = nullptr;
  TSceneNode* Labels = nullptr;
  TSceneNode* Texts = nullptr;
  TSceneNode* DebugGroup = nullptr;
  TSceneNode* ConsolePanel = nullptr;
  TSceneNode* DebugPanel = nullptr;
  TSceneNode* DebugText = nullptr;
  TSceneNode* ConsoleText = nullptr;
  TSceneNode* LoadingPicture = nullptr;
  TSceneNode* Pointer = nullptr;
  TSceneNode* Camera = nullptr;
  TSceneNode* MainLight = nullptr;
  TSceneNode* FillLight = nullptr;
  TSceneNode* TopBar = nullptr;
  TSceneNode* BottomBar = nullptr;
  TSceneNode* CornerTopLeft = nullptr;
  TSceneNode* CornerBottomLeft = nullptr;
  TSceneNode* CornerBottomRight = nullptr;
  TSceneNode* CornerTopRight = nullptr;
};

// The scene groups of the effects play creates and frees, which a snapshot copies. The
// level's objects show their records (stones and crates TBox, doors and bridges TFurniture,
// bonuses TBonus, creatures TCreature, puffs and snow TFloater, blasts TBlast); a restart
// builds them anew.
std::vector<TSceneNode*> PlayGroups(const TFormObjects& f);
// The level's object of the name: a stone, bonus, door, creature, plank or spring; nullptr
// when none bears it.
TSceneNode* LevelObjectNamed(const TFormObjects& f, std::string_view name);

// Calls from the frame driver and the replay player into the hero's rules. They are the
// real routines; a test of the driver alone may put recorders in their place.
struct TRuleCalls {
  bool (*HeroMove)(TGame& g, THeroInput input) = nullptr;
  void (*MouseSteer)(TGame& g) = nullptr;
};

// Calls from the rules, the replay player and the world into the screens, which sit above
// them. Wired at start; until then each does nothing.
struct TScreenCalls {
  // Runs the enter handler of the state just changed to.
  void (*Entered)(TGame& g, TGameState state) = [](TGame&, TGameState) {};
  // The cinema bars close in, or open out, then the state becomes CinemaNextState.
  void (*CinemaBarsIn)(TGame& g) = [](TGame&) {};
  void (*CinemaBarsOut)(TGame& g) = [](TGame&) {};
  // The game-over dialog, after the last life is lost.
  void (*ShowGameOver)(TGame& g) = [](TGame&) {};
  // The ghost of the hero who died in play has risen: the level starts again (a life
  // lost), the player is asked whether to undo the fatal move instead, or the game is over.
  void (*HeroGone)(TGame& g) = [](TGame&) {};
  // The video mode the settings ask for, with the HUD laid out for it.
  void (*ApplyVideoMode)(TGame& g) = [](TGame&) {};
};

struct TGame {
  // workPath is the working folder; a trailing "/" is added when missing.
  TGame(TPlatform& platform, const std::string& workPath);  // everything in one folder
  TGame(TPlatform& platform, TPaths paths);
  TGame(const TGame&) = delete;
  TGame& operator=(const TGame&) = delete;

  TPlatform& Platform;
  TPaths Paths;
  TLog Log{Platform, Paths};
  TWorld World;
  TSession Session;
  TMoveHistory Moves;  // the player's moves in the level in play
  TTheatre Theatre;    // a recording watched with its controls
  TInterfaceState Ui;
  TSettings Settings;
  TScene Scene;
  TFormObjects Form;
  TCadencer Cadencer;
  TVideo Video;
  TBitmapFont BFont;
  // The sound library (sound n is Sounds[n - 1]: its entry name and file bytes), the music
  // list, the player's own MP3 files, and whether sound is on.
  struct TSample {
    std::string Name;
    std::string Bytes;
  };
  std::vector<TSample> Sounds;
  std::vector<std::string> MusicList;
  std::vector<std::string> UserMusic;
  size_t UserTrack = 0;
  bool UserTrackPlaying = false;
  bool AudioActive = false;
  bool SoundsHushed = false;  // a replay racing on to a moment plays no sounds
  TRandom Random;
  TMaterialLibrary MLTutorial{"MLTutorial"};
  TMaterialLibrary MLLevelPacks{"MLLevelPacks"};
  TMaterialLibrary MLMainTextures{"MLMainTextures"};
  TMaterialLibrary MLInterface1{"MLInterface1"};
  TMaterialLibrary MLInterface2{"MLInterface2"};
  TMaterialLibrary MLBackgrounds{"MLBackgrounds"};
  // The pictures of the three background layers: data.hdp's, kept while a pack shows its
  // own, and the pack whose pictures are shown ("" for data.hdp's).
  struct TBackdrop {
    std::array<std::shared_ptr<const TImage>, 3> Own;
    std::string Pack;
  } Backdrop;
  const std::array<TMaterialLibrary*, 6> Libraries{&MLMainTextures, &MLInterface1, &MLInterface2,
                                                   &MLBackgrounds, &MLTutorial, &MLLevelPacks};
  // The one stream collection: the model pack stays loaded in it for the whole run.
  TStreamCollection HKS;
  // Models decoded from HKS, by stream name; emptied whenever HKS is loaded anew.
  std::map<std::string, std::shared_ptr<const TMesh>> MeshCache;
  TRuleCalls Calls;
  TScreenCalls ScreenCalls;
  // Draws the scene on the screen at once, from inside a handler (the loading plate before
  // a long load); none headless.
  std::function<void()> Repaint;
  // What the renderer reads to draw a frame.
  TRenderView RenderView();
  // The frame-rate sample of the "StoneEffect" event.
  int FramesSinceSample = 0;
  double FrameRateSampleTime = 0.0;
  // Extents of the debug grid drawn over the level.
  int DebugGridX = 0, DebugGridY = 0;
};

// The log and the trace guard take the game's narrow log context.
inline void LogLine(const TGame& g, std::string_view message) { LogLine(g.Log, message); }
template <class Body>
decltype(auto) Guarded(const TGame& g, const TraceTag& tag, Body&& body) {
  return Guarded(g.Log, tag, std::forward<Body>(body));
}

// The one way the game state changes: the state is set, then the new screen's enter
// handler runs.
void ChangeState(TGame& g, TGameState state);
// Sets the game state and the world's run mode that follows from it, and nothing else: for
// the headless tools, snapshots and tests that put a game in a state without a screen.
void SetGameState(TGame& g, TGameState state);

// The text in the game's language (see world/Language.h).
template <typename... Args>
std::string Say(const TGame& g, std::string_view id, const Args&... args) {
  return Say(g.Settings.Language, id, args...);
}
template <typename... Args>
std::string SayPlural(const TGame& g, std::string_view singular, std::string_view plural, long count,
                      const Args&... args) {
  return SayPlural(g.Settings.Language, singular, plural, count, args...);
}

}  // namespace ug
