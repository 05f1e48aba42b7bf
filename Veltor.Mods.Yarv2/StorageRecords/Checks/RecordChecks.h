#pragma once

// The checks that the stored records' factories call, in the order each
// record lists: list shapes, single values, whole-record rules, the stage
// tables and the pair check raise an argument error naming the caller's
// parameter (unless another error is named). The three cross-checks compare
// a record with the entry record it belongs to and answer an outcome
// instead: a mismatch is what damaged storage looks like, not a caller's
// mistake.

#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"
#include "Veltor.Mods.Yarv2/StorageValues/StatusTriple.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageOutcome.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class BoundedSpanRecord;
class ContentDigestRecord;
class EntryBatch;
class EntryRecord;
class ItemRecord;
class JournalEntry;
class JournalHead;
class NamedBlobRecord;
class RecordFootprint;
class SizedEntryRecord;
class StoredMapRecord;
template <typename Span>
class SpannedEntryRecord;
using ValidatedEntryRecord = SpannedEntryRecord<BoundedSpanRecord>;

using BlobList = std::vector<std::shared_ptr<const NamedBlobRecord>>;
using BatchList = std::vector<std::shared_ptr<const EntryBatch>>;
using MapList = std::vector<std::shared_ptr<const StoredMapRecord>>;
using SpanList = std::vector<std::shared_ptr<const BoundedSpanRecord>>;
using ItemList = std::vector<std::shared_ptr<const ItemRecord>>;
using StageTable = std::map<ItemKind, StatusTriple>;
using DetailTable = std::map<ItemKind, StorageResult>;

struct RecordChecks {
    static constexpr size_t MaxSpans = 4096;
    static constexpr size_t MaxMaps = 256;

    // The store-name prefix of item kinds 0 to 3: their kind's folder.
    static constexpr std::array<std::string_view, 4> StorePrefixes{"store/", "manifest/", "index/", "lock/"};
    // The stored name of a kind-4 item ends with this.
    static constexpr std::string_view Kind4Suffix = StorageVocabulary::HashedSuffix;
    // A finished batch of kind 0 or 2 holds exactly its kind's two files.
    static constexpr std::array<std::string_view, 2> Kind0StoreNames{StorageVocabulary::StoreNames[0],
                                                                     StorageVocabulary::StoreNames[1]};
    static constexpr std::array<std::string_view, 2> Kind2StoreNames{StorageVocabulary::StoreNames[3],
                                                                     StorageVocabulary::StoreNames[4]};
    // The subjects a tolerated stored result may name: the keys of the
    // entries it concerns.
    static constexpr std::string_view Kind1Subject = StorageVocabulary::Entry1Key;
    static constexpr std::array<std::string_view, 2> Kind2Subjects{StorageVocabulary::Entry2KeyA,
                                                                   StorageVocabulary::Entry2KeyB};
    static constexpr std::string_view Kind3Subject = StorageVocabulary::Entry3Key;

    // List normalisers: each answers a copy in the given order.
    static std::vector<std::string> RequireSortedKeys(const std::vector<std::string>& keys, std::string_view paramName);
    static BlobList RequireSortedBlobs(const BlobList& blobs, std::string_view paramName);
    static BatchList RequireBatchPerKind(const BatchList& batches, std::string_view paramName);
    static MapList RequireSortedMaps(const MapList& maps, std::string_view paramName);
    static SpanList CollectSpans(const SpanList& spans, std::string_view paramName);
    static ItemList CollectSpansB(const ItemList& items, std::string_view paramName);

    // Each element present with a key; keys never falling and, for equal
    // keys, texts strictly rising; no unique value twice. One message for
    // every failure.
    template <typename T, typename Key, typename Text, typename Unique, typename Add>
    static void ValidateOrderedUnique(const std::vector<T>& items, Key&& key, Text&& text, Unique&& unique, Add&& add,
                                      std::string_view paramName) {
        std::set<std::string, std::less<>> seen;
        std::optional<int32_t> previousKey;
        std::string previousText;
        for (const T& item : items) {
            std::optional<int32_t> itemKey = item ? key(*item) : std::nullopt;
            if (!itemKey) ThrowOrderedUnique(paramName);
            std::string itemText(text(*item));
            if (previousKey) {
                if (*itemKey < *previousKey) ThrowOrderedUnique(paramName);
                if (*itemKey == *previousKey && CompareOrdinal(previousText, itemText) >= 0)
                    ThrowOrderedUnique(paramName);
            }
            if (!seen.emplace(unique(*item)).second) ThrowOrderedUnique(paramName);
            add(item);
            previousKey = itemKey;
            previousText = std::move(itemText);
        }
    }

