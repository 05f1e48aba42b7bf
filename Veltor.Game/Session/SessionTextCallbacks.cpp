/*
 * Builds small data-tree entries and looks up client indexes for the writers of setup text. The
 * two entry builders differ in their key: for 3, one gives "3" and the other "Entry@3".
 */
#include "Veltor.Game/Session/SessionTextCallbacks.h"

#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Session/SessionInfo.h"

#include <fmt/format.h>

namespace Veltor {

TextEntry SessionTextCallbacks::IndexedNode(int32_t index, TextNode node) {
    return TextEntry(SharedText(fmt::format("{}", index)), std::move(node), SharedText());
}

TextEntry SessionTextCallbacks::NumberedNode(const Object& object, int32_t number) {
    return TextEntry(SharedText(fmt::format("{}{}", NumberPrefix, number)),
                     TypedObjectSaver::SaveObjectNode(object, false), SharedText());
}

std::function<TextEntry(const Object&)> SessionTextCallbacks::SaveField(std::string fieldName) {
    // The closure owns its copy of the name, so it can outlive this call; the object is needed
    // only while the closure runs.
    return [fieldName = std::move(fieldName)](const Object& object) {
        return TypedObjectSaver::SaveFieldNode(object, fieldName);
    };
}

int32_t SessionTextCallbacks::ClientIndexOf(const SessionInfo& session, std::optional<std::string_view> slotKey) {
    const SessionClient* client = session.FindClient(slotKey);
    return client != nullptr ? client->Index : -1;
}

} // namespace Veltor
