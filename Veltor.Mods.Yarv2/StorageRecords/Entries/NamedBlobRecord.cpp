#include "Veltor.Mods.Yarv2/StorageRecords/Entries/NamedBlobRecord.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordHash.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

std::shared_ptr<const NamedBlobRecord> NamedBlobRecord::Create(std::string_view storeName, int64_t size,
                                                               std::string_view digest,
                                                               std::shared_ptr<const void> extra) {
    if (static_cast<uint64_t>(size) > static_cast<uint64_t>(MaxSize))
        throw ArgumentOutOfRangeError("size", "A stored file is at most 2 GiB.");
    if (extra) throw ArgumentError("A stored file carries no extra value.", "extra");
    std::string name(RequireStoreName(storeName, "storeName"));
    return std::shared_ptr<const NamedBlobRecord>(
        new NamedBlobRecord(std::move(name), size, std::string(RequireDigest64(digest, "digest"))));
}

bool NamedBlobRecord::operator==(const NamedBlobRecord& other) const {
    return storeName_ == other.storeName_ && size_ == other.size_ && digest_ == other.digest_ && extra_ == other.extra_;
}

std::size_t NamedBlobRecord::Hash() const noexcept {
    return RecordHash("NamedBlobRecord").Add(storeName_).Add(size_).Add(digest_).Value();
}

std::string NamedBlobRecord::ToString() const {
    return fmt::format("NamedBlobRecord {{ StoreName = {}, Size = {}, Digest = {} }}", storeName_, size_, digest_);
}

} // namespace Veltor::Yarv2
