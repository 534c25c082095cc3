#pragma once
// Watching a recording with the controls of a player: pause, a frame on, a move back or on,
// four speeds, seeking, and taking the game over from any moment (replay/Theatre.h runs it).
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "world/WorldSnapshot.h"

namespace ug {

// Whose recording is watched, which decides where leaving goes and whether a finish after
// taking over is the player's.
enum class TTheatreFilm : std::uint8_t { Console, Solution, Best };

// Speeds a recording plays at, slowest first.
inline constexpr double TheatreSpeeds[] = {0.5, 1.0, 2.0, 4.0};
inline constexpr int TheatreNormalSpeed = 1;
// Frames a paused recording can step back through: two seconds.
inline constexpr int TheatreFramesBack = 120;

struct TTheatre {
  bool Open = false;
  TTheatreFilm Film = TTheatreFilm::Console;
  bool Paused = false;
  std::int32_t Speed = TheatreNormalSpeed;  // index into TheatreSpeeds
  // The move the playback races on to, after which it stops (paused or not, as PauseAfter
  // says); the number of moves means the end of the recording.
  std::optional<std::int32_t> SeekTo;
  bool PauseAfter = false;
  // The world stands at the moment before move MovesPlayed, just arrived there: a move on
  // goes to the next one.
  bool AtKey = false;
  std::vector<std::int32_t> MoveSteps;  // the step index of each move (not the waits) in the recording
  // The moment before each move, once the playback has come to it.
  std::vector<std::optional<TWorldSnapshot>> Keys;
  std::optional<TWorldSnapshot> LastFrame;  // the end of the last frame played
  std::deque<TWorldSnapshot> Earlier;       // the ends of the frames before it, newest last
  // The player's game the theatre opened over and its moves, put back on leaving.
  std::optional<TWorldSnapshot> Before;
  TMoveHistory PlayerMoves;
  std::int32_t LivesAfterStart = 0;  // watching costs the life a restart costs
};

}  // namespace ug
