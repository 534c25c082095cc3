/*
 * Turns command-line words into checked values. The number readers parse a word through Numbers.h,
 * hold it against its range and throw a TRefusal worded for the user when it does not fit;
 * ReadOrRefuse catches that and returns the text. A parser can therefore use what comes back
 * without testing it again.
 */
#include "CommandWords.h"

#include <climits>

#include "Numbers.h"

namespace ug {
namespace {

[[noreturn]] void Refuse(const std::string& what, const std::string& word) {
  throw TRefusal{what + ", not \"" + word + "\""};
}

}  // namespace

const std::string& TCommandWords::ValueOf(const std::string& option) {
  // More() has to be asked first, as Words[Next] does not exist past the last word. A refused word
  // is not taken.
  if (!More() || Words[Next].empty()) throw TRefusal{option + " needs a value"};
  return Take();
}

bool IsOption(const std::string& word) {
  // A lone "-" is no option. Only a digit after the dash makes a number, so "-.5" counts as an
  // option.
  return word.size() > 1 && word[0] == '-' && !(word[1] >= '0' && word[1] <= '9');
}

int LevelNumber(const std::string& word) {
  const auto n = WholeNumber(word, 1, MaxLevelNumber);
  if (!n) Refuse("a level number is a whole number from 1 to " + std::to_string(MaxLevelNumber), word);
  return static_cast<int>(*n);
}

double FpsNumber(const std::string& word) {
  const auto fps = FiniteNumber(word);
  // Both ends are allowed: 10 and 1000 pass, 9.99 is refused.
  if (!fps || *fps < MinFps || *fps > MaxFps) {
    Refuse("--fps takes frames a second from " + std::to_string(static_cast<int>(MinFps)) + " to " +
               std::to_string(static_cast<int>(MaxFps)),
           word);
  }
  return *fps;
}

long PositiveWhole(const std::string& option, const std::string& word) {
  const auto n = WholeNumber(word, 1, LONG_MAX);
  if (!n) Refuse(option + " takes a whole number of 1 or more", word);
  return *n;
}

double PositiveNumber(const std::string& option, const std::string& word) {
  const auto n = FiniteNumber(word);
  if (!n || *n <= 0.0) Refuse(option + " takes a number above 0", word);
  return *n;
}

void ReadPackWord(const std::string& word, std::string& pack, std::vector<int>& levels) {
  if (!pack.empty()) {
    levels.push_back(LevelNumber(word));
  } else if (word.empty()) {
    // A pack counts as read once its name is not empty, so an empty name let through here would
    // make the next word, a level number, the pack.
    throw TRefusal{"the pack's file name is empty"};
  } else {
    pack = word;
  }
}

void RequireOneSource(const std::string& pack, const std::string& levelFile) {
  if (pack.empty() && levelFile.empty()) throw TRefusal{"name a pack or a --level file"};
  if (!pack.empty() && !levelFile.empty()) throw TRefusal{"name a pack or a --level file, not both"};
}

}  // namespace ug
