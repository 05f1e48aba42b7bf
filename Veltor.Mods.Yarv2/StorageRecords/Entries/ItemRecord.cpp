#include "Veltor.Mods.Yarv2/StorageRecords/Entries/ItemRecord.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordHash.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

std::shared_ptr<const ItemRecord> ItemRecord::Create(std::string_view name, std::string_view relativeName,
                                                     ItemKind kind, int64_t size, std::string_view digest) {
    RecordChecks::RequireItemName(name, kind, "name");
    if (static_cast<uint64_t>(size) > static_cast<uint64_t>(MaxSize))
        throw ArgumentOutOfRangeError("size", "An item is at most 2 GiB.");
    std::string relative(RequireRelativeName(relativeName, "relativeName"));
    return std::shared_ptr<const ItemRecord>(new ItemRecord(std::string(name), std::move(relative), kind, size,
                                                            std::string(RequireDigest64(digest, "digest"))));
}

std::size_t ItemRecord::Hash() const noexcept {
    return RecordHash("ItemRecord").Add(name_).Add(relativeName_).Add(kind_).Add(size_).Add(digest_).Value();
}

std::string ItemRecord::ToString() const {
    return fmt::format("ItemRecord {{ Name = {}, RelativeName = {}, Kind = {}, Size = {}, Digest = {} }}", name_,
                       relativeName_, static_cast<int32_t>(kind_), size_, digest_);
}

} // namespace Veltor::Yarv2
