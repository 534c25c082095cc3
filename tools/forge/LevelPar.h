#pragma once
// A level's par: the fewest moves it can be finished in, proven by the solver searching the
// level with the real rules as the pack is built. Results are kept in a cache folder by the
// level's text and the digest of the resource file's models, so an unchanged level is
// searched once.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Proof.h"

namespace forge {

struct TParSearch {
  std::filesystem::path Work;      // the headless games' working folder
  std::filesystem::path CacheDir;  // empty: nothing kept
  std::string DataDigest;          // of data.hdp's models, which decide the frames of a move
  // States the search may reach before the level counts as unsettled: a count, not a time,
  // so every machine gives the same par.
  long MaxStates = 500000;
};

struct TLevelPar {
  std::optional<int> Par;  // none: the solver did not settle the level
  long States = 0;         // states the search reached
  std::vector<ug::TSolverMove> Moves;  // the shortest solution, waits included
};

// The digest that names data.hdp's models in the cache.
std::string DataDigestOf(const std::string& bytes);

// A cache entry of dir: head, the text of everything the result depends on, then the
// result. The entry's name is a digest of head, with extension (".par").
std::optional<std::string> CachedResult(const std::filesystem::path& dir, const std::string& extension,
                                        const std::string& head);
// Keeps result under head; a cache that cannot be written only costs the next build the search again.
void KeepResult(const std::filesystem::path& dir, const std::string& extension, const std::string& head,
                const std::string& result);

// Par of the level whose compiled text is levelText, loaded by load. Throws when the solver
// proves there is no solution (the level's own move list says there is one).
TLevelPar ProvenPar(const TParSearch& search, const ug::TLevelLoad& load, const std::string& levelText);

}  // namespace forge
