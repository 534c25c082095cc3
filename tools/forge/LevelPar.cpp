/*
 * Finds the fewest moves that finish a level by running the solver on a headless game, and
 * remembers the answer on disk. ProvenPar joins the state limit, the data digest and the level
 * text into a head, looks for an entry kept under it, and searches only when it finds none it can
 * read. An entry is plain text: the head, then either an "unsettled" line or the par with its move
 * words. A level without a solution, or one refused, throws before anything is kept.
 */
#include "LevelPar.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Solver.h"
#include "Workspace.h"
#include "notation/MoveList.h"
#include "platform/Files.h"
#include "world/Game.h"

namespace fs = std::filesystem;

namespace forge {
namespace {

// What a cache entry starts with; a change to the search's rules or the entry's form
// changes it.
constexpr char CacheMagic[] = "ugrak par 2";

// These digests name the cache entries and stand in their heads, so another hash would leave every
// kept result unfound.
std::uint64_t Fnv1a(const std::string& bytes, std::uint64_t hash = 14695981039346656037ull) {
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// Leading zeros keep every name 16 digits long, which with the terminator fills text exactly.
std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

// The entry's whole text: everything the result depends on, then the result.
std::string EntryHead(const TParSearch& s, const std::string& levelText) {
  return std::string(CacheMagic) + "\nstates " + std::to_string(s.MaxStates) + "\ndata " + s.DataDigest + "\n" +
         levelText + "\n";
}

std::string ResultText(const TLevelPar& p) {
  const std::string states = " states " + std::to_string(p.States);
  if (!p.Par) return "unsettled" + states + "\n";
  // The wait length is the default one, which ProvenPar's options keep too, so the words fit the
  // search.
  return "par " + std::to_string(*p.Par) + states + "\nmoves " +
         ug::MoveWords(p.Moves, ug::TSolveOptions{}.WaitSeconds) + "\n";
}

// Gives nothing for text it cannot read in full; ProvenPar then searches as if there were no
// entry.
std::optional<TLevelPar> ReadResult(const std::string& text) {
  int par = 0;
  long states = 0;
  if (std::sscanf(text.c_str(), "unsettled states %ld", &states) == 1) return TLevelPar{std::nullopt, states, {}};
  if (std::sscanf(text.c_str(), "par %d states %ld", &par, &states) != 2 || par < 0) return std::nullopt;
  const size_t words = text.find("\nmoves ");
  if (words == std::string::npos) return std::nullopt;
  const ug::TMoveList list = ug::ParseMoveList(text.substr(words + 7));
  if (!list.Error.empty()) return std::nullopt;
  TLevelPar kept{par, states, {}};
  for (const ug::TMove& m : list.Moves) kept.Moves.push_back(m.Input);
  return kept;
}

}  // namespace

std::optional<std::string> CachedResult(const fs::path& dir, const std::string& extension, const std::string& head) {
  if (dir.empty()) return std::nullopt;
  std::ifstream in(dir / (Hex(Fnv1a(head)) + extension), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  const std::string text = s.str();
  // The whole head is compared, so two levels whose names collide never share a result.
  if (text.size() <= head.size() || text.compare(0, head.size(), head) != 0) return std::nullopt;
  return text.substr(head.size());
}

void KeepResult(const fs::path& dir, const std::string& extension, const std::string& head, const std::string& result) {
  if (dir.empty()) return;
  std::error_code ec;
  fs::create_directories(dir, ec);
  ug::WriteFileAtomically((dir / (Hex(Fnv1a(head)) + extension)).string(), head + result);
}

std::string DataDigestOf(const std::string& bytes) { return Hex(Fnv1a(bytes)); }

TLevelPar ProvenPar(const TParSearch& search, const ug::TLevelLoad& load, const std::string& levelText) {
  const std::string head = EntryHead(search, levelText);
  if (auto kept = CachedResult(search.CacheDir, ".par", head)) {
    if (auto par = ReadResult(*kept)) return *par;
  }
  ug::TSolveOptions o;
  o.MaxStates = search.MaxStates;
  o.Seconds = 1e9;  // the state count alone decides, the same on every machine
  // A solution the search finds counts only when ProveSolution returns an empty text for it.
  o.Accept = [&](const std::vector<ug::TSolverMove>& moves) {
    return ug::ProveSolution(search.Work, load, moves, o, nullptr).empty();
  };
  ug::TSolveResult r;
  {
    ug::THeadless h(search.Work);
    std::string why;
    if (!load(h, &why)) throw std::runtime_error(why);
    r = ug::SolveLevel(h.Game, h.Clock, o);
  }
  TLevelPar par;
  par.States = r.States;
  switch (r.Outcome) {
    case ug::TSolveOutcome::Solved:
      par.Par = ug::CountedMoves(r.Moves);
      par.Moves = r.Moves;
      break;
    // Par stays empty but the result is still kept, so the level is not searched again until its
    // head changes, for example by a higher state limit.
    case ug::TSolveOutcome::GaveUp:
      break;
    case ug::TSolveOutcome::NoSolution:
      throw std::runtime_error("the solver finds no solution");
    case ug::TSolveOutcome::Refused:
      throw std::runtime_error("the solver refuses the level: " + r.Why);
  }
  KeepResult(search.CacheDir, ".par", head, ResultText(par));
  return par;
}

}  // namespace forge
