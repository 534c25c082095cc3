#pragma once
// The objects of the level's bonuses and creatures, matched to their records again after a
// snapshot is restored: snapshots keep the records, not the objects.

namespace ug {

struct TGame;

// Keeps the object of every bonus and creature record, shown as its record says; frees the
// objects that show no record (made after the snapshot, or a woken mushroom's sleeping one);
// builds the missing ones again. Creatures' objects then stand in the order they were built,
// the order in which they act each frame.
void MatchLivingObjects(TGame& g);

}  // namespace ug
