// The command lines of ugrak-verify and ugrak-solve: the input split into words at newline
// and NUL bytes, read by both tools' parsers, then the files an accepted command names
// staged in a working folder as the tools do before they play anything. The files named
// are looked for in a scratch folder of broken packs, folders and missing names. Nothing
// may throw or abort; a refusal says why; an accepted command keeps to its ranges; staging
// gives levels from 1 to 999 or the reason, and leaves no working folder behind.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <unistd.h>

#include "CommandWords.h"
#include "SolveCommand.h"
#include "VerifyCommand.h"
#include "platform/Files.h"
#include "resources/Package.h"

namespace fs = std::filesystem;

namespace {

std::string Tga() {
  std::string t(18, '\0');
  t[2] = 2;
  t[12] = 1;
  t[14] = 1;
  t[16] = 24;
  return t + "\x10\x20\x30";
}

std::string PackOf(const std::string& levels) {
  return ug::WritePackage({{"info.txt", "ru=A\r\npic=a.tga\r\nlevels=" + levels + "\r\n"},
                           {"a.tga", Tga()},
                           {"001.vkl", "VKTA 0.8 Exp\r\n"},
                           {"002.vkl", "VKTA 0.8 Exp\r\n"}});
}

// The files the fuzzed words may name, made once and removed when the run ends.
class TScratch {
 public:
  TScratch() : Folder(fs::temp_directory_path() / ("ugrak-commandline-fuzz-" + std::to_string(::getpid()))) {
    fs::remove_all(Folder);
    const std::string good = PackOf("2");
    const std::pair<const char*, std::string> files[] = {
        {"t.lp", good},          {"many.lp", PackOf("2147483647")}, {"minus.lp", PackOf("-5")},
        {"cut.lp", good.substr(0, 30)}, {"e.lp", ""},               {"junk.lp", std::string(4096, '\xa5')},
        {"l.vkl", "VKTA 0.8 Exp\r\n"},  {"r.ugr", "ZPT replay v0.1\r\nt.lp|1\r\n"}, {"f", "x"},
    };
    fs::create_directories(Folder / "adir");
    fs::create_directories(Folder / "adir.lp");
    for (const auto& [name, bytes] : files) {
      ug::WriteFileAtomically((Folder / name).string(), bytes);
      Fixed.insert(name);
    }
    Fixed.insert("adir");
    Fixed.insert("adir.lp");
  }
  ~TScratch() {
    std::error_code ec;
    fs::remove_all(Folder, ec);
  }
  // Takes away what a run made (an --out folder) so every input meets the same files.
  void Tidy() const {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder, ec)) {
      const std::string name = entry.path().filename().string();
      if (!Fixed.contains(name)) {
        fs::remove_all(entry.path(), ec);
      } else if (entry.is_directory(ec)) {
        for (const auto& inner : fs::directory_iterator(entry.path(), ec)) fs::remove_all(inner.path(), ec);
      }
    }
  }
  const fs::path Folder;

 private:
  std::set<std::string> Fixed;
};

const TScratch& Scratch() {
  static const TScratch scratch;
  return scratch;
}

std::vector<std::string> Words(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n' || c == '\0') {
      words.emplace_back();
    } else {
      words.back() += c;
    }
  }
  if (size == 0) words.clear();
  return words;
}

void Require(bool ok) {
  if (!ok) std::abort();
}

// Only names inside the scratch folder are staged: the fuzzer must not copy or make files
// elsewhere.
bool Inside(const std::string& file) {
  if (file.empty()) return true;
  const fs::path path(file);
  if (path.is_absolute()) return false;
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  return true;
}

std::string InScratch(const std::string& file) { return file.empty() ? file : (Scratch().Folder / file).string(); }

bool LevelsInRange(const std::vector<int>& levels) {
  for (int n : levels) {
    if (n < 1 || n > ug::MaxLevelNumber) return false;
  }
  return true;
}

// The accepted command; a refusal must say why.
template <class T>
std::optional<T> Accepted(const std::variant<T, std::string>& parsed) {
  if (const auto* why = std::get_if<std::string>(&parsed)) {
    Require(!why->empty());
    return std::nullopt;
  }
  return std::get<T>(parsed);
}

// Moves the files named into the scratch folder; false when one names a place outside it.
bool IntoScratch(std::initializer_list<std::string*> files) {
  for (const std::string* file : files) {
    if (!Inside(*file)) return false;
  }
  for (std::string* file : files) *file = InScratch(*file);
  return true;
}

// Stages the command's files in a fresh working folder, which must be gone afterwards.
template <class Stage>
ug::TStagedLevels StagedInWorkFolder(const std::string& tool, const std::string& pack, Stage&& stage) {
  fs::path work;
  ug::TStagedLevels staged;
  {
    const ug::TWorkFolder folder(tool, "data.hdp");
    work = folder.Path();
    staged = stage(work);
    Require(staged.Error.empty() != staged.Levels.empty());
    for (const ug::TLevelSource& s : staged.Levels) {
      Require(s.Level >= 1 && s.Level <= ug::MaxLevelNumber);
      Require(s.Pack.empty() == pack.empty());
      if (!s.Pack.empty()) Require(fs::is_regular_file(work / s.Pack));
    }
  }
  Require(!fs::exists(work));
  return staged;
}

void Verify(const std::vector<std::string>& words) {
  std::optional<ug::TVerifyCommand> c = Accepted(ug::ParseVerifyCommand(words));
  if (!c) return;
  Require(c->Options.Fps >= ug::MinFps && c->Options.Fps <= ug::MaxFps);
  Require(c->Pack.empty() != c->LevelFile.empty() && LevelsInRange(c->Levels) && LevelsInRange({c->Number}));
  Require(c->Pack.empty() || (c->ReplayFile.empty() && !c->Record && c->Out.empty()));
  Require(!c->Pack.empty() || (c->ReplayFile.empty() == c->Record && c->Record == !c->Out.empty()));
  if (!IntoScratch({&c->Pack, &c->LevelFile, &c->ReplayFile, &c->Out})) return;
  StagedInWorkFolder("ugrak-verify-fuzz", c->Pack, [&](const fs::path& work) { return ug::StageVerifyCommand(*c, work); });
}

void Solve(const std::vector<std::string>& words) {
  std::optional<ug::TSolveCommand> c = Accepted(ug::ParseSolveCommand(words));
  if (!c) return;
  Require(c->Options.Fps >= ug::MinFps && c->Options.Fps <= ug::MaxFps);
  Require(c->Options.MaxStates >= 1 && c->Options.Seconds > 0 && std::isfinite(c->Options.Seconds));
  Require(c->Pack.empty() != c->LevelFile.empty() && LevelsInRange(c->Levels));
  if (!IntoScratch({&c->Pack, &c->LevelFile, &c->Out})) return;
  const ug::TStagedLevels staged = StagedInWorkFolder(
      "ugrak-solve-fuzz", c->Pack, [&](const fs::path& work) { return ug::StageSolveCommand(*c, work); });
  if (!c->Out.empty()) {
    if (staged.Error.empty()) Require(fs::is_directory(c->Out));
    Scratch().Tidy();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> words = Words(data, size);
  Verify(words);
  Solve(words);
  return 0;
}
