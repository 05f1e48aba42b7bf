#pragma once

// A joining client's answer to the host's handshake request: its content,
// its password for the host, its profile's proof and the client record it
// proposes. Travels as data-tree text: a handshake entry with the saved
// fields, then a client entry.

#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class StorageKey;
class TypeInfo;

class HandshakeResponse final : public Object {
public:
    // The key of the entry with the saved fields.
    static constexpr std::string_view EntryWord = "Handshake";
    // What a response that does not say carries (older clients); the host
    // refuses it.
    static constexpr int32_t DefaultProtocolNumber = 7;
    // The protocol this build speaks; the only one the host accepts.
    static constexpr int32_t CurrentProtocolNumber = 23;
    // The saved fields in the order they are written.
    static constexpr std::array<std::string_view, 8> SavedFieldNames = {
        "ContentId", "ContentVersion", "KeyId", "KeyName", "Password", "Fingerprint", "Signature", "ProtocolNumber"};

    std::optional<std::string> ContentId;
    std::optional<std::string> ContentVersion;
    // The client's content key; both none when it has none.
    std::optional<std::string> KeyId;
    std::optional<std::string> KeyName;
    std::optional<std::string> Password;
    std::optional<std::string> Fingerprint;
    std::optional<std::string> Signature;
    int32_t ProtocolNumber = DefaultProtocolNumber;
    // Always set in a parsed response.
    std::optional<SessionClient> Client;

    // The answer a client of this build sends: its content id and version,
    // the parts of its content key (SourceReference::TryGetParts, so
    // ArgumentError for a key that is not specified), the password and
    // profile texts, and the proposed record; the protocol number is
    // CurrentProtocolNumber.
    static HandshakeResponse ForJoin(std::optional<std::string> contentId, std::optional<std::string> contentVersion,
                                     const StorageKey& contentKey, std::optional<std::string> password,
                                     std::optional<std::string> fingerprint, std::optional<std::string> signature,
                                     SessionClient client);

    // Whether the response carries a password (an empty one counts as none).
    bool HasPassword() const noexcept { return Password && !Password->empty(); }
    // A copy without the password, for anything that records the answer.
    HandshakeResponse WithoutPassword() const;
    // For a recorded response text: the text written again without its
    // password when it carries one, else none (the text may be kept as it
    // is). A text that does not parse raises the parse error: it cannot be
    // shown to be free of a password.
    static std::optional<std::string> RedactPassword(std::string_view text, std::string_view sourceName);

    // The handshake entry (without KeyId and KeyName when both are none) and
    // the client entry (the defaults when Client is none).
    std::string Serialize() const;
    // A response with ProtocolNumber DefaultProtocolNumber and a default
    // client, then the fields of the handshake and client entries; other
    // entries are skipped. sourceName names the text in parse errors: the
    // parser's ContentError, and a FormatError naming the entry's line for
    // a field that does not convert.
    static HandshakeResponse Parse(std::string_view text, std::string_view sourceName);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
