#pragma once
// One copy of the game per working folder: an exclusive lock on a file there, held for the
// life of the process (the lock goes with the process, however it ends).
#include <string>

namespace ug {

class TInstanceLock {
 public:
  enum class TState { Held, Busy, CannotCreate };

  explicit TInstanceLock(const std::string& path);
  ~TInstanceLock();
  TInstanceLock(const TInstanceLock&) = delete;
  TInstanceLock& operator=(const TInstanceLock&) = delete;

  // Busy when another copy holds the lock; CannotCreate when the file cannot be made or
  // opened for writing (a read-only folder) or not be locked at all.
  TState State() const { return Result; }
  bool Held() const { return Result == TState::Held; }

 private:
  int Fd = -1;
  TState Result = TState::CannotCreate;
};

}  // namespace ug
