#pragma once
// The world's vocabulary: the grids, the cell codes, the records of the object
// lists, the two enumerations, and the records of the game's state by owner:
// the simulation (TWorld), the session, the interface and the settings.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Input.h"
#include "world/HeroInput.h"
#include "world/Language.h"

namespace ug {

class TSceneNode;

// Grid size: every grid has 50 columns, 50 rows and 3 layers whatever the level
// uses.
inline constexpr int MapSizeX = 50;
inline constexpr int MapSizeY = 50;
inline constexpr int MapLayers = 3;

// Cell codes (TMapCell::Kind) that the rules test.
namespace cell {
inline constexpr int Leaving = -2;  // just left by a moving stone or crate
inline constexpr int Empty = -1;
inline constexpr int Block = 1;
inline constexpr int Stone = 3;
inline constexpr int Mushroom = 4;
inline constexpr int Spring = 8;
inline constexpr int Water = 9;
inline constexpr int Door = 10;
inline constexpr int Key = 11;
inline constexpr int WalkingMonster = 14;
inline constexpr int RunningMushroom = 15;
inline constexpr int EvilMushroom = 16;
inline constexpr int Chest = 19;
inline constexpr int ExtraLife = 20;
inline constexpr int RollingMonster = 21;
inline constexpr int Exit = 22;
inline constexpr int Tunnel = 23;
inline constexpr int Support = 24;
inline constexpr int Bridge = 25;
inline constexpr int Crate = 30;
inline constexpr int ChasingMonster = 32;
inline constexpr int Gate = 33;
inline constexpr int Plate = 34;
inline constexpr int Secret = 35;
inline constexpr int SpringColumn = 69;
inline constexpr int ExitOpen = 77;  // Param of an open exit
}  // namespace cell

// Kinds whose objects restart re-creates; all other kinds are scenery that
// restart keeps.
bool IsRestoreKind(int kind);

struct TPoint {
  std::int32_t X = -1;
  std::int32_t Y = -1;
  bool operator==(const TPoint &) const = default;
};

struct TCellTriple {
  std::int32_t X = -1;
  std::int32_t Y = -1;
  std::int32_t Z = -1;
  bool operator==(const TCellTriple &) const = default;
};

struct TMapCell {
  std::string Name;
  std::int32_t Kind = cell::Empty;
  std::int32_t Param = -1;
  TPoint Link;
  bool Occupied = false;
  // The numbers first: grids are compared cell by cell, and most cells differ
  // in them.
  bool operator==(const TMapCell &o) const {
    return Kind == o.Kind && Param == o.Param && Occupied == o.Occupied && Link == o.Link && Name == o.Name;
  }
};

struct THint {
  std::string Name;
  std::string Picture;
  bool Present = false;
};

// A 50 x 50 x 3 grid addressed (x, y, z); x and y must be in 0..49, z in 0..2.
template <class T>
class TGrid {
 public:
  TGrid() : Cells(static_cast<size_t>(MapSizeX) * MapSizeY * MapLayers) {}
  T &operator()(int x, int y, int z) { return Cells[Index(x, y, z)]; }
  const T &operator()(int x, int y, int z) const { return Cells[Index(x, y, z)]; }
  static bool Contains(int x, int y, int z) {
    return x >= 0 && x < MapSizeX && y >= 0 && y < MapSizeY && z >= 0 && z < MapLayers;
  }
  void Fill(const T &value) {
    for (auto &c : Cells) c = value;
  }

