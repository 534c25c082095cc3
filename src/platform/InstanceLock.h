#pragma once
// One copy of the game per working folder: an exclusive lock on a file there, held for the
// life of the process (the lock goes with the process, however it ends).
#include <string>

namespace ug {

class TInstanceLock {
 public:
  explicit TInstanceLock(const std::string& path);
  ~TInstanceLock();
  TInstanceLock(const TInstanceLock&) = delete;
  TInstanceLock& operator=(const TInstanceLock&) = delete;

  // False when another copy holds the lock.
  bool Held() const { return Fd >= 0; }

 private:
  int Fd = -1;
};

}  // namespace ug
