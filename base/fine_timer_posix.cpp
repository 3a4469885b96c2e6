#include "base/fine_timer.h"

// POSIX sleeps are as fine as the kernel allows already.
void BeginFineTimer() {}
void EndFineTimer() {}
