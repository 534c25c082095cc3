/*
 * Runs the solver program as a child process in a folder of its own and turns the lines it prints
 * into a result. The constructor writes the input files and starts the child; repeated calls to
 * Poll then collect its output and pass whole lines to ReadLine. What the solver reports is only
 * noted there: Finish settles the outcome after the child has ended, and accepts a solution only
 * with exit code 0 and the answer in hand.
 */
#include "editor/SolverRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/ChildProcess.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace ug::editor {
namespace {

constexpr char FolderPrefix[] = "solve-";

// A fresh folder under parent; empty when none can be made.
std::string MakeFolder(const std::string& parent) {
  // The error is not looked at: if the parent could not be made, mkdtemp fails as well and the
  // result is empty.
  std::error_code ec;
  fs::create_directories(parent, ec);
  std::string pattern = (fs::path(parent) / (std::string(FolderPrefix) + "XXXXXX")).string();
  // mkdtemp replaces the six X's in place, so pattern holds the real folder name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) return "";
  return pattern;
}

}  // namespace

// It cannot tell a left-over folder from one in use, so call it before a TSolverRun works under
// the same tempFolder. A missing tempFolder gives an empty list.
std::vector<std::string> RemoveStaleSolverFolders(const std::string& tempFolder) {
  std::vector<std::string> removed;
  std::error_code ec;
  for (fs::directory_iterator it(tempFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // mkdtemp's six letters after the prefix, on a real folder (never a link followed).
    std::error_code kind;
    // sizeof counts the closing zero, so a match is 7 - 1 + 6 = 12 characters long.
    if (!name.starts_with(FolderPrefix) || name.size() != sizeof FolderPrefix - 1 + 6 || !it->is_directory(kind) ||
        it->is_symlink(kind)) {
      continue;
    }
    std::error_code gone;
    // A failed remove_all returns the largest count, not 0, hence the test of gone. Its own error
    // code also keeps one stubborn folder from ending the loop.
    if (fs::remove_all(it->path(), gone) > 0 && !gone) removed.push_back(name);
  }
  return removed;
}

std::string SolverProgram() { return (fs::path(ProgramFolder()) / "ugrak-solve").string(); }

TSolverRun::TSolverRun(const std::string& levelText, const std::string& tempFolder, const TSolverLimits& limits,
                       const std::string& program, const TSolverFrom& from)
    : Limits(limits), FromRecording(!from.Recording.empty()) {
  Folder = MakeFolder(tempFolder);
  const std::string level = (fs::path(Folder) / "level.vkl").string();
  const std::string recording = (fs::path(Folder) / "from.ugr").string();
  // Folder is tested first: with an empty one, the paths above would point into the current
  // directory.
  if (Folder.empty() || !WriteFileAtomically(level, levelText) ||
      (FromRecording && !WriteFileAtomically(recording, from.Recording))) {
    Found.Outcome = TSolverOutcome::Failed;
    Found.Why = "cannot write the level under " + tempFolder;
    return;
  }
  char states[32], seconds[32], wait[32];
  std::snprintf(states, sizeof states, "%ld", limits.MaxStates);
  std::snprintf(seconds, sizeof seconds, "%g", limits.Seconds);
  std::snprintf(wait, sizeof wait, "%.3f", std::max(0.0, from.Wait));
  std::vector<std::string> words{"--progress", "--max-states", states, "--seconds", seconds};
  if (FromRecording) {
    words.insert(words.end(), {"--from", recording, "--wait", wait});
    if (!from.Try.empty()) words.insert(words.end(), {"--try", from.Try});
  } else {
    words.insert(words.end(), {"--out", (fs::path(Folder) / "out").string()});
  }
  words.insert(words.end(), {"--level", level});
  Child = std::make_unique<TChildProcess>(program, words);
  if (!Child->Started()) {
    Found.Outcome = TSolverOutcome::Failed;
    Found.Why = Child->Error();
  }
}

TSolverRun::~TSolverRun() {
  Child.reset();  // kills and reaps a solver still running before its folder goes
  if (!Folder.empty()) {
    std::error_code ec;
    fs::remove_all(Folder, ec);
  }
}

double TSolverRun::Progress() const { return Done() ? 1.0 : Share; }

void TSolverRun::Poll() {
  if (Done() || !Child) return;
  Child->Poll();
  // Output comes in arbitrary pieces, so a line cut in the middle waits in Partial until a later
  // Poll brings its end.
  Partial += Child->TakeOutput();
  for (size_t end; (end = Partial.find('\n')) != std::string::npos;) {
    ReadLine(Partial.substr(0, end));
    Partial.erase(0, end + 1);
  }
  if (!Child->Running()) Finish();
}

void TSolverRun::ReadLine(const std::string& line) {
  long states = 0;
  double seconds = 0;
  if (std::sscanf(line.c_str(), "progress %ld %lf", &states, &seconds) == 2) {
    // Either limit can end the search, so the one nearer its end counts: half the states and a
    // quarter of the seconds give 0.5. The lower bounds avoid dividing by zero.
    const double share = std::max(static_cast<double>(states) / static_cast<double>(std::max(1L, Limits.MaxStates)),
                                  seconds / std::max(1e-9, Limits.Seconds));
    Share = std::clamp(share, Share, 1.0);  // it only grows
    return;
  }
  if (line.rfind("moves ", 0) == 0) {
    Found.Way = line.substr(6);
    return;
  }
  // Kept for the message Finish builds when the solver ends without a usable answer; progress and
  // moves lines have already returned.
  Said += line + "\n";
  int level = 0, moves = 0;
  if (std::sscanf(line.c_str(), "level %d: solved in %d moves", &level, &moves) == 2) {
    Reported = TSolverOutcome::Solved;
    Found.Moves = moves;
  } else if (line.find(": no solution") != std::string::npos) {
    Reported = TSolverOutcome::NoSolution;
  } else if (line.find(": gave up after") != std::string::npos) {
    Reported = TSolverOutcome::GaveUp;
  } else if (const size_t at = line.find(": refused: "); at != std::string::npos) {
    Reported = TSolverOutcome::Failed;
    Found.Why = line.substr(at + 11);
  }
}

void TSolverRun::Finish() {
  // The last line may lack its line break and would otherwise be lost.
  if (!Partial.empty()) ReadLine(Partial);
  Partial.clear();
  Found.Outcome = Reported;
  if (Reported == TSolverOutcome::Solved && FromRecording) {
    if (Child->ExitCode() == 0 && !Found.Way.empty()) return;
    Found.Outcome = TSolverOutcome::Failed;  // found, but the way on was not told
  } else if (Reported == TSolverOutcome::Solved) {
    const std::optional<std::string> replay = ReadWholeFile((fs::path(Folder) / "out" / "001.ugr").string());
    if (replay && Child->ExitCode() == 0) {
      Found.Solution = *replay;
      return;
    }
    Found.Outcome = TSolverOutcome::Failed;  // found, but not written
  }
  // Still Running means no line told an outcome. A refusal keeps the solver's own reason; a
  // failure without one gets the signal or the exit code with what was said.
  if (Found.Outcome == TSolverOutcome::Running || (Found.Outcome == TSolverOutcome::Failed && Found.Why.empty())) {
    Found.Outcome = TSolverOutcome::Failed;
    Found.Why = Child->Signal() != 0 ? "the solver was stopped by signal " + std::to_string(Child->Signal())
                                     : "the solver ended (code " + std::to_string(Child->ExitCode()) + "): " + Said;
  }
}

}  // namespace ug::editor
