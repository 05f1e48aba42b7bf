#include "Veltor.Mods.Yarv2/StorageValues/ContentDigestRecord.h"

#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

std::shared_ptr<const ContentDigestRecord> ContentDigestRecord::Create(int32_t kind,
                                                                       const std::optional<std::string>& firstDigest,
                                                                       const std::optional<std::string>& secondDigest,
                                                                       int32_t number) {
    if (kind < 1 || kind > 2) throw ArgumentOutOfRangeError("kind", "A content digest kind is 1 or 2.");
    if (!IsHex64(firstDigest))
        throw ArgumentError("A content digest is 64 lower-case hexadecimal digits.", "firstDigest");
    if (!IsHex64(secondDigest))
        throw ArgumentError("A content digest is 64 lower-case hexadecimal digits.", "secondDigest");
    if (number < 1) throw ArgumentOutOfRangeError("number", "A content size is at least 1.");
    return std::shared_ptr<const ContentDigestRecord>(
        new ContentDigestRecord(kind, *firstDigest, *secondDigest, number));
}

} // namespace Veltor::Yarv2
