// Whether a downloaded program may be started: its Authenticode signature
// verifies and its signer is the publisher the installation names.
#pragma once
#include <string>

// False when the file is missing, unsigned, altered after signing, not
// trusted by Windows, or signed by anyone whose certificate's display name
// is not exactly `publisher` (an empty publisher trusts no one).
bool IsSignedBy(const std::wstring& path, const std::wstring& publisher);
