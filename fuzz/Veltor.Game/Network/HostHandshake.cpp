// Bytes as the handshake answer a joining client sends to the host, read as
// the host reads it: parsed under the command's name, its content key
// compared with the host's, and its client's name sanitized for the record
// the host would add. Only the parser's documented errors may come out
// (ContentError and FormatError for text that does not read). The answer
// written again parses to the same fields, the content key comparison
// agrees with a key made from the answer's own parts, a sanitized name
// sanitizes to itself, and the request the host sends with the answer's
// content fields reads back the same.

#include "Veltor.Game/Content/SourceReference.h"
#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/Messages/HandshakeRequest.h"
#include "Veltor.Game/Network/Messages/HandshakeResponse.h"
#include "Veltor.Game/Settings/PlayerSettings.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace Veltor;
using Fuzzing::Check;

using ParseErrors = Fuzzing::ErrorKinds<ContentError, FormatError>;

bool SameSavedFields(const HandshakeResponse& a, const HandshakeResponse& b) {
    return a.ContentId == b.ContentId && a.ContentVersion == b.ContentVersion && a.KeyId == b.KeyId &&
           a.KeyName == b.KeyName && a.Password == b.Password && a.Fingerprint == b.Fingerprint &&
           a.Signature == b.Signature && a.ProtocolNumber == b.ProtocolNumber;
}

bool SameClient(const SessionClient& a, const SessionClient& b) {
    return a.Index == b.Index && a.Name == b.Name && a.ChoiceText == b.ChoiceText && a.Address == b.Address &&
           a.IdentityText == b.IdentityText && a.Slot == b.Slot && a.Bot == b.Bot && a.ProfileText == b.ProfileText &&
           a.PreferredValue == b.PreferredValue && a.AssignedValue == b.AssignedValue && a.State == b.State &&
           a.IsAdmin == b.IsAdmin;
}

std::optional<std::string_view> View(const std::optional<std::string>& text) {
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    HandshakeResponse response;
    if (!Fuzzing::Attempt<ParseErrors>(
            [&] { response = HandshakeResponse::Parse(text, EngineCommandNames::HandshakeResponse); }))
        return 0;
    Check(response.Client.has_value());

    // The host's checks, in its order; none may raise on a parsed answer.
    static const StorageKey hostKey("sample", std::string(64, 'a'));
    const int32_t keyOrder = SourceReference::CompareWithPair(response, hostKey);
    Check(keyOrder >= 0 && keyOrder <= 4);
    if (response.KeyId && response.KeyName) {
        std::optional<StorageKey> ownKey;
        Fuzzing::Attempt<Fuzzing::ErrorKinds<ArgumentError>>(
            [&] { ownKey.emplace(*response.KeyId, *response.KeyName); });
        if (ownKey) Check(SourceReference::CompareWithPair(response, *ownKey) == 0);
    }
    const std::string name = PlayerSettings::SanitizeName(response.Client->Name.value_or(std::string()));
    Check(PlayerSettings::SanitizeName(name) == name);

    std::string written;
    if (!Fuzzing::Attempt<Fuzzing::ErrorKinds<ArgumentError>>([&] { written = response.Serialize(); }))
        return 0; // a text the writer cannot put on a line
    const HandshakeResponse again = HandshakeResponse::Parse(written, "again");
    Check(SameSavedFields(again, response));
    Check(again.Client.has_value() && SameClient(*again.Client, *response.Client));
    Check(!response.WithoutPassword().HasPassword());

    HandshakeRequest request;
    request.ContentId = response.ContentId;
    request.ContentVersion = response.ContentVersion;
    request.KeyId = response.KeyId;
    request.KeyName = response.KeyName;
    request.AuthToken = response.Signature;
    std::string requestText;
    if (!Fuzzing::Attempt<Fuzzing::ErrorKinds<ArgumentError>>([&] { requestText = request.Serialize(); })) return 0;
    const HandshakeRequest back = HandshakeRequest::Parse(requestText, "request");
    Check(back.ContentId == request.ContentId && back.ContentVersion == request.ContentVersion &&
          back.KeyId == request.KeyId && back.KeyName == request.KeyName && back.AuthToken == request.AuthToken);
    Check(back.CompareWith(hostKey) ==
          SourceReference::CompareWith(hostKey, View(request.KeyId), View(request.KeyName)));
    return 0;
}
