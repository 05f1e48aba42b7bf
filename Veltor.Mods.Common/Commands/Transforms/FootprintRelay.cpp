/*
 * Shared base for relays that hand commands to the footprint queue. OnCreated gathers the entity's
 * providers once, and CanAct and Relay both work from that list. Derived relays filter a record
 * with IsOwn and ForceAllows before passing it to Relay.
 */
#include "Veltor.Mods.Common/Commands/Transforms/FootprintRelay.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionProvider.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintCommandQueue.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintRelayConfig.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

namespace Veltor::Common {

FootprintRelayConfig::FootprintRelayConfig()
    : TargetCursor(CommandNames::DefaultPointer), BlockedTargetCursor(CommandNames::DefaultBlockedPointer),
      CommandFeedback(CommandNames::DefaultFeedback) {}

// Has no Creatable, as this configuration serves as a base for those of the concrete relays.
const TypeInfo& FootprintRelayConfig::StaticType() {
    using C = FootprintRelayConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("FootprintRelayConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("TargetCursor", &C::TargetCursor)
                                      .Field("BlockedTargetCursor", &C::BlockedTargetCursor)
                                      .Field("CommandFeedback", &C::CommandFeedback)
                                      .Field("TargetLineColor", &C::TargetLineColor)
                                      .Field("ForceOnly", &C::ForceOnly);
    return info;
}

// The list is cleared first, so a repeated call leaves no duplicates. The base hook runs last and
// finds entity and providers already set. The pointers are not owned and rely on the components
// living as long as the relay.
void FootprintRelay::OnCreated(SimEntity& entity) {
    entity_ = &entity;
    providers_.clear();
    for (FootprintActionProvider& provider : entity.All<FootprintActionProvider>()) providers_.push_back(&provider);
    ConditionalComponent::OnCreated(entity);
}

bool FootprintRelay::CanAct() const {
    return entity_ != nullptr && CanQueueBehindFootprintAction(*entity_, providers_);
}

// Compares the subject by address, so a record without a subject fails too.
bool FootprintRelay::IsOwn(const SimEntity& entity, const CommandRecord& command, std::string_view name) const {
    return !IsDisabled() && command.Name() == name && command.Subject().get() == &entity;
}

// Does not test IsDisabled, the command's name or its subject, so callers must do that first.
bool FootprintRelay::Relay(SimEntity& entity, const CommandRecord& command, ArgbColor lineColour) {
    return QueueBehindFootprintAction(entity, providers_, command, lineColour);
}

// Tests a single bit and ignores the others: with forceOnly set, modifiers 5 (4 + 1) passes and 1
// does not.
bool FootprintRelay::ForceAllows(bool forceOnly, int32_t modifiers) noexcept {
    return !forceOnly || (modifiers & CommandTargetRule::ForceAltModifier) != 0;
}

const TypeInfo& FootprintRelay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FootprintRelay>("FootprintRelay")
                                      .Base<ConditionalComponent>()
                                      .Interface<CommandIssuer>()
                                      .Interface<CommandReceiver>();
    return info;
}

} // namespace Veltor::Common
