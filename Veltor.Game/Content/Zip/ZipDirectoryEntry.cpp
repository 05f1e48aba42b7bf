#include "Veltor.Game/Content/Zip/ZipDirectoryEntry.h"

#include "Veltor.Game/Support/Values/RecordHash.h"

#include <fmt/format.h>

namespace Veltor {

int32_t ZipDirectoryEntry::Hash() const noexcept {
    int32_t h = RecordTypeHash<ZipDirectoryEntry>();
    h = RecordHashStep(h, entry_.Hash());
    return RecordHashStep(h, static_cast<int32_t>(crc32_));
}

std::string ZipDirectoryEntry::ToString() const {
    return fmt::format("ZipDirectoryEntry {{ Entry = {}, Crc32 = {} }}", entry_.ToString(), crc32_);
}

} // namespace Veltor
