#pragma once

// One reserved file of a content set as the content check hashed it: its
// name in the vocabulary's spelling, its category, its length and the
// digest of its bytes. The content digest is the digest of these records'
// byte forms, one after another.

#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"

#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class ReservedFileRecord {
public:
    // The largest file the check reads: 2 GiB.
    static constexpr int64_t MaximumLength = 0x80000000LL;

    // ArgumentError naming "canonicalName" for a name that is not safe,
    // ArgumentOutOfRangeError naming "category" or "length" for an undefined
    // category or a length outside 0..MaximumLength, ArgumentError naming
    // "digest" for a digest that is not 64 lower-case hexadecimal digits.
    ReservedFileRecord(std::string canonicalName, ItemKind category, int64_t length, std::string digest);

    const std::string& CanonicalName() const noexcept { return canonicalName_; }
    ItemKind Category() const noexcept { return category_; }
    int64_t Length() const noexcept { return length_; }
    const std::string& Digest() const noexcept { return digest_; }

    // The byte form: the name as a length-prefixed text, the category as a
    // 32-bit number, the length as two 32-bit numbers (low half first), the
    // digest as a length-prefixed text; numbers least significant byte
    // first.
    void WriteTo(Stream& stream) const;
    std::vector<uint8_t> Bytes() const;

    bool operator==(const ReservedFileRecord&) const = default;

private:
    std::string canonicalName_;
    ItemKind category_;
    int64_t length_;
    std::string digest_;
};

} // namespace Veltor::Yarv2
