#pragma once

// Enables SeDebugPrivilege in the process token; true when the adjustment
// reported no error.
bool EnableDebugPrivilege();
