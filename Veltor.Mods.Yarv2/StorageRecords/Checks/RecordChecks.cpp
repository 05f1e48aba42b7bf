#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Entries/BoundedSpanRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryBatch.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/ItemRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/NamedBlobRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SizedEntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SpannedEntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/StoredMapRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalEntry.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalHead.h"

#include "Veltor.Mods.Yarv2/StorageValues/ContentDigestRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/FileLayerSeam.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordFootprint.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>

namespace Veltor::Yarv2 {

namespace {

constexpr size_t RecordChecksKindCount = 5;

[[noreturn]] void ThrowRecordCheck(const std::string& message, std::string_view paramName) {
    throw ArgumentError(message, std::string(paramName));
}

template <typename T>
const T& PresentForCheck(const std::shared_ptr<const T>& record) {
    if (!record) throw NullReferenceError();
    return *record;
}

template <typename T>
const T& PresentForCheck(const T* record) {
    if (!record) throw NullReferenceError();
    return *record;
}

const EntryBatch& CheckedBatchAt(const BatchList& batches, size_t index) {
    if (index >= batches.size()) throw IndexOutOfRangeError();
    return PresentForCheck(batches[index]);
}

struct AllowedPair {
    EntryState State;
    EntryPhase Phase;
};

// The (state, phase) pairs each item kind may be in, kind by kind.
std::span<const AllowedPair> AllowedPairsOf(ItemKind kind) {
    using S = EntryState;
    using P = EntryPhase;
    static constexpr AllowedPair kind0[] = {{S::State0, P::Phase0}, {S::State3, P::Phase2}};
    static constexpr AllowedPair kind1[] = {{S::State0, P::Phase0}, {S::Failed, P::Phase0}, {S::State2, P::Phase0}};
    static constexpr AllowedPair kind2[] = {
        {S::State0, P::Phase0}, {S::Failed, P::Phase0}, {S::State2, P::Phase2}, {S::State3, P::Phase2}};
    static constexpr AllowedPair kind4[] = {{S::State0, P::Phase0}, {S::State2, P::Phase0}, {S::State3, P::Phase2}};
    switch (kind) {
    case ItemKind::Item0: return kind0;
    case ItemKind::Item1:
    case ItemKind::Item3: return kind1;
    case ItemKind::Item2: return kind2;
    case ItemKind::Item4: return kind4;
    }
    return {};
}

bool IsToleratedSubject(ItemKind kind, std::string_view subject, bool firstOfKind2Only) {
    switch (kind) {
    case ItemKind::Item1: return subject == RecordChecks::Kind1Subject;
    case ItemKind::Item2:
        return subject == RecordChecks::Kind2Subjects[0] ||
               (!firstOfKind2Only && subject == RecordChecks::Kind2Subjects[1]);
    case ItemKind::Item3: return subject == RecordChecks::Kind3Subject;
    default: return false;
    }
}

bool BatchBlobsAre(const EntryBatch& batch, const std::array<std::string_view, 2>& names) {
    const BlobList& blobs = batch.Blobs();
    return blobs.size() == 2 && PresentForCheck(blobs[0]).StoreName() == names[0] &&
           PresentForCheck(blobs[1]).StoreName() == names[1];
}

template <typename Item>
void MatchBlobsToItemList(const std::vector<std::shared_ptr<const Item>>& items, const BatchList& batches,
                          std::string_view paramName) {
    const std::string countMessage = "The items are not one to one with the stored files.";
    size_t w = 0;
    for (const auto& batchPointer : batches) {
        const EntryBatch& batch = PresentForCheck(batchPointer);
        for (const auto& blobPointer : batch.Blobs()) {
            const NamedBlobRecord& blob = PresentForCheck(blobPointer);
            if (w >= items.size()) ThrowRecordCheck(countMessage, paramName);
            if (!items[w]) ThrowRecordCheck("An item is not an item record.", paramName);
            const Item& item = *items[w];
            if (item.Kind() != batch.GetItemKind() ||
                RecordChecks::ExpectedStoreName(item.Name(), item.Kind()) != blob.StoreName() ||
                item.Size() != blob.Size() || item.Digest() != blob.Digest())
                ThrowRecordCheck(fmt::format("Item {} is not the stored file {}.", w, blob.StoreName()), paramName);
            ++w;
        }
    }
    if (w != items.size()) ThrowRecordCheck(countMessage, paramName);
}

} // namespace

// List normalisers.

std::vector<std::string> RecordChecks::RequireSortedKeys(const std::vector<std::string>& keys,
                                                         std::string_view paramName) {
    std::vector<std::string> sorted;
    sorted.reserve(keys.size());
    for (const std::string& key : keys) {
        RequireDigest40(key, paramName);
        if (!sorted.empty() && CompareOrdinal(sorted.back(), key) >= 0)
            ThrowRecordCheck("The keys must be strictly ascending.", paramName);
        sorted.push_back(key);
    }
    return sorted;
}

BlobList RecordChecks::RequireSortedBlobs(const BlobList& blobs, std::string_view paramName) {
    for (size_t i = 0; i < blobs.size(); ++i) {
        if (!blobs[i] || (i > 0 && CompareOrdinal(blobs[i - 1]->StoreName(), blobs[i]->StoreName()) >= 0))
            ThrowRecordCheck("The stored files must be present and strictly ascending by store name.", paramName);
    }
    return blobs;
}

BatchList RecordChecks::RequireBatchPerKind(const BatchList& batches, std::string_view paramName) {
    if (batches.size() != RecordChecksKindCount) ThrowRecordCheck("An entry holds one batch per item kind.", paramName);
    for (size_t i = 0; i < batches.size(); ++i)
        if (!batches[i] || batches[i]->GetItemKind() != static_cast<ItemKind>(i))
            ThrowRecordCheck(fmt::format("Batch {} is not the batch of item kind {}.", i, i), paramName);
    return batches;
}

MapList RecordChecks::RequireSortedMaps(const MapList& maps, std::string_view paramName) {
    if (maps.size() > MaxMaps) ThrowRecordCheck("An entry holds at most 256 maps.", paramName);
    for (size_t i = 0; i < maps.size(); ++i)
        if (!maps[i] || (i > 0 && CompareOrdinal(maps[i - 1]->MapId(), maps[i]->MapId()) >= 0))
            ThrowRecordCheck("The maps must be present and strictly ascending by id.", paramName);
    return maps;
}

SpanList RecordChecks::CollectSpans(const SpanList& spans, std::string_view paramName) {
    if (spans.size() > MaxSpans) ThrowRecordCheck("An entry holds at most 4096 spans.", paramName);
    SpanList collected;
    collected.reserve(spans.size());
    ValidateOrderedUnique(
        spans, [](const BoundedSpanRecord& s) { return std::optional<int32_t>(static_cast<int32_t>(s.Kind())); },
        [](const BoundedSpanRecord& s) -> const std::string& { return s.Name(); },
        [](const BoundedSpanRecord& s) -> const std::string& { return s.ExpectedName(); },
        [&](const std::shared_ptr<const BoundedSpanRecord>& s) { collected.push_back(s); }, paramName);
    return collected;
}

ItemList RecordChecks::CollectSpansB(const ItemList& items, std::string_view paramName) {
    if (items.size() > MaxSpans) ThrowRecordCheck("An entry holds at most 4096 items.", paramName);
    ItemList collected;
    collected.reserve(items.size());
    ValidateOrderedUnique(
        items, [](const ItemRecord& s) { return std::optional<int32_t>(static_cast<int32_t>(s.Kind())); },
        [](const ItemRecord& s) -> const std::string& { return s.Name(); },
        [](const ItemRecord& s) -> const std::string& { return s.RelativeName(); },
        [&](const std::shared_ptr<const ItemRecord>& s) { collected.push_back(s); }, paramName);
    return collected;
}

void RecordChecks::ThrowOrderedUnique(std::string_view paramName) {
    ThrowRecordCheck("The list must be present, ordered by kind and name, and unique.", paramName);
}

// Single values.

void RecordChecks::RequireAllowedState(ItemKind kind, EntryState state, EntryPhase phase, std::string_view paramName) {
    for (const AllowedPair& pair : AllowedPairsOf(kind))
        if (pair.State == state && pair.Phase == phase) return;
    ThrowRecordCheck(fmt::format("Item kind {} is never in state {} and phase {}.", static_cast<int32_t>(kind),
                                 static_cast<int32_t>(state), static_cast<int32_t>(phase)),
                     paramName);
}

void RecordChecks::RequireToleratedResult(ItemKind kind, const std::optional<StorageResult>& result,
                                          std::string_view paramName) {
    if (!result || !result->Value() || *result->Value() != kind)
        ThrowRecordCheck("A stored result names the item kind it concerns.", paramName);
    int32_t code = static_cast<int32_t>(result->Code());
    const std::string_view subject = result->Subject() ? std::string_view(*result->Subject()) : std::string_view();
    bool hasSubject = result->Subject().has_value();
    bool tolerated = false;
    switch (result->Kind()) {
    case ResultKind::Entry14:
        tolerated = (code == 7 || code == 12) && hasSubject && IsToleratedSubject(kind, subject, false);
        break;
    case ResultKind::Entry16:
        tolerated = (code == 7 || code == 12 || code == 13) && kind == ItemKind::Item2 && hasSubject &&
                    IsToleratedSubject(kind, subject, true);
        break;
    case ResultKind::Entry18:
        tolerated = code == 13 && kind == ItemKind::Item2 && hasSubject && IsToleratedSubject(kind, subject, false);
        break;
    default: break;
    }
    if (!tolerated) ThrowRecordCheck(fmt::format("The stored result {} is not one a batch keeps.", *result), paramName);
}

std::string_view RecordChecks::RequireItemName(std::string_view name, ItemKind kind, std::string_view paramName) {
    if (!IsDefined(kind)) throw ArgumentOutOfRangeError("kind", "The item kind is not a defined kind.");
    if (kind == ItemKind::Item4) return RequireDigest40(name, paramName);
    ValidateSafeName(name, paramName);
    std::optional<std::string> canonical;
    ItemKind classified = ItemKind::Item0;
    if (!FileLayerSeam::Installed().ClassifyName(name, canonical, classified) || canonical != name ||
        classified != kind)
        ThrowRecordCheck("The name is not a known name of the item's kind.", paramName);
    return name;
}

std::string RecordChecks::ExpectedStoreName(std::string_view name, ItemKind kind) {
    RequireItemName(name, kind, "name");
    if (kind == ItemKind::Item4) return HashedEntryName(name);
    auto index = static_cast<size_t>(kind);
    if (index >= StorePrefixes.size()) throw ArgumentOutOfRangeError("kind", "The item kind is not a defined kind.");
    return std::string(StorePrefixes[index]) + std::string(name);
}

void RecordChecks::RequireStorePath(std::string_view storeName, ItemKind kind, std::string_view paramName) {
    size_t slash = storeName.find('/');
    if (slash == std::string_view::npos || slash == 0 || storeName.find('/', slash + 1) != std::string_view::npos)
        ThrowRecordCheck("A stored file lies directly in the folder of its kind.", paramName);
    std::string_view rest = storeName.substr(slash + 1);
    if (kind == ItemKind::Item4) {
        if (!rest.ends_with(Kind4Suffix)) ThrowRecordCheck("A stored file of kind 4 ends with its suffix.", paramName);
        rest.remove_suffix(Kind4Suffix.size());
    }
    RequireExpectedName(storeName, kind, rest, paramName);
}

void RecordChecks::RequireNamesInKinds(const std::vector<ItemKind>& kinds, const std::vector<std::string>& names,
                                       std::string_view paramName) {
    const auto& folders = StorageVocabulary::KindFolders;
    for (const std::string& name : names) {
        size_t slash = name.find('/');
        // A name outside every folder is out of the range of names, and
        // says so with the library's own error.
        if (slash == std::string::npos)
            throw ArgumentOutOfRangeError(std::string(paramName), "The name lies in no folder.");
        std::string_view folder = std::string_view(name).substr(0, slash);
        auto found = std::find(folders.begin(), folders.end(), folder);
        if (found == folders.end())
            ThrowRecordCheck(fmt::format("The name {} lies in the folder of no item kind.", name), paramName);
        auto kind = static_cast<ItemKind>(found - folders.begin());
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            ThrowRecordCheck(fmt::format("The name {} lies in the folder of a kind the entry does not touch.", name),
                             paramName);
    }
}

void RecordChecks::RequireDigestKind(int32_t kind, const ContentDigestRecord* content, std::string_view paramName) {
    if (kind < 1 || kind > 2) throw ArgumentOutOfRangeError("kind", "A content digest kind is 1 or 2.");
    if (!content || content->Kind() != kind) ThrowRecordCheck("The content is not of the record's kind.", paramName);
}

// Whole records.

void RecordChecks::RequireFootprintSum(const MapList& maps, const RecordFootprint* footprint,
                                       std::string_view paramName) {
    if (!footprint) throw ArgumentNullError(std::string(paramName));
    int64_t length = 0;
    int64_t bytes = 0;
    int32_t count = 0;
    for (const auto& map : maps) {
        length = CheckedAdd(length, PresentForCheck(map).EncodedLength());
        bytes = CheckedAdd(bytes, map->TextBytes());
        count = CheckedAdd(count, map->TextCount());
    }
    if (length != footprint->EncodedLength() || bytes != footprint->TextBytes() || count != footprint->TextCount())
        ThrowRecordCheck("The footprint is not the sum of the maps' footprints.", paramName);
}

void RecordChecks::RequireSummaryVersions(const ContentDigestRecord& content, const MapList& maps,
                                          std::string_view paramName) {
    for (const auto& map : maps)
        if (PresentForCheck(map).SummaryVersion() != content.Number())
            ThrowRecordCheck(fmt::format("Map {} has summary version {}, not {}.", map->MapId(), map->SummaryVersion(),
                                         content.Number()),
                             paramName);
}

bool RecordChecks::IsFinishedBatch(const EntryBatch& batch) {
    if (batch.Mode() != EntryState::State3 || batch.Phase() != EntryPhase::Phase2 || batch.Result()) return false;
    switch (batch.GetItemKind()) {
    case ItemKind::Item0: return BatchBlobsAre(batch, Kind0StoreNames);
    case ItemKind::Item2: return BatchBlobsAre(batch, Kind2StoreNames);
    case ItemKind::Item4: return !batch.Blobs().empty();
    default: return false;
    }
}

bool RecordChecks::IsUntouchedBatch(const EntryBatch& batch) {
    return static_cast<int32_t>(batch.Mode()) < 3 && batch.Phase() == EntryPhase::Phase0;
}

bool RecordChecks::IsMiddleBatchValid(int32_t digestKind, const EntryBatch& batch) {
    if (digestKind == 2) return IsFinishedBatch(batch);
    EntryState state = batch.Mode();
    EntryPhase phase = batch.Phase();
    return ((state == EntryState::State0 || state == EntryState::Failed) && phase == EntryPhase::Phase0) ||
           (state == EntryState::State2 && phase == EntryPhase::Phase2);
}

void RecordChecks::RequireBatchStates(int32_t digestKind, const BatchList& batches, const MapList& maps,
                                      std::string_view paramName) {
    const EntryBatch& b0 = CheckedBatchAt(batches, 0);
    const EntryBatch& b1 = CheckedBatchAt(batches, 1);
    const EntryBatch& b2 = CheckedBatchAt(batches, 2);
    const EntryBatch& b3 = CheckedBatchAt(batches, 3);
    const EntryBatch& b4 = CheckedBatchAt(batches, 4);
    if (!IsFinishedBatch(b0) || !IsFinishedBatch(b4) || !IsUntouchedBatch(b1) || !IsUntouchedBatch(b3) ||
        !IsMiddleBatchValid(digestKind, b2))
        ThrowRecordCheck("The batches are not in the states an entry's kinds can be in.", paramName);
    bool bit0 = std::any_of(maps.begin(), maps.end(), [](const auto& m) { return PresentForCheck(m).HasOriginBit0(); });
    bool bit1 = std::any_of(maps.begin(), maps.end(), [](const auto& m) { return PresentForCheck(m).HasOriginBit1(); });
    bool ok = bit0 && (digestKind != 2 || bit1) && !(digestKind == 1 && bit1 && b2.Mode() == EntryState::State2);
    if (!ok) ThrowRecordCheck("The maps' origins do not fit the batches.", paramName);
}

void RecordChecks::RequireBatchMatchesMaps(const BatchList& batches, const MapList& maps, std::string_view paramName) {
    const BlobList& blobs = CheckedBatchAt(batches, 4).Blobs();
    if (blobs.size() != maps.size())
        ThrowRecordCheck("The stored maps are not one to one with their files.", paramName);
    for (size_t i = 0; i < maps.size(); ++i) {
        const NamedBlobRecord& blob = PresentForCheck(blobs[i]);
        const StoredMapRecord& map = PresentForCheck(maps[i]);
        if (blob.StoreName() != HashedEntryName(map.MapId()) || blob.Size() != map.StoredSize() ||
            blob.Digest() != map.SecondDigest())
            ThrowRecordCheck(fmt::format("Map {} is not the stored file {}.", map.MapId(), blob.StoreName()),
                             paramName);
    }
}

void RecordChecks::RequireBatchCounts(const BatchList& batches, int32_t firstCount, int32_t secondCount,
                                      std::string_view paramName) {
    for (const auto& batch : batches) {
        int32_t expected = PresentForCheck(batch).GetItemKind() == ItemKind::Item4 ? secondCount : firstCount;
        if (batch->Count() != expected)
            ThrowRecordCheck(fmt::format("Batch {} counts {}, not {}.", static_cast<int32_t>(batch->GetItemKind()),
                                         batch->Count(), expected),
                             paramName);
    }
}

void RecordChecks::MatchBlobsToItems(const SpanList& spans, const BatchList& batches, std::string_view paramName) {
    MatchBlobsToItemList(spans, batches, paramName);
}

void RecordChecks::MatchBlobsToItems(const ItemList& items, const BatchList& batches, std::string_view paramName) {
    MatchBlobsToItemList(items, batches, paramName);
}

// Stage tables.

StageTable RecordChecks::BuildStageTable(const StageTable& stages, std::string_view paramName) {
    if (stages.size() != RecordChecksKindCount)
        ThrowRecordCheck("The stage table holds exactly every item kind.", paramName);
    for (size_t i = 0; i < RecordChecksKindCount; ++i) {
        auto kind = static_cast<ItemKind>(i);
        auto found = stages.find(kind);
        if (found == stages.end()) ThrowRecordCheck("The stage table holds exactly every item kind.", paramName);
        const StatusTriple& triple = found->second;
        RequireAllowedState(kind, triple.State(), triple.Phase(), paramName);
        if (triple.Code() != ResultCode::None && triple.State() != EntryState::Failed)
            ThrowRecordCheck(fmt::format("Only a failed stage carries a code (item kind {}).", i), paramName);
    }
    return stages;
}

DetailTable RecordChecks::BuildDetailTable(const StageTable& stages, const DetailTable& details,
                                           std::string_view paramName) {
    size_t failed = 0;
    for (const auto& [kind, triple] : stages) {
        if (triple.State() != EntryState::Failed) continue;
        ++failed;
        auto found = details.find(kind);
        if (found == details.end())
            ThrowRecordCheck(fmt::format("Failed item kind {} has no stored result.", static_cast<int32_t>(kind)),
                             paramName);
        RequireToleratedResult(kind, found->second, paramName);
        if (found->second.Code() != triple.Code())
            ThrowRecordCheck(
                fmt::format("The result of item kind {} has another code than its stage.", static_cast<int32_t>(kind)),
                paramName);
    }
    if (details.size() != failed) ThrowRecordCheck("Only failed item kinds have stored results.", paramName);
    return details;
}

// The pair check.

void RecordChecks::RequirePairConsistent(int32_t digestKind, const BatchList& batches, const MapList& maps,
                                         const EntryRecord& record, std::string_view paramName) {
    auto bit0 =
        std::count_if(maps.begin(), maps.end(), [](const auto& m) { return PresentForCheck(m).HasOriginBit0(); });
    auto bit1 =
        std::count_if(maps.begin(), maps.end(), [](const auto& m) { return PresentForCheck(m).HasOriginBit1(); });
    bool ok = bit0 == record.First() && bit1 == record.Second() &&
              static_cast<int64_t>(maps.size()) + record.Third() <= static_cast<int64_t>(MaxMaps) && !record.Error() &&
              record.IsComplete();
    if (ok && digestKind == 2) ok = record.IsFullyComplete();
    if (ok && digestKind == 1) ok = !record.IsFullyComplete();
    // The parameter is the pair's own: the counts concern both halves.
    if (!ok) throw ArgumentError("The entry's maps and the progress record's counts disagree.", "pair");
    for (const auto& batchPointer : batches) {
        const EntryBatch& batch = PresentForCheck(batchPointer);
        auto stage = record.Stages().find(batch.GetItemKind());
        auto detail = record.Details().find(batch.GetItemKind());
        ResultCode code = batch.Result() ? batch.Result()->Code() : ResultCode::None;
        std::optional<StorageResult> recorded;
        if (detail != record.Details().end()) recorded = detail->second;
        if (stage == record.Stages().end() || stage->second.State() != batch.Mode() ||
            stage->second.Phase() != batch.Phase() || stage->second.Code() != code ||
            recorded.has_value() != batch.Result().has_value() || !OptionalResultEquals(recorded, batch.Result()))
            ThrowRecordCheck(fmt::format("The progress of item kind {} is not its batch's.",
                                         static_cast<int32_t>(batch.GetItemKind())),
                             paramName);
    }
}

// Cross-checks.

StorageOutcome RecordChecks::CrossCheckFailure(ResultCode code) {
    return StorageOutcome::Failure(StorageResult::Create(ResultKind::Frame, std::nullopt, std::nullopt, code));
}

StorageOutcome RecordChecks::CrossCheckJournalHead(const JournalHead* head, const SizedEntryRecord* entry) {
    if (!head) throw ArgumentNullError("head");
    if (!entry) throw ArgumentNullError("entry");
    if (head->Sequence() != entry->Sequence() || head->IdC() != entry->IdC())
        return CrossCheckFailure(ResultCode::Code16);
    return StorageOutcome::Success();
}

StorageOutcome RecordChecks::CrossCheckJournalEntry(const JournalEntry* journal, const SizedEntryRecord* entry) {
    if (!journal) throw ArgumentNullError("journal");
    if (!entry) throw ArgumentNullError("entry");
    if (journal->Sequence() != entry->Sequence() || journal->IdC() != entry->IdC() || journal->IdP() != entry->IdP())
        return CrossCheckFailure(ResultCode::Code17);
    return StorageOutcome::Success();
}

StorageOutcome RecordChecks::CrossCheckEntryRecords(const ValidatedEntryRecord* validated,
                                                    const SizedEntryRecord* entry) {
    if (!validated) throw ArgumentNullError("validated");
    if (!entry) throw ArgumentNullError("entry");
    bool same = validated->Kind() == entry->Kind() &&
                DigestRecordEquals(validated->Content().get(), entry->Content().get()) &&
                entry->ContentDigest() == validated->Content()->SecondDigest() &&
                BatchListEquals(validated->KindStates(), entry->KindStates()) &&
                MapListEquals(validated->Maps(), entry->Maps()) &&
                FootprintEquals(validated->Footprint().get(), entry->Footprint().get());
    return same ? StorageOutcome::Success() : CrossCheckFailure(ResultCode::Code15);
}

// Equality.

bool RecordChecks::DigestRecordEquals(const ContentDigestRecord* a, const ContentDigestRecord* b) {
    const ContentDigestRecord& x = PresentForCheck(a);
    const ContentDigestRecord& y = PresentForCheck(b);
    return x.Kind() == y.Kind() && x.FirstDigest() == y.FirstDigest() && x.SecondDigest() == y.SecondDigest() &&
           x.Number() == y.Number();
}

bool RecordChecks::OptionalResultEquals(const std::optional<StorageResult>& a, const std::optional<StorageResult>& b) {
    if (!a || !b) return !a && !b;
    return a->Kind() == b->Kind() && a->Value() == b->Value() && a->Subject() == b->Subject() && a->Code() == b->Code();
}

bool RecordChecks::BatchEquals(const EntryBatch& a, const EntryBatch& b) {
    if (a.GetItemKind() != b.GetItemKind() || a.Mode() != b.Mode() || a.Phase() != b.Phase() ||
        a.Count() != b.Count() || !OptionalResultEquals(a.Result(), b.Result()) || a.Blobs().size() != b.Blobs().size())
        return false;
    for (size_t i = 0; i < a.Blobs().size(); ++i) {
        const NamedBlobRecord& x = PresentForCheck(a.Blobs()[i]);
        const NamedBlobRecord& y = PresentForCheck(b.Blobs()[i]);
        if (x.StoreName() != y.StoreName() || x.Size() != y.Size() || x.Digest() != y.Digest() ||
            x.Extra() != y.Extra())
            return false;
    }
    return true;
}

bool RecordChecks::BatchListEquals(const BatchList& a, const BatchList& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!BatchEquals(PresentForCheck(a[i]), PresentForCheck(b[i]))) return false;
    return true;
}

