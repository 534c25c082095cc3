#pragma once
// Level files as text: the level they hold, read and checked without a game.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/World.h"

namespace ug {

// The trace tags of the loader's stages: a read error names the stage it happened in.
namespace levelstage {
inline constexpr char Load[] = "{ILISS-T7UW-8QY-MJHXE-0D6Q}";
inline constexpr char Header[] = "{234X9-ADLY-4PP-U4F3K-2IAM}";
inline constexpr char Counters[] = "{WDYWX-M49U-I39-AFWYT-W0WL}";
inline constexpr char Hints[] = "{XQDER-VLA5-N16-DXV7N-DIEW}";
inline constexpr char OldSection[] = "{CLZZL-G2QD-7H2-SHKAI-43T6}";
inline constexpr char Grid[] = "{9PYO9-4DU4-AET-1H9UO-JNLX}";
inline constexpr char Triggers[] = "{SW6ZN-F0IO-B6K-1CBKW-7RK4}";
inline constexpr char Models[] = "{AYDSG-BTK5-IGH-MAP4F-R4G6}";
inline constexpr char Placements[] = "{5KPNT-D3MD-6XR-876TF-VK7F}";
inline constexpr char Finish[] = "{PWL21-HJYB-AYC-691C9-X8YB}";
}  // namespace levelstage

struct TLevelHeader {
  int MaxX = 0, MaxY = 0;
  int HeroX = 0, HeroY = 0, HeroZ = 0;
};

struct TLevelCounters {
  int Chests = 0, Snow = 0, Secrets = 0;
};

struct TLevelHint {
  int X = 0, Y = 0, Z = 0;
  std::string Name;
  std::string Picture;  // "%file.tga%" for a picture from the resource file
};

// One grid or trigger line. Cell.Occupied is as the cell starts: a spring's own cell is
// free, everything else taken.
struct TLevelCell {
  int X = 0, Y = 0, Z = 0;
  TMapCell Cell;
};

struct TLevelPlacement {
  int Model = 0;  // index into TLevelRecord::Models: the first model of the name
  float X = 0, Y = 0, Z = 0, Scale = 0, Pitch = 0, Roll = 0;
};

// What a level file holds, in file order; every coordinate is inside the grid, and springs
// and gates fit above their cells. A file broken part way holds what came before the
// broken line.
struct TLevelRecord {
  std::optional<TLevelHeader> Header;
  std::optional<TLevelCounters> Counters;
  std::vector<TLevelHint> Hints;
  std::vector<TLevelCell> Grid;  // without the editor's hero marker
  std::vector<TLevelCell> Triggers;
  // Both grid sections were read to their end: they become the restart copies, and the
  // exits of a level without chests may open.
  bool GridsRead = true;
  std::vector<TModel> Models;
  std::vector<TLevelPlacement> Placements;
};

struct TLevelError {
  bool Unsupported = false;  // not a level file at all: nothing was read
  const char* Stage = "";    // the levelstage tag of a broken line
  int Line = 0;              // from 1; one past the last line when the file ends early
  std::string Text;          // the broken line; empty when the file ends early

  // The message box text and the log line the game shows for it; without line text (the
  // file ended early) neither names a line.
  std::string Message() const;
  std::string LogText() const;
};

struct TLevelRead {
  TLevelRecord Level;
  std::optional<TLevelError> Error;
};

// Reads level file text (lines end in CR LF, CR or LF).
TLevelRead ReadLevelFile(std::string_view text);

// Splits text into lines ended by CR LF, CR or LF.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace ug
