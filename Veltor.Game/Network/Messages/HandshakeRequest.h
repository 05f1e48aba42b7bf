#pragma once

// What the game host sends a new connection: the identity of its content
// and the connection's challenge token. Travels as data-tree text.

#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class StorageKey;
class TypeInfo;

class HandshakeRequest final : public Object {
public:
    // The key of the request's one entry.
    static constexpr std::string_view EntryWord = "Handshake";

    std::optional<std::string> ContentId;
    std::optional<std::string> ContentVersion;
    // The content key of the host; both none when it has none.
    std::optional<std::string> KeyId;
    std::optional<std::string> KeyName;
    // Base64 text of the connection's random challenge.
    std::optional<std::string> AuthToken;

    // SourceReference::CompareWith of the local key against the request's
    // content key.
    int32_t CompareWith(const StorageKey& local) const;

    // One entry holding the saved fields (without KeyId and KeyName when
    // both are none).
    std::string Serialize() const;
    // The fields of the first entry, whatever its key; sourceName names the
    // text in parse errors. FormatError for a text without any entry.
    static HandshakeRequest Parse(std::string_view text, std::string_view sourceName);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
