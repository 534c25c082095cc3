#pragma once
// Bonuses the hero collects by entering their cell.

namespace ug {

struct TGame;

// Whether objects of the cell kind are bonuses with a TBonus record: mushrooms, keys, chests
// and extra lives.
bool HasBonusRecord(int kind);

// Collects the bonus in LevelMap (x, y, z): mushroom, key, running mushroom, chest, life.
void CollectAt(TGame& g, int x, int y, int z);

// Shows the chest and life counters, then opens the exits when no chest is left.
void CountersChanged(TGame& g);

}  // namespace ug
