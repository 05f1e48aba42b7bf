#pragma once

// The owner of a new entity: a participant given directly, or named by its
// internal name (the map's player name) to be found in the world when the
// entity is built.

#include "Veltor.Game/Entities/EntityInit.h"

#include <memory>
#include <string>

namespace Veltor {

class ParticipantObject;
class SimulationWorld;

class OwnerInit final : public EntityInit {
public:
    // The participant's internal name as it is now.
    explicit OwnerInit(ParticipantObject& participant);
    explicit OwnerInit(std::string internalName) : InternalName(std::move(internalName)) {}

    std::string InternalName;

    // The node's value text is the internal name.
    void Initialize(const TextNode& node) override;
    void Initialize(ParticipantObject& participant) noexcept { owner_ = &participant; }
    // A node whose value text is InternalName.
    TextNode Save() const override;

    // The participant given directly, else the first of the world's
    // participants (in list order) whose internal name is InternalName;
    // null when none is (the entity then has no owner). The result is not
    // kept.
    ParticipantObject* ResolveOwner(const SimulationWorld& world) const;
    // The participant given directly, or null.
    ParticipantObject* Owner() const noexcept { return owner_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    OwnerInit() = default;
    static std::unique_ptr<Object> CreateEmpty();

    ParticipantObject* owner_ = nullptr;
};

} // namespace Veltor
