/*
 * Carries the host's handshake request to data-tree text and back, with StaticType's field table
 * naming the fields for both directions. Serialize puts the saved fields under one entry, and
 * Parse loads the first keyed entry it meets into a fresh request.
 */
#include "Veltor.Game/Network/Messages/HandshakeRequest.h"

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

int32_t HandshakeRequest::CompareWith(const StorageKey& local) const {
    return SourceReference::CompareWithPair(*this, local);
}

std::string HandshakeRequest::Serialize() const {
    TextNode saved = TypedObjectSaver::SaveObjectNode(*this, false);
    // KeyId and KeyName leave the saved node only as a pair, when both are none.
    TextEntry entry(SharedText(EntryWord), SourceReference::OmitAbsentPair(saved, KeyId, KeyName), SharedText());
    return WriteTextNodesToString(std::span(&entry, 1));
}

HandshakeRequest HandshakeRequest::Parse(std::string_view text, std::string_view sourceName) {
    std::vector<TextEntry> entries = ParseTextString(text, SharedText(sourceName), true);
    for (const TextEntry& entry : entries) {
        // Blank lines carry no key and are no entry of the request.
        if (!entry.Key()) continue;
        // The entry's key is not compared with EntryWord, and the return ends the loop, so entries
        // after the first keyed one are never loaded.
        HandshakeRequest request;
        TypedObjectLoader::LoadFieldsFromTextNode(request, entry.Node());
        return request;
    }
    // Reached for an empty text or one of blank lines only; a request with every field none would
    // otherwise pass for a host without content.
    throw FormatError(fmt::format("The handshake request {} holds no entry.", sourceName));
}

const TypeInfo& HandshakeRequest::StaticType() {
    // Built on the first call and shared afterwards.
    static const TypeInfo& info = TypeInfo::Describe<HandshakeRequest>("HandshakeRequest")
                                      .Field("ContentId", &HandshakeRequest::ContentId)
                                      .Field("ContentVersion", &HandshakeRequest::ContentVersion)
                                      .Field("KeyId", &HandshakeRequest::KeyId)
                                      .Field("KeyName", &HandshakeRequest::KeyName)
                                      .Field("AuthToken", &HandshakeRequest::AuthToken);
    return info;
}

} // namespace Veltor
