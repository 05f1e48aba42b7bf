#pragma once

// The small predicates and selectors the file layer passes to its list
// walks, kept in one place so that every walk asks the same question.

#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class BoundedSpanRecord;
class EntryBatch;
class EntryRecord;
class FootprintCounter;
class ItemRecord;
class OperationRecord;
class StoredMapRecord;

// A control unit: U+0000..U+001F or U+007F..U+009F.
constexpr bool IsControlUnit(char32_t c) noexcept { return c <= 0xFFFF && ((c + 1) & 0x1FF7F) < 33; }

// Kind 0 or kind 4: the kinds whose entries are named by the store.
bool IsKind0Or4(ItemKind kind) noexcept;
bool IsBatchKind4(const EntryBatch& batch) noexcept;
bool IsNotBatchKind4(const EntryBatch& batch) noexcept;

// An item's name and its second member (where it lies); the kind of an
// item as a number, absent for no item.
const std::string& NameOf(const ItemRecord& item) noexcept;
const std::string& SecondMemberOf(const ItemRecord& item) noexcept;
const std::string& NameOf(const BoundedSpanRecord& item) noexcept;
const std::string& SecondMemberOf(const BoundedSpanRecord& item) noexcept;
std::optional<int32_t> KindNumberOf(const ItemRecord* item) noexcept;

bool OriginBit0(const StoredMapRecord& map) noexcept;
bool OriginBit1(const StoredMapRecord& map) noexcept;

// The same kind, name, size and digest; names compared by their UTF-8
// bytes (the store's ordinal order) or as plain texts, which agree for
// well-formed texts.
bool IsSameItem(const ItemRecord& captured, const ItemRecord& item) noexcept;
bool IsSameItemByText(const ItemRecord& captured, const ItemRecord& item) noexcept;
bool IsSameItem(const BoundedSpanRecord& captured, const BoundedSpanRecord& item) noexcept;

// The captured list holds the value.
template <typename List, typename Value>
bool Contains(const List& captured, const Value& value) {
    return std::find(std::begin(captured), std::end(captured), value) != std::end(captured);
}

// The same number and subject as the captured record (the subject compared
// by its bytes).
bool IsSameRecord(const OperationRecord& captured, const OperationRecord& record) noexcept;
// The captured record's kind.
bool HasCapturedKind(const OperationRecord& captured, const OperationRecord& record) noexcept;
// Another kind than the captured record's.
bool DiffersInKind(const OperationRecord& captured, const OperationRecord& record) noexcept;
// An entry whose first count is 1; the value the walk passes is not read.
bool IsSingleCount(int32_t value, const EntryRecord& record) noexcept;

// The span of a captured item under the name it was looked up by; the
// span's own checks apply.
std::shared_ptr<const BoundedSpanRecord> BuildSpan(const ItemRecord& captured, std::string_view expectedName);
// Counts one text of a record's footprint.
void VisitFootprint(FootprintCounter& counter, const std::optional<std::string>& text);

// The first element of the owner's list that the match, made over the
// captured value, accepts; null when none does.
template <typename List, typename Value, typename MakeMatch>
auto FindInList(const List& list, const Value& captured, MakeMatch makeMatch) -> decltype(&*std::begin(list)) {
    const auto match = makeMatch(captured);
    for (const auto& element : list)
        if (match(element)) return &element;
    return nullptr;
}

} // namespace Veltor::Yarv2
