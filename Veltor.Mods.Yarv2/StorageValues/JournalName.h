#pragma once

// Names of journal files: the journal prefix, the sequence number in 20
// digits and an identifier, so that they sort by number and never collide.

#include "Veltor.Mods.Yarv2/StorageValues/StorageId.h"

#include <cstdint>
#include <string>

namespace Veltor::Yarv2 {

struct JournalName {
    // ArgumentOutOfRangeError for a negative number; the format error for
    // the zero identifier.
    static std::string Format(int64_t sequenceNumber, const StorageId& id);
    // With a fresh random identifier.
    static std::string New(int64_t sequenceNumber);
};

} // namespace Veltor::Yarv2