    // Single values.
    static void RequireAllowedState(ItemKind kind, EntryState state, EntryPhase phase, std::string_view paramName);
    static void RequireToleratedResult(ItemKind kind, const std::optional<StorageResult>& result,
                                       std::string_view paramName);
    // ArgumentOutOfRangeError for an undefined kind. Kind 4: a 40-digit
    // digest; other kinds: a safe name the file layer classifies as itself
    // and of that kind.
    static std::string_view RequireItemName(std::string_view name, ItemKind kind, std::string_view paramName);
    // The name under which the store keeps an item.
    static std::string ExpectedStoreName(std::string_view name, ItemKind kind);
    static void RequireStorePath(std::string_view storeName, ItemKind kind, std::string_view paramName);
    // A name without '/' is an ArgumentOutOfRangeError.
    static void RequireNamesInKinds(const std::vector<ItemKind>& kinds, const std::vector<std::string>& names,
                                    std::string_view paramName);
    // ArgumentOutOfRangeError for a kind outside 1..2; ArgumentError for an
    // absent record or one of another kind.
    static void RequireDigestKind(int32_t kind, const ContentDigestRecord* content, std::string_view paramName);

    // Whole records.
    // ArgumentNullError for an absent footprint; OverflowError when a sum
    // leaves its type.
    static void RequireFootprintSum(const MapList& maps, const RecordFootprint* footprint, std::string_view paramName);
    static void RequireSummaryVersions(const ContentDigestRecord& content, const MapList& maps,
                                       std::string_view paramName);
    // IndexOutOfRangeError for fewer than five batches.
    static void RequireBatchStates(int32_t digestKind, const BatchList& batches, const MapList& maps,
                                   std::string_view paramName);
    static bool IsFinishedBatch(const EntryBatch& batch);
    static bool IsUntouchedBatch(const EntryBatch& batch);
    static bool IsMiddleBatchValid(int32_t digestKind, const EntryBatch& batch);
    static void RequireBatchMatchesMaps(const BatchList& batches, const MapList& maps, std::string_view paramName);
    static void RequireBatchCounts(const BatchList& batches, int32_t firstCount, int32_t secondCount,
                                   std::string_view paramName);
    // The blobs of all batches, in order, one to one with the items.
    static void MatchBlobsToItems(const SpanList& spans, const BatchList& batches, std::string_view paramName);
    static void MatchBlobsToItems(const ItemList& items, const BatchList& batches, std::string_view paramName);

    // Stage tables.
    static StageTable BuildStageTable(const StageTable& stages, std::string_view paramName);
    static DetailTable BuildDetailTable(const StageTable& stages, const DetailTable& details,
                                        std::string_view paramName);

    // An entry and its companion progress record agree.
    static void RequirePairConsistent(int32_t digestKind, const BatchList& batches, const MapList& maps,
                                      const EntryRecord& record, std::string_view paramName);

    // Cross-checks: success, or a failure of kind 28 with the check's code.
    // ArgumentNullError for an absent record.
    static StorageOutcome CrossCheckJournalHead(const JournalHead* head, const SizedEntryRecord* entry);
    static StorageOutcome CrossCheckJournalEntry(const JournalEntry* journal, const SizedEntryRecord* entry);
    static StorageOutcome CrossCheckEntryRecords(const ValidatedEntryRecord* validated, const SizedEntryRecord* entry);
    static StorageOutcome CrossCheckFailure(ResultCode code);

    // Equality of members; NullReferenceError for an absent record or
    // element (two absent results are equal).
    static bool DigestRecordEquals(const ContentDigestRecord* a, const ContentDigestRecord* b);
    static bool OptionalResultEquals(const std::optional<StorageResult>& a, const std::optional<StorageResult>& b);
    static bool BatchListEquals(const BatchList& a, const BatchList& b);
    static bool BatchEquals(const EntryBatch& a, const EntryBatch& b);
    // Summaries compare as the canonical bytes of each map's own version.
    static bool MapListEquals(const MapList& a, const MapList& b);
    static bool MapEquals(const StoredMapRecord& a, const StoredMapRecord& b);
    static bool FootprintEquals(const RecordFootprint* a, const RecordFootprint* b);

private:
    [[noreturn]] static void ThrowOrderedUnique(std::string_view paramName);
};

} // namespace Veltor::Yarv2
