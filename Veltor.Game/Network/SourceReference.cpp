/*
 * Grades how an optional id and digest relate to a storage key, through tests whose order decides
 * the number returned.
 */
#include "Veltor.Game/Network/SourceReference.h"

#include "Veltor.Game/Content/StorageKey.h"

#include <string>

namespace Veltor {

int32_t SourceReference::CompareWith(const StorageKey& key, std::optional<std::string_view> id,
                                     std::optional<std::string_view> digest) {
    if (!key.IsSpecified()) return 2;
    if (!id && !digest) return key.IsDefault() ? 0 : 1;
    if (!id || !digest || id->empty() || digest->empty()) return 2;
    // Built before the default key is tested, so malformed texts throw for that key too.
    StorageKey other{std::string(*id), std::string(*digest)};
    if (key.IsDefault()) return 1;
    if (key.Id() != other.Id()) return 3;
    return key.Digest() == other.Digest() ? 0 : 4;
}

} // namespace Veltor
