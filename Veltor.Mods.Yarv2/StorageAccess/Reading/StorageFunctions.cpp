/*
 * Gives list walks and other callers small free functions that read one or two records and answer
 * a question or pick out a member, keeping no state of their own. Most predicates take the
 * captured record first and the candidate second, the shape that a match bound to one captured
 * value needs. Overloads let one walk serve both item records and spans. BuildSpan is the
 * exception that makes an object, turning a matched item into a span for the name it was looked up
 * by.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/StorageFunctions.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Entries/BoundedSpanRecord.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Requests/OperationRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryBatch.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/ItemRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/StoredMapRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/FootprintCounter.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

namespace Veltor::Yarv2 {

bool IsKind0Or4(ItemKind kind) noexcept { return static_cast<int32_t>(kind) == 0 || static_cast<int32_t>(kind) == 4; }

// IsNotBatchKind4 negates this test, so a batch satisfies exactly one of the two and a split by
// them loses or repeats nothing.
bool IsBatchKind4(const EntryBatch& batch) noexcept { return static_cast<int32_t>(batch.GetItemKind()) == 4; }
bool IsNotBatchKind4(const EntryBatch& batch) noexcept { return !IsBatchKind4(batch); }

const std::string& NameOf(const ItemRecord& item) noexcept { return item.Name(); }
// The second member depends on the type: the relative name for an item, the expected name for a
// span.
const std::string& SecondMemberOf(const ItemRecord& item) noexcept { return item.RelativeName(); }
const std::string& NameOf(const BoundedSpanRecord& item) noexcept { return item.Name(); }
const std::string& SecondMemberOf(const BoundedSpanRecord& item) noexcept { return item.ExpectedName(); }

// Null gives an empty optional rather than 0, because 0 is itself a kind number that IsKind0Or4
// accepts.
std::optional<int32_t> KindNumberOf(const ItemRecord* item) noexcept {
    if (!item) return std::nullopt;
    return static_cast<int32_t>(item->Kind());
}

bool OriginBit0(const StoredMapRecord& map) noexcept { return map.HasOriginBit0(); }
bool OriginBit1(const StoredMapRecord& map) noexcept { return map.HasOriginBit1(); }

// The relative name takes no part, so two items that differ only in where they lie count as the
// same.
bool IsSameItem(const ItemRecord& captured, const ItemRecord& item) noexcept {
    return item.Kind() == captured.Kind() && CompareEncodedOrdinal(item.Name(), captured.Name()) == 0 &&
           item.Size() == captured.Size() && item.Digest() == captured.Digest();
}

bool IsSameItemByText(const ItemRecord& captured, const ItemRecord& item) noexcept {
    return item.Kind() == captured.Kind() && item.Name() == captured.Name() && item.Size() == captured.Size() &&
           item.Digest() == captured.Digest();
}

// The expected name is left out, so spans of one item looked up under different names still match.
bool IsSameItem(const BoundedSpanRecord& captured, const BoundedSpanRecord& item) noexcept {
    return item.Kind() == captured.Kind() && CompareEncodedOrdinal(item.Name(), captured.Name()) == 0 &&
           item.Size() == captured.Size() && item.Digest() == captured.Digest();
}

// Kind, identifier and description are not compared: Kind0() and Kind1() both have number 0 and no
// subject, so they match here. HasCapturedKind and DiffersInKind ask about the kind separately.
bool IsSameRecord(const OperationRecord& captured, const OperationRecord& record) noexcept {
    // Settles that both subjects are present or both absent; the comparison below tests only one
    // side before it dereferences both.
    if (record.Number() != captured.Number() || record.Subject().has_value() != captured.Subject().has_value())
        return false;
    return !record.Subject() || CompareEncodedOrdinal(*record.Subject(), *captured.Subject()) == 0;
}

bool HasCapturedKind(const OperationRecord& captured, const OperationRecord& record) noexcept {
    return record.Kind() == captured.Kind();
}

bool DiffersInKind(const OperationRecord& captured, const OperationRecord& record) noexcept {
    return record.Kind() != captured.Kind();
}

bool IsSingleCount(int32_t, const EntryRecord& record) noexcept { return record.First() == 1; }

std::shared_ptr<const BoundedSpanRecord> BuildSpan(const ItemRecord& captured, std::string_view expectedName) {
    // The item's own name goes first and the looked-up name second; both are texts, so swapping
    // them would exchange what NameOf and SecondMemberOf return for the span.
    return BoundedSpanRecord::Create(captured.Name(), expectedName, captured.Kind(), captured.Size(),
                                     captured.Digest());
}

void VisitFootprint(FootprintCounter& counter, const std::optional<std::string>& text) { counter.Add(text); }

} // namespace Veltor::Yarv2
