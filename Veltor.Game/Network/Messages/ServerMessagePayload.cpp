/*
 * Reads a received message's format version and key from its node, using the field table in
 * StaticType.
 */
#include "Veltor.Game/Network/Messages/ServerMessagePayload.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

// The member initialisers run before the body, so loading starts from Protocol 0 and an empty Key.
ServerMessagePayload::ServerMessagePayload(const TextNode& message) {
    TypedObjectLoader::LoadFieldsFromTextNode(*this, message);
}

const TypeInfo& ServerMessagePayload::StaticType() {
    // The keys are the words ServerMessageText writes.
    static const TypeInfo& info = TypeInfo::Describe<ServerMessagePayload>("ServerMessagePayload")
                                      .Field("Protocol", &ServerMessagePayload::Protocol)
                                      .Field("Key", &ServerMessagePayload::Key);
    return info;
}

} // namespace Veltor
