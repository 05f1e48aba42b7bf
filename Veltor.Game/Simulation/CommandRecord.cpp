/*
 * Builds command records and answers simple questions about them. The factories funnel into one
 * constructor: the basic form supplies an empty target to the targeted form, and the more specific
 * factories start from one of these and then set private fields on the local record before
 * returning it. Group commands are split by copying the record once per receiving entity with the
 * group left out. The remaining functions read a record or entity that may be absent, or format a
 * record for the log.
 */
#include "Veltor.Game/Simulation/CommandRecord.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor {

// Second target, immediate flag, silent flag and form are not parameters; they keep their in-class
// defaults (empty, false, false, FullForm) until a factory or setter changes them.
CommandRecord::CommandRecord(std::string name, std::shared_ptr<SimEntity> subject, CommandTarget target,
                             std::optional<std::string> targetText, bool queued, EntityList entityList,
                             PackedCell extraCell, uint32_t extraData, EntityList subjectGroup)
    : name_(std::move(name)), subject_(std::move(subject)), target_(std::move(target)),
      targetText_(std::move(targetText)), queued_(queued), entityList_(std::move(entityList)), extraCell_(extraCell),
      extraData_(extraData), subjectGroup_(std::move(subjectGroup)) {}

CommandRecord CommandRecord::CreateBasic(std::string name, std::shared_ptr<SimEntity> subject, bool queued,
                                         EntityList entityList, EntityList subjectGroup) {
    return CreateWithTarget(std::move(name), std::move(subject), CommandTarget::None, queued, std::move(entityList),
                            std::move(subjectGroup));
}

CommandRecord CommandRecord::CreateWithTarget(std::string name, std::shared_ptr<SimEntity> subject,
                                              CommandTarget target, bool queued, EntityList entityList,
                                              EntityList subjectGroup) {
    return CommandRecord(std::move(name), std::move(subject), std::move(target), std::nullopt, queued,
                         std::move(entityList), PackedCell::Zero, 0, std::move(subjectGroup));
}

CommandRecord CommandRecord::CreateWithTwoTargets(std::string name, std::shared_ptr<SimEntity> subject,
                                                  CommandTarget target, CommandTarget secondTarget, bool queued) {
    CommandRecord r = CreateWithTarget(std::move(name), std::move(subject), std::move(target), queued);
    // Set afterwards because the constructor has no parameter for it; a later WithSubject copy
    // therefore loses it.
    r.secondTarget_ = std::move(secondTarget);
    return r;
}

// With no subject, SubjectOwner gives null for such a record. A nullopt text stays distinct from
// an empty one.
CommandRecord CommandRecord::CreateNamed(std::string name, bool immediate, std::optional<std::string> text) {
    CommandRecord r = CreateBasic(std::move(name), nullptr, false);
    r.immediate_ = immediate;
    r.targetText_ = std::move(text);
    return r;
}

CommandRecord CommandRecord::CreateImmediate(std::string text) {
    return CreateNamed(std::string(LobbyCommandName), true, std::move(text));
}

CommandRecord CommandRecord::CreateImmediateWithData(std::string text, uint32_t data) {
    CommandRecord r = CreateNamed(std::string(ChatName), true, std::move(text));
    r.extraData_ = data;
    return r;
}

// Queuing is the caller's choice here, whereas the flag and value variants below are never queued.
CommandRecord CommandRecord::CreateForSubjectWithData(std::shared_ptr<SimEntity> subject, std::string text,
                                                      uint32_t data, bool queued) {
    CommandRecord r = CreateBasic(std::string(SubjectDataName), std::move(subject), queued);
    r.targetText_ = std::move(text);
    r.extraData_ = data;
    return r;
}

CommandRecord CommandRecord::CreateForSubjectWithFlag(std::shared_ptr<SimEntity> subject, std::string text, bool flag) {
    CommandRecord r = CreateBasic(std::string(SubjectToggleName), std::move(subject), false);
    r.targetText_ = std::move(text);
    r.extraData_ = flag ? 1 : 0;
    return r;
}

CommandRecord CommandRecord::CreateForSubjectWithValue(std::shared_ptr<SimEntity> subject, std::string text,
                                                       uint32_t value) {
    CommandRecord r = CreateBasic(std::string(SubjectValueName), std::move(subject), false);
    r.targetText_ = std::move(text);
    r.extraData_ = value;
    return r;
}

// Passing a null group keeps the copy from carrying the list it was split from. The silent flag
// also falls back to false, so a caller that needs it must set it again on each copy.
CommandRecord CommandRecord::WithSubject(const CommandRecord& record, std::shared_ptr<SimEntity> subject) {
    return CommandRecord(record.name_, std::move(subject), record.target_, record.targetText_, record.queued_,
                         record.entityList_, record.extraCell_, record.extraData_, nullptr);
}

uint32_t CommandRecord::IdOrNone(const SimEntity* entity) noexcept {
    return entity == nullptr ? 0xFFFFFFFFu : entity->ID();
}

ParticipantObject* CommandRecord::SubjectOwner() const noexcept {
    return subject_ == nullptr ? nullptr : subject_->Owner();
}

// The reference points into the record, so it must not outlive it.
const CommandTarget& CommandRecord::TargetRef(const CommandRecord* record) {
    if (record == nullptr) throw NullReferenceError("There is no command record to take the target of.");
    return record->target_;
}

// A record built without a second target yields the default-constructed one, not an error.
const CommandTarget& CommandRecord::SecondTargetRef(const CommandRecord* record) {
    if (record == nullptr) throw NullReferenceError("There is no command record to take the second target of.");
    return record->secondTarget_;
}

// The owner is fetched once, so the null test and the name use the same pointer. Text is quoted to
// tell an empty string (\"\") from an absent one (none), and a form of 254 prints as 0xFE. Queued
// flag, data, cell, lists and second target are left out of the line.
std::string CommandRecord::ToString() const {
    ParticipantObject* owner = SubjectOwner();
    return fmt::format("{} (form 0x{:02X}) subject {} target {} text {} immediate {} owner {}", name_, form_,
                       subject_ == nullptr ? std::string("none") : subject_->ToString(), target_.ToString(),
                       targetText_ ? fmt::format("\"{}\"", *targetText_) : std::string("none"), immediate_,
                       owner == nullptr ? std::string("none") : owner->DisplayName());
}

} // namespace Veltor
