#pragma once
// Compiles a hand-written ASCII level notation into the level file the game reads.
// The notation is described for pack makers in data/levels/README.md.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "notation/NotationLegend.h"

namespace ug {

// One object of a compiled level, as written to the file.
struct TCompiledObject {
  std::string Name;
  int Kind = 0;
  int X = 0, Y = 0, Z = 0;
  int Param = -1;
  int LinkX = -1, LinkY = -1;
  TCellSection Section = TCellSection::Grid;
  bool HasModel = false;
  int Mesh = -1;
  std::string Material;
  float Scale = 1.0f, Pitch = 0.0f, Roll = 0.0f;
};

struct TCompiledHint {
  int X = 0, Y = 0, Z = 0;
  std::string Name;
  std::string Picture;  // "%file.tga%", or empty
};

struct TCompiledLevel {
  std::string Text;   // the level file, CR LF line ends
  std::string Title;         // the "name:" line (English); not part of the file
  std::string RussianTitle;  // the "title:" line, UTF-8; goes to the pack's info.txt
  int MaxX = 0, MaxY = 0;
  int HeroX = 0, HeroY = 0, HeroZ = 0;
  int Chests = 0, Snow = 0, Secrets = 0;
  std::vector<TCompiledObject> Objects;  // by layer, then row upward, then column
  std::vector<TCompiledHint> Hints;

  // The object at (x, y, z), or nullptr.
  const TCompiledObject* At(int x, int y, int z) const;
};

struct TNotationError {
  int Line = 0;  // from 1; 0 when the whole notation is at fault
  std::string Message;
};

// "line 7: ..." for a pack maker's terminal.
std::string Describe(const TNotationError& error);

struct TCompileOptions {
  // Refused unless set: a hero who can walk out of the drawing (see HeroReach.h). Only test
  // fixtures, which never reach a player, leave a level's edges open.
  bool OpenEdges = false;
  // Draws what can be drawn (the editor's view of a level being made): no hero is needed
  // (he stands at 0 0 1), and an object or a param, link or hint line the level refuses is
  // left out instead.
  bool Lenient = false;
};

std::variant<TCompiledLevel, TNotationError> CompileLevelNotation(std::string_view notation,
                                                                  TCompileOptions options = {});

// The level file of a compiled level (what TCompiledLevel::Text holds).
std::string LevelFileText(const TCompiledLevel& level);

}  // namespace ug
