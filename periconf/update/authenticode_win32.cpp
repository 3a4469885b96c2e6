/*
 * Decides whether an open file carries a valid signature from one pinned publisher. IsSignedBy
 * first has Windows verify the file through TrustCheck, then takes the signing certificate out of
 * the provider's state and compares its display name and the hash of its public key with the pin.
 * The certificate belongs to that state, so the comparisons must finish while the TrustCheck is
 * alive. Each helper reports failure as an empty text, which cannot match because empty pins are
 * refused at the start.
 */
#include "periconf/update/authenticode_win32.h"

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <vector>

#include "periconf/update/hex_text.h"

namespace {

constexpr DWORD kSha256Bytes = 32;

// WinVerifyTrust's state, released when the check is done.
class TrustCheck {
 public:
  TrustCheck(const std::wstring& path, HANDLE file) {
    file_.cbStruct = sizeof(file_);
    // Only the pointer is kept, so the caller's string must outlive this object; the destructor
    // passes the same structures again.
    file_.pcwszFilePath = path.c_str();
    // The open handle is what is checked: the path could be another file by now.
    file_.hFile = file;
    data_.cbStruct = sizeof(data_);
    data_.dwUIChoice = WTD_UI_NONE;
    // No revocation lookup, and with the cache-only flag below no fetching of URLs either, so the
    // check does not wait on the network.
    data_.fdwRevocationChecks = WTD_REVOKE_NONE;
    data_.dwUnionChoice = WTD_CHOICE_FILE;
    data_.pFile = &file_;
    data_.dwStateAction = WTD_STATEACTION_VERIFY;
    data_.dwProvFlags = WTD_CACHE_ONLY_URL_RETRIEVAL;
    verified_ = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action_, &data_) == ERROR_SUCCESS;
  }
  ~TrustCheck() {
    // The verify call leaves its state allocated whether or not it succeeded; this second call
    // with the same structures frees it.
    data_.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action_, &data_);
  }
  TrustCheck(const TrustCheck&) = delete;
  TrustCheck& operator=(const TrustCheck&) = delete;

  bool verified() const { return verified_; }

  // The certificate that signed the file; null when there is none. Lives
  // as long as this check.
  PCCERT_CONTEXT Signer() const {
    CRYPT_PROVIDER_DATA* provider = WTHelperProvDataFromStateData(data_.hWVTStateData);
    CRYPT_PROVIDER_SGNR* signer = provider ? WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0) : nullptr;
    if (!signer || signer->csCertChain == 0 || !signer->pasCertChain) return nullptr;
    // The chain runs from the signer upwards, so element 0 is the signer's own certificate and not
    // an issuer's.
    return signer->pasCertChain[0].pCert;
  }

 private:
  GUID action_ = WINTRUST_ACTION_GENERIC_VERIFY_V2;
  WINTRUST_FILE_INFO file_{};
  WINTRUST_DATA data_{};
  bool verified_ = false;
};

std::wstring DisplayName(PCCERT_CONTEXT certificate) {
  const DWORD size = CertGetNameStringW(certificate, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, nullptr, 0);
  // The size counts the terminating zero: 1 means an empty name, and a name of 5 characters gives
  // 6, cut back to 5 below.
  if (size <= 1) return {};
  std::wstring name(size, L'\0');
  CertGetNameStringW(certificate, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name.data(), size);
  name.resize(size - 1);
  return name;
}

// Lower-case hexadecimal SHA-256 of the certificate's public key as DER,
// the same bytes `openssl pkey -pubin -outform DER` gives; empty on failure.
std::wstring PublicKeySha256(PCCERT_CONTEXT certificate) {
  CERT_PUBLIC_KEY_INFO* key = &certificate->pCertInfo->SubjectPublicKeyInfo;
  DWORD size = 0;
  // The first call only asks for the length, the second fills the buffer and sets size to the
  // bytes really written, which is what gets hashed.
  if (!CryptEncodeObject(X509_ASN_ENCODING, X509_PUBLIC_KEY_INFO, key, nullptr, &size)) return {};
  std::vector<BYTE> der(size);
  if (!CryptEncodeObject(X509_ASN_ENCODING, X509_PUBLIC_KEY_INFO, key, der.data(), &size)) return {};
  BYTE hash[kSha256Bytes] = {};
  DWORD hash_size = sizeof(hash);
  if (!CryptHashCertificate2(BCRYPT_SHA256_ALGORITHM, 0, nullptr, der.data(), size, hash, &hash_size) ||
      hash_size != kSha256Bytes) {
    return {};
  }
  return LowerHex(hash, sizeof(hash));
}

bool SameHex(const std::wstring& a, const std::wstring& b) {
  // TRUE ignores case: LowerHex yields lower-case digits, while the pin may be written in
  // capitals.
  return a.size() == b.size() && CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                                      static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

bool IsSignedBy(const std::wstring& path, HANDLE file, const PublisherPin& pin) {
  if (pin.name.empty() || pin.key_sha256.empty() || file == INVALID_HANDLE_VALUE || !file) return false;
  TrustCheck check(path, file);
  PCCERT_CONTEXT signer = check.verified() ? check.Signer() : nullptr;
  if (!signer) return false;
  return DisplayName(signer) == pin.name && SameHex(PublicKeySha256(signer), pin.key_sha256);
}
