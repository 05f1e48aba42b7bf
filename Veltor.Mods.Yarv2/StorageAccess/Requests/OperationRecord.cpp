/*
 * Builds the records that describe requests to the store. Each public builder checks its
 * arguments, composes a description and passes through Plain, Journal or Item, which fill the
 * fields their family does not use with defaults. All three end in NewOperationRecord, which has
 * the shared creation token construct the record. Since that last step checks nothing, a new
 * builder has to validate before it gets there.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Requests/OperationRecord.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Requests/CreationToken.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Errors.h"

#include <array>

namespace Veltor::Yarv2 {

namespace {

// The fixed texts of the descriptions. They are for people reading logs;
// nothing parses them back.
constexpr std::array<std::string_view, 24> KindTexts{
    "open session",
    "close session",
    "list journals",
    "read head",
    "read tail",
    "read manifest",
    "read indexes",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "compact store",
    "sync store",
    "lease item ",
};
constexpr std::string_view JournalText = "journal ";
constexpr std::string_view ItemText = "item ";
// StoreName() searches kind 11 descriptions for this marker, so it is more than display text: the
// builder and the reader must keep using the same one.
constexpr std::string_view LinkText = " -> ";
constexpr std::string_view PathText = "path ";
constexpr std::string_view Joiner = " / ";
constexpr std::string_view CategoryA = "map";
constexpr std::string_view CategoryB = "package";
constexpr std::string_view CategoryC = "blob";
constexpr std::string_view FirstSuffix = "read";
constexpr std::string_view SecondSuffix = "write";
constexpr std::string_view ThirdSuffix = "remove";
constexpr std::string_view FourthSuffix = "verify";

constexpr std::string_view JournalParam = "journalName";
constexpr std::string_view IdParam = "id";
constexpr std::string_view StoreNameParam = "storeName";
constexpr std::string_view PathParam = "path";

// The parts are views, so temporaries such as the result of ItemHead may be passed: they live
// until the full expression ends, after the text has been copied.
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text += part;
    return text;
}

// The kind indexes KindTexts without a bounds check, so it must lie in 0 to 23. Entries 7 to 20
// are empty because the builders of those kinds compose their own descriptions.
OperationRecord Plain(int32_t kind) {
    return NewOperationRecord(kind, std::nullopt, 0, StorageId(), std::string(KindTexts[static_cast<size_t>(kind)]));
}

// The journal name becomes the subject, which is what IsSameRecord compares together with the
// number; the identifier stays at its default.
OperationRecord Journal(int32_t kind, std::string_view name, int64_t number, std::string description) {
    return NewOperationRecord(kind, std::string(name), number, StorageId(), std::move(description));
}

// The identifier's text, after refusing the zero identifier with the
// builders' own message.
std::string IdText(const StorageId& id) {
    if (id.IsZero()) throw ArgumentError("A request about an item needs a non-zero identifier.", std::string(IdParam));
    return FormatId32(id, IdParam);
}

// For a map this gives "item map-" followed by the identifier's text; builders append any suffix
// after it.
std::string ItemHead(std::string_view category, const std::string& idText) {
    return Join({ItemText, category, "-", idText});
}

// Subject and number are the same for every item record, so only the kind, identifier and
// description tell two of them apart.
OperationRecord Item(int32_t kind, const StorageId& id, std::string description) {
    return NewOperationRecord(kind, std::nullopt, 0, id, std::move(description));
}

} // namespace

OperationRecord NewOperationRecord(int32_t kind, std::optional<std::string> subject, int64_t number,
                                   const StorageId& id, std::string description) {
    return CreationToken::Shared().NewRecord(kind, std::move(subject), number, id, std::move(description));
}

OperationRecord OperationRecord::Kind0() { return Plain(0); }
OperationRecord OperationRecord::Kind1() { return Plain(1); }
OperationRecord OperationRecord::Kind2() { return Plain(2); }
OperationRecord OperationRecord::Kind3() { return Plain(3); }
OperationRecord OperationRecord::Kind4() { return Plain(4); }
OperationRecord OperationRecord::Kind5() { return Plain(5); }
OperationRecord OperationRecord::Kind6() { return Plain(6); }
OperationRecord OperationRecord::Kind21() { return Plain(21); }
OperationRecord OperationRecord::Kind22() { return Plain(22); }

OperationRecord OperationRecord::JournalOp7(std::string_view journalName, int64_t sequenceNumber) {
    // Called for its check alone: a name that does not belong to the number throws before a record
    // exists.
    ParseJournalName(journalName, sequenceNumber, JournalParam);
    return Journal(7, journalName, sequenceNumber, Join({JournalText, journalName}));
}

OperationRecord OperationRecord::JournalOp8(std::string_view journalName, int64_t sequenceNumber) {
    ParseJournalName(journalName, sequenceNumber, JournalParam);
    // For a journal named J the description is "journal J / read"; kinds 9 and 10 differ only in
    // the last word, and kind 7 stops after the name.
    return Journal(8, journalName, sequenceNumber, Join({JournalText, journalName, Joiner, FirstSuffix}));
}

OperationRecord OperationRecord::JournalOp9(std::string_view journalName, int64_t sequenceNumber) {
    ParseJournalName(journalName, sequenceNumber, JournalParam);
    return Journal(9, journalName, sequenceNumber, Join({JournalText, journalName, Joiner, SecondSuffix}));
}

OperationRecord OperationRecord::JournalOp10(std::string_view journalName, int64_t sequenceNumber) {
    ParseJournalName(journalName, sequenceNumber, JournalParam);
    return Journal(10, journalName, sequenceNumber, Join({JournalText, journalName, Joiner, ThirdSuffix}));
}

OperationRecord OperationRecord::JournalFileKind11(std::string_view journalName, int64_t sequenceNumber,
                                                   std::string_view storeName) {
    // The journal is checked before the store name, so when both are bad the journal's error is
    // the one reported.
    ParseJournalName(journalName, sequenceNumber, JournalParam);
    const std::string_view accepted = RequireStoreName(StoreValueText(storeName), StoreNameParam);
    // The store name must stay last, since StoreName() returns everything after the marker.
    return Journal(11, journalName, sequenceNumber, Join({JournalText, journalName, LinkText, accepted}));
}

// The result is a view into description_, valid only while this record lives and is not assigned
// to.
std::string_view OperationRecord::StoreName() const {
    if (kind_ != 11) return {};
    // The name is the checked text after the link marker; a journal name
    // never holds the marker, so the last one is the name's.
    const std::string_view text = description_;
    // In "journal J -> S" the marker starts at 9 and is 4 long, so the text from 13 on, "S", is
    // returned. This relies on the marker that JournalFileKind11 puts in.
    return text.substr(text.rfind(LinkText) + LinkText.size());
}

OperationRecord OperationRecord::ItemOp12(const StorageId& id) { return Item(12, id, ItemHead(CategoryA, IdText(id))); }

OperationRecord OperationRecord::ItemOp13(const StorageId& id) {
    return Item(13, id, Join({ItemHead(CategoryA, IdText(id)), Joiner, FirstSuffix}));
}

OperationRecord OperationRecord::ItemOp14(const StorageId& id, std::string_view path) {
    // Building the head first checks the identifier, so a zero identifier is reported ahead of a
    // bad path.
    const std::string head = ItemHead(CategoryA, IdText(id));
    const std::string_view accepted = RequireRelativeName(StoreValueText(path), PathParam);
    return Item(14, id, Join({head, Joiner, PathText, accepted}));
}

OperationRecord OperationRecord::ItemOp15(const StorageId& id) { return Item(15, id, ItemHead(CategoryB, IdText(id))); }

OperationRecord OperationRecord::ItemOp16(const StorageId& id) {
    return Item(16, id, Join({ItemHead(CategoryB, IdText(id)), Joiner, FirstSuffix}));
}

OperationRecord OperationRecord::ItemOp17(const StorageId& id, std::string_view path) {
    const std::string head = ItemHead(CategoryB, IdText(id));
    const std::string_view accepted = RequireRelativeName(StoreValueText(path), PathParam);
    return Item(17, id, Join({head, Joiner, PathText, accepted}));
}

// Kinds 18 and 19 are the verify requests for a map and a package, numbered apart from the other
// kinds of their categories.
OperationRecord OperationRecord::ItemOp18(const StorageId& id) {
    return Item(18, id, Join({ItemHead(CategoryA, IdText(id)), Joiner, FourthSuffix}));
}

OperationRecord OperationRecord::ItemOp19(const StorageId& id) {
    return Item(19, id, Join({ItemHead(CategoryB, IdText(id)), Joiner, FourthSuffix}));
}

OperationRecord OperationRecord::ItemOp20(const StorageId& id) { return Item(20, id, ItemHead(CategoryC, IdText(id))); }

OperationRecord OperationRecord::ItemOp23(const StorageId& id) {
    // The table entry serves as a prefix here and ends in a space for that reason; no category is
    // written, unlike in ItemHead.
    return Item(23, id, Join({KindTexts[23], IdText(id)}));
}

} // namespace Veltor::Yarv2
