#pragma once

// A SHA-256 digest fed piece by piece, for content read in chunks.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct evp_md_ctx_st;

namespace Veltor::Yarv2 {

class RunningDigest {
public:
    // CryptographicError when the library cannot start a digest.
    RunningDigest();
    ~RunningDigest();
    RunningDigest(const RunningDigest&) = delete;
    RunningDigest& operator=(const RunningDigest&) = delete;

    void Add(std::span<const uint8_t> bytes);
    // The digest of everything added, as 64 lower-case hexadecimal digits.
    // Ends the digest: adding after it is an InvalidOperationError.
    std::string FinishHex();

private:
    evp_md_ctx_st* context_;
    bool finished_ = false;
};

} // namespace Veltor::Yarv2
