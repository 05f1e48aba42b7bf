#pragma once

// Where below the root the entry of a record lives, as a relative path with
// '/' separators. Stateless: the same record always maps to the same path.
// Journals live under "journals/<name>" (their files beside the journal's
// directory, named by the store), items under "items/q-<id>", entries on
// their way in or out under "staged/<tag>-<id>" (the tags of
// JournalChildNames), and the store-wide records at fixed names at the top.

#include "Veltor.Mods.Yarv2/StorageAccess/Requests/OperationRecord.h"

#include <string>

namespace Veltor::Yarv2 {

class RecordPathMapper {
public:
    // ArgumentOutOfRangeError for a kind that names no entry (0 and
    // anything outside 1..23).
    std::string RelativePath(const OperationRecord& record) const;
};

} // namespace Veltor::Yarv2
