#include "world/LevelFile.h"
#include "world/TextFields.h"

#include <array>
#include <limits>
#include <unordered_map>

namespace ug {
namespace {

constexpr char MagicOld[] = "VKTA 0.8";
constexpr char MagicExp[] = "VKTA 0.8 Exp";

// A line the reader cannot read: stops it with the read error.
struct TReadError {};

// Reads the lines of the text strictly in order, without copying them.
class TLineReader {
 public:
  explicit TLineReader(std::string_view text) : Text(text) {}

  // The next line; a missing line is a read error (its text is empty).
  std::string_view Next() {
    ++Number;
    if (At >= Text.size()) {
      Current = {};
      throw TReadError{};
    }
    size_t end = At;
    while (end < Text.size() && Text[end] != '\r' && Text[end] != '\n') ++end;
    Current = Text.substr(At, end - At);
    At = end;
    if (At < Text.size()) {
      const bool cr = Text[At++] == '\r';
      if (cr && At < Text.size() && Text[At] == '\n') ++At;
    }
    return Current;
  }

  bool AtEnd() const { return At >= Text.size(); }

  // The line being read and its number, for the error.
  std::string_view CurrentText() const { return Current; }
  int CurrentNumber() const { return Number; }

 private:
  std::string_view Text;
  size_t At = 0;
  int Number = 0;
  std::string_view Current;
};

// The space-separated fields of one line, split once.
class TFields {
 public:
  explicit TFields(std::string_view line) {
    size_t start = 0;
    while (Count < static_cast<int>(Parts.size())) {
      const size_t end = line.find(' ', start);
      Parts[static_cast<size_t>(Count++)] = line.substr(start, end == std::string_view::npos ? end : end - start);
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  // A missing field is empty.
  std::string_view operator[](int n) const {
    return n < Count ? Parts[static_cast<size_t>(n)] : std::string_view();
  }

 private:
  std::array<std::string_view, 8> Parts{};
  int Count = 0;
};

int IntField(const TFields& fields, int n) {
  auto value = ParseInt(fields[n]);
  if (!value) throw TReadError{};
  return *value;
}

// A float that does not parse, or is missing, reads as 0.
float FloatField(const TFields& fields, int n) { return ParseFloatOrZero(fields[n]); }

int Within(int value, int lo, int hi) {
  if (value < lo || value > hi) throw TReadError{};
  return value;
}

// The count line of a list section: the highest item index; negative means no items.
// The largest int is kept as the count rather than overflowing: no file has that many
// lines, so either way the section runs out of lines.
int ItemCount(TLineReader& in) {
  const int highest = IntField(TFields(in.Next()), 0);
  return highest < std::numeric_limits<int>::max() ? highest + 1 : highest;
}

// Fields first..first+2: a cell of the grid.
void GridPlace(const TFields& f, int first, int& x, int& y, int& z) {
  x = Within(IntField(f, first), 0, MapSizeX - 1);
  y = Within(IntField(f, first + 1), 0, MapSizeY - 1);
  z = Within(IntField(f, first + 2), 0, MapLayers - 1);
}

TLevelCell CellItem(std::string_view line) {
  const TFields f(line);
  TLevelCell item;
  GridPlace(f, 0, item.X, item.Y, item.Z);
  item.Cell.Name = std::string(f[3]);
  item.Cell.Kind = IntField(f, 4);
  item.Cell.Param = IntField(f, 5);
  item.Cell.Link = {IntField(f, 6), IntField(f, 7)};
  return item;
}

TLevelHeader Header(std::string_view line) {
  const TFields f(line);
  TLevelHeader h;
  h.MaxX = Within(IntField(f, 0), 0, MapSizeX - 1);
  h.MaxY = Within(IntField(f, 1), 0, MapSizeY - 1);
  GridPlace(f, 2, h.HeroX, h.HeroY, h.HeroZ);
  return h;
}

TLevelCounters Counters(std::string_view line) {
  const TFields f(line);
  return {IntField(f, 0), IntField(f, 1), IntField(f, 2)};
}

TLevelHint Hint(std::string_view line) {
  const TFields f(line);
  TLevelHint hint;
  GridPlace(f, 0, hint.X, hint.Y, hint.Z);
  hint.Name = std::string(f[3]);
  hint.Picture = std::string(f[4]);
  return hint;
}

void GridItem(TLevelRecord& level, std::string_view line) {
  TLevelCell item = CellItem(line);
  if (item.Cell.Name == "AUgrak") return;  // the editor's hero marker
  const int kind = item.Cell.Kind;
  const int param = item.Cell.Param;
  // Columns and gates must fit in the grid.
  if (kind == cell::Spring && param >= 0 && static_cast<long long>(item.Y) + param - 1 >= MapSizeY) {
    throw TReadError{};
  }
  if (kind == cell::Gate && item.Y + 2 >= MapSizeY) throw TReadError{};
  item.Cell.Occupied = kind != cell::Spring;
  level.Grid.push_back(std::move(item));
}

void TriggerItem(TLevelRecord& level, std::string_view line) {
  TLevelCell item = CellItem(line);
  item.Cell.Occupied = true;
  level.Triggers.push_back(std::move(item));
}

// Placements name their models: a first-match index keeps a full level linear.
using TModelIndex = std::unordered_map<std::string_view, int>;

void Model(TLevelRecord& level, TModelIndex& index, std::string_view line) {
  const TFields f(line);
  TModel m;
  m.Name = std::string(f[0]);
  m.Kind = IntField(f, 1);
  m.Mesh = IntField(f, 2);
  m.Material = std::string(f[3]);
  m.Loaded = true;
  // The key views the file's text, which outlives the index.
  index.emplace(f[0], static_cast<int>(level.Models.size()));
  level.Models.push_back(std::move(m));
}

void Placement(TLevelRecord& level, const TModelIndex& index, std::string_view line) {
  const TFields f(line);
  auto found = index.find(f[0]);
  if (found == index.end()) throw TReadError{};
  level.Placements.push_back({found->second, FloatField(f, 1), FloatField(f, 2), FloatField(f, 3),
                              FloatField(f, 4), FloatField(f, 5), FloatField(f, 6)});
}

// The sections after the magic; stage follows the section being read.
void ReadSections(TLineReader& in, bool oldFormat, TLevelRecord& level, const char*& stage) {
  stage = levelstage::Header;
  level.Header = Header(in.Next());
  stage = levelstage::Counters;
  level.Counters = Counters(in.Next());
  stage = levelstage::Hints;
  for (int i = 0, n = ItemCount(in); i < n; ++i) level.Hints.push_back(Hint(in.Next()));
  if (oldFormat) {
    stage = levelstage::OldSection;
    for (int i = 0, n = ItemCount(in); i < n; ++i) in.Next();
  }
  stage = levelstage::Grid;
  for (int i = 0, n = ItemCount(in); i < n; ++i) GridItem(level, in.Next());
  stage = levelstage::Triggers;
  for (int i = 0, n = ItemCount(in); i < n; ++i) TriggerItem(level, in.Next());
  level.GridsRead = true;
  stage = levelstage::Models;
  TModelIndex models;
  for (int i = 0, n = ItemCount(in); i < n; ++i) Model(level, models, in.Next());
  stage = levelstage::Placements;
  for (int i = 0, n = ItemCount(in); i < n; ++i) Placement(level, models, in.Next());
}

}  // namespace

// A file that ends early has no line to name: the line part is left out.
std::string TLevelError::Message() const {
  if (Unsupported) return "The unsupported level type.";
  return std::string("The mistake of level loading.\r\n\r\nError: ") + Stage + (Text.empty() ? "" : "\r\nLine: " + Text);
}

std::string TLevelError::LogText() const {
  if (Unsupported) return "Read level error. The unsupported level type.";
  return std::string("Read level error. Code: ") + Stage + (Text.empty() ? "" : ", Line: " + Text);
}

TLevelRead ReadLevelFile(std::string_view text) {
  TLevelRead read;
  TLineReader in(text);
  std::string_view magic;
  try {
    magic = in.Next();
  } catch (const TReadError&) {
  }
  if (magic != MagicOld && magic != MagicExp) {
    read.Error.emplace().Unsupported = true;
    return read;
  }
  read.Level.GridsRead = false;
  const char* stage = levelstage::Load;
  try {
    ReadSections(in, magic == MagicOld, read.Level, stage);
  } catch (const TReadError&) {
    TLevelError& e = read.Error.emplace();
    e.Stage = stage;
    e.Line = in.CurrentNumber();
    e.Text = std::string(in.CurrentText());
  }
  return read;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  TLineReader in(text);
  while (!in.AtEnd()) lines.emplace_back(in.Next());
  return lines;
}

}  // namespace ug
