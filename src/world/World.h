#pragma once
// The simulation (TWorld): the level's grids and objects, the hero and what the rules count
// while a level is played, and the lookups on it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/FrameClock.h"
#include "world/GameState.h"
#include "world/Grid.h"

namespace ug {

class TSceneNode;

// What the rules tell the view beyond the world's own numbers; the view takes them after
// each frame's events (and a screen that calls the rules directly, right after).
enum class TWorldEventKind : std::uint8_t {
  ScoreChanged,      // the score the HUD shows
  BonusTallied,      // one step of the level-complete bonus: the bar shorter, the bonus more
  BonusCounted,      // the bonus is paid: the secrets and the way on are shown
  PointsWon,         // points rise from a scene point
  CountersChanged,   // the chests left or the lives
  ViewRebuilt,       // a level (re)started or a snapshot restored: the HUD afresh, the camera on the hero
  MushroomEaten,     // or a running mushroom caught
  KeyKept,           // Points: the key's colour
  KeyUsed,           // a door took the key
  ChestTaken,        // Points: the chests left
  LifeTaken,         // Points: the lives before it
  HardLanding,       // a block landed hard: the camera shakes
  Sound,             // Points: the sound; Object: who plays it (empty: the hero); Restart: as PlaySound
  CreatureChanged,   // Index: its object shows it afresh (changed from outside its own frame)
  BonusTaken,        // Index: its object is hidden
  FurnitureChanged,  // Index: its object shows it afresh (changed from outside its own frame)
  BlastStarted,      // Index: the blast's object is built
  ExitClosed,        // Up at a closed exit: Points the chests found, Index the chests in all
};

struct TWorldEvent {
  TWorldEventKind Kind = TWorldEventKind::ScoreChanged;
  std::int32_t Points = 0;    // PointsWon: how many; else as the kind says
  float X = 0, Y = 0, Z = 0;  // PointsWon: where, in scene units
  std::int32_t Index = -1;    // the creature's or the bonus's among the world's, as the kind says
  bool Restart = false;
  std::string Object{};  // a level object's name
};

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

// How the hero moves between rests; his step each frame follows from it.
enum class THeroMotion : std::uint8_t {
  Still,
  TurnLeft,
  TurnRight,
  RunLeft,
  RunRight,
  PushLeft,
  PushRight,
  FlyUp,
  FlyDown,
  Fall,
  Rise,  // on a plate rising back
  Dying,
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

// A spring's two fire-effect managers are scene nodes owned by the scene graph; the
// record refers to them and frees them when it is released.
struct TSpring {
  std::string Name;
  TSceneNode* Flame1 = nullptr;
  TSceneNode* Flame2 = nullptr;
};

// How a stone or crate moves; its step each frame follows from it.
enum class TBoxMotion : std::uint8_t { Still, SlideLeft, SlideRight, Fall, Rise };

// A stone or crate. Its scene object shows it where it is and while it is whole.
struct TBox {
  std::string Name;
  glm::vec3 Position{0.0f};  // in scene units
  TBoxMotion Motion = TBoxMotion::Still;
  float RiseToY = 0, FallToY = 0, SlideToX = 0;
  std::int32_t X = 0, Y = 0, Z = 0;
  std::uint8_t BoxKind = 0;
  std::int32_t FallCount = 0;
  std::int32_t Content = 0;
  bool Moving = false;
  bool FallStarted = false;
  bool Intact = true;
  bool OnPlate = false;
  bool operator==(const TBox&) const = default;
};

// How a bonus or creature was built: what the view needs to build its object again.
struct TLook {
  std::string Material;
  std::int32_t Mesh = -1;  // its model
  float Scale = 1, Pitch = 0, Roll = 0;
  bool operator==(const TLook&) const = default;
};

// A mushroom, key, chest or extra life lying in the level; its object shows it until it is
// taken. (A running mushroom is a creature.)
struct TBonus {
  std::string Name;
  std::int32_t Kind = 0;
  TLook Look;
  glm::vec3 Position{0.0f};  // in scene units
  std::int32_t BuiltOrder = 0;  // as a creature's
  bool Taken = false;
  bool operator==(const TBonus&) const = default;
};

// What a door, exit, plate, gate or plank does when the animation it plays ends.
enum class TFurnitureEnd : std::uint8_t { Nothing, PlankGone, PlateStops, GateStaysOpen, GateStaysShut };

// A door, exit, plate, gate or bridge plank: the frames it plays are the world's (a closing
// gate crushes on one of them), and its object shows them.
struct TFurniture {
  std::string Name;
  std::int32_t Kind = 0;     // its cell kind: a bridge's planks step after the monsters, the rest before
  std::int32_t Mesh = -1;    // its model: TWorld::ModelAnimations has its animations
  glm::vec3 Position{0.0f};  // in scene units; it stays there
  TFrameClock Pose;
  TFurnitureEnd AtEnd = TFurnitureEnd::Nothing;
  bool CrushesAtFrame = false;  // a closing gate: its bars come down on one frame
  bool Shown = true;            // a plank that fell is gone
  bool operator==(const TFurniture&) const = default;
};

struct TGame;

// What a creature does each frame until its rules change it: a turn, a walk, a fall, or
// deciding what next. Called with the creature's index among TWorld::Creatures.
using TCreatureRoutine = void (*)(TGame& g, int index, double dt, double t);
using TCreatureFrameRoutine = void (*)(TGame& g, int index, int frame);
using TCreaturePoseEnd = void (*)(TGame& g, int index);

// A monster or a running mushroom. Its scene object shows it where it is, turned and posed
// as it is, while it is there.
struct TCreature {
  std::string Name;
  std::string TargetStone;
  std::uint8_t State = 4;  // csIdle
  bool Drowned = false;
  bool Shown = true;  // false once drowned, crushed, caught or woken into another object
  float TargetA = 0, TargetB = 0;
  float TargetRoll = 0;
  std::uint8_t Side = 0;
  std::int32_t X = 0, Y = 0, Z = 0;
  std::int32_t Kind = 0;
  glm::vec3 Position{0.0f};  // in scene units
  float Roll = 0;            // degrees in [-180, 180]
  double ClockStart = 0;     // the rules' time its waits and sound periods count from
  // Its place among the monsters' objects by when that object was built: the first one near
  // a point is the earliest built.
  std::int32_t BuiltOrder = 0;
  TLook Look;  // TWorld::ModelAnimations has the animations of its model that its pose plays
  TFrameClock Pose;
  TCreatureRoutine Doing = nullptr;
  TCreatureFrameRoutine OnPoseFrame = nullptr;  // each frame its pose reaches
  TCreaturePoseEnd OnPoseEnd = nullptr;         // its pose's animation reached its end
  bool operator==(const TCreature&) const = default;
};

// The animations of one model, shared by the creatures and furniture that wear it.
struct TModelAnimations {
  std::int32_t Mesh = -1;
  std::vector<TAnimation> Animations;
};

struct TReplay {
  std::string Name;
  std::int32_t Kind = 0;
  std::string Letter;
  double Delay = 0;
};

struct TBoomEmitter {
  TSceneNode* Manager = nullptr;
  std::int32_t Word = 0;
};

// How a floater moves: not at all (it is free, hidden), up as a puff's, down as snow.
enum class TDrift : std::uint8_t { None, Puff, Snow };
// The picture a floater's sprite shows; None leaves the sprite's own.
enum class TFloaterPicture : std::uint8_t { None, Star, Bubble1, Bubble2, Snow };

// A snowflake, or a bubble or star of a puff. It sways as it drifts, and the sway draws from
// the game's numbers, so it is the world's; a sprite shows it.
struct TFloater {
  TDrift Drift = TDrift::None;
  TFloaterPicture Picture = TFloaterPicture::None;
  std::uint8_t Dir = 0, NextDir = 0;
  float TurnX = 0, Speed = 0, MaxSpeed = 0;
  glm::vec3 Position{0.0f};  // in scene units
  float Scale = 0;
  float Spin = 0;   // degrees in the screen plane
  double Life = 0;  // a puff's, running down
  bool operator==(const TFloater&) const = default;
};

// A broken block's blast: its model plays once where the block was; the view shows it in
// the block's look while it plays.
struct TBlast {
  std::string Box;  // the block's name
  std::int32_t Mesh = 0;
  glm::vec3 Position{0.0f};  // in scene units
  TFrameClock Pose;          // its Mode is None once the blast is over
  bool operator==(const TBlast&) const = default;
};

struct TInventoryItem {
  std::string Name;
  std::int32_t KeyCode = -1;
};

// The record at index among records; nullptr for an index outside them.
template <class T>
T* RecordIn(std::vector<T>& records, int index) {
  return index >= 0 && index < static_cast<int>(records.size()) ? &records[static_cast<size_t>(index)] : nullptr;
}
template <class T>
const T* RecordIn(const std::vector<T>& records, int index) {
  return index >= 0 && index < static_cast<int>(records.size()) ? &records[static_cast<size_t>(index)] : nullptr;
}

// The hunger a level starts with, and the most it holds.
inline constexpr float FullHunger = 280.0f;

// The simulation: the level's grids and objects, the hero and what the rules count while
// a level is played. What a snapshot of a game in play must hold; each test makes a fresh one.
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
  std::vector<TFurniture> Furniture;  // by the Tag of its object
  std::vector<TCreature> Creatures;
  std::vector<TBonus> Bonuses;  // by the Tag of its object
  std::vector<TModelAnimations> ModelAnimations;
  std::int32_t LivingObjectsBuilt = 0;  // bonuses' and creatures' objects built so far: the next BuiltOrder
  std::vector<TReplay> ReplaySteps;
  std::vector<TBoomEmitter> BoomEmitters;
  std::vector<TFloater> Floaters;  // by the Tag of its sprite, one sprite each
  std::vector<TBlast> Blasts;

