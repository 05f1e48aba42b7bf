#include "Veltor.Mods.Yarv2/StorageFiles/Root/RecordPathMapper.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

namespace {

std::string IdText(const StorageId& id) {
    std::string text;
    text.reserve(32);
    for (uint8_t byte : id.Bytes()) text += fmt::format("{:02x}", byte);
    return text;
}

std::string JournalDirectory(const OperationRecord& record) {
    return fmt::format("journals/{}", record.Subject().value_or(std::string()));
}

std::string ItemDirectory(const char* area, const OperationRecord& record) {
    return fmt::format("{}/{}", area, IdText(record.Id()));
}

} // namespace

std::string RecordPathMapper::RelativePath(const OperationRecord& record) const {
    switch (record.Kind()) {
    case 1: return "store.state";
    case 2: return "store.index";
    case 3: return "journals";
    case 4: return "items";
    case 5: return "staged";
    case 6: return "retired";
    case 7: return JournalDirectory(record);
    case 8: return fmt::format("{}/segments", JournalDirectory(record));
    case 9: return fmt::format("{}/{}.head", JournalDirectory(record), record.Number());
    case 10: return fmt::format("{}/{}.tail", JournalDirectory(record), record.Number());
    case 11: return fmt::format("{}/segments/{}.link", JournalDirectory(record), record.Number());
    case 12: return ItemDirectory("items", record);
    case 13: return fmt::format("{}/parts", ItemDirectory("items", record));
    case 14: return fmt::format("{}/parts/data", ItemDirectory("items", record));
    case 15: return ItemDirectory("staged", record);
    case 16: return fmt::format("{}/parts", ItemDirectory("staged", record));
    case 17: return fmt::format("{}/parts/data", ItemDirectory("staged", record));
    case 18: return fmt::format("{}/manifest", ItemDirectory("items", record));
    case 19: return fmt::format("{}/manifest", ItemDirectory("staged", record));
    case 20: return ItemDirectory("retired", record);
    case 21: return "store.summary";
    case 22: return "store.options";
    default:
        throw ArgumentOutOfRangeError("record", fmt::format("No entry belongs to records of kind {}.", record.Kind()));
    }
}

} // namespace Veltor::Yarv2
