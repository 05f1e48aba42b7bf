#pragma once

// The answer to looking a stored entry up. Its kind says which fields it
// holds, and the fields are checked against the kind when it is made:
// 0 found (a complete entry, nothing else), 1 found with data (an entry and
// data, no error), 2 failed at an entry and 3 failed (an error; the rest is
// not looked at). It remembers the subject's generation, so IsFor tells a
// reply about the subject as it is now from one about an older state.

#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/ReplySubject.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor::Yarv2 {

class EntryRecord;

enum class LookupKind : int32_t { Found = 0, FoundWithData = 1, FailedAt = 2, Failed = 3 };

class LookupReply {
public:
    // ArgumentOutOfRangeError for an undefined kind, then ArgumentNullError
    // without a subject, then ArgumentError for fields that do not fit the
    // kind.
    static std::shared_ptr<const LookupReply> Create(int32_t kind, std::shared_ptr<const ReplySubject> subject,
                                                     std::shared_ptr<const EntryRecord> entry, ObjectRef data,
                                                     std::optional<StorageResult> error);
    static std::shared_ptr<const LookupReply> Found(std::shared_ptr<const ReplySubject> subject,
                                                    std::shared_ptr<const EntryRecord> entry);
    static std::shared_ptr<const LookupReply> FoundWithData(std::shared_ptr<const ReplySubject> subject,
                                                            std::shared_ptr<const EntryRecord> entry, ObjectRef data);
    static std::shared_ptr<const LookupReply> FailedAt(std::shared_ptr<const ReplySubject> subject,
                                                       std::shared_ptr<const EntryRecord> entry,
                                                       std::optional<StorageResult> error);
    static std::shared_ptr<const LookupReply> Failed(std::shared_ptr<const ReplySubject> subject,
                                                     std::optional<StorageResult> error);

    // The same subject object, still at the generation it had.
    bool IsFor(const ReplySubject* subject) const noexcept;

    int32_t GetKind() const noexcept { return kind_; }
    const std::shared_ptr<const ReplySubject>& Subject() const noexcept { return subject_; }
    const std::shared_ptr<const EntryRecord>& Entry() const noexcept { return entry_; }
    const ObjectRef& Data() const noexcept { return data_; }
    const std::optional<StorageResult>& Error() const noexcept { return error_; }
    int64_t SubjectGeneration() const noexcept { return subjectGeneration_; }

private:
    LookupReply() = default;

    std::shared_ptr<const ReplySubject> subject_;
    std::shared_ptr<const EntryRecord> entry_;
    ObjectRef data_;
    std::optional<StorageResult> error_;
    int64_t subjectGeneration_ = 0;
    int32_t kind_ = 0;
};

} // namespace Veltor::Yarv2
