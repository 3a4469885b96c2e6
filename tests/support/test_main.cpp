// GoogleTest entry point: Windows test programs are built with -municode,
// which gtest_main does not provide.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <cstdio>

namespace {

// Under Wine the crash debugger ends a crashed program with exit code 0, so
// a test program that crashed would count as passed. End it with the
// exception's code instead, as Windows itself does.
LONG WINAPI EndWithExceptionCode(EXCEPTION_POINTERS* pointers) {
  const EXCEPTION_RECORD* record = pointers->ExceptionRecord;
  std::fprintf(stderr, "unhandled exception 0x%08lx at %p\n", record->ExceptionCode, record->ExceptionAddress);
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), record->ExceptionCode);
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  SetUnhandledExceptionFilter(EndWithExceptionCode);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
#else
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
#endif
