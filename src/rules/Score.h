#pragma once
// Points, hunger and lives.

namespace ug {

struct TGame;

// Adds points to the level's score, and tells the view to show them rising at the scene
// position.
void ShowPoints(TGame& g, int points, float x, float y, float z);
// The "IncScores", "CalculateScore" and "Hunger" time events.
void IncScoresTick(TGame& g);
void CalculateScoreTick(TGame& g);
void HungerTick(TGame& g);

}  // namespace ug