bool RecordChecks::MapEquals(const StoredMapRecord& a, const StoredMapRecord& b) {
    return a.MapKey() == b.MapKey() && a.FirstDigest() == b.FirstDigest() && a.SecondDigest() == b.SecondDigest() &&
           a.StoredSize() == b.StoredSize() && a.MapId() == b.MapId() && a.Origin() == b.Origin() &&
           a.FirstCount() == b.FirstCount() && a.SecondCount() == b.SecondCount() &&
           a.SummaryVersion() == b.SummaryVersion() && a.EncodedLength() == b.EncodedLength() &&
           a.TextBytes() == b.TextBytes() && a.TextCount() == b.TextCount() &&
           RecordFootprint::EncodeSummary(a.Summary().get(), a.SummaryVersion()) ==
               RecordFootprint::EncodeSummary(b.Summary().get(), b.SummaryVersion());
}

bool RecordChecks::MapListEquals(const MapList& a, const MapList& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!MapEquals(PresentForCheck(a[i]), PresentForCheck(b[i]))) return false;
    return true;
}

bool RecordChecks::FootprintEquals(const RecordFootprint* a, const RecordFootprint* b) {
    const RecordFootprint& x = PresentForCheck(a);
    const RecordFootprint& y = PresentForCheck(b);
    return x.EncodedLength() == y.EncodedLength() && x.TextBytes() == y.TextBytes() && x.TextCount() == y.TextCount();
}

} // namespace Veltor::Yarv2
