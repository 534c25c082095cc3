#include "LevelPack.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <variant>

#include <unistd.h>

#include "Forge.h"
#include "LevelChecks.h"
#include "LevelPar.h"
#include "Solver.h"
#include "PackArt.h"
#include "notation/LevelNotation.h"
#include "Verifier.h"
#include "Workspace.h"
#include "app/Wiring.h"
#include "platform/Catalogue.h"
#include "platform/Headless.h"
#include "replay/ReplayFiles.h"
#include "resources/LevelPacks.h"
#include "resources/LevelPicture.h"
#include "resources/Package.h"
#include "rules/LevelStart.h"
#include "world/Game.h"
#include "world/TextFields.h"

namespace fs = std::filesystem;

namespace forge {
namespace {

// Binary mode keeps the bytes and line ends as they are on disk. An empty file gives an empty
// string; only a file that cannot be opened throws.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Truncation matters because the same level file is written again for each level: a shorter text
// must not keep the tail of a longer one.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

using ug::THeadless;

// The compiled level in Levels/level.vkl, loaded as level `number` of the pack.
void LoadForPack(THeadless& h, const fs::path& dataFile, const std::string& packName, int number) {
  // The models go in before the level, and both failures become exceptions, so a caller that gets
  // past this function has a loaded level.
  std::string why;
  if (!ug::LoadVerifierModels(h.Game, dataFile.string(), &why)) throw std::runtime_error(why);
  ug::TWorld& w = h.Game.World;
  if (!ug::LoadLooseLevel(h.Game, packName, number)) {
    throw std::runtime_error("level " + std::to_string(number) + " did not load");
  }
  // The game plays on without a hint picture it cannot find; a shipped pack must not.
  for (int x = 0; x < ug::MapSizeX; ++x) {
    for (int y = 0; y < ug::MapSizeY; ++y) {
      for (int z = 0; z < ug::MapLayers; ++z) {
        const ug::THint& hint = w.HintMap(x, y, z);
        // Only pictures whose text starts with '%' are looked up, by the name without its
        // extension; other hints pass unchecked.
        if (!hint.Present || hint.Picture.empty() || hint.Picture.front() != '%') continue;
        const std::string file(ug::FieldOf(hint.Picture, 1, '%'));
        if (h.Game.MLTutorial.Find(std::string(ug::FieldOf(file, 0, '.'))) == nullptr) {
          throw std::runtime_error("level " + std::to_string(number) + ": no hint picture " + file + " in data.hdp");
        }
      }
    }
  }
}

// What one level gives the pack: its level file, its solution, its picture and its
// info.txt title lines.
struct TForgedLevel {
  std::string Text, Solution, Picture, Titles;
  std::string Name;  // the English title, which the title catalogues translate
  TLevelPar Par;
  std::string Notes;    // the level's line in the pack's notes, when it was checked
  std::string Failure;  // the check it fails, or empty
};

// info.txt's lines of a title in the catalogues' languages: "de=Wald" or "de.3=Der Bach".
std::string LocalTitleLines(const std::vector<TTitleCatalogue>& titles, const std::string& key,
                            const std::string& english) {
  std::string lines;
  for (const TTitleCatalogue& c : titles) {
    if (english.empty()) break;
    const auto title = ug::TCatalogue(c.Bytes).Find(english);
    if (title) lines += c.Language + key + "=" + std::string(*title) + "\r\n";
  }
  return lines;
}

// The level's par from the solver and, with checks, the checks' verdict.
void JudgeLevel(TForgedLevel& forged, const fs::path& source, int number, const std::string& packName,
                const fs::path& dataFile, const TParSearch& parSearch, const std::optional<TCheckSearch>& checks,
                const std::string& moves) {
  const ug::TLevelLoad load = [&](THeadless& h, std::string* why) {
    try {
      LoadForPack(h, dataFile, packName, number);
      return true;
    } catch (const std::runtime_error& e) {
      *why = e.what();
      return false;
    }
  };
  try {
    forged.Par = ProvenPar(parSearch, load, forged.Text);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(source.string() + ": " + e.what());
  }
  std::printf("forge: %s level %d: %s (%ld states)\n", packName.c_str(), number,
              forged.Par.Par ? ("par " + std::to_string(*forged.Par.Par)).c_str() : "not settled, no par",
              forged.Par.States);
  if (!checks) return;
  const TLevelChecks c = CheckLevel(*checks, load, forged.Text, forged.Par, moves);
  forged.Notes = NotesLine(number, forged.Par, c);
  std::printf("forge: %s %s\n", packName.c_str(), forged.Notes.c_str());
  const std::string why = CheckFailure(c, !checks->Depth);
  if (!why.empty()) forged.Failure = source.string() + ": " + why;
}

// Level number of the pack from its notation: compiled, its move list recorded into the
// solution and the recording played back to the exit, as the shipped solution will be.
TForgedLevel ForgeLevel(const fs::path& source, int number, const std::string& packName, const TPackSettings& settings,
                        const fs::path& work, const fs::path& dataFile, const std::optional<TParSearch>& parSearch,
                        const std::optional<TCheckSearch>& checks) {
  TForgedLevel forged;
  const std::string notation = ReadText(source);
  auto compiled = ug::CompileLevelNotation(WithPackLegend(notation, settings.Legend));
  if (auto* error = std::get_if<ug::TNotationError>(&compiled)) {
    // A line past the level's own is one of the pack's legend lines.
    const auto own = std::count(notation.begin(), notation.end(), '\n') + (notation.ends_with('\n') ? 0 : 1);
    if (error->Line > own) throw std::runtime_error(source.string() + ": pack.txt's legend: " + error->Message);
    throw std::runtime_error(source.string() + ": " + ug::Describe(*error));
  }
  forged.Text = std::get<ug::TCompiledLevel>(compiled).Text;
  const std::string& title = std::get<ug::TCompiledLevel>(compiled).RussianTitle;
  if (!title.empty()) forged.Titles += "ru." + std::to_string(number) + "=" + ug::CodedTitle(title) + "\r\n";
  const std::string& english = std::get<ug::TCompiledLevel>(compiled).Title;
  if (!english.empty()) forged.Titles += "en." + std::to_string(number) + "=" + english + "\r\n";
  forged.Name = english;
  const fs::path movesFile = source.parent_path() / (source.stem().string() + ".moves");
  const std::string moves = ReadText(movesFile);
  WriteBytes(work / "Levels" / ug::LooseLevelFile, forged.Text);

  ug::TVerifyOptions options;
  options.Fps = 60.0;
  std::vector<ug::TReplay> steps;
  {
    THeadless h(work);
    LoadForPack(h, dataFile, packName, number);
    forged.Picture = ug::BuildLevelPicture(h.Game.World);
    if (forged.Picture.empty()) throw std::runtime_error(source.string() + ": level picture not encoded");
    std::string error;
    if (!ug::RecordMoves(h.Game, h.Services.Clock, moves, options, &error)) {
      throw std::runtime_error(movesFile.string() + " does not solve " + source.filename().string() + ": " +
                               error);
    }
    forged.Solution = ug::ReplayText(h.Game);
    steps = h.Game.World.ReplaySteps;
  }
  // The recording must also play back to the exit, as the shipped solution will.
  {
    THeadless h(work);
    LoadForPack(h, dataFile, packName, number);
    h.Game.World.ReplaySteps = steps;
    const ug::TVerifyResult r = ug::VerifyLoadedSteps(h.Game, h.Services.Clock, options);
    if (!r.Passed) {
      throw std::runtime_error(movesFile.string() + " does not solve " + source.filename().string() + ": " +
                               r.Reason);
    }
  }
  if (parSearch) JudgeLevel(forged, source, number, packName, dataFile, *parSearch, checks, moves);
  return forged;
}

// The par search and the checks the pack asks for, in the working folder.
std::pair<std::optional<TParSearch>, std::optional<TCheckSearch>> PackSearches(const fs::path& work,
                                                                               const fs::path& dataFile,
                                                                               const TPackSettings& settings,
                                                                               const TPackPars& pars) {
  if (!pars.Search && !pars.Checks) return {};
  // Only the models decide how a move plays: a new picture in data.hdp keeps the pars.
  const std::string digest = DataDigestOf(ug::TPackageReader(dataFile.string()).Read("models.hmp"));
  const TParSearch parSearch{work, pars.CacheDir, digest, pars.MaxStates};
  if (!pars.Checks) return {parSearch, std::nullopt};
  // The tutorial's levels teach one idea each from a plain start: no dead ends to count.
  return {parSearch,
          TCheckSearch{work, pars.CacheDir, digest, !settings.Tutorial, pars.FirstMoveStates, pars.PacedStates}};
}

// Level number's "par.N" line and its shortest solution, "parmoves.N", from which a hint
// along it needs no search; nothing for a level without a par.
std::string ParLines(int number, const TLevelPar& par) {
  if (!par.Par || *par.Par <= 0) return {};
  std::string lines = "par." + std::to_string(number) + "=" + std::to_string(*par.Par) + "\r\n";
  if (!par.Moves.empty()) {
    lines +=
        "parmoves." + std::to_string(number) + "=" + ug::MoveWords(par.Moves, ug::TSolveOptions{}.WaitSeconds) + "\r\n";
  }
  return lines;
}

}  // namespace

std::vector<TNamed> BuildLevelPack(const std::string& packName, const TPackSettings& settings,
                                   const fs::path& levelsDir, const fs::path& dataFile,
                                   const std::vector<TTitleCatalogue>& catalogues, const TPackPars& pars) {
  std::vector<fs::path> sources;
  for (const auto& entry : fs::directory_iterator(levelsDir)) {
    if (entry.path().extension() == ".txt" && entry.path().filename() != "pack.txt") sources.push_back(entry.path());
  }
  std::sort(sources.begin(), sources.end());
  if (sources.empty()) throw std::runtime_error("no levels in " + levelsDir.string());

  const fs::path work = fs::temp_directory_path() / ("forge-pack-" + std::to_string(::getpid()));
  fs::create_directories(work / "Levels");
  fs::create_directories(work / "temp");
  // Hint pictures are read from the resource file in the working folder.
  fs::copy_file(dataFile, work / "data.hdp", fs::copy_options::overwrite_existing);

  const auto [parSearch, checks] = PackSearches(work, dataFile, settings, pars);
  std::vector<TNamed> levels;
  std::string titles;  // "ru.N" lines of info.txt
  std::string parLines;  // "par.N" lines
  std::string notes;     // the checked levels' figures
  // Every level that fails a check is named, so one build shows the pack maker all of them.
  std::string failures;
  try {
    for (size_t i = 0; i < sources.size(); ++i) {
      const int number = static_cast<int>(i) + 1;
      char stem[16];
      std::snprintf(stem, sizeof stem, "%03d", number);
      const fs::path source = sources[i];
      if (source.stem() != stem) {
        throw std::runtime_error(source.string() + ": levels must be numbered 001, 002, ... without gaps");
      }
      const TForgedLevel level = ForgeLevel(source, number, packName, settings, work, dataFile, parSearch, checks);
      if (!level.Notes.empty()) notes += level.Notes + "\r\n";
      if (!level.Failure.empty()) failures += (failures.empty() ? "" : "\n") + level.Failure;
      parLines += ParLines(number, level.Par);
      titles += level.Titles + LocalTitleLines(catalogues, "." + std::to_string(number), level.Name);
      levels.push_back({std::string(stem) + ".vkl", level.Text});
      levels.push_back({ug::SolutionEntryName(number), level.Solution});
      levels.push_back({std::string(stem) + ".jpg", level.Picture});
    }
    if (!failures.empty()) throw std::runtime_error(failures);
  } catch (...) {
    std::error_code ec;
    fs::remove_all(work, ec);
    throw;
  }
  std::error_code ec;
  fs::remove_all(work, ec);

  // Keys old readers do not know (the other languages' titles, order, music, the backdrop,
  // the pars) are skipped by them.
  const std::string stem = packName.substr(0, packName.find('.'));
  std::string info = "ru=" + ug::CodedTitle(settings.Title) + "\r\nen=" + settings.Name + "\r\n" +
                     LocalTitleLines(catalogues, "", settings.Name) + "pic=" + stem +
                     ".tga\r\nlevels=" + std::to_string(sources.size()) + "\r\n";
  if (settings.Order > 0) info += "order=" + std::to_string(settings.Order) + "\r\n";
  if (settings.Music > 0) info += "music=" + std::to_string(settings.Music) + "\r\n";
  std::vector<TNamed> backdrop;
  if (!settings.Backdrop.empty()) {
    const auto layers = BuildBackdrop(settings.Backdrop);
    const char* keys[3] = {"sky", "clouds", "hills"};
    for (size_t i = 0; i < 3; ++i) {
      const std::string entry = stem + "_" + keys[i] + ".tga";
      info += std::string(keys[i]) + "=" + entry + "\r\n";
      backdrop.push_back({entry, layers[i]});
    }
  }
  std::vector<TNamed> entries;
  entries.push_back({"info.txt", info + titles + parLines});
  entries.push_back({stem + ".tga", BuildPackPicture(settings.Picture)});
  for (auto& e : backdrop) entries.push_back(std::move(e));
  for (auto& e : levels) entries.push_back(std::move(e));
  // The game reads none of it: the figures are for the pack's makers.
  if (!notes.empty()) entries.push_back({"notes.txt", notes});
  return entries;
}

}  // namespace forge
