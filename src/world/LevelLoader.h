#pragma once
// Level files: reading one into the world, and emptying the world before that.
#include <string>
#include <string_view>
#include <vector>

namespace ug {

struct TGame;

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

// Loads level number of the pack file packOrFile (a package in the working folder), or,
// with number -1, the file packOrFile in the "Levels" folder. A broken file is refused
// with its message; what was read before the broken line stays.
void LoadLevel(TGame& g, const std::string& packOrFile, int number);

// Empties the grids, the level's scene groups, the object lists and the counters.
void LevelReset(TGame& g);

// "007.vkl" for 7; empty outside 1..999.
std::string LevelEntryName(int number);

// Splits text into lines ended by CR LF, CR or LF.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace ug