 private:
  static size_t Index(int x, int y, int z) {
    return (static_cast<size_t>(x) * MapSizeY + static_cast<size_t>(y)) * MapLayers + static_cast<size_t>(z);
  }
  std::vector<T> Cells;
};

// The screen the game shows; each has its handlers in the table of
// ui/Screens.cpp.
enum class TGameState : std::uint8_t {
  Load,
  Game,
  Console,
  ViewReplay,
  MainMenu,
  Select,
  Cinema,
  Complete,
  QuitGame,
  Congratulations,
  HighScores,
  EnterName,
  GameOver,
  Restart,
  Help,
  Options,
  DefineKeys,
  DetectKey,
  GameMenu,
  QuitLevel,
  Solution,
  Intro,
  Editor,
  EditorAsk,
};

// How the world runs, as the rules see it (the screens decide it through
// SetGameState): stopped behind a menu, played by the player, played back from
// a recording, in the cinema bars of a level's start or end, or counting the
// bonus of a level just completed.
enum class TRunMode : std::uint8_t { Stopped, Played, Replayed, Cinema, Tallying };

enum TManAction : std::uint8_t {
  maRunLeft,
  maRunRight,
  maRollLeft,
  maRollRight,
  maWait,
  maFall,
  maPushLeft,
  maPushRight,
  maFlyUp,
  maFlyDown,
  maKick,
  maDead,
  maJump,
  maUp,
  maDieHunger,
};

struct TModel {
  std::string Name;
  std::int32_t Kind = 0;
  std::int32_t Mesh = 0;
  std::string Material;
  bool Loaded = false;
};

struct TRestoreObject {
  std::string Name;
  std::string Material;
  std::int32_t Kind = 0;
  std::int32_t Mesh = 0;
  float PosX = 0, PosY = 0, PosZ = 0;
  float Scale = 0;
  float Pitch = 0, Roll = 0;
};

// A spring's two fire-effect managers are scene nodes owned by the scene graph;
// the record refers to them and frees them when it is released.
struct TSpring {
  std::string Name;
  TSceneNode *Flame1 = nullptr;
  TSceneNode *Flame2 = nullptr;
};

struct TBox {
  std::string Name;
  float RiseToY = 0, FallToY = 0, SlideToX = 0;
  std::int32_t X = 0, Y = 0, Z = 0;
  std::uint8_t BoxKind = 0;
  std::int32_t FallCount = 0;
  std::int32_t Content = 0;
  bool Moving = false;
  bool FallStarted = false;
  bool Intact = true;
  bool OnPlate = false;
};

struct TCreature {
  std::string Name;
  std::string TargetStone;
  std::uint8_t State = 4;  // csIdle
  bool Drowned = false;
  float TargetA = 0, TargetB = 0;
  float TargetRoll = 0;
  std::uint8_t Side = 0;
  std::int32_t X = 0, Y = 0, Z = 0;
  std::int32_t Kind = 0;
};

struct TReplay {
  std::string Name;
  std::int32_t Kind = 0;
  std::string Letter;
  double Delay = 0;
};

struct TBoomEmitter {
  TSceneNode *Manager = nullptr;
  std::int32_t Word = 0;
};

struct TSnowFlake {
  std::uint8_t Dir = 0, NextDir = 0;
  float TurnX = 0, Speed = 0, MaxSpeed = 0;
};

struct TLevelPack {
  std::string FileName;  // names the pack in save.dat, replays and the command line
  std::string Title;
  std::string Picture;
  std::int32_t LevelCount = 0;
  std::int32_t CompletedLevels = 0;
  std::vector<std::string> LevelTitles;  // by level number from 1; may be shorter
  std::string TitleEnglish;              // empty: the Russian title is shown
  std::vector<std::string> LevelTitlesEnglish;
  std::int32_t Order = 0;  // place in the level selection; 0: after the ordered packs
  // The pack's own background pictures (entries of the pack, shown behind its
  // levels in place of data.hdp's) and level music track (1..4); empty or 0:
  // the game's own.
  std::string Sky{}, Clouds{}, Hills{};
  std::int32_t Music = 0;
  std::string Path{};  // where the file was found
};

// A pack's line in save.dat: its file name and its completed levels.
struct TPackProgress {
  std::string FileName;
  std::int32_t Completed = 0;
};

struct THighScore {
  std::string Name;
  std::int32_t Score = 0;
};

struct TInventoryItem {
  std::string Name;
  std::int32_t KeyCode = -1;
};

// The settings of config.ini with their defaults.
struct TSettings {
  bool FullScreen = true;
  std::int32_t ScreenDepth = 16;
  std::int32_t RefreshRate = 85;
  std::int32_t ScreenWidth = 800;
  std::int32_t ScreenHeight = 600;
  bool VSync = true;
  bool Mute = false;
  bool DebugMode = false;
  bool HighQuality = true;
  bool HighEffects = true;
  std::int32_t MusicVolume = 10;
  std::int32_t SoundVolume = 10;
  std::string Mp3Folder = "mp3\\";
  TLanguage Language = TLanguage::Russian;
  std::uint16_t KeyUp = vk::Up, KeyDown = vk::Down, KeyRight = vk::Right, KeyLeft = vk::Left, KeyBlow = vk::Space;
};

// The hunger a level starts with, and the most it holds.
inline constexpr float FullHunger = 280.0f;

// The simulation: the level's grids and objects, the hero and what the rules
// count while a level is played. What a snapshot of a game in play must hold;
// each test makes a fresh one.
struct TWorld {
  TGrid<TMapCell> LevelMap;
  TGrid<TMapCell> TriggerMap;
  TGrid<TMapCell> LevelMapStart;
  TGrid<TMapCell> TriggerMapStart;
  TGrid<THint> HintMap;

