#pragma once

// The nodes a line piece was laid between, given as entities or as entity
// IDs that are looked up in the piece's world.

#include "Veltor.Game/Entities/EntityInit.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

class LineParentNodesInit final : public EntityInit {
public:
    explicit LineParentNodesInit(std::vector<SimEntity*> nodes) : nodes_(std::move(nodes)) {}
    explicit LineParentNodesInit(std::vector<uint32_t> nodeIds) : NodeIds(std::move(nodeIds)) {}

    // Stored references, saved and loaded as a list of IDs.
    std::vector<uint32_t> NodeIds;

    // The entities given, else those of the IDs that the world holds.
    std::vector<SimEntity*> Resolve(const SimulationWorld& world) const;

    void Initialize(const TextNode& node) override;
    TextNode Save() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    LineParentNodesInit() = default;
    static std::unique_ptr<Object> CreateEmpty();

    std::vector<SimEntity*> nodes_;
};

} // namespace Veltor::Common
