/*
 * Adds two rules to ChildLink: a state flag for a child whose parent was killed, and a narrower
 * test for when a change of owner kills the child.
 */
#include "Veltor.Mods.Yarv2/Children/OffsetChildLink.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildLinkConfig.h"

namespace Veltor::Yarv2 {

OffsetChildLink::OffsetChildLink(const OffsetChildLinkConfig* config) : ChildLink(config), config_(config) {}

// The flag is granted before the base handles the fate, so the child already holds it by then.
void OffsetChildLink::OnParentKilled(SimEntity& child, SimEntity* killer, int32_t fate) {
    if (!config_->ParentKilledFlag.empty()) child.GrantFlag(config_->ParentKilledFlag);
    ChildLink::OnParentKilled(child, killer, fate);
}

// A missing parent counts as no reason to die, and neither does a new owner who also owns the dead
// parent.
bool OffsetChildLink::DiesOnCapture(const SimEntity* parent, ParticipantObject* newOwner) const {
    return parent != nullptr && parent->IsDead() && parent->Owner() != newOwner && !config_->SurviveCapture;
}

const TypeInfo& OffsetChildLink::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<OffsetChildLink>("OffsetChildLink").Base<ChildLink>();
    return info;
}

} // namespace Veltor::Yarv2
