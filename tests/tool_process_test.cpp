// ugrak-verify and ugrak-solve run as processes on files they cannot use: each stops with
// the reason on standard error and a non-zero status, never with an abort, and leaves no
// working folder behind; and both refuse the same broken levels.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>

#include "platform/ChildProcess.h"
#include "resources/Package.h"
#include "support/TestGame.h"

namespace ug {
namespace {

namespace fs = std::filesystem;

const std::string Verify = UG_GAME_DIR "/ugrak-verify";
const std::string Solve = UG_GAME_DIR "/ugrak-solve";

// What one run of a tool left behind. Status stays -1 when the run was given up, which matches
// none of the statuses the tests expect.
struct TRun {
  int Status = -1;
  int Signal = 0;
  std::string Out, Err;
  bool LeftFiles = false;  // anything left in the temporary folder
};

// A file that cannot be opened gives an empty string rather than an error, so callers that depend
// on the contents have to check for that.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the tool with its own temporary folder and its standard error kept apart.
TRun RunTool(const std::string& program, const std::vector<std::string>& args, const fs::path& scratch) {
  // The error file lies beside the temporary folder, not in it, so it is not counted as something
  // the tool left. The folder is emptied before each run, so LeftFiles speaks of this run alone.
  const fs::path temp = scratch / "tmp", err = scratch / "stderr.txt";
  fs::remove_all(temp);
  fs::create_directories(temp);
  // After the -c script, "sh" becomes $0, the temporary folder $1 and the error file $2. The shift
  // leaves the program and its arguments in "$@", where quoting keeps a word such as "a file"
  // whole. exec replaces the shell with the tool, so the status and signal read later are the
  // tool's own.
  std::vector<std::string> shell = {"-c", "export TMPDIR=\"$1\"; err=\"$2\"; shift 2; exec \"$@\" 2>\"$err\"", "sh",
                                    temp.string(), err.string(), program};
  shell.insert(shell.end(), args.begin(), args.end());
  TChildProcess child("/bin/sh", shell);
  TRun run;
  // Each run ends in a few seconds; one that loops is stopped (and killed with the
  // child object) rather than holding up the suite.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  // Output is collected while the tool runs, with a short sleep between polls so that waiting does
  // not keep a processor busy.
  while (child.Running()) {
    child.Poll();
    run.Out += child.TakeOutput();
    if (std::chrono::steady_clock::now() > giveUp) {
      // Returning here leaves Status at -1 and Err empty; the note in Out tells the reader of a
      // failed check why.
      run.Out += "(did not end)";
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  run.Status = child.ExitCode();
  run.Signal = child.Signal();
  run.Err = FileText(err);
  run.LeftFiles = !fs::is_empty(temp);
  return run;
}

// Finds an entry by name in a package held in memory. Entries are numbered from 1 to Count
// inclusive, and a name that is not there gives an empty string.
std::string Entry(const std::string& package, const std::string& name) {
  const TPackageRead read = ReadPackageDirectory(package, package.size());
  for (std::int64_t i = 1; i <= read.Directory.Header.Count; ++i) {
    const TPackageRecord e = read.Directory.Entry(i);
    if (e.Name == name) return std::string(*PackageEntryData(package, e));
  }
  return "";
}

// Each test gets fresh input files taken from the built game's tutorial pack. The test game serves
// here for its temporary folder and its file writing; the tools run as separate processes and are
// handed paths into that folder.
class ToolProcesses : public ::testing::Test {
 protected:
  void SetUp() override {
    Tutorial = FileText(UG_GAME_DIR "/tutorial.lp");
    ASSERT_FALSE(Tutorial.empty());
    Level = Entry(Tutorial, "001.vkl");
    // A later test cuts the level to its first 1,000 bytes, which breaks it only if there is more
    // to lose.
    ASSERT_GT(Level.size(), 1000u);
    Folder.WriteFile("level.vkl", Level);
    Folder.WriteFile("001.ugr", Entry(Tutorial, "001.ugr"));
    // This name holds a space and lacks the .lp ending, and the file also stands where a folder is
    // wanted. adir.lp is the reverse, a folder with a pack's ending, so it gets past a check of
    // the name.
    Folder.WriteFile("a file", "x");
    fs::create_directories(Folder.Folder / "adir.lp");
  }
  std::string Path(const std::string& name) const { return (Folder.Folder / name).string(); }
  TRun Run(const std::string& program, const std::vector<std::string>& args) {
    // The run's own folder keeps the tool's temporary files and error text apart from the inputs.
    return RunTool(program, args, Folder.Folder / "run");
  }
  // A copy of the tutorial pack whose info.txt gives another level count.
  std::string WithLevels(const std::string& count) const {
    // The pack is unpacked and written again with its entries in the same order, so a refusal can
    // be put down to the changed count.
    std::vector<TPackageEntry> entries;
    const TPackageRead read = ReadPackageDirectory(Tutorial, Tutorial.size());
    for (std::int64_t i = 1; i <= read.Directory.Header.Count; ++i) {
      const TPackageRecord e = read.Directory.Entry(i);
      std::string bytes(*PackageEntryData(Tutorial, e));
      if (e.Name == "info.txt") {
        // Replaces the text from "levels=" up to the line end: with a count of -5, "levels=12"
        // becomes "levels=-5" and the following lines stay. The line has to end in a newline,
        // since otherwise substr would start past the end and throw.
        const size_t at = bytes.find("levels=");
        bytes = bytes.substr(0, at) + "levels=" + count + bytes.substr(bytes.find('\n', at));
      }
      entries.push_back({e.Name, bytes});
    }
    return WritePackage(entries);
  }

  test::TTestGame Folder;
  std::string Tutorial, Level;
};

TEST_F(ToolProcesses, FilesThatCannotBeUsedStopBothToolsWithTheReason) {
  Folder.WriteFile("e.lp", "");
  std::string junk(10 << 20, '\0');
  // The bytes follow from their index, so the 10 MiB of junk are the same on each run: byte 0 is 0
  // and byte 1 is 187, the low eight bits of 2654435761 >> 13.
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 2654435761u) >> 13);
  Folder.WriteFile("junk.lp", junk);
  Folder.WriteFile("short.lp", Tutorial.substr(0, 30));
  Folder.WriteFile("many.lp", WithLevels("2147483647"));
  Folder.WriteFile("minus.lp", WithLevels("-5"));
  // Opening a pipe for reading normally waits for a writer, and none comes here. A tool has to see
  // that it is no regular file before opening it, or the run would last until RunTool gives up.
  ASSERT_EQ(::mkfifo(Path("fifo.lp").c_str(), 0600), 0);

  struct TCase {
    std::vector<std::string> Args;
    std::string Why;
  };
  // Why is a part of the expected error text; for junk.lp it stops before the detailed reason. In
  // the row with levels 2 and 999, level 2 exists but must not be reported on, because the check
  // on standard output below allows no "level " line.
  const std::vector<TCase> both = {
      {{Path("e.lp")}, "e.lp is no playable level pack: it is no package (too short for a header)"},
      {{Path("junk.lp")}, "junk.lp is no playable level pack: "},
      {{Path("short.lp")}, "short.lp is no playable level pack: it is no package (too short for a header)"},
      {{Path("many.lp")}, "info.txt lists 2147483647 levels, more than a pack can hold (999)"},
      {{Path("minus.lp")}, "info.txt lists no levels (levels=-5)"},
      {{Path("missing.lp")}, "cannot read " + Path("missing.lp") + ": No such file or directory"},
      {{Path("adir.lp")}, "cannot read " + Path("adir.lp") + ": it is a folder"},
      {{Path("a file")}, "a level pack's file name ends in .lp"},
      {{UG_GAME_DIR "/tutorial.lp", "2", "999"}, "tutorial.lp has no level 999 (it has "},
      {{Path("fifo.lp")}, "cannot read " + Path("fifo.lp") + ": it is no regular file"},
  };
  const std::vector<TCase> verifyOnly = {
      {{"--level", Path("nope.vkl"), "--replay", Path("001.ugr")}, "cannot read " + Path("nope.vkl") + ": No such"},
      {{"--level", Path("level.vkl"), "--replay", Path("adir.lp")}, "it is a folder"},
      {{"--level", Path("adir.lp"), "--replay", Path("001.ugr")}, "it is a folder"},
      {{"--level", Path("level.vkl"), "--record", "r", "--out", Path("no/r.ugr")}, "no folder " + Path("no")},
      {{"--level", Path("level.vkl"), "--record", "r", "--out", Path("adir.lp")}, "it is a folder"},
  };
  // The solver's --out names a folder to write into, so a plain file there is refused, and so is a
  // path that leads through one.
  const std::vector<TCase> solveOnly = {
      {{"--level", Path("adir.lp")}, "it is a folder"},
      {{"--level", Path("nope.vkl")}, "No such file"},
      {{"--out", Path("a file/out"), "--level", Path("level.vkl")}, "cannot write into " + Path("a file/out")},
      {{"--out", Path("a file"), "--level", Path("level.vkl")}, "cannot write into " + Path("a file")},
  };
  // Status 1 means the files were refused, unlike the 2 of a usage error, and a signal of 0 rules
  // out an abort. The reason belongs on standard error, while a "level " on standard output would
  // mean that work on a level had been reported.
  auto expectRefused = [&](const std::string& tool, const TCase& c) {
    const TRun r = Run(tool, c.Args);
    const std::string name = tool + " " + c.Args.front();
    EXPECT_EQ(r.Signal, 0) << name;
    EXPECT_EQ(r.Status, 1) << name << "\n" << r.Out << r.Err;
    EXPECT_NE(r.Err.find(c.Why), std::string::npos) << name << ": " << r.Err;
    EXPECT_EQ(r.Out.find("level "), std::string::npos) << name << ": " << r.Out;
    EXPECT_FALSE(r.LeftFiles) << name;
  };
  for (const TCase& c : both) {
    expectRefused(Verify, c);
    expectRefused(Solve, c);
  }
  for (const TCase& c : verifyOnly) expectRefused(Verify, c);
  for (const TCase& c : solveOnly) expectRefused(Solve, c);
  // The missing folder named for the recording must be refused, not made on the way.
  EXPECT_FALSE(fs::exists(Folder.Folder / "no"));
}

// A bad command line ends with status 2 and the usage text, before anything is written to standard
// output. In the row with --fps and the pack alone, the pack's path is taken as the rate and
// refused as a number.
TEST_F(ToolProcesses, WordsOutOfRangeAreUsageErrors) {
  const std::string pack = UG_GAME_DIR "/tutorial.lp";
  const std::vector<std::vector<std::string>> both = {
      {pack, "99999999999999999999"}, {pack, "2147483648"}, {pack, "0"},       {"--fps", "nan", pack},
      {"--fps", "0.001", pack},       {"--fps", "1e9", pack}, {"--fps", pack}, {"--what", pack},
  };
  const std::vector<std::vector<std::string>> solveOnly = {
      {"--seconds", "nan", pack}, {"--seconds", "-1", pack}, {"--max-states", "0", pack}, {"--max-states", "5x", pack}};
  auto expectUsage = [&](const std::string& tool, const std::vector<std::string>& args) {
    const TRun r = Run(tool, args);
    const std::string name = tool + " " + testing::PrintToString(args);
    EXPECT_EQ(r.Status, 2) << name << "\n" << r.Out << r.Err;
    EXPECT_NE(r.Err.find("usage: ugrak-"), std::string::npos) << name << ": " << r.Err;
    EXPECT_EQ(r.Out, "") << name;
    EXPECT_FALSE(r.LeftFiles) << name;
  };
  for (const auto& args : both) {
    expectUsage(Verify, args);
    expectUsage(Solve, args);
  }
  for (const auto& args : solveOnly) expectUsage(Solve, args);
}

// The first 1,000 bytes of a level, an empty one and junk: the loader refuses each, and
// so does either tool, with the loader's own message.
TEST_F(ToolProcesses, BothToolsRefuseTheLevelsTheLoaderRefuses) {
  // The unbroken level with its recording has to succeed first; otherwise the refusals below could
  // come from the setup rather than from the damage.
  const TRun whole = Run(Verify, {"--level", Path("level.vkl"), "--replay", Path("001.ugr")});
  EXPECT_EQ(whole.Status, 0) << whole.Out << whole.Err;
  EXPECT_NE(whole.Out.find("level 1: complete"), std::string::npos) << whole.Out;

  const std::pair<const char*, std::string> broken[] = {
      {"cut.vkl", Level.substr(0, 1000)}, {"empty.vkl", ""}, {"junk.vkl", "\x01junk\r\n\xff\xfe\r\n12 x y\r\n"}};
  for (const auto& [name, text] : broken) {
    Folder.WriteFile(name, text);
    const TRun verified = Run(Verify, {"--level", Path(name), "--replay", Path("001.ugr")});
    const TRun solved = Run(Solve, {"--level", Path(name)});
    EXPECT_EQ(verified.Status, 1) << name << "\n" << verified.Out << verified.Err;
    EXPECT_EQ(solved.Status, 1) << name << "\n" << solved.Out << solved.Err;
    // These reasons are reported on standard output as a line about the level, and each tool has
    // its own words before the loader's message. The asserts guard the cutting below, which needs
    // valid positions.
    const std::string failed = "level 1: failed: load error: ", refused = "level 1: refused: ";
    const size_t v = verified.Out.find(failed), s = solved.Out.find(refused);
    ASSERT_NE(v, std::string::npos) << name << ": " << verified.Out;
    ASSERT_NE(s, std::string::npos) << name << ": " << solved.Out;
    // Cuts out the text between the prefix and the end of its line. With the line at position 0,
    // the 29 characters of the prefix are skipped and the length is the newline's position less
    // 29. Searching for the newline from v passes over earlier lines.
    const std::string verifyWhy = verified.Out.substr(v + failed.size(), verified.Out.find('\n', v) - v - failed.size());
    const std::string solveWhy = solved.Out.substr(s + refused.size(), solved.Out.find('\n', s) - s - refused.size());
    // Two empty reasons would also compare equal, so the comparison counts only once this one is
    // known to hold text.
    EXPECT_FALSE(verifyWhy.empty()) << name;
    EXPECT_EQ(verifyWhy, solveWhy) << name;
    EXPECT_FALSE(verified.LeftFiles || solved.LeftFiles) << name;
  }
}

}  // namespace
}  // namespace ug
