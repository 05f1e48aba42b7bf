/*
 * Names an entity's apparent owner either by a pointer or by an internal name. A pointer wins when
 * resolving, while saving and loading deal with the name alone.
 */
#include "Veltor.Mods.Common/Data/EffectiveOwnerInit.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

// The name is copied so that Save works for this form too. The pointer does not own the
// participant, which must outlive its use here.
EffectiveOwnerInit::EffectiveOwnerInit(ParticipantObject& participant)
    : InternalName(participant.InternalName()), owner_(&participant) {}

std::unique_ptr<Object> EffectiveOwnerInit::CreateEmpty() { return std::unique_ptr<Object>(new EffectiveOwnerInit()); }

const TypeInfo& EffectiveOwnerInit::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EffectiveOwnerInit>("EffectiveOwnerInit")
                                      .Base<EntityInit>()
                                      .Interface<SingleInstanceInit>()
                                      .Field("InternalName", &EffectiveOwnerInit::InternalName)
                                      .Factory(&EffectiveOwnerInit::CreateEmpty);
    return info;
}

// An init from CreateEmpty has no pointer, so the name read here decides the owner.
void EffectiveOwnerInit::Initialize(const TextNode& node) { InternalName = node.Value().View(); }

TextNode EffectiveOwnerInit::Save() const { return TextNode(SharedText(InternalName)); }

ParticipantObject* EffectiveOwnerInit::ResolveOwner(const SimulationWorld& world) const {
    // The name is looked up anew on each call, as the result is not kept.
    return owner_ != nullptr ? owner_ : OwnerInit(InternalName).ResolveOwner(world);
}

} // namespace Veltor::Common
