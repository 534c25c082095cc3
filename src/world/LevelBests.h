#pragma once
// The player's best run of each level, kept across runs (persist/Records.h writes them):
// the fewest moves, the best time and score, and the best medal won.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ug {

// Gold at par or better without a hint, silver within one and a half times par, bronze for
// any finish (and for every finish of a level without a par).
enum class TMedal : std::uint8_t { None, Bronze, Silver, Gold };

struct TLevelBest {
  std::string Pack;  // the pack's file name
  std::int32_t Level = 0;
  std::int32_t Moves = -1;  // -1: none yet
  double Seconds = -1;
  std::int32_t Score = -1;
  TMedal Medal = TMedal::None;
  bool operator==(const TLevelBest&) const = default;
};

// One finish of a level.
struct TLevelRun {
  std::int32_t Moves = 0;
  double Seconds = 0;
  std::int32_t Score = 0;
  bool Hinted = false;
};

// Which parts of a best a run bettered.
struct TNewRecords {
  bool Moves = false, Seconds = false, Score = false, Medal = false;
  bool Any() const { return Moves || Seconds || Score || Medal; }
};

TMedal MedalFor(const TLevelRun& run, std::optional<int> par);
// The best of the level, or nullptr when it was never finished.
const TLevelBest* BestOf(const std::vector<TLevelBest>& bests, std::string_view pack, int level);
// Keeps what the run bettered; a first finish betters everything.
TNewRecords KeepBest(std::vector<TLevelBest>& bests, std::string_view pack, int level, const TLevelRun& run,
                     TMedal medal);
// How many medals the pack's levels hold (one a level at most).
int MedalsWon(const std::vector<TLevelBest>& bests, std::string_view pack);

}  // namespace ug
