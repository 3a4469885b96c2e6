/*
 * Starts a program with posix_spawn, handing on this process's environment, and ends it with
 * SIGKILL; pid_ is positive only while there is a child to kill and reap.
 */
#include "tests/reliability/killable_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

KillableProcess::KillableProcess(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0) pid_ = pid;
}

KillableProcess::~KillableProcess() { Kill(); }

bool KillableProcess::started() const { return pid_ > 0; }

void KillableProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  // Once reaped, the number may go to another process, which the destructor's Kill would otherwise
  // hit.
  pid_ = -1;
}
