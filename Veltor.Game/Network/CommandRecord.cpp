/*
 * Builds command records through factories that funnel into one constructor. The basic factory
 * fills in an empty target and passes on to the targeted one, which sets no target text, a zero
 * extra cell and zero extra data. The two-target factory starts from that result and adds to it.
 * Strings, pointers and lists are taken by value and moved into the record.
 */
#include "Veltor.Game/Network/CommandRecord.h"

#include "Veltor.Game/Simulation/SimEntity.h"

#include <utility>

namespace Veltor {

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
    // The constructor has no parameter for a second target, so the record is built first and the
    // field is set afterwards.
    CommandRecord r = CreateWithTarget(std::move(name), std::move(subject), std::move(target), queued);
    r.secondTarget_ = std::move(secondTarget);
    return r;
}

// The subject group is passed as null, so the result addresses one entity only. The dispatcher
// relies on this when it splits a group command into one record per member.
CommandRecord CommandRecord::WithSubject(const CommandRecord& record, std::shared_ptr<SimEntity> subject) {
    return CommandRecord(record.name_, std::move(subject), record.target_, record.targetText_, record.queued_,
                         record.entityList_, record.extraCell_, record.extraData_, nullptr);
}

// A null entity gives 0xFFFFFFFF.
uint32_t CommandRecord::IdOrNone(const SimEntity* entity) noexcept {
    return entity == nullptr ? 0xFFFFFFFFu : entity->ID();
}

} // namespace Veltor
