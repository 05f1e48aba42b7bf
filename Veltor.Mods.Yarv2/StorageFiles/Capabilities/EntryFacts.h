#pragma once

// The three facts of a stored entry that capabilities and replies compare:
// its source text, its number and its first part text. Both entry records
// carry them in their content digest record (the second digest, the
// number and the first digest), which the records' own cross-check also
// holds equal.

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"

#include <cstdint>
#include <string>

namespace Veltor::Yarv2 {

class SizedEntryRecord;

const std::string& EntrySourceText(const ValidatedEntryRecord& entry);
int32_t EntryNumber(const ValidatedEntryRecord& entry);
int32_t EntryNumber(const SizedEntryRecord& entry);
const std::string& EntryFirstPart(const ValidatedEntryRecord& entry);
const std::string& EntryFirstPart(const SizedEntryRecord& entry);

// ArgumentError (naming paramName) unless the two agree in number and
// first part text.
void RequireSameEntry(const ValidatedEntryRecord& entry, const SizedEntryRecord& placement, const char* paramName);

} // namespace Veltor::Yarv2