  TRunMode Run = TRunMode::Stopped;
  TManAction HeroAction = maRunLeft;
  THeroMotion HeroMotion = THeroMotion::Still;
  bool HeroWaitsAtAnimationEnd = false;  // the strike or the idle ends back in waiting
  // The frames his model plays (the strike lands on one, the tunnel jump on another), and
  // its animations; his object shows the pose.
  TFrameClock HeroPose;
  std::vector<TAnimation> HeroAnimations;
  std::uint8_t HeroFacing = 0;
  std::int32_t HeroX = 0, HeroY = 0, HeroZ = 0;
  glm::vec3 HeroPosition{0.0f};  // in scene units; his object shows him there
  float HeroRoll = 0;            // degrees in [-180, 180]: 0 faces the camera
  double HeroRestSince = 0;      // the rules' time of his last move (or idle animation)
  double LastHeroCheck = 0;      // the rules' time the checks between moves last ran
  std::int32_t HeroStartX = 0, HeroStartY = 0, HeroStartZ = 0;
  TInventoryItem Inventory;
  bool HeroDoomed = false;
  bool HeroGhost = false;  // dead: his ghost rises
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
  double LevelStartTime = 0;  // the rules' time the level (re)started
  std::int32_t MapMaxX = 0, MapMaxY = 0;
  std::int32_t ChestsLeft = 0;
  std::int32_t ChestsAtStart = 0;
  std::int32_t SnowAmount = 0;
  std::int32_t SecretsTotal = 0, SecretsFound = 0;
  // Hunger left: FullHunger when a level starts, one less each hunger tick, more for each
  // mushroom (HungerPending, a point a tick). The HUD's bar is as many pixels wide.
  float Hunger = 0;
  std::int32_t HungerBand = 0;  // the bar's colour: 1 green, 2 orange, 3 red; 0 none yet
  std::int32_t HungerPending = 0;
  // Told to the view and not yet shown.
  std::vector<TWorldEvent> Events;

