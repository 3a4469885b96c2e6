// The last SQLite result code a record routine failed with on this thread,
// for the trail of a task that found no stored value: each thread keeps its
// own, so the window's reads never mask the worker's.
#pragma once

// 0 when no routine failed on this thread since the last call; clears it.
int TakeSqliteFailure();
// Record routines only.
void NoteSqliteFailure(int result);
