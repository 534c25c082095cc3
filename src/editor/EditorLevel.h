#pragma once
// The level editor's document: a level as the notation draws it (a character per cell and
// layer, params, links, hints, counters, titles), and the edits on it with undo and redo.
// It knows nothing of the screen; the notation turns it into a level file.
#include <array>
#include <compare>
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "notation/NotationLegend.h"
#include "world/World.h"

namespace ug::editor {

inline constexpr int MaxSide = 50;  // the grid's size: a level is at most this wide and tall
inline constexpr int LayerCount = 3;  // 0 far scenery, 1 play, 2 near scenery
inline constexpr int PlayLayer = 1;
inline constexpr char Empty = '.';
inline constexpr std::size_t UndoDepth = 200;

struct TCell {
  int X = 0, Y = 0, Z = 0;  // column, row (0 is the bottom), layer
  auto operator<=>(const TCell&) const = default;
};

struct THintText {
  std::string Name;     // one word
  std::string Picture;  // "%file.tga%", or empty
  bool operator==(const THintText&) const = default;
};

struct TEditorLevel {
  std::string Title;         // English
  std::string RussianTitle;  // UTF-8
  int Width = 20, Height = 12;
  int Snow = 0;
  std::optional<int> Chests, Secrets;  // nullopt: counted when compiled
  // Width * Height characters per layer, row 0 (the bottom) first; Empty for nothing and
  // HeroSymbol for the hero's start (play layer only).
  std::array<std::vector<char>, LayerCount> Layers;
  std::map<char, TLegendEntry> Legend;  // the level's own characters
  std::map<TCell, int> Params;
  std::map<TCell, TPoint> Links;  // to column, row (a plate's gate, a tunnel's way out)
  std::map<TCell, THintText> Hints;

  TEditorLevel();  // empty, of the default size
  TEditorLevel(int width, int height);

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
  bool Inside(const TCell& c) const { return Inside(c.X, c.Y) && c.Z >= 0 && c.Z < LayerCount; }
  // Empty outside the level.
  char At(const TCell& c) const;
  char& Ref(const TCell& c);  // c inside
  // The legend entry a character stands for (the level's own first), or nullptr.
  const TLegendEntry* EntryOf(char symbol) const;
  // The hero's start in the play layer, if drawn.
  std::optional<TCell> Hero() const;
  bool operator==(const TEditorLevel&) const = default;
};

// A document being edited: the level, what was saved, and undo/redo. Every change goes
// through it; one call (or one stroke) is one undo step.
class TEditorDocument {
 public:
  TEditorDocument() = default;
  explicit TEditorDocument(TEditorLevel level) : Current(std::move(level)), Saved(Current) {}

  const TEditorLevel& Level() const { return Current; }

  // Puts symbol on the cell: what stood there goes with its param, link and hint; a hero
  // moves from where he was. False (and no step) outside the level, for the hero off the
  // play layer, or when the cell already holds symbol.
  bool Place(const TCell& c, char symbol);
  bool Erase(const TCell& c);
  // Drag painting: the places and erases between the two calls are one undo step.
  void BeginStroke();
  void EndStroke();

  // nullopt removes the param; false when the cell is empty.
  bool SetParam(const TCell& c, std::optional<int> value);
  // Links the object at from to (to.X, to.Y); nullopt removes the link.
  bool SetLink(const TCell& from, std::optional<TPoint> to);
  bool SetHint(const TCell& c, std::optional<THintText> hint);
  // Grows or shrinks at the top and right; what falls outside goes, with its lines.
  bool Resize(int width, int height);
  // Any other change (titles, counters, snow, the legend): one step.
  void Change(const TEditorLevel& level);

  bool Undo();
  bool Redo();
  bool CanUndo() const { return !UndoStack.empty(); }
  bool CanRedo() const { return !RedoStack.empty(); }

  bool Modified() const { return !(Current == Saved); }
  void MarkSaved() { Saved = Current; }

 private:
  void Record();  // before a change: the level as it was goes on the undo stack
  void Commit(TEditorLevel next);
  void ClearCell(TEditorLevel& level, const TCell& c) const;
  // Sets or (nullopt) removes the param, link or hint line of cell c.
  template <class TValue>
  bool SetLine(std::map<TCell, TValue> TEditorLevel::*lines, const TCell& c, const std::optional<TValue>& value);

  TEditorLevel Current;
  TEditorLevel Saved;
  std::deque<TEditorLevel> UndoStack, RedoStack;
  bool InStroke = false;
  bool StrokeRecorded = false;
};

}  // namespace ug::editor
