#pragma once

// A content digest (64 lower-case hexadecimal digits) with the kind of
// content it names.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

class DigestRef {
public:
    // ArgumentNullError for an absent digest, ArgumentError for one that is
    // not 64 lower-case hexadecimal digits (upper case is refused: digests
    // are compared as texts), ArgumentOutOfRangeError for a kind outside 1..3.
    static std::shared_ptr<const DigestRef> Create(const std::optional<std::string>& digest, int32_t kind);

    const std::string& Digest() const noexcept { return digest_; }
    int32_t Kind() const noexcept { return kind_; }

    bool operator==(const DigestRef&) const = default;
    std::size_t Hash() const noexcept;
    std::string ToString() const;

private:
    DigestRef(std::string digest, int32_t kind) : digest_(std::move(digest)), kind_(kind) {}

    std::string digest_;
    int32_t kind_;
};

} // namespace Veltor::Yarv2
