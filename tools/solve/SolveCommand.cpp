/*
 * Turns the argument words into a command, then stages the files it names. Read throws TRefusal at
 * the first word or combination it cannot accept, and ParseSolveCommand gives its caller either
 * the command or a string. StageSolveCommand takes the finished command and reports failures in
 * the Error of its result.
 */
#include "SolveCommand.h"

#include "CommandWords.h"
#include "Numbers.h"

namespace fs = std::filesystem;

namespace ug {
namespace {

TSolveCommand Read(const std::vector<std::string>& list) {
  TSolveCommand c;
  TCommandWords words(list);
  while (words.More()) {
    const std::string& w = words.Take();
    if (w == "--fps") {
      c.Options.Fps = FpsNumber(words.ValueOf(w));
    } else if (w == "--max-states") {
      c.Options.MaxStates = PositiveWhole(w, words.ValueOf(w));
    } else if (w == "--seconds") {
      c.Options.Seconds = PositiveNumber(w, words.ValueOf(w));
    } else if (w == "--out") {
      c.Out = words.ValueOf(w);
    } else if (w == "--level") {
      c.LevelFile = words.ValueOf(w);
    } else if (w == "--progress") {
      c.Progress = true;
    } else if (w == "--from") {
      c.From = words.ValueOf(w);
    } else if (w == "--wait") {
      const auto wait = FiniteNumber(words.ValueOf(w));
      // Zero is accepted here: the search then starts right where the recording ends.
      if (!wait || *wait < 0) throw TRefusal{"--wait must be 0 or more seconds"};
      c.Wait = *wait;
    } else if (w == "--try") {
      c.Try = words.ValueOf(w);
    } else if (IsOption(w)) {
      throw TRefusal{"unknown option " + w};
    } else {
      ReadPackWord(w, c.Pack, c.Levels);
    }
  }
  // Combinations are checked only after the loop, since the options may come in any order.
  RequireOneSource(c.Pack, c.LevelFile);
  // A level file is one level by itself, but a pack needs exactly one level named: PACK.lp alone
  // or PACK.lp 3 4 is refused.
  if (!c.From.empty() && (!c.Out.empty() || (c.LevelFile.empty() && c.Levels.size() != 1))) {
    throw TRefusal{"--from searches one level and writes nothing"};
  }
  if (!c.Try.empty() && c.From.empty()) throw TRefusal{"--try goes with --from"};
  return c;
}

}  // namespace

std::variant<TSolveCommand, std::string> ParseSolveCommand(const std::vector<std::string>& words) {
  return ReadOrRefuse(&Read, words);
}

TStagedLevels StageSolveCommand(const TSolveCommand& c, const fs::path& work) {
  TStagedLevels staged;
  if (!c.Pack.empty()) {
    staged = StagePack(c.Pack, c.Levels, work);
  } else {
    staged.Error = CopyLevelFile(c.LevelFile, work);
    if (staged.Error.empty()) staged.Levels.push_back({"", "", 1});
  }
  // Made only once the levels can be read, so a refused run leaves no folder behind.
  if (staged.Error.empty() && !c.Out.empty()) staged.Error = MakeOutputFolder(c.Out);
  // The output folder can fail after the levels were staged, so the list is emptied to keep levels
  // and an error from being returned together.
  if (!staged.Error.empty()) staged.Levels.clear();
  return staged;
}

}  // namespace ug
