/*
 * Runs the periconf binary with a controlled environment and collects its exit code and output.
 * The constructor writes the simulator's settings; Run then builds the variables and arguments,
 * starts the child, waits for it and reads back what it printed. Runs of one rig share its
 * folders, so the database and the simulated mouse carry over from one run to the next, while the
 * two output files are overwritten.
 */
#include "tests/cli/cli_rig.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "base/utf8_text.h"
#include "tests/storage/storage_fixture.h"
#include "tests/support/test_paths.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

// Variables the child gets from the rig, never from the test's environment.
const char* const kOwnVariables[] = {"HOME=", "XDG_DATA_HOME=", "PERICONF_HID_LIBRARY=", "PERICONF_SIM_STATE=",
                                     "PERICONF_INSTALL_DIR="};

// The names include the equals sign, so "HOME=/x" matches but "HOMEPAGE=/x" does not.
bool IsOwn(const char* entry) {
  for (const char* own : kOwnVariables) {
    if (std::strncmp(entry, own, std::strlen(own)) == 0) return true;
  }
  return false;
}

int CommandOf(const mousesim::FrameLogEntry& entry) {
  // The two headers put the command at byte 2 or byte 6, so 7 bytes cover both; a shorter frame
  // gives -1.
  if (entry.bytes.size() < 7) return -1;
  return entry.device == "cable" ? entry.bytes[2] : entry.bytes[6];
}

}  // namespace

// Members are initialised in the order of the class, so folder is ready when the other two are
// built from it.
CliRig::CliRig(const std::string& name, const mousesim::ControlSettings& control)
    : folder(testpaths::TempFolder(name)), sim_folder(folder + "/sim"), data_folder(folder + "/data") {
  mousesim::WriteControl(sim_folder, control);
}

CliRun CliRig::Run(const std::vector<std::string>& args, const std::string& hid_library) const {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    if (!IsOwn(*entry)) environment.push_back(*entry);
  }
  environment.push_back("HOME=" + folder);
  environment.push_back("XDG_DATA_HOME=" + data_folder);
  environment.push_back("PERICONF_SIM_STATE=" + sim_folder);
  environment.push_back("PERICONF_HID_LIBRARY=" +
                        (hid_library.empty() ? testpaths::BinPath("libmouse-sim.so") : hid_library));

  const std::string program = testpaths::BinPath("periconf");
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  // Pointers are taken once the list is complete, since a later push_back could move the strings.
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  // Files instead of pipes: a pipe nobody empties could fill up and block the child while waitpid
  // waits for it.
  const std::string out_path = folder + "/stdout.txt";
  const std::string err_path = folder + "/stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A command that reads its input meets end of file at once and cannot hang the test.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = 0;
  CliRun run;
  // The exit code stays -1 if the child cannot be started or is ended by a signal.
  if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = storagetest::ReadBytes(WideFromUtf8(out_path));
  run.err = storagetest::ReadBytes(WideFromUtf8(err_path));
  return run;
}

int CliRig::AppliedFrames(int command) const {
  int count = 0;
  for (const mousesim::FrameLogEntry& entry : Frames()) {
    if (entry.outcome == "applied" && CommandOf(entry) == command) ++count;
  }
  return count;
}

std::string CliRig::DatabaseBytes() const {
  return storagetest::ReadBytes(storagetest::ConfigPath(WideFromUtf8(data_folder + "/periconf/")));
}
