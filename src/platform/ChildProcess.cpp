/*
 * Runs a child program and gathers its output without blocking the caller. The constructor leaves
 * either a process id with the pipe's read end, or a reason text. After that Poll does the work:
 * it drains the pipe into Output and collects the exit status, and TakeOutput hands the gathered
 * text over.
 */
#include "platform/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ug {

TChildProcess::TChildProcess(const std::string& program, const std::vector<std::string>& args) {
  int ends[2];
  // Close-on-exec keeps both pipe ends from leaking into the child; the copies made below as its
  // descriptors 1 and 2 do not inherit the flag.
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    Why = std::string("no pipe: ") + std::strerror(errno);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn returns the error number itself, so errno is not consulted here.
  const int error = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);  // the child holds the only write end: its end is the pipe's end
  if (error != 0) {
    ::close(ends[0]);
    Why = "cannot start " + program + ": " + std::strerror(error);
    return;
  }
  Pid = pid;
  Pipe = ends[0];
  ::fcntl(Pipe, F_SETFL, ::fcntl(Pipe, F_GETFL) | O_NONBLOCK);
}

TChildProcess::~TChildProcess() {
  if (Pipe >= 0) ::close(Pipe);
  if (Pid > 0 && !Reaped) {
    ::kill(Pid, SIGKILL);
    int status = 0;
    // A signal can interrupt the wait, so it is repeated until the killed child is reaped;
    // otherwise a zombie would remain.
    while (::waitpid(Pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

void TChildProcess::ReadPipe() {
  char buffer[4096];
  while (Pipe >= 0) {
    const ssize_t n = ::read(Pipe, buffer, sizeof buffer);
    if (n > 0) {
      Output.append(buffer, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return;
    } else {  // the child's end is closed, or the pipe failed
      ::close(Pipe);
      Pipe = -1;
    }
  }
}

void TChildProcess::Poll() {
  if (Pid <= 0) return;
  ReadPipe();
  if (Reaped) return;
  int status = 0;
  // With WNOHANG the call returns 0 while the child still runs, so the status is decoded only once
  // it has ended.
  if (::waitpid(Pid, &status, WNOHANG) != Pid) return;
  Reaped = true;
  if (WIFEXITED(status)) Exit = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) KilledBy = WTERMSIG(status);
  ReadPipe();  // what it wrote just before it ended
}

// The pipe can outlive the child when a process it started still holds the write end.
bool TChildProcess::Running() const { return Pid > 0 && (!Reaped || Pipe >= 0); }

std::string TChildProcess::TakeOutput() {
  std::string taken;
  taken.swap(Output);
  return taken;
}

std::string ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::current_path(ec) : self.parent_path()).string();
}

}  // namespace ug
