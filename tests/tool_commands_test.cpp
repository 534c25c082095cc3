// The tools' command lines read into options: numbers whole and in range, the two forms of
// each tool kept apart, and every refusal saying why.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "SolveCommand.h"
#include "VerifyCommand.h"

namespace ug {
namespace {

using TWords = std::vector<std::string>;

// Gives the reason a parse was refused, or "(accepted)" when it yielded a command. An unexpected
// acceptance thus fails the search for a reason and shows itself in the failure message, where a
// plain std::get would throw.
template <class T>
std::string Refusal(const std::variant<T, std::string>& parsed) {
  const auto* why = std::get_if<std::string>(&parsed);
  return why == nullptr ? "(accepted)" : *why;
}

// Many values sit just past an edge: 9.99 and 1000.5 lie outside 10 to 1000, 2147483648 is one
// more than the largest 32-bit int, and 1e999 overflows a double. Others, such as "60fps", " 60",
// "+60" and "0x3c", are words that strtod would take in part or whole, so the parser has to judge
// the entire word.
TEST(ToolCommands, NumbersAreReadWholeAndInTheirRange) {
  // The same refusal from both tools wherever the word means the same.
  const std::pair<TWords, const char*> refused[] = {
      {{"--fps", "nan", "p.lp"}, "--fps takes frames a second from 10 to 1000, not \"nan\""},
      {{"--fps", "inf", "p.lp"}, "not \"inf\""},
      {{"--fps", "0.001", "p.lp"}, "not \"0.001\""},
      {{"--fps", "9.99", "p.lp"}, "not \"9.99\""},
      {{"--fps", "1000.5", "p.lp"}, "not \"1000.5\""},
      {{"--fps", "1e999", "p.lp"}, "not \"1e999\""},
      {{"--fps", "60fps", "p.lp"}, "not \"60fps\""},
      {{"--fps", " 60", "p.lp"}, "not \" 60\""},
      {{"--fps", "+60", "p.lp"}, "not \"+60\""},
      {{"--fps", "0x3c", "p.lp"}, "not \"0x3c\""},
      {{"p.lp", "99999999999999999999"}, "a level number is a whole number from 1 to 999, not \"99999999999999999999\""},
      {{"p.lp", "2147483648"}, "not \"2147483648\""},
      {{"p.lp", "0"}, "not \"0\""},
      {{"p.lp", "1000"}, "not \"1000\""},
      {{"p.lp", "-5"}, "not \"-5\""},
      {{"p.lp", "1.5"}, "not \"1.5\""},
      {{"p.lp", "2", "x"}, "not \"x\""},
      {{"p.lp", ""}, "not \"\""},
  };
  for (const auto& [words, why] : refused) {
    // The expected text is a part of the message, so a row may give just the quoted word.
    // Comparing the solver's message with the verifier's whole one then holds both tools to the
    // same wording. The label reads words[1], so a row in this table needs at least two words.
    const std::string verify = Refusal(ParseVerifyCommand(words)), solve = Refusal(ParseSolveCommand(words));
    EXPECT_NE(verify.find(why), std::string::npos) << words[1] << ": " << verify;
    EXPECT_EQ(solve, verify) << words[1];
  }
  // These options belong to the solver. "1e6" is refused although its value is whole, and "inf"
  // although it is above 0.
  const std::pair<TWords, const char*> solverOnly[] = {
      {{"--max-states", "0", "p.lp"}, "--max-states takes a whole number of 1 or more, not \"0\""},
      {{"--max-states", "-1", "p.lp"}, "not \"-1\""},
      {{"--max-states", "1e6", "p.lp"}, "not \"1e6\""},
      {{"--max-states", "99999999999999999999", "p.lp"}, "not \"99999999999999999999\""},
      {{"--seconds", "nan", "p.lp"}, "--seconds takes a number above 0, not \"nan\""},
      {{"--seconds", "inf", "p.lp"}, "not \"inf\""},
      {{"--seconds", "0", "p.lp"}, "not \"0\""},
      {{"--seconds", "-3", "p.lp"}, "not \"-3\""},
  };
  for (const auto& [words, why] : solverOnly) {
    const std::string solve = Refusal(ParseSolveCommand(words));
    EXPECT_NE(solve.find(why), std::string::npos) << words[1] << ": " << solve;
  }

  // The near side of the bounds must be accepted: 10 is the lowest rate, and 1 and 999 are the
  // outermost level numbers. "007" gives 7, so leading zeros are allowed, and the levels keep the
  // order in which they were given.
  const auto verify = ParseVerifyCommand({"--fps", "10", "p.lp", "1", "999", "007"});
  // std::get throws when the variant holds a refusal, so the test stops here and shows the reason
  // instead.
  ASSERT_EQ(Refusal(verify), "(accepted)");
  EXPECT_EQ(std::get<TVerifyCommand>(verify).Options.Fps, 10.0);
  EXPECT_EQ(std::get<TVerifyCommand>(verify).Levels, (std::vector<int>{1, 999, 7}));
  // 1000 is the highest rate accepted, and 0.25 shows that the seconds need not be whole.
  const auto solve = ParseSolveCommand({"--fps", "1000", "--max-states", "5", "--seconds", "0.25", "p.lp", "3"});
  ASSERT_EQ(Refusal(solve), "(accepted)");
  const TSolveCommand& s = std::get<TSolveCommand>(solve);
  EXPECT_EQ(s.Options.Fps, 1000.0);
  EXPECT_EQ(s.Options.MaxStates, 5);
  EXPECT_EQ(s.Options.Seconds, 0.25);
  EXPECT_EQ(s.Levels, std::vector<int>{3});
  EXPECT_EQ(s.Pack, "p.lp");
}

// A command names either a pack or a --level file, and the rows mix the two forms or leave one
// half finished. For the verifier, a level file goes with exactly one of --replay and --record,
// and --out is tied to --record.
TEST(ToolCommands, EachFormTakesOnlyItsOwnWords) {
  const std::pair<TWords, const char*> verifyRefused[] = {
      {{}, "name a pack or a --level file"},
      {{"--fps"}, "--fps needs a value"},
      {{"--level", ""}, "--level needs a value"},
      {{"--level", "a.vkl", "--replay"}, "--replay needs a value"},
      {{"--bogus", "p.lp"}, "unknown option --bogus"},
      {{""}, "the pack's file name is empty"},
      {{"p.lp", "--level", "a.vkl", "--replay", "a.ugr"}, "not both"},
      {{"--level", "a.vkl"}, "--level goes with either --replay or --record"},
      {{"--level", "a.vkl", "--replay", "a.ugr", "--record", "r", "--out", "o.ugr"}, "--level goes with"},
      {{"--level", "a.vkl", "--record", "r u"}, "--record needs --out"},
      {{"--level", "a.vkl", "--replay", "a.ugr", "--out", "o.ugr"}, "--out goes with --record"},
      {{"--level", "a.vkl", "--replay", "a.ugr", "--number", "0"}, "not \"0\""},
      {{"p.lp", "--replay", "a.ugr"}, "go with --level, not with a pack"},
      {{"p.lp", "--number", "2"}, "go with --level, not with a pack"},
  };
  for (const auto& [words, why] : verifyRefused) {
    // The first row has no words at all, so the label prints the whole list rather than words[1].
    const std::string said = Refusal(ParseVerifyCommand(words));
    EXPECT_NE(said.find(why), std::string::npos) << testing::PrintToString(words) << ": " << said;
  }
  // The solver does not know --replay, and as with the verifier an empty word counts as a missing
  // value.
  const std::pair<TWords, const char*> solveRefused[] = {
      {{"--progress"}, "name a pack or a --level file"},
      {{"--out", "", "p.lp"}, "--out needs a value"},
      {{"--level", "a.vkl", "p.lp"}, "not both"},
      {{"--level", "a.vkl", "--replay", "a.ugr"}, "unknown option --replay"},
  };
  for (const auto& [words, why] : solveRefused) {
    const std::string said = Refusal(ParseSolveCommand(words));
    EXPECT_NE(said.find(why), std::string::npos) << testing::PrintToString(words) << ": " << said;
  }

  // The record form with its options filled in: "r u" stays one value, space included, and --pack
  // sets PackName while Pack, which holds a pack named without an option, stays empty.
  const auto record = ParseVerifyCommand(
      {"--level", "a.vkl", "--record", "r u", "--out", "o.ugr", "--pack", "my.lp", "--number", "12", "--fps", "30"});
  ASSERT_EQ(Refusal(record), "(accepted)");
  const TVerifyCommand& c = std::get<TVerifyCommand>(record);
  EXPECT_TRUE(c.Record);
  EXPECT_EQ(c.Moves, "r u");
  EXPECT_EQ(c.Out, "o.ugr");
  EXPECT_EQ(c.PackName, "my.lp");
  EXPECT_EQ(c.Number, 12);
  EXPECT_TRUE(c.Pack.empty());
  // A file name may start with "-" where a value is due.
  const auto dashed = ParseSolveCommand({"--level", "-odd.vkl", "--progress"});
  ASSERT_EQ(Refusal(dashed), "(accepted)");
  EXPECT_EQ(std::get<TSolveCommand>(dashed).LevelFile, "-odd.vkl");
  // The word after the dashed file name is read as an option again, so --level takes one word and
  // no more.
  EXPECT_TRUE(std::get<TSolveCommand>(dashed).Progress);
}

}  // namespace
}  // namespace ug
