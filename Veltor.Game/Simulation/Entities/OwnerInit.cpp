/*
 * Carries a new entity's owner as a participant pointer, an internal name, or both, and turns it
 * into a participant only when asked. Text nodes carry only the name; the pointer, once set, takes
 * precedence over it.
 */
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>
#include <utility>

namespace Veltor {

OwnerInit::OwnerInit(ParticipantObject& participant) : InternalName(participant.InternalName()), owner_(&participant) {}

// The default constructor is private, so std::make_unique could not call it from here.
std::unique_ptr<Object> OwnerInit::CreateEmpty() { return std::unique_ptr<Object>(new OwnerInit()); }

const TypeInfo& OwnerInit::StaticType() {
    // The static local makes the registration run once, on the first call.
    static const TypeInfo& info = TypeInfo::Describe<OwnerInit>("OwnerInit")
                                      .Base<EntityInit>()
                                      .Field("InternalName", &OwnerInit::InternalName)
                                      .Factory(&OwnerInit::CreateEmpty)
                                      // Scripts give the participant, or its internal name.
                                      .PublicConstructor(+[](ParticipantObject& participant) {
                                          return std::unique_ptr<Object>(new OwnerInit(participant));
                                      })
                                      .PublicConstructor(+[](std::string internalName) {
                                          return std::unique_ptr<Object>(new OwnerInit(std::move(internalName)));
                                      });
    return info;
}

// Leaves owner_ alone, so a participant given earlier still decides ResolveOwner.
void OwnerInit::Initialize(const TextNode& node) { InternalName = node.Value().View(); }

TextNode OwnerInit::Save() const { return TextNode(SharedText(InternalName)); }

ParticipantObject* OwnerInit::ResolveOwner(const SimulationWorld& world) const {
    if (owner_ != nullptr) return owner_;
    for (ParticipantObject* participant : world.Participants())
        if (participant->InternalName() == InternalName) return participant;
    return nullptr;
}

} // namespace Veltor
