#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryPair.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordHash.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/BoundedSpanRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryBatch.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/ItemRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/StoredMapRecord.h"

#include "Veltor.Mods.Yarv2/StorageValues/ContentDigestRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordFootprint.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

namespace {

template <typename Entry>
constexpr const char* EntryPairTypeName() {
    return std::is_same_v<Entry, ValidatedEntryRecord> ? "EntryPairA" : "EntryPairB";
}

} // namespace

template <typename Entry>
std::shared_ptr<const EntryPair<Entry>> EntryPair<Entry>::Create(std::shared_ptr<const Entry> entry,
                                                                 std::shared_ptr<const EntryRecord> companion) {
    if (!entry) throw ArgumentNullError("entry");
    if (!companion) throw ArgumentNullError("companion");
    RecordChecks::RequirePairConsistent(entry->Kind(), entry->KindStates(), entry->Maps(), *companion, "companion");
    return std::shared_ptr<const EntryPair>(new EntryPair(std::move(entry), std::move(companion)));
}

template <typename Entry>
bool EntryPair<Entry>::operator==(const EntryPair& other) const {
    return *entry_ == *other.entry_ && *companion_ == *other.companion_;
}

template <typename Entry>
std::size_t EntryPair<Entry>::Hash() const noexcept {
    return RecordHash(EntryPairTypeName<Entry>()).Add(entry_).Add(companion_).Value();
}

template <typename Entry>
std::string EntryPair<Entry>::ToString() const {
    return fmt::format("{} {{ Entry = {}, Companion = {} }}", EntryPairTypeName<Entry>(), entry_->ToString(),
                       companion_->ToString());
}

template class EntryPair<ValidatedEntryRecord>;
template class EntryPair<EntryRecordB>;

} // namespace Veltor::Yarv2
