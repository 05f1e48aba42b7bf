/*
 * Decides whether a client's command may go through, and creates and registers the component that
 * does so. The configuration's Create makes the check, and Created adds it to the world's
 * validators. AcceptsCommand then looks up the subject, its owner and the owner's client in turn,
 * and refuses as soon as the owner or client is absent. Only then does it compare the sender and
 * ask the allow and deny lists.
 */
#include "Veltor.Mods.Common/Debug/CommandIssuerCheck.h"

#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Debug/CommandIssuerCheckConfig.h"
#include "Veltor.Mods.Common/Orders/AllowDenyAggregate.h"

#include <fmt/format.h>

namespace Veltor::Common {

std::unique_ptr<Object> CommandIssuerCheckConfig::Create(EntityInitContext&) const {
    return std::make_unique<CommandIssuerCheck>();
}

const TypeInfo& CommandIssuerCheckConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CommandIssuerCheckConfig>("CommandIssuerCheckConfig").Base<ComponentConfig>().Creatable();
    return info;
}

bool CommandIssuerCheck::AcceptsCommand(const CommandRecord& record, SimulationWorld& world,
                                        FrameCommandManager& manager, int32_t client) {
    const SimEntity* subject = record.Subject().get();
    if (subject == nullptr) return true;
    const ParticipantObject* owner = record.SubjectOwner();
    if (owner == nullptr) {
        WriteLogLine(LogChannel, fmt::format("Frame {}: the command '{}' from client {} is for an entity without an "
                                             "owner; it is refused.",
                                             world.FrameNumber(), record.Name(), client));
        return false;
    }
    // Having no session counts the same as having no such client, so the command is refused even
    // when the sender's index equals the owner's.
    const SessionInfo* session = manager.Session();
    const SessionClient* ownerClient = session == nullptr ? nullptr : session->ClientWithIndex(owner->ClientIndex());
    if (ownerClient == nullptr) {
        WriteLogLine(LogChannel, fmt::format("Frame {}: the owner {} of a commanded entity has no client {} in the "
                                             "match; the command is refused.",
                                             world.FrameNumber(), owner->DisplayName(), owner->ClientIndex()));
        return false;
    }
    // If the owner is a bot at client 3 whose controller is client 0, commands from 3 and 0 pass
    // this test and those from 1 fail. For an owner that is not a bot, only its own index passes.
    const bool controls =
        owner->ClientIndex() == client || (ownerClient->IsBot() && ownerClient->BotControllerIndex == client);
    // Unlike the refusals above, one made here writes no log line.
    return controls && AllowDenyAggregate::Allows(*subject, record.Name());
}

void CommandIssuerCheck::Created(SimEntity& entity) {
    // The flag keeps a repeated call from adding the same check twice.
    if (added_) return;
    added_ = true;
    // The world's list holds it without owning it: the world entity, which
    // owns this component, lives as long as the world dispatches commands.
    entity.World().AddCommandValidator(std::shared_ptr<CommandValidator>(std::shared_ptr<void>(), this));
}

const TypeInfo& CommandIssuerCheck::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CommandIssuerCheck>("CommandIssuerCheck").Interface<CreatedListener>();
    return info;
}

} // namespace Veltor::Common
