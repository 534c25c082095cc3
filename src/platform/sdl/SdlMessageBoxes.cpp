#include "platform/sdl/SdlMessageBoxes.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include <SDL.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Cp1251.h"

namespace ug {

namespace {

// The box process's exit statuses besides 0 (answered).
constexpr int NoDisplay = 3;
constexpr int NoProgram = 127;

const char* IconName(TMsgIcon icon) {
  return icon == TMsgIcon::Error ? "error" : icon == TMsgIcon::Warning ? "warning" : "information";
}

Uint32 IconFlags(std::string_view name) {
  return name == "error" ? SDL_MESSAGEBOX_ERROR : name == "warning" ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
}

bool ShowHere(Uint32 flags, const std::string& title, const std::string& body) {
  return SDL_ShowSimpleMessageBox(flags, title.c_str(), body.c_str(), nullptr) == 0;
}

// Starts the box process in a process group of its own, which dies with the game.
pid_t StartBoxProcess(const char* icon, const std::string& title, const std::string& body) {
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return -1;
  self[length] = '\0';
  const pid_t game = getpid();
  char* argv[] = {self, const_cast<char*>(MessageBoxOption), const_cast<char*>(icon),
                  const_cast<char*>(title.c_str()), const_cast<char*>(body.c_str()), nullptr};
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // Only async-signal-safe calls between fork and exec: the game has other threads.
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != game) _exit(NoProgram);
  execv(self, argv);
  _exit(NoProgram);
}

// A quit is waiting in SDL's queue: a termination signal or the window's close.
bool QuitRequested() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
  SDL_PumpEvents();
  SDL_Event e;
  return SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

// Waits for the box process; a quit takes the box away and stays queued for the game.
int WaitForBox(pid_t pid) {
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    if (done < 0 && errno != EINTR) return 0;
    if (QuitRequested()) {
      kill(-pid, SIGKILL);
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return 0;
    }
    SDL_Delay(20);
  }
}

extern "C" void EndBoxGroup(int) {
  // SDL may show the box from a helper process of its own: end the whole group.
  kill(0, SIGKILL);
}

}  // namespace

void SdlMessageBoxes::Show(const std::string& text, const std::string& caption, TMsgIcon icon) {
  const std::string body = FromCp1251(text);
  const std::string title = FromCp1251(caption);
  if (NobodyWaits) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), body.c_str());
    return;
  }
  const pid_t pid = StartBoxProcess(IconName(icon), title, body);
  const int status = pid > 0 ? WaitForBox(pid) : NoProgram;
  if (status == NoProgram && ShowHere(IconFlags(IconName(icon)), title, body)) return;
  if (status == NoDisplay || status == NoProgram) {
    // No display to show it on: the player still learns it from the terminal.
    std::fprintf(stderr, "%s: %s\n", title.c_str(), body.c_str());
  }
}

int RunMessageBoxProcess(const char* icon, const char* caption, const char* text) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) std::signal(sig, EndBoxGroup);
  return ShowHere(IconFlags(icon), caption, text) ? 0 : NoDisplay;
}

}  // namespace ug
