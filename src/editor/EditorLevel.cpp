/*
 * Keeps a level as flat arrays of characters with lines keyed by cell, and undoes edits by
 * whole-level snapshots. An edit checks its input, changes a copy of Current and hands it to
 * Commit, which drops a copy equal to Current and otherwise has Record save the old level before
 * the new one replaces it. Undo and Redo bypass Commit and move levels between the two stacks and
 * Current.
 */
#include "editor/EditorLevel.h"

#include <algorithm>
#include <utility>

namespace ug::editor {

TEditorLevel::TEditorLevel() : TEditorLevel(20, 12) {}

// Sizes are clamped, so 0 gives 1 and 80 gives 50. The layers are sized from the clamped members,
// not from the arguments.
TEditorLevel::TEditorLevel(int width, int height)
    : Width(std::clamp(width, 1, MaxSide)), Height(std::clamp(height, 1, MaxSide)) {
  for (auto& layer : Layers) layer.assign(static_cast<std::size_t>(Width) * Height, Empty);
}

char TEditorLevel::At(const TCell& c) const {
  if (!Inside(c)) return Empty;
  return Layers[c.Z][static_cast<std::size_t>(c.Y) * Width + c.X];
}

// No bounds check here: c must be Inside. The index depends on Width: at width 20, column 3 of row
// 2 is 43.
char& TEditorLevel::Ref(const TCell& c) { return Layers[c.Z][static_cast<std::size_t>(c.Y) * Width + c.X]; }

const TLegendEntry* TEditorLevel::EntryOf(char symbol) const {
  if (auto own = Legend.find(symbol); own != Legend.end()) return &own->second;
  for (const TLegendChar& c : DefaultLegend()) {
    if (c.Symbol == symbol) return &c.Entry;
  }
  return nullptr;
}

std::optional<TCell> TEditorLevel::Hero() const {
  const auto& play = Layers[PlayLayer];
  const auto at = std::find(play.begin(), play.end(), HeroSymbol);
  if (at == play.end()) return std::nullopt;
  // Reverses the index At uses: at width 20, index 45 is column 5, row 2.
  const int index = static_cast<int>(at - play.begin());
  return TCell{index % Width, index / Width, PlayLayer};
}

// --- The document ---

void TEditorDocument::Record() {
  // In a stroke the first change saves the level and later ones add nothing, so one undo returns
  // to the level before the drag.
  if (InStroke) {
    if (StrokeRecorded) return;
    StrokeRecorded = true;
  }
  UndoStack.push_back(Current);
  if (UndoStack.size() > UndoDepth) UndoStack.pop_front();
  RedoStack.clear();
}

void TEditorDocument::Commit(TEditorLevel next) {
  if (next == Current) return;
  // Record copies Current, so it must run before the move replaces it.
  Record();
  Current = std::move(next);
}

void TEditorDocument::ClearCell(TEditorLevel& level, const TCell& c) const {
  level.Ref(c) = Empty;
  level.Params.erase(c);
  level.Links.erase(c);
  level.Hints.erase(c);
}

bool TEditorDocument::Place(const TCell& c, char symbol) {
  if (!Current.Inside(c) || Current.At(c) == symbol || IsEmptySymbol(symbol)) return false;
  if (symbol == HeroSymbol && c.Z != PlayLayer) return false;
  if (symbol != HeroSymbol && Current.EntryOf(symbol) == nullptr) return false;
  TEditorLevel next = Current;
  if (symbol == HeroSymbol) {
    if (auto hero = next.Hero()) next.Ref(*hero) = Empty;
  }
  ClearCell(next, c);
  next.Ref(c) = symbol;
  Commit(std::move(next));
  return true;
}

bool TEditorDocument::Erase(const TCell& c) {
  if (!Current.Inside(c) || Current.At(c) == Empty) return false;
  TEditorLevel next = Current;
  ClearCell(next, c);
  Commit(std::move(next));
  return true;
}

void TEditorDocument::BeginStroke() {
  InStroke = true;
  StrokeRecorded = false;
}

void TEditorDocument::EndStroke() { InStroke = false; }

template <class TValue>
bool TEditorDocument::SetLine(std::map<TCell, TValue> TEditorLevel::*lines, const TCell& c,
                              const std::optional<TValue>& value) {
  TEditorLevel next = Current;
  if (value) {
    (next.*lines)[c] = *value;
  } else {
    (next.*lines).erase(c);
  }
  Commit(std::move(next));
  return true;
}

bool TEditorDocument::SetParam(const TCell& c, std::optional<int> value) {
  // At gives Empty outside the level, so this refuses cells beyond the edge too.
  if (Current.At(c) == Empty || Current.At(c) == HeroSymbol) return false;
  return SetLine(&TEditorLevel::Params, c, value);
}

bool TEditorDocument::SetLink(const TCell& from, std::optional<TPoint> to) {
  if (Current.At(from) == Empty || Current.At(from) == HeroSymbol) return false;
  return SetLine(&TEditorLevel::Links, from, to);
}

bool TEditorDocument::SetHint(const TCell& c, std::optional<THintText> hint) {
  if (!Current.Inside(c)) return false;
  return SetLine(&TEditorLevel::Hints, c, hint);
}

bool TEditorDocument::Resize(int width, int height) {
  if (width < 1 || height < 1 || width > MaxSide || height > MaxSide) return false;
  // Everything but the cells carries over; the lines of cells that fall outside go.
  TEditorLevel next = Current;
  const TEditorLevel empty(width, height);
  // Width must change before the copy loop, because Ref computes its index from it: going from
  // width 20 to 10, column 3 of row 2 moves from index 43 to 23.
  next.Width = width;
  next.Height = height;
  next.Layers = empty.Layers;
  for (int z = 0; z < LayerCount; ++z) {
    for (int y = 0; y < std::min(height, Current.Height); ++y) {
      for (int x = 0; x < std::min(width, Current.Width); ++x) next.Ref({x, y, z}) = Current.At({x, y, z});
    }
  }
  std::erase_if(next.Params, [&](const auto& line) { return !next.Inside(line.first); });
  std::erase_if(next.Hints, [&](const auto& line) { return !next.Inside(line.first); });
  // A link goes when either end falls outside, even if the linked object itself stays.
  std::erase_if(next.Links, [&](const auto& line) {
    return !next.Inside(line.first) || !next.Inside(line.second.X, line.second.Y);
  });
  Commit(std::move(next));
  return true;
}

// The level is taken as given, so its layers must already match Width and Height.
void TEditorDocument::Change(const TEditorLevel& level) { Commit(level); }

bool TEditorDocument::Undo() {
  if (UndoStack.empty()) return false;
  RedoStack.push_back(std::move(Current));
  Current = std::move(UndoStack.back());
  UndoStack.pop_back();
  return true;
}

bool TEditorDocument::Redo() {
  if (RedoStack.empty()) return false;
  // No trimming is needed: undo and redo only pass levels between the stacks, so their total stays
  // within the limit Record keeps.
  UndoStack.push_back(std::move(Current));
  Current = std::move(RedoStack.back());
  RedoStack.pop_back();
  return true;
}

}  // namespace ug::editor
