#include "Veltor.Mods.Yarv2/StorageRecords/Entries/BoundedSpanRecord.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordHash.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

std::shared_ptr<const BoundedSpanRecord> BoundedSpanRecord::Create(std::string_view name, std::string_view expectedName,
                                                                   ItemKind kind, int64_t size,
                                                                   std::string_view digest) {
    RecordChecks::RequireItemName(name, kind, "name");
    if (static_cast<uint64_t>(size) > static_cast<uint64_t>(MaxSize))
        throw ArgumentOutOfRangeError("size", "An item is at most 2 GiB.");
    std::string expected(RequireExpectedName(expectedName, kind, name, "expectedName"));
    return std::shared_ptr<const BoundedSpanRecord>(new BoundedSpanRecord(
        std::string(name), std::move(expected), kind, size, std::string(RequireDigest64(digest, "digest"))));
}

std::size_t BoundedSpanRecord::Hash() const noexcept {
    return RecordHash("BoundedSpanRecord").Add(name_).Add(expectedName_).Add(kind_).Add(size_).Add(digest_).Value();
}

std::string BoundedSpanRecord::ToString() const {
    return fmt::format("BoundedSpanRecord {{ Name = {}, ExpectedName = {}, Kind = {}, Size = {}, Digest = {} }}", name_,
                       expectedName_, static_cast<int32_t>(kind_), size_, digest_);
}

} // namespace Veltor::Yarv2
