#include "Veltor.Mods.Yarv2/StorageFiles/Root/RecordPathMapper.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Root/JournalChildNames.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

namespace {

std::string JournalDirectory(const OperationRecord& record) {
    return fmt::format("journals/{}", record.Subject().value_or(std::string()));
}

std::string ItemDirectory(const char* area, const OperationRecord& record) {
    return fmt::format("{}/{}", area, JournalChildNames::TaggedName(record));
}

// The records below an item that sit beside or inside the item's own entry
// are named after the item, so they map where the item does.
std::string MappedItemChild(int32_t kind, const OperationRecord& record, const char* area, const char* child) {
    return fmt::format("{}/{}-{}/{}", area, JournalChildNames::TagOf(kind), FormatId32(record.Id(), "record"), child);
}

} // namespace

std::string RecordPathMapper::RelativePath(const OperationRecord& record) const {
    switch (record.Kind()) {
    case 1: return "store.state";
    case 2: return "store.index";
    case 3: return "journals";
    case 4: return "items";
    case 5: return "retired";
    case 6: return "staged";
    case 7: return JournalDirectory(record);
    case 8: return fmt::format("{}/segments", JournalDirectory(record));
    case 9: return fmt::format("{}/{}.head", JournalDirectory(record), record.Number());
    case 10: return fmt::format("{}/{}.tail", JournalDirectory(record), record.Number());
    // Every item of a version has a file of its own, named by its store
    // name below the version's segments.
    case 11: return fmt::format("{}/segments/{}", JournalDirectory(record), record.StoreName());
    case 12: return ItemDirectory("items", record);
    case 13: return MappedItemChild(12, record, "items", "parts");
    case 14: return MappedItemChild(12, record, "items", "parts/data");
    case 15: return ItemDirectory("staged", record);
    case 16: return ItemDirectory("staged", record);
    case 17: return MappedItemChild(16, record, "staged", "data");
    case 18: return MappedItemChild(12, record, "items", "manifest");
    case 19: return MappedItemChild(15, record, "staged", "manifest");
    case 20: return ItemDirectory("staged", record);
    case 21: return "store.summary";
    case 22: return "store.options";
    case 23: return ItemDirectory("staged", record);
    default:
        throw ArgumentOutOfRangeError("record", fmt::format("No entry belongs to records of kind {}.", record.Kind()));
    }
}

} // namespace Veltor::Yarv2
