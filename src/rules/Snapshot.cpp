/*
 * Copies a game in play into a record and puts such a record back. Taking one copies the world
 * without its bulky members, keeps the grids as differences from their start grids, and flattens
 * the scene trees of the play groups into a list, in which pointers between nodes become
 * positions. Restoring frees the play nodes, builds new ones from the list, then turns positions
 * back into pointers. Both directions walk the groups, the fixed nodes and the time events in the
 * same order, since that order is all that matches them up.
 */
#include "rules/Snapshot.h"

#include <algorithm>
#include <tuple>
#include <type_traits>
#include <utility>
#include <unordered_map>

#include "effects/Snow.h"
#include "rules/Blocks.h"
#include "rules/Furniture.h"
#include "rules/HeroActions.h"
#include "rules/LivingObjects.h"
#include "world/Game.h"

namespace ug {
namespace {

// The nodes outside the play groups that play changes in place: the cinema bars, whose end
// changes the game's state. The hero, the HUD and the camera are shown from the world after
// a restore.
std::vector<TSceneNode*> FixedNodes(const TFormObjects& f) {
  return {f.TopBar, f.BottomBar, f.CornerTopLeft, f.CornerBottomLeft, f.CornerBottomRight, f.CornerTopRight};
}

// Whether the fixed nodes stand as the kept copies do, in every field play changes, still
// and referring to no other node: then a snapshot shares the copies.
bool StandTheSame(const std::vector<std::pair<TNodeFields, TNodeRefs>>& kept, const std::vector<TSceneNode*>& nodes) {
  if (kept.size() != nodes.size()) return false;
  for (size_t i = 0; i < kept.size(); ++i) {
    const TNodeFields& k = kept[i].first;
    const TSceneNode& n = *nodes[i];
    const TNodeRefs& r = kept[i].second;
    // References are positions in one snapshot's own node list and would mean other nodes in the
    // next, so copies with a reference are not shared.
    if (k.OnProgress || n.OnProgress || n.Fire.Reference != nullptr || n.Master != nullptr || n.Target != nullptr ||
        !n.Effects.empty() || r.Reference >= 0 || r.Master >= 0 || r.Target >= 0 || !r.Effects.empty()) {
      return false;
    }
    if (k.Visible != n.Visible || k.Position != n.Position || k.Scale != n.Scale || k.Tag != n.Tag ||
        k.TagFloat != n.TagFloat || k.Hud.Width != n.Hud.Width || k.Hud.Height != n.Hud.Height ||
        k.Hud.Color != n.Hud.Color || k.Material != n.Material || k.Hud.Text != n.Hud.Text) {
      return false;
    }
  }
  return true;
}

// Members of the world moved aside while the rest is copied, and put back however the
// copy ends.
template <auto... Members>
class TMembersAside {
 public:
  // The world must outlive this object, and its members must not be read in between: they are
  // moved-from.
  explicit TMembersAside(TWorld& w) : World(w), Kept(std::move(w.*Members)...) {}
  ~TMembersAside() { PutBack(std::index_sequence_for<decltype(Members)...>{}); }
  // A copy would put its own, by then outdated, members back a second time.
  TMembersAside(const TMembersAside&) = delete;
  TMembersAside& operator=(const TMembersAside&) = delete;

