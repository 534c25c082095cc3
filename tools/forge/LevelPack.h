#pragma once
// Level packs (*.lp): info.txt, the pack picture, the levels compiled from the notation and
// their solutions, recorded by playing each level's move list in the real game headless.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Forge.h"
#include "PackSettings.h"

namespace forge {

// A compiled catalogue of the packs' titles (po/levels/LANG.po): the English titles are its
// ids.
struct TTitleCatalogue {
  std::string Language;  // "de"
  std::string Bytes;     // the .mo file
};

// Whether the pack's levels get a par from the solver and are checked (LevelChecks.h, which
// needs the par's solution), and where results are kept.
struct TPackPars {
  bool Search = false;
  std::filesystem::path CacheDir;  // empty: every level is searched each time
  long MaxStates = 500000;
  bool Checks = false;
  long FirstMoveStates = 20000;
  long PacedStates = 100000;
};

// The entries of pack packName ("tutorial.lp") from levelsDir's 001.txt, 001.moves, ...
// with the models of dataFile, titled, ordered, painted and given music by settings, and
// titled in the catalogues' languages too (a title a catalogue lacks is left out: the game
// shows the English one), with a par for each level the solver settles when pars asks.
// Throws, naming the file, when a level does not compile, its moves do not bring the hero
// out by the exit, the solver proves it has no solution or, with checks, it fails one. With
// checks, the pack holds notes.txt, a line of figures for each level.
std::vector<TNamed> BuildLevelPack(const std::string& packName, const TPackSettings& settings,
                                   const std::filesystem::path& levelsDir, const std::filesystem::path& dataFile,
                                   const std::vector<TTitleCatalogue>& titles = {}, const TPackPars& pars = {});

}  // namespace forge
