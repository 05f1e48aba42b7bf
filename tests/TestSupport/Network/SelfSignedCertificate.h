#pragma once

// A P-256 key and a self-signed certificate for 127.0.0.1 (common name and
// IP address), made when the object is built, so no key or certificate is
// ever kept in the sources. Nothing trusts it unless told to: the PEM file
// is there for a client that is meant to.

#include "TestSupport/Files/TempDirectory.h"

#include <openssl/types.h>

#include <filesystem>

namespace Veltor::Testing {

class SelfSignedCertificate {
public:
    SelfSignedCertificate();
    ~SelfSignedCertificate();
    SelfSignedCertificate(const SelfSignedCertificate&) = delete;
    SelfSignedCertificate& operator=(const SelfSignedCertificate&) = delete;

    // Owned here; a user that keeps them takes its own reference.
    X509* Certificate() const noexcept { return certificate_; }
    EVP_PKEY* Key() const noexcept { return key_; }
    // The certificate as PEM, in a directory of this object's own.
    const std::filesystem::path& CertificateFile() const noexcept { return certificateFile_; }

private:
    EVP_PKEY* key_ = nullptr;
    X509* certificate_ = nullptr;
    TempDirectory directory_;
    std::filesystem::path certificateFile_;
};

} // namespace Veltor::Testing
