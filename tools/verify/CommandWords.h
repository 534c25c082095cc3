#pragma once
// Reading the tools' command-line words: options with their values, level numbers and
// frame rates, each whole and in its range, or refused with the reason.
#include <string>
#include <variant>
#include <vector>

namespace ug {

// Thrown while a command line is read; the tools' parsers return it as their refusal.
struct TRefusal {
  std::string Why;
};

// Frames a second the tools play at. The game runs at up to 60, on slow machines fewer.
// Under 8 the shipped solutions start to fail (the hero dies where a frame jumps past what
// the rules check between frames); 10 leaves a margin. 1000 is past any display; above
// it frames only cost (a level that fails plays 600 simulated seconds of them), and near
// 10^8 the solver's frame counts no longer fit an int.
inline constexpr double MinFps = 10.0;
inline constexpr double MaxFps = 1000.0;
// Levels are the pack entries 001.vkl to 999.vkl.
inline constexpr int MaxLevelNumber = 999;

class TCommandWords {
 public:
  explicit TCommandWords(const std::vector<std::string>& words) : Words(words) {}
  bool More() const { return Next < Words.size(); }
  const std::string& Take() { return Words[Next++]; }
  // The word after option, which must be there and not be empty.
  const std::string& ValueOf(const std::string& option);

 private:
  const std::vector<std::string>& Words;
  size_t Next = 0;
};

// "--x" and "-x" are options; "-5" is a level number (refused as one).
bool IsOption(const std::string& word);
// A whole number from 1 to MaxLevelNumber.
int LevelNumber(const std::string& word);
// Frames a second from MinFps to MaxFps.
double FpsNumber(const std::string& word);
// A whole number of 1 or more, for option.
long PositiveWhole(const std::string& option, const std::string& word);
// A finite number above 0, for option.
double PositiveNumber(const std::string& option, const std::string& word);

// The first word that is no option names the pack; those after it, its levels.
void ReadPackWord(const std::string& word, std::string& pack, std::vector<int>& levels);
// Refuses anything but one of a pack and a --level file.
void RequireOneSource(const std::string& pack, const std::string& levelFile);

// What read makes of the words, or the refusal it threw.
template <class T>
std::variant<T, std::string> ReadOrRefuse(T (*read)(const std::vector<std::string>&),
                                          const std::vector<std::string>& words) {
  try {
    return read(words);
  } catch (const TRefusal& r) {
    return r.Why;
  }
}

}  // namespace ug
