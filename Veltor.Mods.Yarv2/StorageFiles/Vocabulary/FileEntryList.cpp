#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/FileEntryList.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/FileNames.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ValueHash.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"

#include <algorithm>
#include <map>

namespace Veltor::Yarv2 {

namespace {

[[noreturn]] void RefuseEntries(const char* message) { throw ArgumentError(message, "entries"); }

// Files being written (they end with the marker) are told apart from names
// the vocabulary simply does not know.
bool IsUnfinishedName(std::string_view name) {
    return FoldCaseInvariant(ExtensionOf(name)) == FoldCaseInvariant(StorageVocabulary::MarkerSuffix);
}

} // namespace

std::shared_ptr<const FileEntryList> FileEntryList::Create(const std::optional<Entries>& entries, int64_t totalSize,
                                                           bool hasUnsized) {
    if (!entries) RefuseEntries("A file list needs its entries.");
    if (entries->empty()) RefuseEntries("A file list holds at least one entry.");
    if (totalSize < 0) throw ArgumentOutOfRangeError("totalSize", "A file list's total size cannot be negative.");
    if (entries->size() > MaxEntries) RefuseEntries("A file list holds at most 4096 entries.");
    Entries sorted = *entries;
    if (std::any_of(sorted.begin(), sorted.end(), [](const auto& entry) { return !entry; }))
        RefuseEntries("A file list's entry cannot be absent.");
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->Key() < b->Key(); });
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i - 1]->Key() == sorted[i]->Key()) RefuseEntries("A file list holds a key twice.");
    int64_t sum = 0;
    bool unsized = false;
    for (const auto& entry : sorted) {
        entry->Validate();
        if (entry->Size()) {
            if (*entry->Size() > MaxEntrySize) RefuseEntries("A file of a list is larger than 2 GiB.");
            sum = CheckedAdd(sum, *entry->Size());
        } else {
            unsized = true;
        }
    }
    if (sum > MaxTotalSize) RefuseEntries("A file list's files hold more than 8 GiB.");
    if (sum != totalSize || unsized != hasUnsized)
        RefuseEntries("A file list's total or flag does not match its files.");
    return std::shared_ptr<const FileEntryList>(new FileEntryList(std::move(sorted), totalSize, hasUnsized));
}

FileEntryList::Outcome FileEntryList::FromScan(const std::optional<Scan>& scan) {
    if (!scan) throw ArgumentError("A scan is needed.", "scan");
    std::map<KeyedValue, const EntryFileRecord*> byKey;
    for (const auto& item : *scan) {
        if (!item) throw ArgumentError("A scan's entry cannot be absent.", "scan");
        const auto [found, added] = byKey.emplace(item->Location(), item.get());
        if (!added && !SameScannedEntry(*found->second, *item))
            return Fail(ResultKind::Duplicate, std::nullopt, item->Name(), ResultCode::None);
    }
    Entries entries;
    int64_t sum = 0;
    bool unsized = false;
    for (const auto& [key, item] : byKey) {
        if (item->Flag()) return Fail(ResultKind::Rejected, std::nullopt, item->Name(), ResultCode::RejectedEntry);
        const FileNameClass known = ClassifyFileName(item->Name());
        if (!known.Known) {
            if (item->Type() == EntryKind::Directory) continue;
            const ResultKind kind =
                IsUnfinishedName(item->Name()) ? ResultKind::UnfinishedName : ResultKind::UnknownName;
            return Fail(kind, std::nullopt, item->Name(), ResultCode::None);
        }
        const std::string& name = *known.CanonicalName;
        if (entries.size() >= MaxEntries) return Fail(ResultKind::SequenceLimit, known.Kind, name, ResultCode::None);
        if (item->Size()) {
            if (*item->Size() > MaxEntrySize)
                return Fail(ResultKind::SequenceLimit, known.Kind, name, ResultCode::None);
            if (__builtin_add_overflow(sum, *item->Size(), &sum))
                return Fail(ResultKind::SequenceLimit, known.Kind, name, ResultCode::Code12);
            if (sum > MaxTotalSize) return Fail(ResultKind::SequenceLimit, known.Kind, name, ResultCode::None);
        } else {
            unsized = true;
        }
        entries.push_back(FileEntry::Create(key, name, item->Type(), known.Kind, item->Size()));
    }
    if (entries.empty()) return Fail(ResultKind::NoEntries, std::nullopt, std::nullopt, ResultCode::None);
    return Outcome::Success(Create(entries, sum, unsized));
}

FileEntryList::Outcome FileEntryList::Fail(ResultKind kind, std::optional<ItemKind> category,
                                           std::optional<std::string> subject, ResultCode code) {
    return Outcome::Failure(StorageResult::Create(kind, category, std::move(subject), code));
}

bool FileEntryList::SameScannedEntry(const EntryFileRecord& a, const EntryFileRecord& b) noexcept {
    return a.Name() == b.Name() && a.Type() == b.Type() && a.Size() == b.Size() && a.Flag() == b.Flag();
}

bool FileEntryList::operator==(const FileEntryList& other) const noexcept {
    return totalSize_ == other.totalSize_ && hasUnsized_ == other.hasUnsized_ &&
           std::equal(entries_.begin(), entries_.end(), other.entries_.begin(), other.entries_.end(),
                      [](const auto& a, const auto& b) { return *a == *b; });
}

std::size_t FileEntryList::Hash() const noexcept {
    std::size_t seed = std::hash<std::string_view>{}("FileEntryList");
    CombineValueHash(seed, totalSize_);
    CombineValueHash(seed, hasUnsized_);
    for (const auto& entry : entries_) CombineValueHash(seed, entry->Hash());
    return seed;
}

} // namespace Veltor::Yarv2
