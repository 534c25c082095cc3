/*
 * Opens or creates the file and asks for an exclusive flock without waiting; the open descriptor
 * then carries the lock until destruction, and a failed attempt closes it at once.
 */
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace ug {

TInstanceLock::TInstanceLock(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // errno is read before close, which may change it.
    if (errno == EWOULDBLOCK) Result = TState::Busy;
    ::close(fd);
    return;
  }
  Fd = fd;
  Result = TState::Held;
}

TInstanceLock::~TInstanceLock() {
  if (Fd >= 0) ::close(Fd);  // closing releases the lock
}

}  // namespace ug
