/*
 * Gives a test its own temporary folder with a wired game in it, removes both at the end, and
 * yields the number of a process that has already ended.
 */
#include <sys/wait.h>
#include <unistd.h>

#include "support/TestGame.h"

#include "app/Wiring.h"
#include "world/LevelFile.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include <unistd.h>


namespace ug::test {
namespace {

std::filesystem::path FreshFolder() {
  static std::atomic<int> counter{0};
  // The process number keeps parallel test programs apart and the counter keeps games within one
  // program apart; clearing first drops leftovers of an earlier process with the same number.
  auto folder = std::filesystem::temp_directory_path() /
                ("ugtest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace

TTestGame::TTestGame()
    : Folder(FreshFolder()),
      Game(std::make_unique<ug::TGame>(Platform, Folder.string())) {
  ug::WireGame(*Game);
}

TTestGame::~TTestGame() {
  // The game goes first, while its folder still exists; the error code keeps a failed removal from
  // throwing out of the destructor.
  Game.reset();
  std::error_code ec;
  std::filesystem::remove_all(Folder, ec);
}

void TTestGame::WriteFile(const std::string& relative, const std::string& bytes) const {
  auto path = Folder / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string TTestGame::ReadFile(const std::string& relative) const {
  std::ifstream in(Folder / relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> TTestGame::LogLines() const {
  return ug::SplitLines(ReadFile("log.txt"));
}

int DeadProcessId() {
  const pid_t child = fork();
  // _exit skips the exit handlers and buffers copied from the parent, and waitpid reaps the child
  // so that no zombie holds the number.
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return static_cast<int>(child);
}

}  // namespace ug::test
