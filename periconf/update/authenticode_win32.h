// Whether a downloaded program may be started: its Authenticode signature
// verifies and its signer is the publisher the installation names, known
// by its key, not only by its name.
#pragma once
#include <windows.h>

#include <string>

struct PublisherPin {
  std::wstring name;     // the signer certificate's display name
  std::wstring key_sha256;  // SHA-256 of its SubjectPublicKeyInfo (DER), hexadecimal
};

// Checks the file open as `file` (`path` names it for the trust
// provider): false when it is unsigned, altered after signing, not trusted
// by Windows, or signed by a certificate whose display name is not exactly
// `pin.name` or whose public key hashes to anything but `pin.key_sha256`
// (in either case of hexadecimal digits). An empty name or key trusts no one.
bool IsSignedBy(const std::wstring& path, HANDLE file, const PublisherPin& pin);