 private:
  template <size_t... I>
  void PutBack(std::index_sequence<I...>) {
    ((World.*Members = std::move(std::get<I>(Kept))), ...);
  }
  TWorld& World;
  std::tuple<std::remove_reference_t<decltype(std::declval<TWorld&>().*Members)>...> Kept;
};

// What a snapshot does not copy: the grids (it keeps their differences) and what play
// never changes.
using TBulkAside =
    TMembersAside<&TWorld::LevelMap, &TWorld::TriggerMap, &TWorld::LevelMapStart, &TWorld::TriggerMapStart,
                  &TWorld::HintMap, &TWorld::LevelModels, &TWorld::SceneModels, &TWorld::RestoreObjects,
                  &TWorld::HeroAnimations, &TWorld::ModelAnimations, &TWorld::CellNames, &TWorld::SceneModelFirst>;
// The lists of records, which a snapshot shares where it can.
using TRecordsAside = TMembersAside<&TWorld::Boxes, &TWorld::Furniture, &TWorld::Creatures, &TWorld::Bonuses,
                                    &TWorld::Floaters, &TWorld::Blasts>;

// A copy of the world without the members set aside and the records: its grids are empty,
// not to be read.
TWorld CopyWithoutBulk(TWorld& w) {
  // The returned copy is made before the two guards are destroyed, so it lacks what they hold,
  // while w has everything again when the caller goes on.
  TBulkAside aside(w);
  TRecordsAside records(w);
  return w;
}

// The records as a shared list: like's own where it holds the same.
template <class T>
TSharedRecords<T> Share(const std::vector<T>& records, const TSharedRecords<T>* like) {
  // Equality is by value, so the check costs a pass over the list but saves a new copy when
  // nothing changed.
  if (like != nullptr && *like && **like == records) return *like;
  return std::make_shared<const std::vector<T>>(records);
}

template <class T>
void PutBackRecords(std::vector<T>& records, const TSharedRecords<T>& kept) {
  if (kept) {
    records = *kept;
  } else {
    records.clear();
  }
}

// One byte each for column and row with the layer above them, so numeric order is layer, row,
// column. Cell (5, 3, 1) gives 5 + 3 * 256 + 65536 = 66309. Column and row must be below 256.
std::uint32_t PackCell(int x, int y, int z) {
  return static_cast<std::uint32_t>(x) | static_cast<std::uint32_t>(y) << 8 | static_cast<std::uint32_t>(z) << 16;
}

// Only upper limits are tested; coordinates must not be negative. MapMaxX and MapMaxY are
// themselves inside the level.
bool InLevel(const TWorld& w, int x, int y, int z) {
  return z < MapLayers && y <= w.MapMaxY && y < MapSizeY && x <= w.MapMaxX && x < MapSizeX;
}

// The level cells unlike the start's, by cell (layer, then row, then column). Only the
// grid's changed cells can be unlike.
void Differences(const TWorld& w, const TGrid<TMapCell>& grid, const TGrid<TMapCell>& start,
                 std::vector<std::pair<std::uint32_t, TMapCell>>& out) {
  // A cell that was changed and later set back to its start value may still be visited, and the
  // comparison leaves it out.
  grid.ForEachChanged([&](int x, int y, int z) {
    if (InLevel(w, x, y, z) && !(grid(x, y, z) == start(x, y, z))) out.emplace_back(PackCell(x, y, z), grid(x, y, z));
  });
  // Sorting makes the list independent of the order in which the grid reports its cells.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Each level cell becomes the start's, or the snapshot's where they differed.
void PutBack(const TWorld& w, TGrid<TMapCell>& grid, const TGrid<TMapCell>& start,
             const std::vector<std::pair<std::uint32_t, TMapCell>>& cells) {
  grid.RevertTo(start, [&](int x, int y, int z) { return !InLevel(w, x, y, z); });
  for (const auto& [at, cell] : cells) {
    // Undoes PackCell: 66309 is 0x10305, so column 5, row 3, layer 1.
    TMapCell& have = grid(static_cast<int>(at & 0xff), static_cast<int>(at >> 8 & 0xff), static_cast<int>(at >> 16));
    if (!(have == cell)) have = cell;
  }
}

using TRecordOf = std::unordered_map<const TSceneNode*, int>;

// -1 stands for a null pointer and for a node outside the play groups alike; Resolve then keeps
// the pointer it is given.
int RecordOf(const TRecordOf& records, const TSceneNode* node) {
  auto it = records.find(node);
  return it == records.end() ? -1 : it->second;
}

TNodeRefs RefsOf(const TRecordOf& records, const TNodeFields& n) {
  TNodeRefs r{RecordOf(records, n.Fire.Reference), RecordOf(records, n.Master), RecordOf(records, n.Target), {}};
  for (const TSceneNode* e : n.Effects) r.Effects.push_back(RecordOf(records, e));
  return r;
}

// A position of zero or more names a node just built; otherwise the old pointer stays, which still
// holds for nodes that restoring does not free.
TSceneNode* Resolve(const std::vector<TSceneNode*>& made, int record, TSceneNode* kept) {
  return record >= 0 ? made[static_cast<size_t>(record)] : kept;
}

void ResolveRefs(const std::vector<TSceneNode*>& made, const TNodeRefs& r, TSceneNode& n) {
  n.Fire.Reference = Resolve(made, r.Reference, n.Fire.Reference);
  n.Master = Resolve(made, r.Master, n.Master);
  n.Target = Resolve(made, r.Target, n.Target);
  for (size_t i = 0; i < n.Effects.size() && i < r.Effects.size(); ++i) {
    n.Effects[i] = Resolve(made, r.Effects[i], n.Effects[i]);
  }
}

// A parent is added before its children, so restoring in list order finds each parent already
// built. Refs stay empty here because a node may point to one not yet listed.
void CopyTree(const TSceneNode& node, int parent, int group, TWorldSnapshot& s, TRecordOf& records) {
  const int self = static_cast<int>(s.Nodes.size());
  records.emplace(&node, self);
  s.Nodes.push_back({static_cast<const TNodeFields&>(node), parent, group, {}});
  for (int i = 0; i < node.ChildCount(); ++i) CopyTree(node.Child(i), self, group, s, records);
}

}  // namespace

// The world is copied first, then the scene, whose references can be looked up only after the
// whole walk has filled records. The world's copy still holds old node pointers; SpringFlames and
// BoomManagers keep the positions to replace them with.
TWorldSnapshot TakeSnapshot(TGame& g, const TWorldSnapshot* like) {
  TWorld& w = g.World;
  TWorldSnapshot s(CopyWithoutBulk(w));
  s.Boxes = Share(w.Boxes, like ? &like->Boxes : nullptr);
  s.Furniture = Share(w.Furniture, like ? &like->Furniture : nullptr);
  s.Creatures = Share(w.Creatures, like ? &like->Creatures : nullptr);
  s.Bonuses = Share(w.Bonuses, like ? &like->Bonuses : nullptr);
  s.Floaters = Share(w.Floaters, like ? &like->Floaters : nullptr);
  s.Blasts = Share(w.Blasts, like ? &like->Blasts : nullptr);
  s.MapMaxX = w.MapMaxX;
  s.MapMaxY = w.MapMaxY;
  Differences(w, w.LevelMap, w.LevelMapStart, s.LevelCells);
  Differences(w, w.TriggerMap, w.TriggerMapStart, s.TriggerCells);

  TRecordOf records;
  const std::vector<TSceneNode*> groups = PlayGroups(g.Form);
  if (like != nullptr) s.Nodes.reserve(like->Nodes.size() + 4);
  for (size_t k = 0; k < groups.size(); ++k) {
    for (int i = 0; i < groups[k]->ChildCount(); ++i) {
      CopyTree(groups[k]->Child(i), -1, static_cast<int>(k), s, records);
    }
  }
  for (TSnapshotNode& n : s.Nodes) n.Refs = RefsOf(records, n.Fields);
  const std::vector<TSceneNode*> fixed = FixedNodes(g.Form);
  if (like != nullptr && like->Fixed && StandTheSame(*like->Fixed, fixed)) {
    s.Fixed = like->Fixed;
  } else {
    auto copies = std::make_shared<std::vector<std::pair<TNodeFields, TNodeRefs>>>();
    for (const TSceneNode* n : fixed) copies->emplace_back(static_cast<const TNodeFields&>(*n), RefsOf(records, *n));
    s.Fixed = std::move(copies);
  }
  for (const TSpring& spring : w.Springs) {
    s.SpringFlames.emplace_back(RecordOf(records, spring.Flame1), RecordOf(records, spring.Flame2));
  }
  for (const TBoomEmitter& e : w.BoomEmitters) s.BoomManagers.push_back(RecordOf(records, e.Manager));

  const TSession& session = g.Session;
  s.Lives = session.Lives;
  s.Score = session.Score;
  s.ScorePending = session.ScorePending;
  s.LevelScore = session.LevelScore;
  s.GameState = g.Ui.GameState;
  s.CinemaNextState = g.Ui.CinemaNextState;
  s.Time = g.Cadencer.CurrentTime;
  s.ClockReading = g.Cadencer.LastClockReading();
  for (const TTimeEvent& e : g.Cadencer.Events) s.Events.emplace_back(e.LastTime, e.Done);
  // The generator is some 5 KB; a search keeps many snapshots that have not drawn from it.
  s.Random = like != nullptr && like->Random && *like->Random == g.Random ? like->Random
                                                                          : std::make_shared<const TRandom>(g.Random);
  return s;
}

bool RestoreSnapshot(TGame& g, const TWorldSnapshot& s) {
  TWorld& w = g.World;
  // Tested before anything is freed, so a refusal leaves the game untouched. The equal event count
  // also lets the last loop index both lists together.
  if (s.MapMaxX != w.MapMaxX || s.MapMaxY != w.MapMaxY || s.Events.size() != g.Cadencer.Events.size()) return false;
  const std::vector<TSceneNode*> groups = PlayGroups(g.Form);
  for (TSceneNode* group : groups) group->FreeChildren();
  std::vector<TSceneNode*> made;
  made.reserve(s.Nodes.size());
  for (const TSnapshotNode& n : s.Nodes) {
    TSceneNode& parent = n.Parent >= 0 ? *made[static_cast<size_t>(n.Parent)] : *groups[static_cast<size_t>(n.Group)];
    TSceneNode& node = parent.AddChild(n.Fields.Kind, n.Fields.Name);
    // Brings the old pointers along too; the next loop replaces those to play nodes, which are
    // stale since the groups were emptied.
    static_cast<TNodeFields&>(node) = n.Fields;
    made.push_back(&node);
  }
  // Waits until all nodes exist, since a reference may point forward in the list.
  for (size_t i = 0; i < made.size(); ++i) ResolveRefs(made, s.Nodes[i].Refs, *made[i]);
  const std::vector<TSceneNode*> fixed = FixedNodes(g.Form);
  for (size_t i = 0; s.Fixed && i < fixed.size() && i < s.Fixed->size(); ++i) {
    static_cast<TNodeFields&>(*fixed[i]) = (*s.Fixed)[i].first;
    ResolveRefs(made, (*s.Fixed)[i].second, *fixed[i]);
  }

  {
    // The snapshot's grids are empty, so plain assignment would wipe the level's own. The block
    // ends before the grids are used again, which puts them back.
    TBulkAside aside(w);
    w = s.World;
  }
  PutBackRecords(w.Boxes, s.Boxes);
  PutBackRecords(w.Furniture, s.Furniture);
  PutBackRecords(w.Creatures, s.Creatures);
  PutBackRecords(w.Bonuses, s.Bonuses);
  PutBackRecords(w.Floaters, s.Floaters);
  PutBackRecords(w.Blasts, s.Blasts);
  // Added after the assignment above, which replaces the event list with the snapshot's.
  w.Events.push_back({TWorldEventKind::ViewRebuilt});
  MatchLivingObjects(g);
  MatchFloaterSprites(g);
  PutBack(w, w.LevelMap, w.LevelMapStart, s.LevelCells);
  PutBack(w, w.TriggerMap, w.TriggerMapStart, s.TriggerCells);
  for (size_t i = 0; i < w.Springs.size() && i < s.SpringFlames.size(); ++i) {
    // The copied world brought pointers to freed nodes; those with a position get the new node.
    w.Springs[i].Flame1 = Resolve(made, s.SpringFlames[i].first, w.Springs[i].Flame1);
    w.Springs[i].Flame2 = Resolve(made, s.SpringFlames[i].second, w.Springs[i].Flame2);
  }
  for (size_t i = 0; i < w.BoomEmitters.size() && i < s.BoomManagers.size(); ++i) {
    w.BoomEmitters[i].Manager = Resolve(made, s.BoomManagers[i], w.BoomEmitters[i].Manager);
  }

  TSession& session = g.Session;
  session.Lives = s.Lives;
  session.Score = s.Score;
  session.ScorePending = s.ScorePending;
  session.LevelScore = s.LevelScore;
  SetGameState(g, s.GameState);
  g.Ui.CinemaNextState = s.CinemaNextState;
  g.Cadencer.CurrentTime = s.Time;
  for (size_t i = 0; i < s.Events.size(); ++i) {
    g.Cadencer.Events[i].LastTime = s.Events[i].first;
    g.Cadencer.Events[i].Done = s.Events[i].second;
  }
  if (s.Random) g.Random = *s.Random;
  return true;
}

}  // namespace ug
