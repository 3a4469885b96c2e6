// Starting a downloaded program only when it is the update that was
// published: the same open file is checked and started, so it cannot be
// swapped between the check and the start.
#pragma once
#include <string>

#include "periconf/update/authenticode_win32.h"

struct ProgramCheck {
  PublisherPin publisher;
  std::wstring published;  // the version the server published
  std::wstring installed;  // the version it would replace
};

enum class StartOutcome {
  kStarted,
  kMissing,       // the file cannot be opened
  kNotTrusted,    // its signature does not verify or is not the publisher's
  kNotTheUpdate,  // its own file version is not the published one, or not newer
  kNotStarted,    // Windows refused to start it
};

StartOutcome StartVerifiedProgram(const std::wstring& program, const ProgramCheck& check);
