/*
 * Wraps one OpenSSL digest context through its start, any number of Add calls and a single
 * FinishHex; the object owns the context and cannot be copied.
 */
#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/RunningDigest.h"

#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"

#include <openssl/evp.h>

namespace Veltor::Yarv2 {

RunningDigest::RunningDigest() : context_(EVP_MD_CTX_new()) {
    if (context_ == nullptr || EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1) {
        // The destructor does not run when a constructor throws, so the context is freed here;
        // freeing null is harmless.
        EVP_MD_CTX_free(context_);
        throw CryptographicError("Starting a content digest failed.");
    }
}

RunningDigest::~RunningDigest() { EVP_MD_CTX_free(context_); }

void RunningDigest::Add(std::span<const uint8_t> bytes) {
    if (finished_) throw InvalidOperationError("The content digest is already finished.");
    if (!bytes.empty() && EVP_DigestUpdate(context_, bytes.data(), bytes.size()) != 1)
        throw CryptographicError("Feeding a content digest failed.");
}

std::string RunningDigest::FinishHex() {
    if (finished_) throw InvalidOperationError("The content digest is already finished.");
    // Set before the final call, so even a failed finish leaves the digest closed to further use.
    finished_ = true;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context_, digest, &length) != 1)
        throw CryptographicError("Finishing a content digest failed.");
    return BytesToHex(std::span<const uint8_t>(digest, length), HexCase::Lower);
}

} // namespace Veltor::Yarv2
