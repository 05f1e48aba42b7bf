#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/LookupReply.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryRecord.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

std::shared_ptr<const LookupReply> LookupReply::Create(int32_t kind, std::shared_ptr<const ReplySubject> subject,
                                                       std::shared_ptr<const EntryRecord> entry, ObjectRef data,
                                                       std::optional<StorageResult> error) {
    if (kind < 0 || kind > 3) throw ArgumentOutOfRangeError("kind", "A lookup reply's kind is 0 to 3.");
    if (!subject) throw ArgumentNullError("subject", "A lookup reply is about a subject.");
    auto reply = std::shared_ptr<LookupReply>(new LookupReply());
    reply->subjectGeneration_ = subject->OwnerGeneration();
    reply->subject_ = std::move(subject);
    reply->entry_ = std::move(entry);
    reply->data_ = std::move(data);
    reply->error_ = std::move(error);
    reply->kind_ = kind;
    bool fits = false;
    switch (kind) {
    case int32_t(LookupKind::Found):
        fits = reply->entry_ && reply->entry_->IsComplete() && !reply->data_ && !reply->error_;
        break;
    case int32_t(LookupKind::FoundWithData): fits = reply->entry_ && reply->data_ && !reply->error_; break;
    default: fits = reply->error_.has_value(); break;
    }
    if (!fits) throw ArgumentError("The lookup reply's fields do not fit its kind.", "kind");
    return reply;
}

std::shared_ptr<const LookupReply> LookupReply::Found(std::shared_ptr<const ReplySubject> subject,
                                                      std::shared_ptr<const EntryRecord> entry) {
    return Create(int32_t(LookupKind::Found), std::move(subject), std::move(entry), nullptr, std::nullopt);
}

std::shared_ptr<const LookupReply> LookupReply::FoundWithData(std::shared_ptr<const ReplySubject> subject,
                                                              std::shared_ptr<const EntryRecord> entry,
                                                              ObjectRef data) {
    return Create(int32_t(LookupKind::FoundWithData), std::move(subject), std::move(entry), std::move(data),
                  std::nullopt);
}

std::shared_ptr<const LookupReply> LookupReply::FailedAt(std::shared_ptr<const ReplySubject> subject,
                                                         std::shared_ptr<const EntryRecord> entry,
                                                         std::optional<StorageResult> error) {
    return Create(int32_t(LookupKind::FailedAt), std::move(subject), std::move(entry), nullptr, std::move(error));
}

std::shared_ptr<const LookupReply> LookupReply::Failed(std::shared_ptr<const ReplySubject> subject,
                                                       std::optional<StorageResult> error) {
    return Create(int32_t(LookupKind::Failed), std::move(subject), nullptr, nullptr, std::move(error));
}

bool LookupReply::IsFor(const ReplySubject* subject) const noexcept {
    return subject && subject == subject_.get() && subject->OwnerGeneration() == subjectGeneration_;
}

} // namespace Veltor::Yarv2
