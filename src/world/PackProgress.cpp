/*
 * Moves completed-level counts between the session's listed packs and its kept record, matching
 * the two by exact file name. The kept record outlives a pack's absence from the list, so entries
 * without a listed pack are left alone here and still reach the saved lines.
 */
#include "world/PackProgress.h"

#include <algorithm>

namespace ug {
namespace {

// Points into the session's vector, so the result holds only until PackProgress grows; null when
// the name is not kept.
TPackProgress* Kept(TSession& s, const std::string& fileName) {
  auto it = std::find_if(s.PackProgress.begin(), s.PackProgress.end(),
                         [&](const TPackProgress& p) { return p.FileName == fileName; });
  return it == s.PackProgress.end() ? nullptr : &*it;
}

bool Listed(const TSession& s, const std::string& fileName) {
  return std::any_of(s.LevelPacks.begin(), s.LevelPacks.end(),
                     [&](const TLevelPack& p) { return p.FileName == fileName; });
}

}  // namespace

void KeepListedProgress(TSession& s) {
  for (const TLevelPack& pack : s.LevelPacks) {
    if (TPackProgress* kept = Kept(s, pack.FileName)) {
      kept->Completed = pack.CompletedLevels;
    } else {
      s.PackProgress.push_back({pack.FileName, pack.CompletedLevels});
    }
  }
}

void RestoreListedProgress(TSession& s) {
  for (TLevelPack& pack : s.LevelPacks) {
    if (const TPackProgress* kept = Kept(s, pack.FileName)) pack.CompletedLevels = kept->Completed;
  }
}

std::vector<TPackProgress> ProgressToSave(const TSession& s) {
  std::vector<TPackProgress> lines;
  for (const TLevelPack& pack : s.LevelPacks) {
    // A file name listed twice gets one line, with the count of its first listing.
    const bool again = std::any_of(lines.begin(), lines.end(), [&](const TPackProgress& p) { return p.FileName == pack.FileName; });
    if (!again) lines.push_back({pack.FileName, pack.CompletedLevels});
  }
  for (const TPackProgress& kept : s.PackProgress) {
    if (!Listed(s, kept.FileName)) lines.push_back(kept);
  }
  return lines;
}

}  // namespace ug