  // Recording and playback.
  float LastRecordTime = 0;
  float LastPlayTime = 0;
  std::int32_t ReplayIndex = 0;
  std::int32_t ReplayRepeats = 0;
  std::int32_t ReplayRepeatsDone = 0;

  // Lookups that keep building a full level linear. CellNames answers FindCellByName while
  // a TCellNameIndex is alive; SceneModelFirst maps "mesh|material" to the first
  // SceneModels entry with them, for the clone search.
  struct TCellName {
    TCellTriple Cell;
    int Rows = 0;  // rows that bear the name
  };
  std::unordered_map<std::string, TCellName> CellNames;
  bool CellNamesValid = false;
  std::unordered_map<std::string, size_t> SceneModelFirst;
};

// While alive, FindCellByName reads an index of the LevelMap names built once, instead of
// scanning the grid; ClearCell keeps it true. For building many objects at once.
class TCellNameIndex {
 public:
  explicit TCellNameIndex(TWorld& w);
  ~TCellNameIndex();
  TCellNameIndex(const TCellNameIndex&) = delete;
  TCellNameIndex& operator=(const TCellNameIndex&) = delete;

 private:
  TWorld& World;
};

// The LevelMap cell named name: the match of the highest layer, then the highest row,
// and the first within a row; (-1, -1, -1) when none.
TCellTriple FindCellByName(const TWorld& w, std::string_view name);
// Gives one LevelMap cell the empty values; a triple with any -1 is ignored.
void ClearCell(TWorld& w, TCellTriple c);
// Index of the first LevelModels entry named name, or -1.
int FindModelByName(const TWorld& w, std::string_view name);
// Keeps a model's animations for the records that wear it: kept for good, not per level, as
// a snapshot's record may wear a model not built since; a pack's own replace the ones before.
void KeepAnimations(TWorld& w, int mesh, const std::vector<TAnimation>& animations);
// Switches the clock to the named animation of the model; with the model's animations
// unknown, only the name changes.
void SwitchModelFrames(const TWorld& w, TFrameClock& clock, int mesh, std::string_view name, bool blended);

// The action's name for the debug overlay; "none" outside the table.
std::string_view ActionName(int action);

}  // namespace ug
