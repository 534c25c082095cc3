// forge: builds the game's resource file data.hdp.
//   forge OUTPUT DATA_DIR FONT.ttf      writes OUTPUT (data.hdp)
//   forge --models                      prints the model table of data/models.md
//   forge --pack OUTPUT.lp LEVELS_DIR DATA.hdp [--par[=CACHE_DIR]] [--checks] [LANG=TITLES.mo ...]
//                                       writes a level pack with recorded solutions, titled
//                                       and dressed by LEVELS_DIR/pack.txt, its titles
//                                       translated by the compiled catalogues named; with
//                                       --par, each level's par found by the solver (the
//                                       results kept in CACHE_DIR); with --checks, each
//                                       level checked (LevelChecks.h) and its figures in
//                                       the pack's notes.txt
// Everything is made in code or from data/, so every run writes the same bytes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <variant>

#include "Forge.h"
#include "LevelPack.h"
#include "notation/LevelNotation.h"
#include "platform/Catalogue.h"
#include "resources/Package.h"

namespace {

// Binary mode keeps line ends as they are on every platform. A file that can't be opened throws,
// with its path in the message.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Through a temporary file, so a failed run leaves no half-written output behind.
void WriteAtomically(const std::string& output, const std::string& bytes) {
  const std::string temp = output + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Throwing here skips the rename, so an existing output keeps its old content.
    if (!out) throw std::runtime_error("cannot write " + temp);
  }
  if (std::rename(temp.c_str(), output.c_str()) != 0) throw std::runtime_error("cannot write " + output);
}

// forge --pack OUTPUT.lp LEVELS_DIR DATA.hdp [--par[=CACHE_DIR]] [--checks] [LANG=TITLES.mo ...]
int ForgePack(int argc, char** argv) {
  std::vector<forge::TTitleCatalogue> titles;
  forge::TPackPars pars;
  for (int i = 5; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--checks") {
      pars.Checks = true;
      continue;
    }
    if (arg == "--par" || arg.starts_with("--par=")) {
      pars.Search = true;
      if (arg.size() > 6) pars.CacheDir = arg.substr(6);
      continue;
    }
    const size_t equals = arg.find('=');
    if (equals == std::string::npos) throw std::runtime_error("not LANG=TITLES.mo: " + arg);
    titles.push_back({arg.substr(0, equals), ReadFile(arg.substr(equals + 1))});
    if (!ug::TCatalogue(titles.back().Bytes).Valid()) throw std::runtime_error("not a catalogue: " + arg);
  }
  const std::filesystem::path output = argv[2];
  const std::filesystem::path settingsFile = std::filesystem::path(argv[3]) / "pack.txt";
  forge::TPackSettings settings;
  try {
    settings = forge::ReadPackSettings(ReadFile(settingsFile.string()));
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(settingsFile.string() + ": " + e.what());
  }
  auto entries = forge::BuildLevelPack(output.filename().string(), settings, argv[3], argv[4], titles, pars);
  std::vector<ug::TPackageEntry> package;
  for (auto& e : entries) package.push_back({e.Name, std::move(e.Bytes)});
  WriteAtomically(output.string(), ug::WritePackage(package));
  const auto levels = std::count_if(package.begin(), package.end(),
                                    [](const ug::TPackageEntry& e) { return e.Name.ends_with(".vkl"); });
  std::printf("forge: %s, %td levels\n", output.string().c_str(), levels);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 2 && std::string(argv[1]) == "--models") {
      std::cout << forge::ModelTable();
      return 0;
    }
    if (argc >= 5 && std::string(argv[1]) == "--pack") return ForgePack(argc, argv);
    if (argc != 4) {
      std::cerr << "usage: forge OUTPUT DATA_DIR FONT.ttf | forge --models | forge --pack OUTPUT.lp LEVELS_DIR "
                   "DATA.hdp [--par[=CACHE_DIR]] [--checks] [LANG=TITLES.mo ...]\n";
      return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::string output = argv[1], dataDir = argv[2], font = argv[3];
    std::vector<ug::TPackageEntry> entries;
    // The loading sequence's order; the game finds entries by name, the order is for readers.
    entries.push_back({"font.tga", forge::BuildFont(font)});
    entries.push_back({"textures.htp", forge::BuildTexturePack()});
    entries.push_back({"interface.htp", forge::BuildInterfacePack()});
    entries.push_back({"models.hmp", forge::BuildModelPack()});
    for (auto& e : forge::BuildSoundEntries()) entries.push_back({e.Name, std::move(e.Bytes)});
    std::vector<forge::TNamed> pictures = forge::BuildPictureEntries();
    for (auto& e : pictures) {
      if (e.Name != "logo1.tga") entries.push_back({e.Name, std::move(e.Bytes)});
    }
    for (int n = 1; n <= 3; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "%03d", n);
      const std::string source = dataDir + "/levels/menu/" + name + ".txt";
      auto compiled = ug::CompileLevelNotation(ReadFile(source));
      if (auto* error = std::get_if<ug::TNotationError>(&compiled)) {
        std::cerr << source << ": " << ug::Describe(*error) << "\n";
        return 1;
      }
      entries.push_back({std::string(name) + ".vkl", std::get<ug::TCompiledLevel>(compiled).Text});
    }
    for (auto& e : pictures) {
      if (e.Name == "logo1.tga") entries.push_back({e.Name, std::move(e.Bytes)});
    }
    for (const auto& e : entries) {
      if (e.Name.size() > 32) throw std::runtime_error("entry name too long: " + e.Name);
    }
    const std::string bytes = ug::WritePackage(entries);
    WriteAtomically(output, bytes);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("forge: %s, %zu entries, %zu bytes, %.1f s\n", output.c_str(), entries.size(), bytes.size(), seconds);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "forge: " << e.what() << "\n";
    return 1;
  }
}
