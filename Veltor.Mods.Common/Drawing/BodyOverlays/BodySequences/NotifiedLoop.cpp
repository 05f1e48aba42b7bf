/*
 * Loops a sequence on a named body from an opening notice to a closing one. The body is found once
 * at construction, and Start, Stop and disabling then all act on it directly.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/NotifiedLoop.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/NamedBody.h"

namespace Veltor::Common {

NotifiedLoop::NotifiedLoop(EntityInitContext& init, const NotifiedLoopConfig& config)
    : ConditionalComponentOf(&config), body_(&RequireNamedBody(init.Entity(), config.BodyName)) {}

void NotifiedLoop::Start(SimEntity& entity) {
    // A start ignored while disabled is not remembered, so enabling in the middle of a pair shows
    // nothing until the next opening notice.
    if (!IsDisabled()) body_->PlayLooping(entity, Config().SequenceName);
}

void NotifiedLoop::Stop(SimEntity& entity) {
    if (!IsDisabled()) body_->ReturnToDefault(entity);
}

void NotifiedLoop::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    // Asks the body directly because Stop does nothing on a disabled component.
    body_->ReturnToDefault(entity);
}

const TypeInfo& NotifiedLoop::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<NotifiedLoop>("NotifiedLoop")
                                      .Base<ConditionalComponent>()
                                      .Interface<NotificationPairListener>();
    return info;
}

} // namespace Veltor::Common
