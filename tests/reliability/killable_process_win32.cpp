/*
 * Joins program and arguments into one quoted command line for CreateProcessW and keeps the
 * process handle, which also tells whether there is a child to end.
 */
#include "tests/reliability/killable_process.h"

#include <windows.h>

#include "base/utf8_text.h"

namespace {

// Quoted for the C runtime's parsing: backslashes before the closing quote
// are doubled, or the last one would escape it.
std::wstring Quoted(const std::string& argument) {
  std::wstring text = WideFromUtf8(argument);
  size_t trailing = 0;
  while (trailing < text.size() && text[text.size() - 1 - trailing] == L'\\') ++trailing;
  return L"\"" + text + std::wstring(trailing, L'\\') + L"\"";
}

}  // namespace

KillableProcess::KillableProcess(const std::string& program, const std::vector<std::string>& arguments) {
  std::wstring command = Quoted(program + ".exe");
  for (const std::string& argument : arguments) command += L" " + Quoted(argument);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  // CreateProcessW may write into the command line, so it gets the string's own buffer.
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) return;
  CloseHandle(info.hThread);
  process_ = info.hProcess;
}

KillableProcess::~KillableProcess() { Kill(); }

bool KillableProcess::started() const { return process_ != nullptr; }

void KillableProcess::Kill() {
  if (!process_) return;
  TerminateProcess(process_, 9);
  // TerminateProcess only begins the end; after this wait the child can no longer write to its
  // files.
  WaitForSingleObject(process_, INFINITE);
  CloseHandle(process_);
  process_ = nullptr;
}
