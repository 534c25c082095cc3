/*
 * Turns the command line into a checked command, then fills the working folder from it. Read takes
 * the words in any order and checks how they combine only after the last one, throwing TRefusal
 * for a bad mix. Staging comes second and reports trouble in the Error text instead.
 */
#include "VerifyCommand.h"

#include "CommandWords.h"

namespace fs = std::filesystem;

namespace ug {
namespace {

TVerifyCommand Read(const std::vector<std::string>& list) {
  TVerifyCommand c;
  bool levelWords = false;  // --pack or --number, which belong to the --level form
  TCommandWords words(list);
  while (words.More()) {
    const std::string& w = words.Take();
    if (w == "--fps") {
      c.Options.Fps = FpsNumber(words.ValueOf(w));
    } else if (w == "--level") {
      c.LevelFile = words.ValueOf(w);
    } else if (w == "--replay") {
      c.ReplayFile = words.ValueOf(w);
    } else if (w == "--record") {
      // A flag of its own, so that an empty move list still counts as --record given.
      c.Record = true;
      c.Moves = words.ValueOf(w);
    } else if (w == "--out") {
      c.Out = words.ValueOf(w);
    } else if (w == "--pack") {
      c.PackName = words.ValueOf(w);
      levelWords = true;
    } else if (w == "--number") {
      c.Number = LevelNumber(words.ValueOf(w));
      levelWords = true;
    } else if (IsOption(w)) {
      throw TRefusal{"unknown option " + w};
    } else {
      ReadPackWord(w, c.Pack, c.Levels);
    }
  }
  RequireOneSource(c.Pack, c.LevelFile);
  if (c.Pack.empty()) {
    // The two sides are equal when both options are given or neither is: with --replay and
    // --record both, false == false refuses.
    if (c.ReplayFile.empty() == !c.Record) throw TRefusal{"--level goes with either --replay or --record"};
    if (c.Record && c.Out.empty()) throw TRefusal{"--record needs --out"};
    if (!c.Record && !c.Out.empty()) throw TRefusal{"--out goes with --record"};
  } else if (levelWords || !c.ReplayFile.empty() || c.Record || !c.Out.empty()) {
    throw TRefusal{"--replay, --record, --out, --pack and --number go with --level, not with a pack"};
  }
  return c;
}

}  // namespace

std::variant<TVerifyCommand, std::string> ParseVerifyCommand(const std::vector<std::string>& words) {
  return ReadOrRefuse(&Read, words);
}

TStagedLevels StageVerifyCommand(const TVerifyCommand& c, const fs::path& work) {
  if (!c.Pack.empty()) return StagePack(c.Pack, c.Levels, work);
  TStagedLevels staged;
  staged.Error = CopyLevelFile(c.LevelFile, work);
  if (staged.Error.empty()) {
    // A recording has no replay to copy yet; Play writes it under the same name later.
    staged.Error = c.Record ? CheckOutputFile(c.Out) : CopyInput(c.ReplayFile, work / (std::string(ReplayName) + ".ugr"));
  }
  // The empty first field makes Play use the replay or moves instead of a pack's solution.
  if (staged.Error.empty()) staged.Levels.push_back({"", c.PackName, c.Number});
  return staged;
}

}  // namespace ug