  std::vector<TModel> LevelModels;
  std::vector<TModel> SceneModels;
  std::vector<TRestoreObject> RestoreObjects;
  std::vector<TSpring> Springs;
  std::vector<TBox> Boxes;
  std::vector<TCreature> Creatures;
  std::vector<TReplay> ReplaySteps;
  std::vector<TBoomEmitter> BoomEmitters;
  std::vector<TSnowFlake> SnowFlakes;

  TRunMode Run = TRunMode::Stopped;
  TManAction HeroAction = maRunLeft;
  std::uint8_t HeroFacing = 0;
  std::int32_t HeroX = 0, HeroY = 0, HeroZ = 0;
  std::int32_t HeroStartX = 0, HeroStartY = 0, HeroStartZ = 0;
  TInventoryItem Inventory;
  bool HeroDoomed = false;
  bool HeroFallsAfterStep = false;
  bool HeroRidesPlate = false;
  bool HeroCollectAtEdge = false;
  bool HeroEntersTunnel = false;
  bool HeroLeavesByExit = false;
  float HeroTurnTo = 0;      // roll at which a turn ends
  float HeroMoveTarget = 0;  // scene X of a step or push's end; scene Y of a flight's end
  float HeroTargetY = 0;     // scene Y at which a fall or a ride ends
  float HeroEdgeX = 0;       // scene X at which a step turns into a fall
  float HeroDoomY = 0;       // the doomed hero dies when his Y passes this
  std::int32_t KickTarget = -1;
  bool MonsterNear = false;
  bool MushroomAhead = false;
  float DeathTime = 0;
  float CameraSpeedX = 0, CameraSpeedY = 0;
  std::int32_t MapMaxX = 0, MapMaxY = 0;
  std::int32_t ChestsLeft = 0;
  std::int32_t ChestsAtStart = 0;
  std::int32_t SnowAmount = 0;
  std::int32_t SecretsTotal = 0, SecretsFound = 0;
  // Hunger left: FullHunger when a level starts, one less each hunger tick,
  // more for each mushroom (HungerPending, a point a tick). The HUD's bar is as
  // many pixels wide.
  float Hunger = 0;
  std::int32_t HungerBand = 0;  // the bar's colour: 1 green, 2 orange, 3 red; 0 none yet
  std::int32_t HungerPending = 0;
  // The camera shake of a hard landing, one step per "StoneEffect" tick.
  bool ShakeActive = false;
  std::int32_t ShakeStep = 0;

  // Recording and playback.
  float LastRecordTime = 0;
  float LastPlayTime = 0;
  std::int32_t ReplayIndex = 0;
  std::int32_t ReplayRepeats = 0;
  std::int32_t ReplayRepeatsDone = 0;

