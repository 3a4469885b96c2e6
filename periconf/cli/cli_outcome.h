// The command's exit codes, as the manual page and the shell completion
// promise them.
#pragma once

namespace outcome {
enum : int {
  kDone = 0,
  kWrongUse = 1,     // unknown command, missing or bad argument
  kNoDevice = 2,     // no R480, cable or receiver, is plugged in
  kNoAnswer = 3,     // the mouse did not answer, refused a frame, or cannot be opened
  kUnusableFile = 4, // a file that cannot be read, is not ours or holds what the mouse cannot take
};
}  // namespace outcome
