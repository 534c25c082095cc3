#pragma once
// The packs' progress kept apart from the listed packs, so that progress for a pack that is
// missing or unreadable for one run is written back to save.dat as it was read.
#include <vector>

#include "world/Session.h"

namespace ug {

// The listed packs' progress into the kept record (a new pack is added at its end).
void KeepListedProgress(TSession& s);
// Each listed pack's progress from the kept record; a pack the record lacks keeps its own.
void RestoreListedProgress(TSession& s);
// The lines save.dat is to hold: the listed packs in list order, then the kept progress of
// packs not listed, in the order it was read.
std::vector<TPackProgress> ProgressToSave(const TSession& s);

}  // namespace ug
