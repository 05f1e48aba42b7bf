/*
 * Makes a key pair, builds an X.509 version 3 certificate around it, signs that with the same key
 * and writes the certificate, without the key, to a PEM file in the object's own directory.
 * OpenSSL reports failure through return values, which are turned into exceptions here. A
 * destructor doesn't run when its constructor throws, so the constructor's own handler releases
 * both handles.
 */
#include "TestSupport/Network/SelfSignedCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace Veltor::Testing {

namespace {

void Require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("making the test certificate failed: ") + what);
}

void AddExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate stands as both issuer and subject, because it signs itself. The "hash" value
    // needs the subject to find the public key.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, decltype(&X509_EXTENSION_free)> extension(
        X509V3_EXT_conf_nid(nullptr, &context, nid, value), &X509_EXTENSION_free);
    // X509_add_ext stores a copy, so the extension made here is still freed on return; -1 appends
    // it after the earlier ones.
    Require(extension != nullptr && X509_add_ext(certificate, extension.get(), -1) == 1, value);
}

} // namespace

SelfSignedCertificate::SelfSignedCertificate() {
    try {
        key_ = EVP_EC_gen("P-256");
        Require(key_ != nullptr, "key");
        certificate_ = X509_new();
        Require(certificate_ != nullptr, "certificate");
        Require(X509_set_version(certificate_, X509_VERSION_3) == 1, "version");
        Require(ASN1_INTEGER_set(X509_get_serialNumber(certificate_), 1) == 1, "serial number");
        // Valid from a minute ago, so that a clock step does not matter, for a day.
        Require(X509_gmtime_adj(X509_getm_notBefore(certificate_), -60) != nullptr, "start");
        // Both ends count from now, so the whole span is 86400 seconds plus the minute before.
        Require(X509_gmtime_adj(X509_getm_notAfter(certificate_), 24 * 60 * 60) != nullptr, "end");
        X509_NAME* name = X509_get_subject_name(certificate_);
        Require(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                           reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0) == 1,
                "name");
        Require(X509_set_issuer_name(certificate_, name) == 1, "issuer");
        // Takes its own reference to the key, so key_ must still be freed separately. This has to
        // come before the "hash" extension, which digests the public key.
        Require(X509_set_pubkey(certificate_, key_) == 1, "public key");
        AddExtension(certificate_, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(certificate_, NID_key_usage, "critical,digitalSignature,keyCertSign");
        AddExtension(certificate_, NID_ext_key_usage, "serverAuth");
        AddExtension(certificate_, NID_subject_alt_name, "IP:127.0.0.1");
        AddExtension(certificate_, NID_subject_key_identifier, "hash");
        // Signing comes last because the signature covers all the fields above; a later change
        // would invalidate it.
        Require(X509_sign(certificate_, key_, EVP_sha256()) > 0, "signature");

        certificateFile_ = directory_.Path() / "loopback-cert.pem";
        // The handle closes at the end of the try block, which flushes the PEM text before a
        // client can be given the path.
        std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(certificateFile_.c_str(), "w"), &std::fclose);
        Require(file != nullptr, "opening the PEM file");
        Require(PEM_write_X509(file.get(), certificate_) == 1, "writing the PEM file");
    } catch (...) {
        // Both free functions accept null, so this holds whichever step failed.
        X509_free(certificate_);
        EVP_PKEY_free(key_);
        throw;
    }
}

SelfSignedCertificate::~SelfSignedCertificate() {
    X509_free(certificate_);
    EVP_PKEY_free(key_);
}

} // namespace Veltor::Testing
