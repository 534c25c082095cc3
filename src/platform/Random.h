#pragma once
// The game's one random generator. Seeded once; every draw goes through it, so a game
// seeded the same way makes the same draws on every machine.
#include <cstdint>
#include <random>

namespace ug {

class TRandom {
 public:
  explicit TRandom(std::uint32_t seed = 5489u) : Engine(seed) {}
  void Seed(std::uint32_t seed) { Engine.seed(seed); }
  // A whole number in 0 .. n - 1 (0 when n <= 0).
  int Int(int n) {
    if (n <= 0) return 0;
    return static_cast<int>((static_cast<std::uint64_t>(Engine()) * static_cast<std::uint64_t>(n)) >> 32);
  }
  // A number in [0, 1).
  double Fraction() { return Engine() / 4294967296.0; }
  // The same draws to come.
  bool operator==(const TRandom&) const = default;

 private:
  std::mt19937 Engine;
};

}  // namespace ug
