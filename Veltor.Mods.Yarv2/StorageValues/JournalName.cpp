#include "Veltor.Mods.Yarv2/StorageValues/JournalName.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

std::string JournalName::Format(int64_t sequenceNumber, const StorageId& id) {
    if (sequenceNumber < 0)
        throw ArgumentOutOfRangeError("sequenceNumber", "A journal's sequence number may not be negative.");
    std::string idText = FormatId32(id, "id");
    return fmt::format("{}{:020d}-{}", StorageVocabulary::JournalPrefix, sequenceNumber, idText);
}

std::string JournalName::New(int64_t sequenceNumber) { return Format(sequenceNumber, StorageId::New()); }

} // namespace Veltor::Yarv2