  // Lookups that keep building a full level linear. CellNames answers
  // FindCellByName while a TCellNameIndex is alive; SceneModelFirst maps
  // "mesh|material" to the first SceneModels entry with them, for the clone
  // search.
  struct TCellName {
    TCellTriple Cell;
    int Rows = 0;  // rows that bear the name
  };
  std::unordered_map<std::string, TCellName> CellNames;
  bool CellNamesValid = false;
  std::unordered_map<std::string, size_t> SceneModelFirst;
};

// The player's game across levels: packs and progress, lives and score, high
// scores.
struct TSession {
  std::vector<TLevelPack> LevelPacks;
  // Every pack's progress save.dat holds, listed this run or not: a pack that
  // is missing or unreadable for a while finds its progress when it comes back
  // (world/PackProgress.h).
  std::vector<TPackProgress> PackProgress;
  std::vector<std::string> SkippedPacks;  // packs the last scan could not read (logged why)
  std::array<THighScore, 9> HighScores{};
  std::int32_t Lives = 0;
  std::int32_t Score = 0;
  std::int32_t ScorePending = 0;
  std::int32_t LevelScore = 0;
  bool HungerFrozen = false;     // debug: the bar does not drain
  bool SolutionWatched = false;  // the level is being finished by its solution: no points
  // A level named on the command line, played when the intro ends instead of
  // the menu: a pack file and its level number, or a file of the Levels folder
  // with number -1.
  std::string StartLevelFile;
  int StartLevelNumber = -1;
  std::optional<TLanguage> StartLanguage;  // from the command line: this run's language
  // A level file or notation named by --edit: the editor opens it when the
  // intro ends.
  std::optional<std::string> StartEditFile;
  std::int32_t CurrentPack = 0;
  std::int32_t CurrentLevel = 0;
  // Set when the player asked to quit; the main loop then runs the close
  // sequence.
  bool CloseRequested = false;
};

struct TEditorState;

// The interface: which screen is up, the pointer, buttons, console and typed
// texts.
struct TInterfaceState {
  TGameState GameState = TGameState::Load;
  TGameState CinemaNextState = TGameState::Load;
  TGameState ReturnState = TGameState::MainMenu;  // where the help and options screens go back to
  bool FocusHandlers = false;                     // pausing on focus loss works once loading has ended
  bool MinimisedByPause = false;                  // full screen was left because the focus went
  bool ShowLevelNumber = false;
  bool HintShown = false;
  std::string ShownHint;
  std::int32_t MouseX = 0, MouseY = 0;
  std::int32_t TileX = 0, TileY = 0;
  std::array<bool, 3> MouseButtons{};
  float FrameRate = 0;
  std::int32_t SelectedButton = -1;  // -1: no button under the pointer
  std::int32_t PressedButton = -1;   // the button a mouse press went down on, until release
  std::int32_t LastButtonHit = 0;    // child index of the button last hit
  bool KeyboardActivated = false;
  std::int32_t HoveredKeySlot = -1;  // tag of the key slot under the pointer, -1: none
  std::int32_t HelpPage = 1;
  // The display mode the options screen shows and its arrows change; it reaches
  // the settings, and the screen, only on "принять".
  struct TOptionsMode {
    bool FullScreen = true;
    std::int32_t Depth = 16, Width = 800, Height = 600;
    TLanguage Language = TLanguage::Russian;
  } OptionsMode;
  std::string TypedName;          // the name being typed for a new high score
  std::int32_t NameRowText = -1;  // Texts child showing it
  std::array<std::string, 5> ConsoleHistory{};
  std::string ConsoleLine;
  // The level editor's state while it is open (defined by the editor's screen).
  std::shared_ptr<TEditorState> Editor;
};

// While alive, FindCellByName reads an index of the LevelMap names built once,
// instead of scanning the grid; ClearCell keeps it true. For building many
// objects at once.
class TCellNameIndex {
 public:
  explicit TCellNameIndex(TWorld &w);
  ~TCellNameIndex();
  TCellNameIndex(const TCellNameIndex &) = delete;
  TCellNameIndex &operator=(const TCellNameIndex &) = delete;

 private:
  TWorld &World;
};

// --- Shared helpers ---

inline TCellTriple CellTriple(int x, int y, int z) { return {x, y, z}; }

// Field n (from 0) of text split at sep; two separators in a row make an empty
// field and a missing field is empty.
std::string_view FieldOf(std::string_view text, int n, char sep);

// A decimal integer with an optional minus sign and nothing else; nullopt
// otherwise.
std::optional<std::int32_t> ParseInt(std::string_view text);
// A decimal number with "." as the point and an optional sign; 0 when it does
// not parse.
float ParseFloatOrZero(std::string_view text);

// Index of the first child of group named exactly name, or -1.
int ChildByName(const TSceneNode &group, std::string_view name);
// The first of prefix+"0", prefix+"1", ... that no child of group bears.
std::string UniqueChildName(const TSceneNode &group, std::string_view prefix);

// The LevelMap cell named name: the match of the highest layer, then the
// highest row, and the first within a row; (-1, -1, -1) when none.
TCellTriple FindCellByName(const TWorld &w, std::string_view name);
// Gives one LevelMap cell the empty values; a triple with any -1 is ignored.
void ClearCell(TWorld &w, TCellTriple c);
// Index of the first LevelModels entry named name, or -1.
int FindModelByName(const TWorld &w, std::string_view name);

// Names for the debug overlay and the replay files; "none" outside the tables.
std::string_view StateName(int state);
inline std::string_view StateName(TGameState state) { return StateName(static_cast<int>(state)); }
// A state by its name, for test messages and logs.
std::ostream &operator<<(std::ostream &out, TGameState state);
std::string_view ActionName(int action);
std::string_view ReplayLetter(int code);
inline std::string_view ReplayLetter(THeroInput input) { return ReplayLetter(static_cast<int>(input)); }

}  // namespace ug
