/*
 * Converts one seat to and from its entry in the setup text. Both writing paths build the entry
 * key with the same helper and save the fields with the same flag, so a change to one has to be
 * made to the other as well. Saving and loading work from the field table that StaticType
 * describes.
 */
#include "Veltor.Game/Session/SessionSlot.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {

namespace {

// The key of the slot's entry in the lobby's text.
std::string SlotEntryKey(std::string_view id) { return fmt::format("{}@{}", SessionSlot::EntryWord, id); }

} // namespace

TextEntry SessionSlot::ToTextEntry() const {
    return TextEntry(SharedText(SlotEntryKey(Key)), TypedObjectSaver::SaveObjectNode(*this, false), SharedText());
}

void SessionSlot::AppendText(std::string& text) const {
    TypedObjectSaver::AppendObjectText(text, *this, false, SlotEntryKey(Key), 0);
}

// Only the node arrives here, not the entry's key, so Key comes from the field of that name and
// not from the part after the '@'. Fields the loader leaves alone keep the defaults from the
// header.
SessionSlot SessionSlot::Deserialize(const TextNode& node) {
    SessionSlot slot;
    TypedObjectLoader::LoadFieldsFromTextNode(slot, node);
    return slot;
}

const TypeInfo& SessionSlot::StaticType() {
    // Built once, on the first call. The strings are the field names in the description, separate
    // from the C++ member names.
    static const TypeInfo& info = TypeInfo::Describe<SessionSlot>("SessionSlot")
                                      .Field("Key", &SessionSlot::Key)
                                      .Field("Closed", &SessionSlot::Closed)
                                      .Field("AllowsBots", &SessionSlot::AllowsBots)
                                      .Field("Required", &SessionSlot::Required)
                                      .Field("LockFaction", &SessionSlot::LockFaction)
                                      .Field("LockColour", &SessionSlot::LockColour)
                                      .Field("LockTeam", &SessionSlot::LockTeam)
                                      .Field("LockHandicap", &SessionSlot::LockHandicap)
                                      .Field("LockSpawn", &SessionSlot::LockSpawn);
    return info;
}

} // namespace Veltor
