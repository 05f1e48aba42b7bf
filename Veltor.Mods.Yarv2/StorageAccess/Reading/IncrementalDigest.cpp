#include "Veltor.Mods.Yarv2/StorageAccess/Reading/IncrementalDigest.h"

#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"

#include <openssl/evp.h>

#include <array>

namespace Veltor::Yarv2 {

struct IncrementalDigest::Context {
    EVP_MD_CTX* md = nullptr;
    ~Context() { EVP_MD_CTX_free(md); }
};

IncrementalDigest::IncrementalDigest() : context_(std::make_unique<Context>()) {
    context_->md = EVP_MD_CTX_new();
    if (!context_->md || EVP_DigestInit_ex(context_->md, EVP_sha256(), nullptr) != 1)
        throw CryptographicError("The SHA-256 digest cannot be set up.");
}

IncrementalDigest::~IncrementalDigest() = default;

void IncrementalDigest::Append(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return;
    if (EVP_DigestUpdate(context_->md, bytes.data(), bytes.size()) != 1)
        throw CryptographicError("The SHA-256 digest cannot take more bytes.");
}

std::string IncrementalDigest::HexSoFar() const {
    Context copy;
    copy.md = EVP_MD_CTX_new();
    std::array<uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (!copy.md || EVP_MD_CTX_copy_ex(copy.md, context_->md) != 1 ||
        EVP_DigestFinal_ex(copy.md, digest.data(), &length) != 1)
        throw CryptographicError("The SHA-256 digest cannot be finished.");
    return BytesToHex(std::span<const uint8_t>(digest.data(), length), HexCase::Lower);
}

} // namespace Veltor::Yarv2
