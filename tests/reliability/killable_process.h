// A child process the test can end at once, as a crash or a kill from the
// task manager would: no clean-up of any kind runs in it.
#pragma once
#include <string>
#include <vector>

class KillableProcess {
 public:
  KillableProcess(const std::string& program, const std::vector<std::string>& arguments);
  // Kills and reaps the child if it still runs.
  ~KillableProcess();
  KillableProcess(const KillableProcess&) = delete;
  KillableProcess& operator=(const KillableProcess&) = delete;

  bool started() const;
  // Ends the child and waits until it is gone.
  void Kill();

 private:
#ifdef _WIN32
  void* process_ = nullptr;
#else
  int pid_ = -1;
#endif
};
