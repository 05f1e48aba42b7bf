/*
 * Builds, writes and reads a joining client's answer as two top-level entries, one for the
 * response's own fields and one for the proposed client record. ForJoin fills an answer for
 * sending and Serialize writes it; Parse starts from defaults and loads the entries over them.
 * RedactPassword chains Parse, WithoutPassword and Serialize to rewrite a recorded text.
 */
#include "Veltor.Game/Network/Messages/HandshakeResponse.h"

#include "Veltor.Game/Content/SourceReference.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <vector>

namespace Veltor {

HandshakeResponse HandshakeResponse::ForJoin(std::optional<std::string> contentId,
                                             std::optional<std::string> contentVersion, const StorageKey& contentKey,
                                             std::optional<std::string> password,
                                             std::optional<std::string> fingerprint,
                                             std::optional<std::string> signature, SessionClient client) {
    HandshakeResponse response;
    response.ContentId = std::move(contentId);
    response.ContentVersion = std::move(contentVersion);
    // Fills both key fields through references, and raises ArgumentError when the key is not
    // specified, so no answer results.
    SourceReference::TryGetParts(contentKey, response.KeyId, response.KeyName);
    response.Password = std::move(password);
    response.Fingerprint = std::move(fingerprint);
    response.Signature = std::move(signature);
    // Needed because the member starts at DefaultProtocolNumber (7), which the host refuses; it
    // accepts only 23.
    response.ProtocolNumber = CurrentProtocolNumber;
    response.Client = std::move(client);
    return response;
}

HandshakeResponse HandshakeResponse::WithoutPassword() const {
    HandshakeResponse copy = *this;
    copy.Password.reset();
    return copy;
}

std::optional<std::string> HandshakeResponse::RedactPassword(std::string_view text, std::string_view sourceName) {
    HandshakeResponse response = Parse(text, sourceName);
    // None tells the caller that the text may stay as it is; a password entry with an empty value
    // ends here too.
    if (!response.HasPassword()) return std::nullopt;
    // The text is written anew from the parsed fields, so entries that Parse skips do not survive.
    return response.WithoutPassword().Serialize();
}

std::string HandshakeResponse::Serialize() const {
    // With both none, six of the eight saved fields are written; with just one set, all eight are.
    bool dropKey = !KeyId && !KeyName;
    std::vector<TextEntry> fields;
    fields.reserve(SavedFieldNames.size());
    for (std::string_view name : SavedFieldNames) {
        if (dropKey && (name == SourceReference::IdFieldName || name == SourceReference::NameFieldName)) continue;
        // Fields are looked up by name, so a new saved field belongs both in SavedFieldNames and
        // in StaticType.
        fields.push_back(TypedObjectSaver::SaveFieldNode(*this, name));
    }
    // The conditional makes a temporary either way, a copy of Client when it is set, and the
    // reference keeps it alive until the return.
    const SessionClient& client = Client ? *Client : SessionClient();
    std::vector<TextEntry> entries;
    entries.emplace_back(SharedText(EntryWord), SharedText(), std::move(fields));
    entries.emplace_back(SharedText(SessionClient::EntryWord), TypedObjectSaver::SaveObjectNode(client, false),
                         SharedText());
    return WriteTextNodesToString(entries);
}

HandshakeResponse HandshakeResponse::Parse(std::string_view text, std::string_view sourceName) {
    HandshakeResponse response;
    // Set before loading, so a text that gives no ProtocolNumber ends with 7.
    response.ProtocolNumber = DefaultProtocolNumber;
    // Must come before the loop, which dereferences Client; a text without a client entry keeps
    // this default record.
    response.Client.emplace();
    for (const TextEntry& entry : ParseTextString(text, SharedText(sourceName), true)) {
        // A peer wrote the text: a field that does not convert, whatever the
        // converter raises (a Boolean without text, a number out of range),
        // is a FormatError naming the entry's line, as the host documents.
        try {
            // A repeated entry loads into the same object, on top of what the earlier one set.
            if (entry.Key() == EntryWord)
                TypedObjectLoader::LoadFieldsFromTextNode(response, entry.Node());
            else if (entry.Key() == SessionClient::EntryWord)
                TypedObjectLoader::LoadFieldsFromTextNode(*response.Client, entry.Node());
        } catch (const Error& error) {
            throw FormatError(fmt::format("The handshake answer's entry at {} does not read: {}",
                                          entry.Location().ToString(), error.what()));
        }
    }
    return response;
}

const TypeInfo& HandshakeResponse::StaticType() {
    // Client is left out of the table because it travels as an entry of its own.
    static const TypeInfo& info = TypeInfo::Describe<HandshakeResponse>("HandshakeResponse")
                                      .Field("ContentId", &HandshakeResponse::ContentId)
                                      .Field("ContentVersion", &HandshakeResponse::ContentVersion)
                                      .Field("KeyId", &HandshakeResponse::KeyId)
                                      .Field("KeyName", &HandshakeResponse::KeyName)
                                      .Field("Password", &HandshakeResponse::Password)
                                      .Field("Fingerprint", &HandshakeResponse::Fingerprint)
                                      .Field("Signature", &HandshakeResponse::Signature)
                                      .Field("ProtocolNumber", &HandshakeResponse::ProtocolNumber);
    return info;
}

} // namespace Veltor
