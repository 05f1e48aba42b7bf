#pragma once

// The participant a new entity is to appear owned by, when that is not its
// owner (the remains of an entity whose owner has lost, say): given
// directly, or by its internal name to be found in the world.

#include "Veltor.Game/Entities/EntityInit.h"

#include <memory>
#include <string>

namespace Veltor {
class ParticipantObject;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class EffectiveOwnerInit final : public EntityInit, public SingleInstanceInit {
public:
    explicit EffectiveOwnerInit(ParticipantObject& participant);
    explicit EffectiveOwnerInit(std::string internalName) : InternalName(std::move(internalName)) {}

    std::string InternalName;

    // The node's value text is the internal name.
    void Initialize(const TextNode& node) override;
    TextNode Save() const override;

    // The participant given directly, else the first of the world whose
    // internal name is InternalName; null when there is none.
    ParticipantObject* ResolveOwner(const SimulationWorld& world) const;
    // The participant given directly, or null.
    ParticipantObject* Owner() const noexcept { return owner_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    EffectiveOwnerInit() = default;
    static std::unique_ptr<Object> CreateEmpty();

    ParticipantObject* owner_ = nullptr;
};

} // namespace Veltor::Common
