#pragma once

// The plain reader of a sample bank's index, for tools that list a bank:
// the header checked, the entries kept as stored.

#include "Veltor.Mods.Tesk/Formats/SampleBanks/BankIndexEntry.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class Stream;
}

namespace Veltor::Tesk {

struct BankIndex {
    static constexpr int64_t MaxBytes = 4 << 20;
    static constexpr int32_t MaxEntries = 65536;

    std::vector<BankIndexEntry> Entries;
    int32_t Count = 0;

    // ArgumentNullError for no stream; InvalidDataError, quoting what it
    // found, for a stream that cannot read or seek, a length outside
    // 12..4 MiB, a wrong magic or version, or a count outside 1..65536 or
    // not matching the length.
    static BankIndex Read(Stream* stream);
};

} // namespace Veltor::Tesk
