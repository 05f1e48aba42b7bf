#pragma once

// The entity a new entity was placed for (a repair post names its span
// section's entity so). Saved and loaded as the entity's ID.

#include "Veltor.Game/Entities/EntityInit.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

class ParentEntityInit final : public EntityInit {
public:
    explicit ParentEntityInit(SimEntity& parent);
    explicit ParentEntityInit(uint32_t parentId) : ParentId(parentId) {}

    uint32_t ParentId = 0;

    // The entity given while it lives, else the world's entity of the ID;
    // null when there is none.
    SimEntity* Resolve(const SimulationWorld& world) const;

    // The node's value text is the ID in decimal.
    void Initialize(const TextNode& node) override;
    TextNode Save() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    ParentEntityInit() = default;
    static std::unique_ptr<Object> CreateEmpty();

    std::weak_ptr<SimEntity> parent_;
};

} // namespace Veltor::Common
