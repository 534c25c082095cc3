/*
 * Grades a finished run against par and folds it into the list of bests. KeepBest judges each part
 * separately, so one entry can mix moves, time and score from different runs.
 */
#include "world/LevelBests.h"

namespace ug {

TMedal MedalFor(const TLevelRun& run, std::optional<int> par) {
  if (!par || *par <= 0) return TMedal::Bronze;
  // A hinted run at par falls through to silver. With par 5, 7 moves give silver (14 <= 15) and 8
  // give bronze (16 > 15).
  if (run.Moves <= *par && !run.Hinted) return TMedal::Gold;
  // Within par × 1.5, counted in whole moves without rounding.
  if (2 * run.Moves <= 3 * *par) return TMedal::Silver;
  return TMedal::Bronze;
}

const TLevelBest* BestOf(const std::vector<TLevelBest>& bests, std::string_view pack, int level) {
  for (const TLevelBest& b : bests) {
    if (b.Pack == pack && b.Level == level) return &b;
  }
  return nullptr;
}

TNewRecords KeepBest(std::vector<TLevelBest>& bests, std::string_view pack, int level, const TLevelRun& run,
                     TMedal medal) {
  TLevelBest* best = nullptr;
  for (TLevelBest& b : bests) {
    if (b.Pack == pack && b.Level == level) best = &b;
  }
  if (best == nullptr) {
    // Growing the list can move its entries, so a pointer from BestOf must not be kept across this
    // call.
    bests.push_back({std::string(pack), level});
    best = &bests.back();
  }
  TNewRecords r;
  // A negative value means none yet, so a first run always counts; a tie betters nothing.
  r.Moves = best->Moves < 0 || run.Moves < best->Moves;
  r.Seconds = best->Seconds < 0 || run.Seconds < best->Seconds;
  r.Score = best->Score < 0 || run.Score > best->Score;
  r.Medal = medal > best->Medal;
  if (r.Moves) best->Moves = run.Moves;
  if (r.Seconds) best->Seconds = run.Seconds;
  if (r.Score) best->Score = run.Score;
  if (r.Medal) best->Medal = medal;
  return r;
}

int MedalsWon(const std::vector<TLevelBest>& bests, std::string_view pack) {
  int n = 0;
  for (const TLevelBest& b : bests) n += b.Pack == pack && b.Medal != TMedal::None ? 1 : 0;
  return n;
}

}  // namespace ug
