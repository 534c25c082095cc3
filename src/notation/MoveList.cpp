/*
 * Splits a move list into words line by line and turns each into a hero input or a wait.
 * ParseMoveList stops at the first word ReadMove refuses, keeping the moves before it and naming
 * the word in Error.
 */
#include "notation/MoveList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace ug {
namespace {

// Includes "\r", so files with CR LF line ends read the same.
constexpr std::string_view Space = " \t\n\v\f\r";

// One word: an input letter, or a wait that the recording can reach.
bool ReadMove(const std::string& word, TMove& move) {
  using enum THeroInput;
  constexpr std::pair<char, THeroInput> letters[] = {{'l', Left}, {'r', Right}, {'u', Up}, {'d', Down}, {'b', Strike}};
  move.Word = word;
  for (const auto& [letter, input] : letters) {
    // A letter counts only as a whole word: "ll" falls through to the number test and is refused.
    if (word.size() == 1 && word[0] == letter) {
      move.Input = input;
      return true;
    }
  }
  char* end = nullptr;
  move.Wait = std::strtod(word.c_str(), &end);
  // "inf" and "nan" read as numbers, and a wait without end never finishes recording.
  return end == word.c_str() + word.size() && std::isfinite(move.Wait) && move.Wait >= 0;
}

}  // namespace

TMoveList ParseMoveList(std::string_view text) {
  TMoveList list;
  size_t lineStart = 0;
  while (lineStart < text.size()) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    // Only a "#" in the first column starts a comment; after a space or a move it is an unknown
    // move.
    if (!line.empty() && line[0] == '#') continue;
    for (size_t at = line.find_first_not_of(Space); at != std::string_view::npos;) {
      // The last word of a line has no space after it; min turns npos into the line's length.
      const size_t end = std::min(line.find_first_of(Space, at), line.size());
      TMove move;
      if (!ReadMove(std::string(line.substr(at, end - at)), move)) {
        list.Error = "unknown move " + move.Word;
        return list;
      }
      list.Moves.push_back(std::move(move));
      at = line.find_first_not_of(Space, end);
    }
  }
  return list;
}

}  // namespace ug
