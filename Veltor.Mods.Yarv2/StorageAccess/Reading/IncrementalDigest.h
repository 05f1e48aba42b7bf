#pragma once

// The store's SHA-256 digest over bytes that arrive piece by piece.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Veltor::Yarv2 {

class IncrementalDigest {
public:
    // CryptographicError when the digest cannot be set up.
    IncrementalDigest();
    ~IncrementalDigest();
    IncrementalDigest(const IncrementalDigest&) = delete;
    IncrementalDigest& operator=(const IncrementalDigest&) = delete;

    void Append(std::span<const uint8_t> bytes);
    // The digest of everything appended so far, as 64 lower-case
    // hexadecimal digits; appending may go on afterwards.
    std::string HexSoFar() const;

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

} // namespace Veltor::Yarv2
