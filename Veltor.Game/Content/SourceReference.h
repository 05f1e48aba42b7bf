#pragma once

// How a recorded or announced data source relates to a storage key: records
// of the network and replay code carry the content key of their match as two
// optional texts (an id and a digest), absent together when there is none.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {

class StorageKey;
class TextNode;

struct SourceReference {
    // Compares the key with an id and a digest (either may be missing):
    //   2  the key is not specified, or exactly one text is missing or
    //      empty, or the two texts form no valid key;
    //   0  both texts missing and the key is the default key (1 for another);
    // with both texts forming a valid key: 1 for the default key, 3 when the
    // ids differ, 0 when the digests are equal, 4 when they differ. Never
    // raises: the texts come from peers and files.
    static int32_t CompareWith(const StorageKey& key, std::optional<std::string_view> id,
                               std::optional<std::string_view> digest);

    // The id and digest of an ordinary key; none and none for the default
    // key. ArgumentError for a key that is not specified.
    static void TryGetParts(const StorageKey& key, std::optional<std::string>& id, std::optional<std::string>& digest);

    // CompareWith of the local key against a record's KeyId and KeyName.
    template <class Record>
    static int32_t CompareWithPair(const Record& record, const StorageKey& local) {
        return CompareWith(local, AsView(record.KeyId), AsView(record.KeyName));
    }

    // The field names under which records save the pair.
    static constexpr std::string_view IdFieldName = "KeyId";
    static constexpr std::string_view NameFieldName = "KeyName";
    // The saved fields of a record without the two pair entries when both
    // texts are none (records leave an absent pair out of their text).
    static TextNode OmitAbsentPair(const TextNode& saved, const std::optional<std::string>& id,
                                   const std::optional<std::string>& name);
    // The keys OmitAbsentPair leaves out: both field names when both texts
    // are none, else none.
    static std::span<const std::string_view> AbsentPairKeys(const std::optional<std::string>& id,
                                                            const std::optional<std::string>& name);

private:
    static std::optional<std::string_view> AsView(const std::optional<std::string>& text) {
        return text ? std::optional<std::string_view>(*text) : std::nullopt;
    }
};

} // namespace Veltor
