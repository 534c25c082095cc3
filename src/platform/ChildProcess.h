#pragma once
// Another program run beside the game without holding up its frames: started with an
// argument list (no shell, so no argument can change what runs), its output read as it
// comes by a Poll the frame loop calls.
#include <string>
#include <vector>

#include <sys/types.h>

namespace ug {

class TChildProcess {
 public:
  // Starts program (a path, not searched for) with args after its name; its standard
  // output and error go into one pipe, its input is empty. Started() tells whether it ran.
  TChildProcess(const std::string& program, const std::vector<std::string>& args);
  // A child still running is killed and waited for, so none is left behind.
  ~TChildProcess();
  TChildProcess(const TChildProcess&) = delete;
  TChildProcess& operator=(const TChildProcess&) = delete;

  bool Started() const { return Pid > 0; }
  // Why it did not start; empty when it did.
  const std::string& Error() const { return Why; }

  // Reads what the child wrote since the last call without waiting, and notes its end.
  void Poll();
  // Until Poll has seen the child end and read all it wrote.
  bool Running() const;
  // The output read so far and not taken yet.
  std::string TakeOutput();
  // The exit code once the child ended by exiting; -1 while it runs or when a signal ended it.
  int ExitCode() const { return Exit; }
  // The signal that ended the child, or 0.
  int Signal() const { return KilledBy; }
  pid_t ProcessId() const { return Pid; }

 private:
  void ReadPipe();

  pid_t Pid = -1;
  int Pipe = -1;  // the read end, non-blocking; -1 once the child closed its end
  bool Reaped = false;
  int Exit = -1;
  int KilledBy = 0;
  std::string Output;
  std::string Why;
};

// The folder of the running program, where the programs shipped with it are; the current
// folder when it cannot be told.
std::string ProgramFolder();

}  // namespace ug
