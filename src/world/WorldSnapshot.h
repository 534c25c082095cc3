#pragma once
// A snapshot of a game in play, as a record: restoring it and playing on gives what playing
// on from the moment it was taken gives (rules/Snapshot.h takes and restores one). It holds
// the world's records (the hero and the stones and crates among them, shown again from the
// world after a restore) and the grids' differences from the level's start, the objects that
// play creates and frees (the play groups' scene nodes), the cinema bars, the lives and
// score, the rules' clock and the random generator. It leaves out what play never changes
// (the level's start grids, hints, models and scenery), the view (the HUD and the camera are
// rebuilt from the world) and the screens' own windows.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Random.h"
#include "platform/Scene.h"
#include "world/GameState.h"
#include "world/World.h"

namespace ug {

// A node's pointers to other nodes, as record numbers where they point at a node the
// snapshot re-creates (-1: the pointer is kept as it is).
struct TNodeRefs {
  int Reference = -1, Master = -1, Target = -1;
  std::vector<int> Effects;
};

struct TSnapshotNode {
  TNodeFields Fields;
  int Parent = -1;  // record of its parent, or -1 for a play group's own child
  int Group = 0;    // the play group, for a group's own child
  TNodeRefs Refs;
};

template <class T>
using TSharedRecords = std::shared_ptr<const std::vector<T>>;

struct TWorldSnapshot {
  explicit TWorldSnapshot(TWorld world) : World(std::move(world)) {}
  // Without its grids, the level's fixed data and the records below: those are empty.
  TWorld World;
  // The world's records, each list shared between snapshots where it is the same: a search
  // keeps many snapshots that differ only in a few.
  TSharedRecords<TBox> Boxes;
  TSharedRecords<TFurniture> Furniture;
  TSharedRecords<TCreature> Creatures;
  TSharedRecords<TBonus> Bonuses;
  TSharedRecords<TFloater> Floaters;
  TSharedRecords<TBlast> Blasts;
  std::int32_t MapMaxX = -1, MapMaxY = -1;
  std::vector<std::pair<std::uint32_t, TMapCell>> LevelCells, TriggerCells;  // cells unlike the start's
  std::vector<TSnapshotNode> Nodes;                                          // the play groups' nodes, parents first
  // The fixed nodes, in FixedNodes order; shared between snapshots where they stand the same.
  std::shared_ptr<const std::vector<std::pair<TNodeFields, TNodeRefs>>> Fixed;
  std::vector<std::pair<int, int>> SpringFlames;  // per spring, records of its flames
  std::vector<int> BoomManagers;                  // per emitter, the record of its manager
  std::int32_t Lives = 0, Score = 0, ScorePending = 0, LevelScore = 0;
  TGameState GameState = TGameState::Game, CinemaNextState = TGameState::Game;
  double Time = 0.0;
  double ClockReading = 0.0;                    // the clock at the last tick: a restore leaves the clock alone
  std::vector<std::pair<double, bool>> Events;  // each time event's last run and done flag
  std::shared_ptr<const TRandom> Random;        // shared between snapshots where it is the same
};

// The player's moves in a level, to take back and to make again: the moment of rest before
// each move made, newest last, and the moments undone, newest last.
struct TMoveHistory {
  std::vector<TWorldSnapshot> Made;
  std::vector<TWorldSnapshot> Undone;
  // The last moment of rest, taken at the end of each frame the hero rests in: the move he
  // makes next is made from it.
  std::optional<TWorldSnapshot> Rest;
  // The moment the last undo or redo came to, while no move has been made since: what a
  // further undo or redo leaves behind is that moment, not the waiting after it.
  std::optional<TWorldSnapshot> Arrived;
  // Moves a watched recording had made when the player took the game over from it: they
  // count, and cannot be taken back.
  std::int32_t Inherited = 0;
  bool Hinted = false;    // a hint was shown since the level (re)started: the finish wins no gold
  bool Replayed = false;  // a recording played the level since: the finish is not the player's
};

}  // namespace ug
