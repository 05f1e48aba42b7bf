/*
 * Translates between a storage key and the pair of optional texts that records carry. CompareWith
 * builds a temporary StorageKey from the texts, so they meet the same rules as any other key. The
 * default key corresponds to a pair with both texts absent, which is also the case where
 * OmitAbsentPair drops the two fields.
 */
#include "Veltor.Game/Content/SourceReference.h"

#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor {

int32_t SourceReference::CompareWith(const StorageKey& key, std::optional<std::string_view> id,
                                     std::optional<std::string_view> digest) {
    if (!key.IsSpecified()) return 2;
    if (!id && !digest) return key.IsDefault() ? 0 : 1;
    // At least one text is present here, so a lone id gives 2 whatever the key is.
    if (!id || !digest || id->empty() || digest->empty()) return 2;
    std::optional<StorageKey> other;
    try {
        other.emplace(std::string(*id), std::string(*digest));
    } catch (const ArgumentError&) {
        return 2;
    }
    // Tested only after the texts have been validated, so malformed texts give 2 against the
    // default key as well, not 1.
    if (key.IsDefault()) return 1;
    if (key.Id() != other->Id()) return 3;
    return key.Digest() == other->Digest() ? 0 : 4;
}

void SourceReference::TryGetParts(const StorageKey& key, std::optional<std::string>& id,
                                  std::optional<std::string>& digest) {
    if (!key.IsSpecified()) throw ArgumentError("The storage key is not specified.", "key");
    if (key.IsDefault()) {
        id.reset();
        digest.reset();
    } else {
        id = std::string(key.Id());
        digest = std::string(key.Digest());
    }
}

std::span<const std::string_view> SourceReference::AbsentPairKeys(const std::optional<std::string>& id,
                                                                  const std::optional<std::string>& name) {
    // Static storage is required, since the returned span points into this array after the call
    // ends.
    static constexpr std::string_view Pair[] = {IdFieldName, NameFieldName};
    // One present text is enough to keep both fields.
    if (id || name) return {};
    return Pair;
}

TextNode SourceReference::OmitAbsentPair(const TextNode& saved, const std::optional<std::string>& id,
                                         const std::optional<std::string>& name) {
    const std::span<const std::string_view> omitted = AbsentPairKeys(id, name);
    if (omitted.empty()) return saved;
    std::vector<TextEntry> children;
    children.reserve(saved.Children().size());
    // The other children keep their order, and the node's own value is carried over below.
    for (const TextEntry& child : saved.Children())
        if (std::find(omitted.begin(), omitted.end(), child.Key().View()) == omitted.end()) children.push_back(child);
    return TextNode(saved.Value(), std::move(children));
}

} // namespace Veltor
