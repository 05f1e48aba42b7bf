#pragma once

// One request to the backing store, described whole: the kind, the journal
// it concerns (kinds 7 to 11), the item it concerns (kinds 12 to 20 and 23)
// and a readable summary. Records are made only by the builders below, which
// check their arguments first, and never change.

#include "Veltor.Mods.Yarv2/StorageValues/StorageId.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class CreationToken;

class OperationRecord {
public:
    static OperationRecord Kind0();
    static OperationRecord Kind1();
    static OperationRecord Kind2();
    static OperationRecord Kind3();
    static OperationRecord Kind4();
    static OperationRecord Kind5();
    static OperationRecord Kind6();
    // The name must be the journal name of the number (the format error
    // otherwise; a negative number is an ArgumentOutOfRangeError).
    static OperationRecord JournalOp7(std::string_view journalName, int64_t sequenceNumber);
    static OperationRecord JournalOp8(std::string_view journalName, int64_t sequenceNumber);
    static OperationRecord JournalOp9(std::string_view journalName, int64_t sequenceNumber);
    static OperationRecord JournalOp10(std::string_view journalName, int64_t sequenceNumber);
    // ... and the value must be one of the store's names.
    static OperationRecord JournalFileKind11(std::string_view journalName, int64_t sequenceNumber,
                                             std::string_view storeName);
    // The zero identifier is an ArgumentError.
    static OperationRecord ItemOp12(const StorageId& id);
    static OperationRecord ItemOp13(const StorageId& id);
    // ... and the path value must be a checked relative path.
    static OperationRecord ItemOp14(const StorageId& id, std::string_view path);
    static OperationRecord ItemOp15(const StorageId& id);
    static OperationRecord ItemOp16(const StorageId& id);
    static OperationRecord ItemOp17(const StorageId& id, std::string_view path);
    static OperationRecord ItemOp18(const StorageId& id);
    static OperationRecord ItemOp19(const StorageId& id);
    static OperationRecord ItemOp20(const StorageId& id);
    static OperationRecord Kind21();
    static OperationRecord Kind22();
    static OperationRecord ItemOp23(const StorageId& id);

    int32_t Kind() const noexcept { return kind_; }
    const std::optional<std::string>& Subject() const noexcept { return subject_; }
    int64_t Number() const noexcept { return number_; }
    const StorageId& Id() const noexcept { return id_; }
    const std::string& Description() const noexcept { return description_; }
    // The store name a journal file record (kind 11) was made for; empty
    // for every other kind.
    std::string_view StoreName() const;

    bool operator==(const OperationRecord&) const = default;

private:
    friend class CreationToken;
    OperationRecord(int32_t kind, std::optional<std::string> subject, int64_t number, const StorageId& id,
                    std::string description)
        : kind_(kind), subject_(std::move(subject)), number_(number), id_(id), description_(std::move(description)) {}

    int32_t kind_;
    std::optional<std::string> subject_;
    int64_t number_;
    StorageId id_;
    std::string description_;
};

// The one path to a record: asks the library's creation token to make it,
// unchecked (the builders check).
OperationRecord NewOperationRecord(int32_t kind, std::optional<std::string> subject, int64_t number,
                                   const StorageId& id, std::string description);

} // namespace Veltor::Yarv2
