#pragma once

// The names of the child directories of a listed directory, and the records
// they stand for. The journals directory (kind 3) holds journals under their
// 55-character names; the items directory (kind 4) and the staging directory
// (kind 6) hold entries named by a tag letter, '-' and 32 hexadecimal digits
// of their identifier, the letter saying which kind of entry it is.

#include "Veltor.Mods.Yarv2/StorageAccess/Requests/OperationRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

struct JournalChildNames {
    static constexpr std::size_t JournalNameLength = 55;
    static constexpr std::size_t TaggedNameLength = 34;

    // The record a child name of the listed kind stands for; none for a name
    // that does not fit the kind or a kind that is not listed. Never raises.
    static std::optional<OperationRecord> RecordFor(int32_t listedKind, std::string_view name) noexcept;
    // The tag letter of the entries of a record kind below the root, or 0
    // for a kind whose entries are not named by a tag.
    static char TagOf(int32_t recordKind) noexcept;
    // The entry name of an item record: its tag, '-' and its identifier.
    static std::string TaggedName(const OperationRecord& record);
};

} // namespace Veltor::Yarv2
