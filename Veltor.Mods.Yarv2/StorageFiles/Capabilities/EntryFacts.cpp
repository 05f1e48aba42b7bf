#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/EntryFacts.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SizedEntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SpannedEntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/ContentDigestRecord.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

const std::string& EntrySourceText(const ValidatedEntryRecord& entry) { return entry.Content()->SecondDigest(); }
int32_t EntryNumber(const ValidatedEntryRecord& entry) { return entry.Content()->Number(); }
int32_t EntryNumber(const SizedEntryRecord& entry) { return entry.Content()->Number(); }
const std::string& EntryFirstPart(const ValidatedEntryRecord& entry) { return entry.Content()->FirstDigest(); }
const std::string& EntryFirstPart(const SizedEntryRecord& entry) { return entry.Content()->FirstDigest(); }

void RequireSameEntry(const ValidatedEntryRecord& entry, const SizedEntryRecord& placement, const char* paramName) {
    if (EntryNumber(entry) != EntryNumber(placement) || EntryFirstPart(entry) != EntryFirstPart(placement))
        throw ArgumentError("The entry and its placement describe different entries.", paramName);
}

} // namespace Veltor::Yarv2
