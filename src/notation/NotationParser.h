#pragma once
// The first pass of the compiler: reads the notation line by line into its parts and checks
// what a line can be checked for on its own.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "notation/LevelNotation.h"

namespace ug::notation {

struct TRow {
  int Line = 0;
  std::string Cells;
};

struct TLayer {
  int Line = 0;  // 0: the layer is not given
  std::vector<TRow> Rows;  // top row first
};

// A counter line; without a value the compiler counts.
struct TCounter {
  int Line = 0;
  std::optional<int> Value;
};

struct TCellLine {
  int Line = 0;
  int X = 0, Y = 0, Z = 0;
};

struct TParamLine : TCellLine {
  int Value = -1;
};

struct TLinkLine : TCellLine {
  int ToX = -1, ToY = -1;
};

struct THintLine : TCellLine {
  std::string Name;
  std::string Picture;
};

struct TLegendLine {
  int Line = 0;
  TLegendEntry Entry;
};

struct TSource {
  std::string Title;         // "name:", in English
  std::string RussianTitle;  // "title:", UTF-8
  TCounter Snow, Chests, Secrets;
  std::array<TLayer, 3> Layers;
  std::map<char, TLegendLine> Legend;  // the level's own characters
  std::vector<TParamLine> Params;
  std::vector<TLinkLine> Links;
  std::vector<THintLine> Hints;
};

// Throws TNotationError for a line it cannot read.
TSource ParseNotation(std::string_view text);

// A notation error on line; thrown inside the compiler, returned by CompileLevelNotation.
[[noreturn]] void Fail(int line, std::string message);

}  // namespace ug::notation
