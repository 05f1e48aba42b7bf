#pragma once

// What an entity's type accepts of the entities sent to it (a structure
// that takes in units of some kinds): the relations of their owners toward
// its own owner, and their kinds (see EntityKindConfig). An empty kind set
// takes every kind, even entities without one.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <set>
#include <string>

namespace Veltor {
class EntityDescriptor;
class ParticipantObject;
class SimEntity;
}

namespace Veltor::Common {

class TargetAcceptanceConfig final : public ComponentConfig {
public:
    std::set<std::string> AcceptedKinds;
    // Bits of the target owner's stance toward the subject's owner (1
    // enemy, 2 neutral, 4 ally).
    int32_t AcceptedRelations = 7;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// The configuration's place among the entity's components; it does nothing.
class TargetAcceptance final : public Object {
public:
    explicit TargetAcceptance(const TargetAcceptanceConfig& config) : config_(&config) {}
    const TargetAcceptanceConfig& Config() const noexcept { return *config_; }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const TargetAcceptanceConfig* config_;
};

// Whether an entity of the target descriptor owned by targetOwner accepts
// the subject: the descriptor has an acceptance configuration, the stance
// of targetOwner toward the subject's owner has no bit outside its
// relations, and its kind set is empty or holds the subject's non-empty
// kind name. False without a descriptor or an owner.
bool AcceptsSubject(const EntityDescriptor* targetDescriptor, const ParticipantObject* targetOwner,
                    const SimEntity& subject);

} // namespace Veltor::Common
